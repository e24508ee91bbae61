#include "ui/app/MainWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <functional>
#include <string_view>

#include "core/app/FormDescription.h"
#include "core/app/ModeCalculations.h"
#include "ui/app/OptionsWindow.h"
#include "ui/app/PageBuilder.h"
#include "core/app/ProgramSettings.h"
#include "ui/app/UserFolders.h"
#include "core/app/ProjectDocument.h"
#include "core/app/ProjectFile.h"
#include "core/session/ProjectSession.h"
#include "ui/placement/ScreenPlacement.h"
#include "core/app/DesignCheckText.h"
#include "ui/app/UndoHistory.h"
#include "ui/checks/DesignChecksWindow.h"
#include "ui/study/ParameterStudyWindow.h"
#include "ui/compare/CompareProjectsWindow.h"
#include "ui/fields/NumberField.h"
#include "ui/fields/UnitField.h"
#include "ui/fields/ShowErrors.h"
#include "ui/events/EventDialogs.h"
#include "ui/events/MultipleEventsPanel.h"
#include "ui/report/ReportActions.h"
#include "core/support/Messages.h"

namespace vessaro::ui {

using vessaro::ApplicationModeType;
using vessaro::PageId;

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

const QString kProjectFilter = QStringLiteral("Vessaro projects (*.Vessaro);;All files (*)");

class QtFileDialogs : public vessaro::FileDialogs
{
public:
    explicit QtFileDialogs(QWidget* parent) : m_parent(parent) {}

    std::optional<std::string> ChooseOpenFile(const std::string& initialDir) override
    {
        const QString name = QFileDialog::getOpenFileName(m_parent, QStringLiteral("Open"), qs(initialDir), kProjectFilter);
        if (name.isEmpty())
            return std::nullopt;
        return name.toStdString();
    }

    std::optional<std::string> ChooseSaveFile(const std::string& initialDir) override
    {
        QString name = QFileDialog::getSaveFileName(m_parent, QStringLiteral("Save As"), qs(initialDir), kProjectFilter);
        if (name.isEmpty())
            return std::nullopt;
        if (QFileInfo(name).suffix().isEmpty())
            name += QLatin1String(vessaro::ProjectExtension);
        return name.toStdString();
    }

private:
    QWidget* m_parent;
};

/** "Pump Flow - Multiple Events" -> "PumpFlowMultipleEvents1", the menu item's object name. */
QString menuObjectName(const char* caption)
{
    QString name;
    for (const QChar c : QString::fromLatin1(caption))
        if (c.isLetterOrNumber())
            name += c;
    return name + QLatin1Char('1');
}

struct FieldColors
{
    QColor combo, editable, readOnly;
};

FieldColors fieldColors(int index)
{
    switch (index) {
    case 1: return {QColor(246, 255, 246), QColor(246, 255, 246), QColor(255, 250, 240)};
    case 2: return {QColor(223, 255, 223), QColor(223, 255, 223), QColor(255, 239, 223)};
    case 3: return {QColor(0, 255, 0), QColor(0, 255, 0), QColor(255, 255, 0)};
    default: return {Qt::white, Qt::white, Qt::white};
    }
}

/** Passes every message to the sink in force at the time (tests put their own in force). */
class SinkInForce : public vessaro::MessageSink
{
public:
    vessaro::MsgAnswer message(vessaro::MsgKind kind, vessaro::MsgButtons buttons, const std::string& text) override
    {
        return vessaro::messageSink().message(kind, buttons, text);
    }
};

/** Every page's button other than "Design checks" is its Calculate button. */
bool isCalculateButton(const vessaro::FormEntry& e)
{
    return e.kind == vessaro::ControlKind::Button && std::string_view(e.name) != "cmdDesignChecks";
}

/** The keys that press the Calculate button of the page in front. */
const QList<QKeySequence>& calculateKeys()
{
    static const QList<QKeySequence> keys{QKeySequence(Qt::Key_F9), QKeySequence(Qt::CTRL | Qt::Key_Return),
                                          QKeySequence(Qt::CTRL | Qt::Key_Enter)};
    return keys;
}

/** Undo and Redo act on the project also while a field has the focus: the field's own undo of its
    text does not take the keys (text typed and not yet taken is taken first, then undone). */
class UndoKeys : public QObject
{
public:
    UndoKeys(QAction* undo, QAction* redo, std::function<void(QAction*)> run, QObject* parent)
        : QObject(parent), m_undo(undo), m_redo(redo), m_run(std::move(run))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        QAction* action = m_undo->shortcuts().contains(pressed)   ? m_undo
                          : m_redo->shortcuts().contains(pressed) ? m_redo
                                                                  : nullptr;
        if (!action)
            return QObject::eventFilter(watched, event);
        // The field keeps the key from the window's shortcuts, then runs the command: also Undo while
        // the history is empty, for the typed text it takes first.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            m_run(action);
        return true;
    }

private:
    QAction* m_undo;
    QAction* m_redo;
    std::function<void(QAction*)> m_run;
};

