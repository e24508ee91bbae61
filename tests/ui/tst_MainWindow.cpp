// The main window driven through its widgets: modes and tabs, every sizing mode
// typed in and calculated against vessaro-cli, failing checks, the close
// question, the Options window and accessibility.
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <map>

#include "core/app/FormDescription.h"
#include "ui/app/MainWindow.h"
#include "ui/app/OptionsWindow.h"
#include "ui/app/PageBuilder.h"
#include "core/app/ProjectDocument.h"
#include "core/app/ProjectFile.h"
#include "ui/checks/DesignChecksWindow.h"
#include "ui/events/EventSummaryView.h"
#include "ui/events/MultipleEventsPanel.h"
#include "ui/report/PreviewWindow.h"
#include "ui/report/ReportActions.h"
#include "ui/fields/NumberField.h"
#include "ui/fields/UnitField.h"
#include "core/physics/GasModel.h"
#include "core/storage/ExtendedIniFile.h"
#include "storage/ScriptedDialogs.h"
#include "support/RecordingSink.h"
#include "core/units/UnitTable.h"

using namespace vessaro;
using vessaro::ui::MainWindow;
using vessaro::ui::NumberField;

namespace {

/** The main window's title as the window system shows it ("[*]" dropped, or "*" when modified). */
QString shownTitle(const QWidget& w) { return w.windowHandle() ? w.windowHandle()->title() : shownTitle(w); }

QString examplePath(const char* name) { return QStringLiteral(VESSARO_SOURCE_DIR "/examples/") + QLatin1String(name); }

QStringList visibleTabs(const QTabWidget* tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            out << tabs->tabText(i);
    return out;
}

QAction* action(MainWindow& w, const char* name)
{
    auto* a = w.findChild<QAction*>(QLatin1String(name));
    if (!a)
        qFatal("no action %s", name);
    return a;
}

template <typename T = QWidget>
T* widget(MainWindow& w, const std::string& name)
{
    auto* found = qobject_cast<T*>(w.pages().widget(name));
    if (!found)
        qFatal("no widget %s", name.c_str());
    return found;
}

/** Clicks the page's tab, as a user does. */
void showPage(MainWindow& w, PageId page)
{
    const int index = w.tabIndex(page);
    if (index < 0)
        qFatal("page %s is not on a tab", PageObjectName(page));
    QTabBar* bar = w.tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

/** Types text into a number field as a user does: select all, type, Enter. */
void typeInto(QWidget* field, const QString& text)
{
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

void modeFromMenu(MainWindow& w, ApplicationModeType mode)
{
    const char* caption = ApplicationModeMenuCaptions[static_cast<size_t>(mode)];
    for (QAction* a : w.findChild<QMenu*>(QStringLiteral("Application1"))->actions())
        if (a->text() == QLatin1String(caption)) {
            a->trigger();
            return;
        }
    qFatal("no menu item %s", caption);
}

/** The result texts that vessaro-cli calc --json reports for a project. */
QJsonObject cliCalc(const QString& file)
{
    QProcess cli;
    cli.start(QStringLiteral(VESSARO_CLI_PATH), {QStringLiteral("calc"), file, QStringLiteral("--json")});
    if (!cli.waitForFinished(30000))
        qFatal("vessaro-cli did not finish");
    return QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
}

} // namespace

class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InitializeUnits(); }
    void startsInTemperatureMode();
    void modesListTheirTabs_data();
    void modesListTheirTabs();
    void examplesTypedAndCalculated_data();
    void examplesTypedAndCalculated();
    void failingCheckFocusesItsField_data();
    void failingCheckFocusesItsField();
    void calculateFromTheKeyboard_data();
    void calculateFromTheKeyboard();
    void closeQuestion_data();
    void closeQuestion();
    void changedMark();
    void dropOpensProject();
    void reportCommandsFromFileMenu();
    void optionsWindow();
    void accessibleNamesAndObjectNames();
    void errorsAtTheField_data();
    void errorsAtTheField();
    void filesThatAreNotProjectsAreRefused_data();
    void filesThatAreNotProjectsAreRefused();
    void screenshots();
};

void tst_MainWindow::startsInTemperatureMode()
{
    test::RecordingSink sink;
    MainWindow w;
    w.show();
    QCOMPARE(shownTitle(w), QStringLiteral("Vessaro Rev. 4.17 - Unnamed file"));
    QCOMPARE(visibleTabs(w.tabs()), QStringList{QStringLiteral("Temperature Effects")});
    QVERIFY(w.findChild<QComboBox*>(QStringLiteral("cbApplication"))->isHidden());
    // The menu as the user sees it.
    QStringList menus;
    for (QAction* a : w.menuBar()->actions())
        menus << a->text().remove(QLatin1Char('&'));
    QCOMPARE(menus, (QStringList{"File", "Edit", "Application", "Tools", "Options", "Help"}));
    QStringList tools;
    for (QAction* a : w.findChild<QMenu*>(QStringLiteral("Tools1"))->actions())
        tools << a->text().remove(QLatin1Char('&'));
    QCOMPARE(tools, (QStringList{"Parameter Study...", "Compare Projects..."}));
    QStringList file;
    for (QAction* a : w.findChild<QMenu*>(QStringLiteral("File1"))->actions())
        file << (a->isSeparator() ? QStringLiteral("-") : a->text().remove(QLatin1Char('&')));
    QCOMPARE(file, (QStringList{"Open", "Reopen", "Save", "Save As", "Close", "-", "Print", "Print Preview",
                                "Export PDF…", "-", "Exit"}));
    QStringList application;
    for (QAction* a : w.findChild<QMenu*>(QStringLiteral("Application1"))->actions())
        application << a->text();
    QCOMPARE(application, (QStringList{"Temperature Effects", "Output of Existing Accumulator", "Supplemental Pump Flow",
                                       "Pump Flow - Multiple Events", "Auxiliary Power Source", "Pulse Dampening",
                                       "Hydraulic Shock"}));
    QVERIFY(sink.messages.empty());
}

void tst_MainWindow::modesListTheirTabs_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QString>("front");
    QTest::newRow("temperature") << 0 << QStringList{"Temperature Effects"} << "Temperature Effects";
    QTest::newRow("supplemental") << 1 << QStringList{"Vol. Disp.", "Supp Pump Flow", "Poly Expo", "Results"}
                                  << "Vol. Disp.";
    QTest::newRow("pulse") << 2 << QStringList{"Pulse Damp", "Results"} << "Pulse Damp";
    QTest::newRow("shock") << 3 << QStringList{"Hyd Shock", "Poly Expo", "Results"} << "Hyd Shock";
    QTest::newRow("auxpower") << 4 << QStringList{"Vol. Disp.", "Pres/Temp", "Poly Expo", "Results"} << "Vol. Disp.";
    QTest::newRow("multiple") << 5 << QStringList{"Multiple Events", "Supp Pump Flow", "Poly Expo", "Results"}
                              << "Multiple Events";
    QTest::newRow("existing") << 6 << QStringList{"Existing Accum", "Pres/Temp", "Poly Expo", "Results"}
                              << "Existing Accum";
}

void tst_MainWindow::modesListTheirTabs()
{
    QFETCH(int, mode);
    QFETCH(QStringList, tabs);
    QFETCH(QString, front);
    test::RecordingSink sink;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Results shown first, so the menu item is seen to hide them.
    modeFromMenu(w, ApplicationModeType::amtSupplemental);
    QVERIFY(w.calculate(PageId::tsVolDisp).calculated);
    QVERIFY(widget(w, "enResultsAccumulatorCapacity")->isVisibleTo(&w) || w.currentPage() == PageId::tsResults);
    modeFromMenu(w, static_cast<ApplicationModeType>(mode));
    QCOMPARE(visibleTabs(w.tabs()), tabs);
    QCOMPARE(w.tabs()->count(), tabs.size());
    QCOMPARE(w.tabs()->tabText(w.tabs()->currentIndex()), front);
    QVERIFY(widget(w, "enResultsAccumulatorCapacity")->isHidden());
    QVERIFY(!widget(w, "lblResultsAccumulatorCapacity")->isEnabled());

    // Assistive technology sees the mode's tabs only, the front one marked.
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w.tabs()->tabBar());
    QStringList shown;
    QStringList selected;
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface* tab = bar->child(i);
        if (tab->role() != QAccessible::PageTab || tab->state().invisible)
            continue;
        shown << tab->text(QAccessible::Name);
        if (tab->state().selected || tab->state().focused) // Qt marks the current tab one way or the other
            selected << tab->text(QAccessible::Name);
    }
    QCOMPARE(shown, tabs);
    QCOMPARE(selected, QStringList{front});

    // Ctrl+Tab and Ctrl+PgDown step through those tabs and come back to the front one.
    for (const QKeyCombination key : {QKeyCombination(Qt::ControlModifier, Qt::Key_Tab),
                                      QKeyCombination(Qt::ControlModifier, Qt::Key_PageDown)}) {
        QStringList visited;
        for (qsizetype i = 0; i < tabs.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.tabs(), key.key(),
                            key.keyboardModifiers());
            visited << w.tabs()->tabText(w.tabs()->currentIndex());
        }
        QStringList expected = tabs.mid(tabs.indexOf(front) + 1) + tabs.mid(0, tabs.indexOf(front) + 1);
        QVERIFY2(visited == expected, qPrintable(QKeySequence(key).toString() + QLatin1String(": ") + visited.join(QLatin1Char('|'))));
    }
}