bool isProjectFile(const QString& path) { return path.endsWith(QLatin1String(".Vessaro"), Qt::CaseInsensitive); }

} // namespace

std::unique_ptr<vessaro::FileDialogs> MakeQtFileDialogs(QWidget* parent) { return std::make_unique<QtFileDialogs>(parent); }

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      m_project(std::make_unique<vessaro::ProjectSession>(vessaro::ProjectSession::Start::WhenShown)),
      m_doc(&m_project->Document()), m_builder(std::make_unique<PageBuilder>(*m_doc)), m_dialogs(MakeQtFileDialogs(this)),
      m_sink(std::make_unique<SinkInForce>()), m_printDialogs(std::make_unique<QtPrintDialogs>()),
      m_report(std::make_unique<ReportActions>(*m_doc, *m_sink, *m_printDialogs))
{
    setObjectName(QStringLiteral("frmMainForm"));
    setAcceptDrops(true);

    m_builder->onButtonClicked = [this](const std::string& name) {
        if (name == "cmdDesignChecks" || name == "lblChecksVerdict")
            showDesignChecks();
        else if (const vessaro::FormEntry* e = vessaro::FindFormEntry(name); e && isCalculateButton(*e))
            calculate(e->page);
    };
    m_builder->buttonToolTip = [](const vessaro::FormEntry& e, const QString& hint) {
        if (!isCalculateButton(e))
            return hint;
        // The keys as the platform writes them; keypad Enter goes without saying.
        const QString keys = calculateKeys()[0].toString(QKeySequence::NativeText) + QStringLiteral(" or ") +
                             calculateKeys()[1].toString(QKeySequence::NativeText);
        return (hint.isEmpty() ? QString::fromLatin1(e.caption) : hint) + QStringLiteral(" (") + keys +
               QLatin1Char(')');
    };
    m_builder->onStateChanged = [this](vessaro::Control& control) {
        if (control.Name() == "cbFieldColors")
            setNumericFieldColors();
        m_changedMark.start();
    };
    // The title's "[*]" shows, the platform's way, that the project has unsaved changes.
    m_doc->OnCaptionChanged = [this] { setWindowTitle(qs(m_doc->Caption()) + QStringLiteral("[*]")); };
    m_doc->OnPagesChanged = [this] { syncPages(); };
    m_doc->OnFocusRequest = [this](const std::string& name) { focusControl(name); };
    // Set before the pages are built: the events page chains its own handler to it.
    m_doc->OnSummaryChanged = [this] { m_changedMark.start(); };
    m_doc->OnResultsShown = [this] { vessaro::ShowDesignVerdict(*m_doc); };
    m_report->SetCatalogueFile(catalogueFile());
    m_doc->OnCaptionChanged();
    // Whatever the user changed, the mark is brought up to date once control returns to the event loop.
    m_changedMark.setSingleShot(true);
    m_changedMark.setInterval(0);
    connect(&m_changedMark, &QTimer::timeout, this, &MainWindow::updateChangedMark);

    createPages();
    m_options = new OptionsWindow(*m_builder, this);
    m_lifecycle = std::make_unique<AppLifecycle>(*this);
    m_history = std::make_unique<UndoHistory>(*m_doc);
    // A flow that marks the project changed without changing a control (an event editor cancelled) shows too.
    connect(m_history.get(), &UndoHistory::edited, this, [this] { m_changedMark.start(); });
    connect(m_history.get(), &UndoHistory::applied, this, [this] {
        updateChangedMark();
        if (m_checksWindow && m_checksWindow->isVisible())
            m_checksWindow->refresh();
    });
    createMenus();
    createShortcuts();
    syncPages();
    setNumericFieldColors();

    setMinimumSize(620, 420);
    resize(771, 489 + menuBar()->sizeHint().height());
}