void tst_MainWindow::examplesTypedAndCalculated_data()
{
    QTest::addColumn<QString>("file");
    for (const char* f : {"nitrogen-bottle-heating.Vessaro", "existing-10-gallon.Vessaro",
                          "press-supplemental-pump.Vessaro", "clamp-circuit.Vessaro", "emergency-valve-close.Vessaro",
                          "pump-pulse-damper.Vessaro", "water-hammer-2-inch-pipe.Vessaro"})
        QTest::newRow(f) << examplePath(f);
}

// The example's inputs are typed into a fresh window's fields; Calculate gives the texts the CLI gives.
void tst_MainWindow::examplesTypedAndCalculated()
{
    QFETCH(QString, file);
    test::RecordingSink sink;
    ProjectDocument reference;
    QVERIFY(OpenAFile(reference, file.toStdString()));

    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    ProjectDocument& doc = w.document();
    const ApplicationModeType mode = reference.ApplicationMode();
    modeFromMenu(w, mode);
    if (mode == ApplicationModeType::amtSuppMult) {
        // The actuators come from the file; their editors are exercised by the events page's tests.
        const TExtendedIniFile ini(file.toStdString());
        doc.ActuatorList.LoadFromFile(ini);
    }

    std::vector<PageId> pages = ModePages(mode);
    pages.erase(std::remove(pages.begin(), pages.end(), PageId::tsResults), pages.end());
    for (const PageId page : pages) {
        showPage(w, page);
        for (const FormEntry& e : FormDescription()) {
            // Saved inputs, and the schedule drop-down that completes the saved pipe size.
            const bool input = e.saveOrder > 0 || e.kind == ControlKind::ComboBox;
            QWidget* view = w.pages().widget(e.name);
            if (e.page != page || !input || e.readOnly || view->isHidden())
                continue;
            Control& want = *reference.Find(e.name);
            switch (e.kind) {
            case ControlKind::Number: {
                const std::string text = reference.Num(e.name).AsText();
                if (doc.Num(e.name).AsText() == text)
                    break;
                typeInto(view, QString::fromStdString(text));
                QCOMPARE(doc.Num(e.name).AsText(), text);
                break;
            }
            case ControlKind::CheckBox:
            case ControlKind::RadioButton: {
                const bool checked = static_cast<CheckControl&>(want).Checked();
                if (doc.Check(e.name).Checked() != checked && (checked || e.kind == ControlKind::CheckBox))
                    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(6, view->height() / 2));
                break;
            }
            case ControlKind::ComboBox:
            case ControlKind::PipeBox: {
                auto* box = qobject_cast<QComboBox*>(view);
                const int wanted = static_cast<ComboControl&>(want).SelectedIndex();
                box->setFocus();
                while (box->currentIndex() != wanted)
                    QTest::keyClick(box, box->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
                break;
            }
            default: break;
            }
        }
    }
    for (const FormEntry& e : FormDescription())
        if (e.saveOrder > 0 && (e.kind == ControlKind::CheckBox || e.kind == ControlKind::RadioButton))
            QCOMPARE(doc.Check(e.name).Checked(), reference.Check(e.name).Checked());

    // Calculate on the mode's first page, clicked.
    showPage(w, ModeFirstPage(mode));
    std::string button;
    for (const FormEntry& e : FormDescription())
        if (e.kind == ControlKind::Button && e.page == ModeFirstPage(mode))
            button = e.name;
    QTest::mouseClick(widget(w, button), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(sink.texts().empty() ? "" : sink.texts().front()), QString());

    const QJsonObject results = cliCalc(file).value(QStringLiteral("results")).toObject();
    QVERIFY(!results.isEmpty());
    for (auto it = results.begin(); it != results.end(); ++it) {
        auto* field = widget<NumberField>(w, it.key().toStdString());
        QCOMPARE(field->text(), it.value().toObject().value(QStringLiteral("text")).toString());
    }
    if (mode != ApplicationModeType::amtTemperature) {
        QCOMPARE(w.tabs()->tabText(w.tabs()->currentIndex()), QStringLiteral("Results"));
        QVERIFY(!widget(w, "enResultsAccumulatorCapacity")->isHidden());
        QVERIFY(widget(w, "lblResultsAccumulatorCapacity")->isEnabled());
    }
}

void tst_MainWindow::failingCheckFocusesItsField_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("field"); // typed into, and expected to hold the focus
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString minAboveMax = QStringLiteral("Minimum pressure must be less than maximum");
    QTest::newRow("supplemental") << 1 << "enPumpFlowMinPress" << "3,500 psig" << minAboveMax;
    QTest::newRow("multiple") << 5 << "enPumpFlowMinPress" << "3,500 psig" << minAboveMax;
    QTest::newRow("auxpower") << 4 << "enAuxPowerMinPress" << "3,500 psig" << minAboveMax;
    QTest::newRow("existing") << 6 << "enAuxPowerMinPress" << "3,500 psig" << minAboveMax;
    QTest::newRow("pulse") << 2 << "enPulseMaxShock" << "2,900 psig"
                           << "Max shock pressure must be greater than system pressure\r(greater than 3,000 psig)";
    QTest::newRow("shock") << 3 << "enShockSystemPressure" << "2,000 psig"
                           << "There is a problem with the pipe size or schedule.\rPlease correct so that a non-zero "
                              "diameter is showing.";
}

void tst_MainWindow::failingCheckFocusesItsField()
{
    QFETCH(int, mode);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    test::RecordingSink sink;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    modeFromMenu(w, static_cast<ApplicationModeType>(mode));
    const FormEntry* entry = FindFormEntry(field.toStdString());
    showPage(w, entry->page);
    QWidget* view = widget(w, field.toStdString());
    typeInto(view, text);
    // Calculate from another page of the mode, so bringing the page to the front is seen.
    const PageId from = mode == 2 ? PageId::tsResults : PageId::tsPolyExp;
    showPage(w, from);
    const char* button = mode == 2 ? "tsResultsCalculate" : "Button5";
    QTest::mouseClick(widget(w, button), Qt::LeftButton);
    QCOMPARE(sink.texts().size(), size_t(1));
    QCOMPARE(QString::fromStdString(sink.messages.front().text), message);
    QCOMPARE(sink.messages.front().kind, MsgKind::Error);
    QCOMPARE(w.currentPage(), entry->page);
    QCOMPARE(QApplication::focusWidget(), view);
    QVERIFY(w.document().CalculationNeeded);
}

void tst_MainWindow::calculateFromTheKeyboard_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("F9") << QKeyCombination(Qt::Key_F9);
    QTest::newRow("Ctrl+Return") << QKeyCombination(Qt::ControlModifier, Qt::Key_Return);
    QTest::newRow("Ctrl+keypad Enter") << (Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Enter);
}

// The key presses the Calculate button of the page in front, after the text typed into the field is taken.
void tst_MainWindow::calculateFromTheKeyboard()
{
    QFETCH(QKeyCombination, key);
    test::RecordingSink sink;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    modeFromMenu(w, ApplicationModeType::amtSupplemental);
    showPage(w, PageId::tsSuppPumpFlow);
    const auto typeWithoutEnter = [&](const QString& text) {
        QWidget* field = widget(w, "enPumpFlowMinPress");
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, key.key(), key.keyboardModifiers());
    };
    typeWithoutEnter(QStringLiteral("3,500 psig"));
    QCOMPARE(sink.texts(), std::vector<std::string>{"Minimum pressure must be less than maximum"});
    QCOMPARE(QApplication::focusWidget(), widget(w, "enPumpFlowMinPress"));
    QVERIFY(w.document().CalculationNeeded);

    widget(w, "enPumpFlowMaxPress")->setFocus(Qt::TabFocusReason); // a new entry into the field follows
    typeWithoutEnter(QStringLiteral("2,000 psig"));
    QCOMPARE(sink.texts().size(), size_t(1));
    QCOMPARE(w.document().Num("enPumpFlowMinPress").AsText(), std::string("2,000 psig"));

    QVERIFY(!w.document().CalculationNeeded);
    QCOMPARE(w.currentPage(), PageId::tsResults);

    // The Calculate buttons name the keys; the other buttons do not.
    QCOMPARE(widget(w, "tsResultsCalculate")->toolTip(), QStringLiteral("Calculate (F9 or Ctrl+Return)"));
    QCOMPARE(widget(w, "Button5")->toolTip(), QStringLiteral("Calculate (F9 or Ctrl+Return)"));
    QCOMPARE(widget(w, "cmdDesignChecks")->toolTip(), QString());
}

void tst_MainWindow::closeQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("cancel") << static_cast<int>(MsgAnswer::Cancel);
    QTest::newRow("no") << static_cast<int>(MsgAnswer::No);
    QTest::newRow("yes") << static_cast<int>(MsgAnswer::Yes);
}