MainWindow::~MainWindow()
{
    // The widgets go first: they unbind themselves from the document's values.
    delete m_checksWindow;
    delete m_options;
    delete takeCentralWidget();
    m_history.reset();
    m_builder.reset();
    m_doc->OnCaptionChanged = nullptr;
    m_doc->OnPagesChanged = nullptr;
    m_doc->OnFocusRequest = nullptr;
    m_doc->OnSummaryChanged = nullptr;
}

void MainWindow::updateChangedMark()
{
    m_changedMark.stop();
    setWindowModified(m_doc->HasUnsavedChanges());
}

void MainWindow::setFileDialogs(std::unique_ptr<vessaro::FileDialogs> dialogs) { m_dialogs = std::move(dialogs); }

void MainWindow::setPrintDialogs(std::unique_ptr<PrintDialogs> dialogs)
{
    auto report = std::make_unique<ReportActions>(*m_doc, *m_sink, *dialogs);
    const TVessaroReport& kept = m_report->Report();
    report->Report().SetPrinterFont(kept.PrinterFontName(), kept.PrinterFontSize(), kept.PrinterFontStyle());
    report->SetCatalogueFile(catalogueFile());
    m_report = std::move(report);
    m_printDialogs = std::move(dialogs);
}

void MainWindow::createPages()
{
    m_eventDialogs = std::make_unique<ModalEventDialogs>(m_doc->ActuatorList, *m_sink, this);
    m_builder->setGroupExtension("gbEventSummary", [this](QWidget* parent) {
        m_eventsPanel = new MultipleEventsPanel(*m_project, *m_eventDialogs, parent);
        return m_eventsPanel;
    });
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("pcMainPage"));
    for (int i = 0; i < vessaro::PageCount; ++i) {
        auto* scroll = new QScrollArea(m_tabs);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(m_builder->buildPage(static_cast<PageId>(i)));
        m_pages[static_cast<size_t>(i)] = scroll;
        // Every page is added once, so the tab widget owns it also while it is taken out.
        m_tabs->addTab(scroll, QString::fromLatin1(vessaro::PageCaption(static_cast<PageId>(i))));
    }
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_syncingPages || index < 0)
            return;
        m_history->withoutRecording([&] { ShowErrors([&] { m_doc->SetActivePage(pageAt(index)); }); });
    });
    setCentralWidget(m_tabs);
}

int MainWindow::tabIndex(PageId page) const { return m_tabs->indexOf(m_pages[static_cast<size_t>(page)]); }

PageId MainWindow::pageAt(int index) const
{
    const QWidget* shown = m_tabs->widget(index);
    const auto found = std::find(m_pages.begin(), m_pages.end(), shown);
    return static_cast<PageId>(found - m_pages.begin());
}

PageId MainWindow::currentPage() const { return pageAt(m_tabs->currentIndex()); }

void MainWindow::syncPages()
{
    // Pages outside the mode are taken out of the tab widget, so that neither the keyboard
    // (Ctrl+Tab, Ctrl+PgDown) nor assistive technology reaches them.
    m_syncingPages = true;
    const PageId active = m_doc->ActivePage();
    int at = 0;
    for (int i = 0; i < vessaro::PageCount; ++i) {
        const auto page = static_cast<PageId>(i);
        QWidget* widget = m_pages[static_cast<size_t>(i)];
        const int index = m_tabs->indexOf(widget);
        if (m_doc->TabVisible(page) || page == active) {
            if (index < 0)
                m_tabs->insertTab(at, widget, QString::fromLatin1(vessaro::PageCaption(page)));
            ++at;
        } else if (index >= 0) {
            m_tabs->removeTab(index);
        }
    }
    m_tabs->setCurrentIndex(tabIndex(active));
    m_syncingPages = false;
}