// Open, change a field, File > Close: Cancel keeps all, No discards, Yes saves first.
void tst_MainWindow::closeQuestion()
{
    QFETCH(int, answer);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("press.Vessaro"));
    QVERIFY(QFile::copy(examplePath("press-supplemental-pump.Vessaro"), file));
    test::RecordingSink sink;
    MainWindow w;
    auto dialogs = std::make_unique<test::ScriptedDialogs>();
    dialogs->openAnswers.push_back(file.toStdString());
    w.setFileDialogs(std::move(dialogs));
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    action(w, "Open1")->trigger();
    QCOMPARE(shownTitle(w), QStringLiteral("Vessaro - ") + file);
    QVERIFY(sink.messages.empty());
    showPage(w, PageId::tsVolDisp);
    typeInto(widget(w, "enStrokeLength"), QStringLiteral("30 in"));
    QTRY_COMPARE(shownTitle(w), QStringLiteral("Vessaro - ") + file + QLatin1Char('*'));

    sink.answers.push_back(static_cast<MsgAnswer>(answer));
    action(w, "Close1")->trigger();
    QCOMPARE(sink.messages.size(), size_t(1));
    QCOMPARE(sink.messages[0].buttons, MsgButtons::YesNoCancel);
    QCOMPARE(QString::fromStdString(sink.messages[0].text),
             QStringLiteral("Something has changed.\rDo you want to save the changes?\r(Press No to exit without "
                            "saving changes.\r Press Cancel to continue working without exiting)"));
    const QString stroke = widget<NumberField>(w, "enStrokeLength")->text();
    switch (static_cast<MsgAnswer>(answer)) {
    case MsgAnswer::Cancel:
        QCOMPARE(shownTitle(w), QStringLiteral("Vessaro - ") + file + QLatin1Char('*'));
        QCOMPARE(stroke, QStringLiteral("30 in"));
        break;
    case MsgAnswer::No:
        QCOMPARE(shownTitle(w), QStringLiteral("Vessaro - No application file name"));
        QVERIFY(stroke != QStringLiteral("30 in"));
        {
            ProjectDocument kept;
            QVERIFY(OpenAFile(kept, file.toStdString()));
            QCOMPARE(kept.Num("enStrokeLength").AsText(), std::string("24 in"));
        }
        break;
    default:
        QCOMPARE(shownTitle(w), QStringLiteral("Vessaro - No application file name"));
        ProjectDocument saved;
        QVERIFY(OpenAFile(saved, file.toStdString()));
        QCOMPARE(saved.Num("enStrokeLength").AsText(), std::string("30 in"));
        break;
    }
    // The window's close box asks again only when something changed since.
    sink.messages.clear();
    sink.answers.push_back(MsgAnswer::Cancel);
    QVERIFY(!w.close() || static_cast<MsgAnswer>(answer) != MsgAnswer::Cancel);
    if (static_cast<MsgAnswer>(answer) == MsgAnswer::Cancel) {
        QCOMPARE(sink.messages.size(), size_t(1));
        QVERIFY(w.isVisible());
    } else {
        QVERIFY(sink.messages.empty());
    }
}

// The title marks unsaved changes of every kind, and loses the mark when the project is as saved again.
void tst_MainWindow::changedMark()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("clamp.Vessaro"));
    QVERIFY(QFile::copy(examplePath("clamp-circuit.Vessaro"), file));
    test::RecordingSink sink;
    MainWindow w;
    auto dialogs = std::make_unique<test::ScriptedDialogs>();
    dialogs->openAnswers.push_back(file.toStdString());
    w.setFileDialogs(std::move(dialogs));
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const QString title = QStringLiteral("Vessaro - ") + file;
    const auto shown = [&] {
        QCoreApplication::processEvents();
        return shownTitle(w);
    };
    action(w, "Open1")->trigger();
    QCOMPARE(shown(), title);

    // A check box: clicked, and clicked back.
    showPage(w, PageId::tsPolyExp);
    QWidget* box = widget(w, "cbCheckToOverrideN");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QCOMPARE(shown(), title + QLatin1Char('*'));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QCOMPARE(shown(), title);

    // An actuator deleted, then Ctrl+S.
    showPage(w, PageId::tsSuppMult);
    ui::EventSummaryView* grid = w.eventsPanel()->grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    sink.answers.push_back(MsgAnswer::Yes);
    QTest::mouseClick(w.eventsPanel()->findChild<QPushButton*>(QStringLiteral("cmdDeleteEvent")), Qt::LeftButton);
    QCOMPARE(shown(), title + QLatin1Char('*'));
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(shown(), title);

    // A new event whose editor is cancelled still counts as a change of the actuator list.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    QTimer::singleShot(0, &w, [] {
        if (auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            editor->reject();
    });
    QTest::mouseClick(w.eventsPanel()->findChild<QPushButton*>(QStringLiteral("cmdAddEvent")), Qt::LeftButton);
    QVERIFY(w.document().HasUnsavedChanges());
    QCOMPARE(shown(), title + QLatin1Char('*'));
    action(w, "Save1")->trigger();
    QCOMPARE(shown(), title);
    w.activateWindow(); // the editor had it, and the keys below go to the active window
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // A unit chosen for the graph, and an input of the Design Checks window.
    typeInto(widget(w, "euMultpleGraphTimeUnit"), QStringLiteral("min"));
    QCOMPARE(shown(), title + QLatin1Char('*'));
    // Results are saved with the project too: the question on closing would ask, and so does the mark.
    QVERIFY(w.calculate(PageId::tsSuppMult).calculated);
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(shown(), title);
    ui::DesignChecksWindow* checks = w.showDesignChecks();
    typeInto(checks->field("enChecksMaxTemp"), QStringLiteral("140 F"));
    QCOMPARE(shown(), title + QLatin1Char('*'));

    // File > Close answered No: a new project, unchanged.
    sink.answers.push_back(MsgAnswer::No);
    action(w, "Close1")->trigger();
    QCOMPARE(shown(), QStringLiteral("Vessaro - No application file name"));
    QCOMPARE(sink.messages.size(), size_t(2));
}

// A project dropped on the window opens after the close question; other files are refused.
void tst_MainWindow::dropOpensProject()
{
    test::RecordingSink sink;
    MainWindow w;
    w.show();
    const auto drag = [&](const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &drop);
        return true;
    };
    QVERIFY(!drag(QStringLiteral(VESSARO_SOURCE_DIR "/README.md")));
    showPage(w, PageId::tsTemperature);
    typeInto(widget(w, "en_teFinalTemperature"), QStringLiteral("120 F"));
    sink.answers.push_back(MsgAnswer::No);
    QVERIFY(drag(examplePath("pump-pulse-damper.Vessaro")));
    QTRY_COMPARE(shownTitle(w), QStringLiteral("Vessaro - ") + examplePath("pump-pulse-damper.Vessaro"));
    QCOMPARE(sink.messages.size(), size_t(1));
    QCOMPARE(sink.messages[0].buttons, MsgButtons::YesNoCancel);
    QCOMPARE(w.document().ApplicationMode(), ApplicationModeType::amtPulsation);
    QCOMPARE(visibleTabs(w.tabs()), (QStringList{"Pulse Damp", "Results"}));
}

// File > Export PDF and Print Preview bring stale results up to date first, then produce the page.
void tst_MainWindow::reportCommandsFromFileMenu()
{
    struct PdfOnly : ui::PrintDialogs
    {
        bool ConfirmPrint(QPrinter&, QWidget*) override { return false; }
        QString PdfFileName(QWidget*, const QString&) override { return name; }
        QString name;
    };
    QTemporaryDir dir;
    test::RecordingSink sink;
    MainWindow w;
    auto dialogs = std::make_unique<PdfOnly>();
    dialogs->name = dir.filePath(QStringLiteral("press.pdf"));
    w.setPrintDialogs(std::move(dialogs));
    w.show();
    QVERIFY(w.openProject(examplePath("press-supplemental-pump.Vessaro").toStdString()));
    QVERIFY(w.document().CalculationNeeded);
    action(w, "ExportPdf1")->trigger();
    QVERIFY(!w.document().CalculationNeeded);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("press.pdf"))).size() > 1000);
    QCOMPARE(w.tabs()->tabText(w.tabs()->currentIndex()), QStringLiteral("Vol. Disp."));
    action(w, "PrintPreview1")->trigger();
    const QList<ui::PreviewWindow*> previews = w.findChildren<ui::PreviewWindow*>();
    QVERIFY2(previews.size() == 1, sink.texts().empty() ? "" : sink.texts().front().c_str());
    QVERIFY(previews.front()->isVisible());
    action(w, "Print1")->trigger(); // the print dialog is cancelled: nothing happens
    QVERIFY(sink.messages.empty());
}

void tst_MainWindow::optionsWindow()
{
    test::RecordingSink sink;
    MainWindow w;
    w.show();
    modeFromMenu(w, ApplicationModeType::amtSupplemental);
    QVERIFY(w.calculate(PageId::tsVolDisp).calculated);
    QVERIFY(!w.document().CalculationNeeded);
    action(w, "Options1")->trigger();
    auto& options = w.options();
    QVERIFY(options.isVisible());
    QVERIFY(!options.isModal());
    QVERIFY(w.document().CalculationNeeded);
    QVERIFY(widget(w, "enResultsAccumulatorCapacity")->isHidden());

    // The colour list recolours the main window's fields at once.
    auto* colors = options.findChild<QComboBox*>(QStringLiteral("cbFieldColors"));
    QCOMPARE(colors->currentText(), QStringLiteral("Mild color"));
    colors->setFocus();
    QTest::keyClick(colors, Qt::Key_Down);
    QCOMPARE(colors->currentText(), QStringLiteral("Strong color"));
    auto base = [&](const char* name) { return widget(w, name)->palette().color(QPalette::Base); };
    QCOMPARE(base("enPumpFlowMaxPress"), QColor(0, 255, 0));
    QCOMPARE(base("enResultsAccumulatorCapacity"), QColor(255, 255, 0));
    QCOMPARE(base("cbShockFluid"), QColor(0, 255, 0));
    QTest::keyClick(colors, Qt::Key_Home);
    QCOMPARE(base("enPumpFlowMaxPress"), QColor(Qt::white));
    QCOMPARE(base("enResultsAccumulatorCapacity"), QColor(Qt::white));

    // A compatibility box changes the calculation constants at once.
    const double fudge = w.document().Constants().fudgeFactor;
    QTest::mouseClick(options.findChild<QCheckBox*>(QStringLiteral("cbUseFudgeFactor")), Qt::LeftButton, {},
                      QPoint(6, 6));
    QVERIFY(w.document().Check("cbUseFudgeFactor").Checked());
    QVERIFY(w.document().Constants().fudgeFactor != fudge);
    QTest::mouseClick(options.findChild<QPushButton*>(QStringLiteral("cmdOptionsOK")), Qt::LeftButton);
    QVERIFY(options.isHidden());
    QVERIFY(sink.messages.empty());
}