void MainWindow::createMenus()
{
    const auto add = [this](QMenu* menu, const char* objectName, const QString& text) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(objectName));
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    QAction* open = add(file, "Open1", QStringLiteral("&Open"));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, [this] { fileCommand([this] { m_project->FileOpen(*m_dialogs); }); });
    m_reopenMenu = file->addMenu(QStringLiteral("&Reopen"));
    m_reopenMenu->setObjectName(QStringLiteral("Reopen1"));
    m_lifecycle->AttachReopenMenu(m_reopenMenu, file);
    QAction* save = add(file, "Save1", QStringLiteral("&Save"));
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, [this] { fileCommand([this] { m_project->FileSave(*m_dialogs); }); });
    QAction* saveAs = add(file, "SaveAs1", QStringLiteral("Save &As"));
    saveAs->setShortcut(QKeySequence::SaveAs);
    connect(saveAs, &QAction::triggered, this,
            [this] { fileCommand([this] { m_project->FileSaveAs(*m_dialogs); }); });
    QAction* close = add(file, "Close1", QStringLiteral("&Close"));
    connect(close, &QAction::triggered, this, [this] { fileCommand([this] { m_project->FileClose(*m_dialogs); }); });
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    QAction* print = add(file, "Print1", QStringLiteral("&Print"));
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, this, [this] { fileCommand([this] { m_report->Print(this); }); });
    QAction* preview = add(file, "PrintPreview1", QStringLiteral("Print Pre&view"));
    connect(preview, &QAction::triggered, this, [this] { fileCommand([this] { m_report->Preview(this); }); });
    QAction* pdf = add(file, "ExportPdf1", QStringLiteral("&Export PDF…"));
    connect(pdf, &QAction::triggered, this, [this] { fileCommand([this] { m_report->ExportPdf(this); }); });
    file->addSeparator()->setObjectName(QStringLiteral("N3"));
    QAction* exit = add(file, "Exit1", QStringLiteral("E&xit"));
    exit->setShortcut(QKeySequence::Quit);
    exit->setMenuRole(QAction::QuitRole);
    connect(exit, &QAction::triggered, this, &QWidget::close);

    createEditMenu();

    QMenu* application = menuBar()->addMenu(QStringLiteral("&Application"));
    application->setObjectName(QStringLiteral("Application1"));
    for (const ApplicationModeType mode : vessaro::ApplicationMenuOrder) {
        const char* caption = vessaro::ApplicationModeMenuCaptions[static_cast<size_t>(mode)];
        QAction* item = application->addAction(QString::fromLatin1(caption));
        item->setObjectName(menuObjectName(caption));
        connect(item, &QAction::triggered, this, [this, mode] {
            commitPendingEdit();
            {
                // One change for undo, with all that the mode sets.
                vessaro::ProjectDocument::EditScope edit(*m_doc);
                ShowErrors([&] { m_doc->SetApplicationMode(mode); });
            }
            updateChangedMark();
        });
    }

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("Tools1"));
    QAction* study = add(tools, "ParameterStudy1", QStringLiteral("&Parameter Study..."));
    connect(study, &QAction::triggered, this, &MainWindow::showParameterStudy);
    QAction* compare = add(tools, "CompareProjects1", QStringLiteral("&Compare Projects..."));
    connect(compare, &QAction::triggered, this, &MainWindow::showCompareProjects);

    QAction* options = menuBar()->addAction(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("Options1"));
    connect(options, &QAction::triggered, this, &MainWindow::showOptions);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    m_lifecycle->AddHelpItems(help);
}