void tst_MainWindow::accessibleNamesAndObjectNames()
{
    test::RecordingSink sink;
    MainWindow w;
    w.show();
    const auto name = [&](const char* control) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w.pages().widget(control));
        return iface ? iface->text(QAccessible::Name) : QString();
    };
    QCOMPARE(name("enBoreDiameter"), QStringLiteral("Bore Diameter"));          // own caption
    QCOMPARE(name("en_teKnownPressure"), QStringLiteral("Beginning Pressure")); // named label
    QCOMPARE(name("enShockPipeID"), QStringLiteral("Actual Internal Diameter")); // named label, not beside it
    // A drop-down's name on this platform is its text; its label comes through the labelled-by relation.
    QStringList fluidLabels;
    for (const auto& [other, relation] :
         QAccessible::queryAccessibleInterface(w.pages().widget("cbShockFluid"))->relations(QAccessible::Label))
        fluidLabels << other->text(QAccessible::Name);
    QVERIFY2(fluidLabels.contains(QStringLiteral("Fluid")), qPrintable(fluidLabels.join(QLatin1Char('|'))));
    // The precharge rows: each field is named by its radio button.
    QCOMPARE(name("enxPumpFlowCustomPrecharge"), QStringLiteral("Use my precharge pressure of"));
    QCOMPARE(name("enxPumpFlowPistonPrecharge"), QStringLiteral("For a piston accumulator"));
    QCOMPARE(name("enxAuxPowerBladderPrecharge"), QStringLiteral("For a bladder accumulator"));
    QCOMPARE(name("enPulseMyPrecharge"), QStringLiteral("Use my precharge pressure of"));
    // Fields sharing one label are named by their hints.
    QCOMPARE(name("euMultpleGraphTimeUnit"), QStringLiteral("Time unit of the graph"));
    QCOMPARE(name("euMultpleGraphFlowUnit"), QStringLiteral("Flow unit of the graph"));

    std::map<std::pair<PageId, QString>, std::string> named;
    for (const FormEntry& e : FormDescription()) {
        if (e.kind == ControlKind::Page)
            continue;
        // Every control of the table has a widget named after it.
        QWidget* view = w.pages().widget(e.name);
        QVERIFY2(view && view->objectName() == QLatin1String(e.name), e.name);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
        // Radio buttons are radio buttons, check boxes check boxes.
        if (e.kind == ControlKind::RadioButton || e.kind == ControlKind::CheckBox)
            QCOMPARE(iface->role(),
                     e.kind == ControlKind::RadioButton ? QAccessible::RadioButton : QAccessible::CheckBox);
        // A field that can show has a name a person reads, never its control name, and on its page
        // no other field's (fields sharing a named label show one at a time).
        if ((e.kind != ControlKind::Number && e.kind != ControlKind::UnitSelector) || !e.visible)
            continue;
        const QString text = iface->text(QAccessible::Name);
        QVERIFY2(!text.isEmpty() && text != QLatin1String(e.name), e.name);
        if (*e.labelName == '\0') {
            const auto [at, added] = named.emplace(std::pair(e.page, text), e.name);
            QVERIFY2(added, qPrintable(QStringLiteral("%1 and %2: %3").arg(e.name, at->second.c_str(), text)));
        }
    }
}

// Writes a picture of every page of every mode to $VESSARO_SCREENSHOT_DIR (for looking at, not checked).
void tst_MainWindow::screenshots()
{
    const QString dir = qEnvironmentVariable("VESSARO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("VESSARO_SCREENSHOT_DIR not set");
    test::RecordingSink sink;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const ApplicationModeType mode : ApplicationMenuOrder) {
        modeFromMenu(w, mode);
        for (const PageId page : ModePages(mode)) {
            if (page == PageId::tsResults)
                w.calculate(ModeFirstPage(mode)); // the default pulse and shock projects stop on a check
            showPage(w, page);
            QTest::qWait(50);
            w.grab().save(QStringLiteral("%1/%2-%3.png").arg(dir, ApplicationModeStrings[size_t(mode)],
                                                             PageObjectName(page)));
        }
    }
    w.options().show();
    QTest::qWait(50);
    w.options().grab().save(dir + QStringLiteral("/options.png"));
}

void tst_MainWindow::errorsAtTheField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("leaveWith");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("unitLine");
    QTest::newRow("not a number, Enter") << "enPumpFlowMaxPress" << "abc" << int(Qt::Key_Return) << "Maximum" << false;
    QTest::newRow("absolute unit in a gauge field, Tab")
        << "enPumpFlowMaxPress" << "207 bar" << int(Qt::Key_Tab) << "Maximum" << true;
    QTest::newRow("out of range, Tab") << "enPumpFlowActual" << "-3 gpm" << int(Qt::Key_Tab) << "Pump actually used will be"
                                       << false;
}

// A refused entry: the box is titled with the field's caption, keeps the core's message (a unit of
// another kind adds the units of the field's menu) and leaves the field focused with its text selected.
void tst_MainWindow::errorsAtTheField()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, leaveWith);
    QFETCH(QString, title);
    QFETCH(bool, unitLine);
    std::string coreMessage;
    {
        test::RecordingSink coreSink;
        ProjectDocument reference;
        reference.Num(field.toStdString()).SetAsText(typed.toStdString());
        QCOMPARE(coreSink.messages.size(), size_t(1));
        coreMessage = coreSink.messages[0].text;
    }

    test::RecordingSink sink;
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    modeFromMenu(w, ApplicationModeType::amtSupplemental);
    showPage(w, PageId::tsSuppPumpFlow);
    auto* edit = widget<NumberField>(w, field.toStdString());
    const QString before = edit->text();
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key(leaveWith));

    QCOMPARE(sink.messages.size(), size_t(1));
    QCOMPARE(sink.messages[0].kind, MsgKind::Error);
    QCOMPARE(QString::fromStdString(sink.messages[0].title), title);
    QCOMPARE(edit->accessibleName(), title);
    const QString text = QString::fromStdString(sink.messages[0].text);
    if (unitLine) {
        QVERIFY2(text.startsWith(QString::fromStdString(coreMessage) + QStringLiteral("\rAccepted units: ")),
                 qPrintable(text));
        QVERIFY2(text.split(QLatin1Char('\r')).last().split(QStringLiteral(", ")).contains(QStringLiteral("barg")),
                 qPrintable(text));
    } else {
        QCOMPARE(text, QString::fromStdString(coreMessage));
    }
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
    QCOMPARE(edit->text(), before);
    QTRY_COMPARE(edit->selectedText(), before);
}

void tst_MainWindow::filesThatAreNotProjectsAreRefused_data()
{
    QTest::addColumn<bool>("reopen");
    QTest::newRow("dropped") << false;
    QTest::newRow("File > Reopen") << true;
}

// A file that is no project, dropped or reopened over a changed project, is refused before the close
// question: its name never becomes the project's and the project stays as it was.
void tst_MainWindow::filesThatAreNotProjectsAreRefused()
{
    QFETCH(bool, reopen);
    test::RecordingSink sink;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("os-release.Vessaro"));
    const QString project = dir.filePath(QStringLiteral("press.Vessaro"));
    QVERIFY(QFile::copy(examplePath("press-supplemental-pump.Vessaro"), project));
    MainWindow w;
    auto dialogs = std::make_unique<test::ScriptedDialogs>();
    if (reopen)
        dialogs->openAnswers.push_back(file.toStdString());
    dialogs->openAnswers.push_back(project.toStdString());
    w.setFileDialogs(std::move(dialogs));
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    if (reopen) {
        // Opened once as a project, so that it is on the Reopen list, and then overwritten.
        QVERIFY(QFile::copy(examplePath("pump-pulse-damper.Vessaro"), file));
        action(w, "Open1")->trigger();
        QFile::remove(file);
    }
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n");
    }
    action(w, "Open1")->trigger();
    const QString title = QStringLiteral("Vessaro - ") + project;
    showPage(w, PageId::tsVolDisp);
    typeInto(widget(w, "enStrokeLength"), QStringLiteral("30 in"));
    QTRY_COMPARE(shownTitle(w), title + QLatin1Char('*'));
    sink.messages.clear();

    if (reopen) {
        QAction* item = nullptr;
        for (QAction* a : w.reopenMenu()->actions())
            if (a->toolTip() == file)
                item = a;
        QVERIFY(item);
        item->trigger();
    } else {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &drop);
    }
    QTRY_COMPARE(sink.messages.size(), size_t(1));
    QCOMPARE(sink.messages[0].kind, MsgKind::Error);
    QCOMPARE(QString::fromStdString(sink.messages[0].text),
             QStringLiteral("File ") + file + QStringLiteral("\ris not a Vessaro project."));
    QCoreApplication::processEvents();
    QCOMPARE(shownTitle(w), title + QLatin1Char('*'));
    QCOMPARE(widget<NumberField>(w, "enStrokeLength")->text(), QStringLiteral("30 in"));
    QCOMPARE(w.document().ApplicationMode(), ApplicationModeType::amtSupplemental);
    QCOMPARE(sink.messages.size(), size_t(1));
}

QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