void MainWindow::createEditMenu()
{
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    QUndoStack& stack = m_history->stack();
    QAction* undo = edit->addAction(QStringLiteral("&Undo"));
    undo->setObjectName(QStringLiteral("Undo1"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo->setEnabled(stack.canUndo());
    connect(&stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    QAction* redo = edit->addAction(QStringLiteral("&Redo"));
    redo->setObjectName(QStringLiteral("Redo1"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redo->setEnabled(stack.canRedo());
    connect(&stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    // Pending typed text is a change of its own: taken first, it is what Undo takes back.
    const auto step = [this](void (QUndoStack::*move)()) {
        commitPendingEdit();
        (m_history->stack().*move)();
        updateChangedMark();
    };
    connect(undo, &QAction::triggered, this, [step] { step(&QUndoStack::undo); });
    connect(redo, &QAction::triggered, this, [step] { step(&QUndoStack::redo); });
    auto* keys = new UndoKeys(
        undo, redo, [undo, step](QAction* a) { step(a == undo ? &QUndoStack::undo : &QUndoStack::redo); }, this);
    for (const auto& [name, widget] : m_builder->widgets())
        if (qobject_cast<QLineEdit*>(widget.data()))
            widget->installEventFilter(keys);
}

void MainWindow::createShortcuts()
{
    const auto add = [this](const char* objectName, const QString& text, const QList<QKeySequence>& keys) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(objectName));
        action->setShortcuts(keys);
        addAction(action);
        return action;
    };
    connect(add("CalculateKeys", QStringLiteral("Calculate"), calculateKeys()), &QAction::triggered, this,
            &MainWindow::pressCalculateButton);
    // Qt's tab widget steps with Ctrl+Tab only; Ctrl+PgDown and Ctrl+PgUp step the same way.
    const auto step = [this](int by) {
        const int count = m_tabs->count();
        m_tabs->setCurrentIndex((m_tabs->currentIndex() + by + count) % count);
    };
    connect(add("NextPageKeys", QStringLiteral("Next page"), {QKeySequence(Qt::CTRL | Qt::Key_PageDown)}),
            &QAction::triggered, this, [step] { step(1); });
    connect(add("PreviousPageKeys", QStringLiteral("Previous page"), {QKeySequence(Qt::CTRL | Qt::Key_PageUp)}),
            &QAction::triggered, this, [step] { step(-1); });
}

void MainWindow::pressCalculateButton()
{
    const PageId page = currentPage();

    for (const vessaro::FormEntry& e : vessaro::FormDescription()) {
        if (e.page != page || !isCalculateButton(e))
            continue;
        auto* button = qobject_cast<QAbstractButton*>(m_builder->widget(e.name));
        if (!button || !button->isVisible() || !button->isEnabled())
            return;
        // As a click does, the focus leaves the field first: the field takes its text once, and
        // does not take it again (hiding the results) when the Results page comes to the front.
        button->setFocus(Qt::ShortcutFocusReason);
        button->click();
        return;
    }
}

void MainWindow::commitPendingEdit()
{
    QWidget* focused = QApplication::focusWidget();
    if (auto* field = qobject_cast<NumberField*>(focused))
        field->commitEdit();
    else if (auto* unit = qobject_cast<UnitField*>(focused))
        unit->commitEdit();
}

template <typename Command>
void MainWindow::fileCommand(Command&& command)
{
    commitPendingEdit();
    // Opening or making a project empties the history (OnProjectReplaced); saving marks where it is clean.
    m_history->withoutRecording([&] { ShowErrors(command); });
    if (!m_doc->HasUnsavedChanges())
        m_history->markSaved();
    updateChangedMark();
    m_lifecycle->UpdateReopenMenu();
    // A project opened, closed or saved changes what the checks window may show.
    if (m_checksWindow && m_checksWindow->isVisible())
        m_checksWindow->refresh();
}

bool MainWindow::openProject(const std::string& fileName)
{
    bool opened = false;
    fileCommand([&] { opened = m_project->CloseAndOpen(fileName, *m_dialogs); });
    return opened;
}

vessaro::CalcOutcome MainWindow::calculate(PageId page)
{
    commitPendingEdit();
    vessaro::CalcOutcome outcome;
    // What a calculation writes into the inputs is not the user's change.
    m_history->withoutRecording([&] { ShowErrors([&] { outcome = m_project->PressCalculate(page); }); });
    if (m_checksWindow && m_checksWindow->isVisible())
        m_checksWindow->refresh();
    return outcome;
}

std::string MainWindow::catalogueFile()
{
    const std::string data = GetLocalAppDataDir();
    return data.empty() ? std::string() : vessaro::ApplicationPath(data, "Vessaro") + vessaro::CatalogueFileName;
}

DesignChecksWindow* MainWindow::showDesignChecks()
{
    commitPendingEdit();
    if (!m_checksWindow) {
        m_checksWindow = new DesignChecksWindow(*m_doc, this);
        connect(m_checksWindow, &DesignChecksWindow::inputsChanged, this, &MainWindow::updateChangedMark);
        m_checksWindow->setCatalogueFile(catalogueFile());
        CenterOver(m_checksWindow, this);
    }
    m_checksWindow->refresh();
    m_checksWindow->show();
    m_checksWindow->raise();
    m_checksWindow->activateWindow();
    return m_checksWindow;
}

ParameterStudyWindow* MainWindow::showParameterStudy()
{
    commitPendingEdit();
    if (!m_studyWindow) {
        m_studyWindow = new ParameterStudyWindow(*m_doc, this);
        CenterOver(m_studyWindow, this);
    } else if (!m_studyWindow->running()) {
        m_studyWindow->refresh();
    }
    m_studyWindow->show();
    m_studyWindow->raise();
    m_studyWindow->activateWindow();
    return m_studyWindow;
}

CompareProjectsWindow* MainWindow::showCompareProjects()
{
    if (!m_compareWindow) {
        m_compareWindow = new CompareProjectsWindow(this);
        CenterOver(m_compareWindow, this);
    }
    m_compareWindow->show();
    m_compareWindow->raise();
    m_compareWindow->activateWindow();
    return m_compareWindow;
}

void MainWindow::focusControl(const std::string& name)
{
    QWidget* target = m_builder->widget(name);
    if (!target)
        return;
    syncPages();
    target->setFocus(Qt::OtherFocusReason);
    if (auto* field = qobject_cast<QLineEdit*>(target))
        field->selectAll();
}

void MainWindow::showOptions()
{
    commitPendingEdit();
    m_doc->HideCalculatedFields();
    if (!m_options->isVisible()) {
        m_options->adjustSize();
        CenterOver(m_options, this);
    }
    m_options->show();
    m_options->raise();
    m_options->activateWindow();
}

void MainWindow::setReportFont(const std::string& name, int size) { m_report->Report().SetPrinterFont(name, size); }

void MainWindow::setNumericFieldColors()
{
    const FieldColors colors = fieldColors(m_doc->FieldColorIndex());
    for (const auto& [name, widget] : m_builder->widgets()) {
        // Only the main window's own components; the Options window keeps its colours.
        if (!widget || widget->window() != this)
            continue;
        if (auto* field = qobject_cast<NumberField*>(widget.data())) {
            QPalette palette = field->palette();
            palette.setColor(QPalette::Base, field->value().ReadOnly() ? colors.readOnly : colors.editable);
            field->setPalette(palette);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget.data())) {
            QPalette palette = combo->palette();
            palette.setColor(QPalette::Base, colors.combo);
            palette.setColor(QPalette::Button, colors.combo);
            combo->setPalette(palette);
        }
    }
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_firstShow)
        return;
    m_firstShow = false;
    m_history->withoutRecording([this] { ShowErrors([this] { m_project->Shown(true); }); });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    commitPendingEdit();
    vessaro::MsgAnswer answer = vessaro::MsgAnswer::Cancel;
    ShowErrors([&] { answer = m_project->Close(*m_dialogs); });
    if (answer == vessaro::MsgAnswer::Cancel) {
        event->ignore();
        return;
    }
    m_options->hide();
    m_lifecycle->WriteSettings();
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile() && isProjectFile(urls.front().toLocalFile()))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    const std::string path = urls.front().toLocalFile().toStdString();
    // The drag's source waits for the drop to end; the question comes after.
    QTimer::singleShot(0, this, [this, path] { openProject(path); });
}

} // namespace vessaro::ui
