// A random session, repeatable from its run number, with the real main window, driven offscreen as a person would: modes
// and pages, quantities typed from a dictionary of good and broken texts, units and formats from
// the fields' menus, Calculate, actuators and events through their dialogs, files opened, saved,
// reopened and dropped, the Options and Design Checks windows, undo and redo. After every step the
// window must still hold: no exception reached the event loop, no dialog came up unanswered, the
// title's mark, the tabs and the fields agree with the document, and results are either hidden or
// what a fresh session calculates from the same inputs.
//
// VESSARO_EXERCISE_SECONDS (default 20) is the run's length, VESSARO_EXERCISE_RUN (default 1) the
// number its random generator starts from, VESSARO_EXERCISE_STEPS an optional last step (to replay up to a failure) and
// VESSARO_EXERCISE_LOG a file that takes every step; the last steps are printed on a failure.
// VESSARO_EXERCISE_KEEP_GOING logs every failed check and goes on to the end of the run.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/app/FormDescription.h"
#include "core/app/InputSnapshot.h"
#include "core/app/ModeCalculations.h"
#include "core/app/ProjectDocument.h"
#include "core/session/ProjectSession.h"
#include "core/units/UnitTable.h"
#include "storage/ScriptedDialogs.h"
#include "support/RecordingSink.h"
#include "ui/app/MainWindow.h"
#include "ui/app/OptionsWindow.h"
#include "ui/app/PageBuilder.h"
#include "ui/checks/DesignChecksWindow.h"
#include "ui/events/ActuatorEditorDialog.h"
#include "ui/events/ActuatorNameDialog.h"
#include "ui/events/EventEditorDialog.h"
#include "ui/events/EventSummaryView.h"
#include "ui/events/MultipleEventsPanel.h"
#include "ui/fields/FormatPopup.h"
#include "ui/fields/NumberField.h"
#include "ui/fields/ShowErrors.h"
#include "ui/fields/UnitField.h"
#include "ui/fields/UnitMenu.h"

using namespace vessaro;
using vessaro::ui::MainWindow;
using vessaro::ui::NumberField;

namespace {

/** What went wrong outside a step's own code: exceptions in event handlers, stray dialogs, Qt warnings. */
struct Incidents
{
    std::vector<std::string> faults;
    std::vector<std::string> warnings;
};

Incidents& incidents()
{
    static Incidents all;
    return all;
}

/** An exception that reaches the event loop would end the program: it is recorded as a fault instead. */
class ExerciseApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            incidents().faults.push_back(std::string("exception in an event handler: ") + e.what());
        } catch (...) {
            incidents().faults.push_back("unknown exception in an event handler");
        }
        return false;
    }
};

QtMessageHandler previousHandler = nullptr;

void recordQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The offscreen platform's notes on what it cannot do are no finding.
    if (text.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (type == QtWarningMsg || type == QtCriticalMsg)
        incidents().warnings.push_back(text.toStdString());
    previousHandler(type, context, text);
}

/** Every step's line, kept in a window of the last ones and written to the log file when there is one. */
class StepLog
{
public:
    explicit StepLog(const QString& fileName)
    {
        if (!fileName.isEmpty()) {
            m_file.setFileName(fileName);
            if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
                qWarning("cannot write %s", qPrintable(fileName));
        }
    }

    void line(const std::string& text)
    {
        m_recent.push_back(text);
        if (m_recent.size() > 60)
            m_recent.pop_front();
        if (m_file.isOpen()) {
            m_file.write(text.data(), static_cast<qint64>(text.size()));
            m_file.write("\n");
        }
    }

    void flush()
    {
        if (m_file.isOpen())
            m_file.flush();
    }

    std::string recent() const
    {
        std::string all;
        for (const std::string& l : m_recent)
            all += l + "\n";
        return all;
    }

private:
    QFile m_file;
    std::deque<std::string> m_recent;
};

/** Answers questions at random and logs every message; the answers of a calculation are kept to replay. */
class RandomSink : public MessageSink
{
public:
    RandomSink(std::mt19937& rng, StepLog& log) : m_rng(rng), m_log(log) { m_previous = setMessageSink(this); }
    ~RandomSink() override { setMessageSink(m_previous); }

    MsgAnswer message(MsgKind kind, MsgButtons buttons, const std::string& text) override
    {
        return titledMessage(kind, buttons, {}, text);
    }

    MsgAnswer titledMessage(MsgKind, MsgButtons buttons, const std::string& title, const std::string& text) override
    {
        MsgAnswer answer = MsgAnswer::Ok;
        if (buttons == MsgButtons::YesNo)
            answer = std::uniform_int_distribution<int>(0, 1)(m_rng) ? MsgAnswer::Yes : MsgAnswer::No;
        else if (buttons == MsgButtons::YesNoCancel)
            answer = std::array{MsgAnswer::Yes, MsgAnswer::No,
                                MsgAnswer::Cancel}[std::uniform_int_distribution<size_t>(0, 2)(m_rng)];
        if (buttons != MsgButtons::Ok)
            answers.push_back(answer);
        std::string shown = text;
        std::replace(shown.begin(), shown.end(), '\r', '|');
        m_log.line("    message " + (title.empty() ? std::string() : "[" + title + "] ") + shown +
                   (buttons == MsgButtons::Ok  ? std::string()
                    : answer == MsgAnswer::Yes ? " -> Yes"
                    : answer == MsgAnswer::No  ? " -> No"
                                               : " -> Cancel"));
        ++count;
        return answer;
    }

    std::vector<MsgAnswer> answers; ///< of the questions since last emptied
    int count = 0;

private:
    std::mt19937& m_rng;
    StepLog& m_log;
    MessageSink* m_previous = nullptr;
};

/** The export dialogs of the Design Checks window: a file in the run's folder, or cancelled. */
class RandomExportDialogs : public ui::ExportDialogs
{
public:
    RandomExportDialogs(std::mt19937& rng, QString dir) : m_rng(rng), m_dir(std::move(dir)) {}
    std::optional<QString> chooseExportFile(const QString&, const QString& filter) override
    {
        if (std::uniform_int_distribution<int>(0, 3)(m_rng) == 0)
            return std::nullopt;
        const QString ext = filter.contains(QLatin1String("csv"))   ? QStringLiteral("csv")
                            : filter.contains(QLatin1String("svg")) ? QStringLiteral("svg")
                                                                    : QStringLiteral("png");
        return m_dir + QStringLiteral("/export.") + ext;
    }

private:
    std::mt19937& m_rng;
    QString m_dir;
};

// Quantity texts a person might type: right, in other units, mistyped, out of range, arithmetic faults.
const std::vector<std::string> kTexts = {"3,000 psig",
                                         "20.7 MPa(g)",
                                         "2*pi*3 in",
                                         "207 bar",
                                         "207 barg",
                                         "abc",
                                         "",
                                         " ",
                                         "-3 gpm",
                                         "0",
                                         "0 psig",
                                         "1",
                                         "10 gal",
                                         "2 gal",
                                         "5 sec",
                                         "0.1 sec",
                                         "60 min",
                                         "1/0",
                                         "((",
                                         "3000",
                                         "1e308 psig",
                                         "1e400",
                                         "1e-300 gal",
                                         "120 F",
                                         "50 C",
                                         "300 K",
                                         "-460 F",
                                         "2 in",
                                         "2.5 in",
                                         "10 gpm",
                                         "8 gpm",
                                         "1.5",
                                         "1,5",
                                         "2^1024",
                                         "sqrt(-1)",
                                         "14.7 psia",
                                         "1 mm",
                                         "3 L",
                                         "5 %",
                                         "1.3",
                                         "0.5",
                                         "2,000 psig",
                                         "3,500 psig",
                                         "100 psig",
                                         "1000 psia",
                                         "24 in",
                                         "30 in",
                                         "10 ft",
                                         "1 ft/sec",
                                         "20 ft/s",
                                         "100 cu-in",
                                         "0.01 sec",
                                         "1e6 sec",
                                         "9999999 gal",
                                         "-1",
                                         "12 Hz",
                                         "1,500 rpm",
                                         "3 in*2",
                                         "psig",
                                         "3,000",
                                         "3.000,5 psig",
                                         "0x10",
                                         "1e",
                                         "--3",
                                         "1 gpm + 1 L/min",
                                         "70 F"};

const std::vector<std::string> kNames = {"A", "B", "Pump", "Clamp 1", "", " ", "A", "Cylinder with a long name 123"};

template <typename T>
const T& pick(std::mt19937& rng, const std::vector<T>& from)
{
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)];
}

bool chance(std::mt19937& rng, int percent) { return std::uniform_int_distribution<int>(1, 100)(rng) <= percent; }

/** A number at any scale, with one of the units a field of that kind may take or a stray one. */
std::string randomQuantity(std::mt19937& rng, const EngrValue& value)
{
    const double exponent = std::uniform_real_distribution<double>(-3, 6)(rng);
    const double number = (chance(rng, 10) ? -1 : 1) * std::pow(10.0, exponent);
    std::string unit = value.DisplayUnit();
    if (chance(rng, 30))
        unit =
            pick(rng, std::vector<std::string>{"psig", "psia", "gal", "L", "in", "mm", "sec", "gpm", "F", "K", "bar"});
    char text[64];
    std::snprintf(text, sizeof text, "%.4g %s", number, unit.c_str());
    return text;
}

QString qs(const std::string& s) { return QString::fromStdString(s); }

std::string str(const QString& s) { return s.toStdString(); }

void typeInto(QWidget* field, const QString& text, int ending)
{
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    if (ending)
        QTest::keyClick(field, Qt::Key(ending));
}

class Exerciser
{
public:
    Exerciser(MainWindow& w, std::mt19937& rng, StepLog& log, RandomSink& sink, const QTemporaryDir& dir)
        : m_w(w), m_rng(rng), m_log(log), m_sink(sink), m_dir(dir.path())
    {
        auto dialogs = std::make_unique<test::ScriptedDialogs>();
        m_files = dialogs.get();
        m_w.setFileDialogs(std::move(dialogs));
        prepareFiles();
        m_modal.setInterval(2);
        QObject::connect(&m_modal, &QTimer::timeout, [this] { answerModal(); });
        m_modal.start();
    }

    /** One action, chosen at random; its description goes to the log. */
    void step(long number)
    {
        m_number = number;
        m_files->openAnswers.clear();
        m_files->saveAnswers.clear();
        if (!QApplication::activeModalWidget()) {
            m_w.activateWindow();
            QApplication::setActiveWindow(&m_w);
        }
        using Action = void (Exerciser::*)();
        static const std::vector<std::pair<int, Action>> actions = {
            {6, &Exerciser::switchMode},    {8, &Exerciser::showPage},     {30, &Exerciser::typeQuantity},
            {8, &Exerciser::unitMenu},      {6, &Exerciser::clickChoice},  {12, &Exerciser::calculate},
            {12, &Exerciser::eventsButton}, {3, &Exerciser::openFile},     {3, &Exerciser::saveFile},
            {1, &Exerciser::closeFile},     {2, &Exerciser::reopenFile},   {2, &Exerciser::dropFile},
            {3, &Exerciser::options},       {4, &Exerciser::designChecks}, {8, &Exerciser::undoRedo}};
        int total = 0;
        for (const auto& a : actions)
            total += a.first;
        int at = std::uniform_int_distribution<int>(0, total - 1)(m_rng);
        for (const auto& [weight, action] : actions) {
            if (at < weight) {
                (this->*action)();
                break;
            }
            at -= weight;
        }
        QCoreApplication::processEvents();
    }

    /** What no longer holds after the step; empty when all does. */
    std::string check()
    {
        ProjectDocument& doc = m_w.document();
        if (QApplication::activeModalWidget())
            return "a modal dialog is still open: " + str(QApplication::activeModalWidget()->windowTitle());
        if (m_w.isWindowModified() != doc.HasUnsavedChanges())
            return std::string("the title's changed mark is ") + (m_w.isWindowModified() ? "on" : "off") +
                   " but the project has " + (doc.HasUnsavedChanges() ? "" : "no ") + "unsaved changes";
        // The tabs are the mode's pages, in order.
        std::vector<PageId> tabs;
        for (int i = 0; i < m_w.tabs()->count(); ++i)
            tabs.push_back(m_w.pageAt(i));
        if (tabs != ModePages(doc.ApplicationMode()))
            return "the tabs are not the pages of mode " +
                   std::string(ApplicationModeStrings[size_t(doc.ApplicationMode())]);
        if (m_w.currentPage() != doc.ActivePage())
            return std::string("the tab in front is ") + PageCaption(m_w.currentPage()) + ", the document's page " +
                   PageCaption(doc.ActivePage());
        // Every field shows its value, except the one being typed into.
        for (const auto& [name, view] : m_w.pages().widgets()) {
            auto* field = qobject_cast<NumberField*>(view.data());
            if (!field || field->hasFocus() || field->isModified())
                continue;
            if (str(field->text()) != field->value().AsText())
                return name + " shows \"" + str(field->text()) + "\" but holds \"" + field->value().AsText() + "\"";
        }
        return checkResults();
    }

    long calculations() const { return m_calculated; }

private:
    /** Results on screen are those of a fresh session given the same inputs and answers; otherwise hidden. */
    std::string checkResults()
    {
        ProjectDocument& doc = m_w.document();
        if (doc.CalculationNeeded) {
            for (Control* c : doc.CalculatedFields())
                if (c->Visible() || !m_w.pages().widget(c->Name())->isHidden())
                    return c->Name() + " is shown while the results are stale";
            return {};
        }
        if (!m_lastCalc)
            return "results are shown without a calculation";
        test::RecordingSink replay;
        replay.answers.assign(m_lastCalc->answers.begin(), m_lastCalc->answers.end());
        ProjectSession fresh;
        ProjectDocument& other = fresh.Document();
        ApplyInputs(other, ChangeTo(CaptureInputs(other), CaptureInputs(doc)));
        // The saved form keeps 15 digits; the inputs take the window's exact numbers, as the window calculated them.
        for (Control* c : other.Controls()) {
            if (c->Kind() != ControlKind::Number || other.Num(c->Name()).ReadOnly())
                continue;
            const double exact = doc.Num(c->Name()).AsMKS();
            if (other.Num(c->Name()).AsMKS() != exact)
                ui::ShowErrors([&] { other.Num(c->Name()).SetAsMKS(exact); });
        }
        const std::uint64_t before = other.WriteCount();
        CalcOutcome outcome = fresh.PressCalculate(m_lastCalc->page);
        // The actuators come over as the project file keeps them, to 15 digits: a pump flow the window set
        // to its minimum may be a hair below the fresh minimum, which the fresh refusal then sets as well.
        const double pump = doc.Num("enPumpFlowActual").AsMKS();
        if (!outcome.calculated && !replay.texts().empty() &&
            replay.texts().back().starts_with("Actual pump flow must be at least") &&
            std::abs(other.Num("enPumpFlowActual").AsMKS() - pump) <= 1e-9 * std::abs(pump))
            outcome = fresh.PressCalculate(m_lastCalc->page);
        if (!outcome.calculated)
            return std::string("results are shown, but a fresh calculation on ") + PageCaption(m_lastCalc->page) +
                   " stops: " + (replay.texts().empty() ? "" : replay.texts().back());
        for (Control* c : other.Controls()) {
            if (c->Kind() != ControlKind::Number)
                continue;
            const bool written = other.LastWrite(*c) > before && other.Num(c->Name()).ReadOnly();
            const auto& calculated = doc.CalculatedFields();
            const bool result = std::find_if(calculated.begin(), calculated.end(),
                                             [&](Control* r) { return r->Name() == c->Name(); }) != calculated.end();
            auto* view = qobject_cast<NumberField*>(m_w.pages().widget(c->Name()));
            if ((!written && !result) || !view || view->isHidden() || !doc.Find(c->Name())->Visible())
                continue;
            // The unit and format the user chose for a result are not inputs: the fresh value takes them.
            EngrValue& freshValue = other.Num(c->Name());
            if (freshValue.DisplayUnit() != view->value().DisplayUnit())
                freshValue.SetDisplayUnit(view->value().DisplayUnit());
            if (freshValue.DisplayFormat() != view->value().DisplayFormat())
                freshValue.SetDisplayFormat(view->value().DisplayFormat());
            const std::string expected = freshValue.AsText();
            // Formats of many digits show the last bits of the actuators' 15-digit round trip.
            const double shownValue = view->value().AsMKS();
            const bool sameNumber = std::abs(shownValue - freshValue.AsMKS()) <= 1e-12 * std::abs(shownValue);
            if (str(view->text()) != expected && !sameNumber)
                return c->Name() + " shows \"" + str(view->text()) + "\", a fresh calculation on " +
                       PageCaption(m_lastCalc->page) + " gives \"" + expected + "\"";
        }
        return {};
    }

    void log(const std::string& what)
    {
        m_log.line("step " + std::to_string(m_number) + " [" +
                   ApplicationModeStrings[size_t(m_w.document().ApplicationMode())] + ", " +
                   PageCaption(m_w.currentPage()) + "]: " + what);
    }

    /** The shown, enabled widgets of type T that belong to window (the main window when null), by control name. */
    template <typename T>
    std::vector<std::pair<std::string, T*>> shown(QWidget* window = nullptr)
    {
        std::vector<std::pair<std::string, T*>> found;
        for (const auto& [name, view] : m_w.pages().widgets()) {
            auto* widget = qobject_cast<T*>(view.data());
            if (widget && widget->window() == (window ? window : &m_w) && widget->isVisible() && widget->isEnabled())
                found.emplace_back(name, widget);
        }
        return found;
    }

    void prepareFiles()
    {
        const QDir examples(QStringLiteral(VESSARO_SOURCE_DIR "/examples"));
        for (const QString& name : examples.entryList({QStringLiteral("*.Vessaro")}, QDir::Files, QDir::Name)) {
            QFile::copy(examples.filePath(name), m_dir + QLatin1Char('/') + name);
            m_openable.push_back(m_dir + QLatin1Char('/') + name);
        }
        const auto write = [this](const QString& name, const QByteArray& bytes) {
            QFile out(m_dir + QLatin1Char('/') + name);
            if (out.open(QIODevice::WriteOnly))
                out.write(bytes);
            m_openable.push_back(out.fileName());
        };
        write(QStringLiteral("os-release.Vessaro"), "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n");
        QByteArray noise(4096, '\0');
        for (char& c : noise)
            c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(m_rng));
        write(QStringLiteral("noise.Vessaro"), noise);
        write(QStringLiteral("empty.Vessaro"), {});
        write(QStringLiteral("notes.txt"), "not a project\n");
        write(QStringLiteral("half.Vessaro"), "[Application]\nApplicationType=amtSupplemental\n[Pump Flow]\nMax=abc\n");
        m_openable.push_back(m_dir + QStringLiteral("/missing.Vessaro"));
        for (int i = 0; i < 3; ++i)
            m_saveNames.push_back(m_dir + QStringLiteral("/saved-%1.Vessaro").arg(i));
        m_saveNames.push_back(m_dir + QStringLiteral("/no-such-folder/saved.Vessaro"));
        m_openable.insert(m_openable.end(), m_saveNames.begin(), m_saveNames.end());
    }

    /** The answers of the file dialogs that the step's close question or command may ask for. */
    void scriptFileDialogs()
    {
        for (int i = 0; i < 2; ++i) {
            if (chance(m_rng, 85))
                m_files->openAnswers.push_back(str(pick(m_rng, m_openable)));
            if (chance(m_rng, 85))
                m_files->saveAnswers.push_back(str(pick(m_rng, m_saveNames)));
        }
    }

    // The actions.

    void switchMode()
    {
        const QList<QAction*> items = m_w.findChild<QMenu*>(QStringLiteral("Application1"))->actions();
        QAction* item = items[std::uniform_int_distribution<qsizetype>(0, items.size() - 1)(m_rng)];
        log("Application > " + str(item->text()));
        item->trigger();
    }

    void showPage()
    {
        QTabBar* bar = m_w.tabs()->tabBar();
        const int index = std::uniform_int_distribution<int>(0, bar->count() - 1)(m_rng);
        log("tab " + str(bar->tabText(index)));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    void typeQuantity()
    {
        auto fields = shown<NumberField>();
        fields.erase(std::remove_if(fields.begin(), fields.end(), [](const auto& f) { return f.second->isReadOnly(); }),
                     fields.end());
        auto units = shown<ui::UnitField>();
        if (fields.empty() && units.empty())
            return showPage();
        static const std::vector<int> endings = {Qt::Key_Return, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape, 0};
        const int ending = pick(m_rng, endings);
        const char* endingName = ending == Qt::Key_Return   ? "Enter"
                                 : ending == Qt::Key_Tab    ? "Tab"
                                 : ending == Qt::Key_Escape ? "Escape"
                                                            : "nothing";
        if (!units.empty() && (fields.empty() || chance(m_rng, 5))) {
            const auto& [name, unit] = pick(m_rng, units);
            const std::string text =
                pick(m_rng, std::vector<std::string>{"min", "sec", "hr", "gpm", "L/min", "xyz", ""});
            log("type \"" + text + "\" + " + endingName + " into " + name);
            typeInto(unit, qs(text), ending);
            return;
        }
        const auto& [name, field] = pick(m_rng, fields);
        const std::string text = chance(m_rng, 70) ? pick(m_rng, kTexts) : randomQuantity(m_rng, field->value());
        log("type \"" + text + "\" + " + endingName + " into " + name);
        typeInto(field, qs(text), ending);
    }

    /** A right click on a field and an item of its menu: a unit, Floating or Fixed Format. */
    void unitMenu()
    {
        std::vector<std::pair<std::string, QWidget*>> fields;
        for (const auto& [name, f] : shown<NumberField>())
            fields.emplace_back(name, f);
        for (const auto& [name, f] : shown<ui::UnitField>())
            fields.emplace_back(name, f);
        if (fields.empty())
            return showPage();
        const auto& [name, field] = pick(m_rng, fields);
        field->setFocus(Qt::MouseFocusReason);
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
        QApplication::sendEvent(field, &event);
        ui::UnitMenu* menu = ui::UnitMenu::activeMenu();
        if (!menu) {
            log("right click on " + name + ": no menu");
            return;
        }
        const int column = std::uniform_int_distribution<int>(0, menu->columnCount() - 1)(m_rng);
        const QStringList captions = menu->columnCaptions(column);
        const int row = std::uniform_int_distribution<int>(0, int(captions.size()) - 1)(m_rng);
        log("right click on " + name + ", menu item \"" + str(captions[row]) + "\"");
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->itemRect(column, row).center());
        if (ui::UnitMenu* still = ui::UnitMenu::activeMenu())
            still->close();
    }

    /** A check box, radio button or drop-down of the page in front. */
    void clickChoice()
    {
        std::vector<std::pair<std::string, QWidget*>> choices;
        for (const auto& [name, b] : shown<QCheckBox>())
            choices.emplace_back(name, b);
        for (const auto& [name, b] : shown<QRadioButton>())
            choices.emplace_back(name, b);
        for (const auto& [name, b] : shown<QComboBox>())
            choices.emplace_back(name, b);
        if (choices.empty())
            return showPage();
        const auto& [name, widget] = pick(m_rng, choices);
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            const bool down = chance(m_rng, 60);
            log(std::string("key ") + (down ? "Down" : "Up") + " in " + name);
            box->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(box, down ? Qt::Key_Down : Qt::Key_Up);
        } else {
            log("click " + name);
            QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
        }
    }

    void calculate()
    {
        const PageId page = m_w.currentPage();
        const int how = std::uniform_int_distribution<int>(0, 2)(m_rng);
        m_sink.answers.clear();
        if (how == 0) {
            log("F9");
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &m_w;
            QTest::keyClick(target, Qt::Key_F9);
        } else if (how == 1) {
            log("Ctrl+Return");
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &m_w;
            QTest::keyClick(target, Qt::Key_Return, Qt::ControlModifier);
        } else {
            QWidget* button = nullptr;
            for (const FormEntry& e : FormDescription())
                if (e.page == page && e.kind == ControlKind::Button && std::string_view(e.name) != "cmdDesignChecks")
                    button = m_w.pages().widget(e.name);
            if (!button || !button->isVisible())
                return showPage();
            log("click Calculate");
            QTest::mouseClick(button, Qt::LeftButton);
        }
        if (!m_w.document().CalculationNeeded) {
            m_lastCalc = LastCalculation{page, m_sink.answers};
            ++m_calculated;
        }
    }

    /** A button of the Multiple Events page over a random row of its grid; its dialogs answer at random. */
    void eventsButton()
    {
        if (m_w.tabIndex(PageId::tsSuppMult) < 0) {
            log("Application > Pump Flow - Multiple Events");
            m_w.findChild<QAction*>(QStringLiteral("PumpFlowMultipleEvents1"))->trigger();
            return;
        }
        if (m_w.currentPage() != PageId::tsSuppMult) {
            QTabBar* bar = m_w.tabs()->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(m_w.tabIndex(PageId::tsSuppMult)).center());
        }
        ui::EventSummaryView* grid = m_w.eventsPanel()->grid();
        const int rows = grid->model()->rowCount();
        std::string row = "no row";
        if (rows > 0 && chance(m_rng, 85)) {
            const int r = std::uniform_int_distribution<int>(0, rows - 1)(m_rng);
            const QModelIndex index = grid->model()->index(r, 0);
            grid->scrollTo(index);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
            row = "row " + std::to_string(r + 1);
        }
        static const std::vector<const char*> buttons = {"cmdAddActuator", "cmdAddActuator", "cmdAddEvent",
                                                         "cmdEditEvent", "cmdDeleteEvent"};
        const char* name = pick(m_rng, buttons);
        log(std::string(name) + " over " + row);
        auto* button = m_w.eventsPanel()->findChild<QPushButton*>(QLatin1String(name));
        if (button && button->isVisible() && button->isEnabled())
            QTest::mouseClick(button, Qt::LeftButton);
    }

    void fileAction(const char* name)
    {
        scriptFileDialogs();
        log(std::string("File > ") + name + " (open " +
            (m_files->openAnswers.empty() ? "cancelled" : m_files->openAnswers.front()) + ", save " +
            (m_files->saveAnswers.empty() ? "cancelled" : m_files->saveAnswers.front()) + ")");
        m_w.findChild<QAction*>(QLatin1String(name))->trigger();
    }

    void openFile() { fileAction("Open1"); }
    void saveFile() { fileAction(chance(m_rng, 50) ? "Save1" : "SaveAs1"); }
    void closeFile() { fileAction("Close1"); }

    void reopenFile()
    {
        const QList<QAction*> items = m_w.reopenMenu()->actions();
        if (items.empty())
            return openFile();
        QAction* item = items[std::uniform_int_distribution<qsizetype>(0, items.size() - 1)(m_rng)];
        scriptFileDialogs();
        log("File > Reopen > " + str(item->toolTip()));
        item->trigger();
    }

    void dropFile()
    {
        const QString file = pick(m_rng, m_openable);
        log("drop " + str(file));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&m_w, &enter);
        if (!enter.isAccepted())
            return;
        scriptFileDialogs();
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&m_w, &drop);
        QCoreApplication::processEvents(); // the drop opens once it has ended
    }

    void options()
    {
        log("Options");
        m_w.findChild<QAction*>(QStringLiteral("Options1"))->trigger();
        auto& window = m_w.options();
        for (int i = std::uniform_int_distribution<int>(0, 2)(m_rng); i > 0; --i) {
            std::vector<std::pair<std::string, QWidget*>> choices;
            for (const auto& [name, b] : shown<QCheckBox>(&window))
                choices.emplace_back(name, b);
            for (const auto& [name, b] : shown<QComboBox>(&window))
                choices.emplace_back(name, b);
            if (choices.empty())
                break;
            const auto& [name, widget] = pick(m_rng, choices);
            log("  Options: " + name);
            if (auto* box = qobject_cast<QComboBox*>(widget))
                box->setCurrentIndex(std::uniform_int_distribution<int>(0, box->count() - 1)(m_rng));
            else
                QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
        }
        if (auto* ok = window.findChild<QPushButton*>(QStringLiteral("cmdOptionsOK")); ok && chance(m_rng, 70))
            QTest::mouseClick(ok, Qt::LeftButton);
    }

    void designChecks()
    {
        ui::DesignChecksWindow* window = m_w.designChecksWindow();
        if (!window || !window->isVisible() || chance(m_rng, 30)) {
            log("Design Checks");
            window = m_w.showDesignChecks();
            window->setExportDialogs(std::make_unique<RandomExportDialogs>(m_rng, m_dir));
            return;
        }
        window->activateWindow();
        QApplication::setActiveWindow(window);
        const int what = std::uniform_int_distribution<int>(0, 9)(m_rng);
        if (what < 6) {
            const QList<NumberField*> fields = window->findChildren<NumberField*>();
            std::vector<NumberField*> editable;
            for (NumberField* f : fields)
                if (f->isVisible() && f->isEnabled() && !f->isReadOnly())
                    editable.push_back(f);
            if (editable.empty())
                return;
            NumberField* field = pick(m_rng, editable);
            const std::string text = chance(m_rng, 60) ? pick(m_rng, kTexts) : randomQuantity(m_rng, field->value());
            log("Design Checks: type \"" + text + "\" into " + str(field->objectName()));
            typeInto(field, qs(text), Qt::Key_Return);
        } else if (what < 8) {
            QComboBox* type = window->typeBox();
            const int index = std::uniform_int_distribution<int>(0, type->count() - 1)(m_rng);
            log("Design Checks: type " + str(type->itemText(index)));
            type->setCurrentIndex(index);
        } else if (what == 8) {
            std::vector<QPushButton*> buttons;
            for (QPushButton* b : window->findChildren<QPushButton*>())
                if (b->isVisible() && b->isEnabled())
                    buttons.push_back(b);
            if (buttons.empty())
                return;
            QPushButton* button = pick(m_rng, buttons);
            log("Design Checks: button " + str(button->objectName()) + " \"" + str(button->text()) + "\"");
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            log("Design Checks: close");
            window->close();
        }
    }

    void undoRedo()
    {
        const bool undo = chance(m_rng, 60);
        const bool keys = chance(m_rng, 50);
        log(std::string(undo ? "Undo" : "Redo") + (keys ? " (keys)" : " (menu)"));
        if (keys) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &m_w;
            if (undo)
                QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
            else
                QTest::keyClick(target, Qt::Key_Y, Qt::ControlModifier);
        } else {
            m_w.findChild<QAction*>(QLatin1String(undo ? "Undo1" : "Redo1"))->trigger();
        }
    }

    /** Answers the modal dialog in front: the actuator and event editors, and the format dialog. */
    void answerModal()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || m_answering)
            return;
        m_answering = true;
        dialog->activateWindow();
        QApplication::setActiveWindow(dialog);
        // A dialog that refuses its entries stays open; after a few tries it is cancelled.
        const int tries = m_tries[dialog]++;
        const bool ok = tries < 3 && chance(m_rng, 85);
        const auto typeText = [this](QLineEdit* edit, const std::string& text) {
            edit->setFocus(Qt::TabFocusReason);
            edit->selectAll();
            QTest::keyClicks(edit, qs(text));
        };
        const auto quantity = [this](NumberField* f) {
            return chance(m_rng, 40) ? pick(m_rng, kTexts) : randomQuantity(m_rng, f->value());
        };
        QPushButton* okButton = nullptr;
        QPushButton* cancelButton = nullptr;
        if (auto* name = qobject_cast<ui::ActuatorNameDialog*>(dialog)) {
            const std::string text = pick(m_rng, kNames);
            m_log.line("    actuator name \"" + text + "\"" + (ok ? " OK" : " Cancel"));
            typeText(name->txtAlias(), text);
            okButton = name->okButton();
            cancelButton = name->cancelButton();
        } else if (auto* actuator = qobject_cast<ui::ActuatorEditorDialog*>(dialog)) {
            const int choice = std::uniform_int_distribution<int>(0, 2)(m_rng);
            QRadioButton* radio = choice == 0   ? actuator->rbIknowMyFlowRate()
                                  : choice == 1 ? actuator->rbIknowMyVolume()
                                                : actuator->rbIknowMyCylinderDimensions();
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(5, radio->height() / 2));
            std::vector<NumberField*> fields = choice == 0 ? std::vector{actuator->enKnownFlowRate()}
                                               : choice == 1
                                                   ? std::vector{actuator->enKNownVolume()}
                                                   : std::vector{actuator->enBoreDiameter(), actuator->enRodDIameter()};
            std::string typed;
            for (NumberField* f : fields) {
                const std::string text = quantity(f);
                typed += " \"" + text + "\"";
                typeText(f, text);
            }
            m_log.line("    actuator editor: " + str(radio->text()) + typed + (ok ? " OK" : " Cancel"));
            okButton = actuator->okButton();
            cancelButton = actuator->cancelButton();
        } else if (auto* event = qobject_cast<ui::EventEditorDialog*>(dialog)) {
            const std::string alias = pick(m_rng, kNames);
            typeText(event->txtEventAlias(), alias);
            std::string typed = " \"" + alias + "\"";
            for (NumberField* f : {event->enEventStartTime(), event->enEventDuration(), event->enStroke()}) {
                if (!f->isVisible() || !f->isEnabled() || chance(m_rng, 30))
                    continue;
                const std::string text = quantity(f);
                typed += " " + str(f->objectName()) + "=\"" + text + "\"";
                typeText(f, text);
            }
            for (QCheckBox* box : {event->cbPumpRuns(), event->cbUseExtend(), event->cbUseRetract()})
                if (box->isVisible() && box->isEnabled() && chance(m_rng, 30)) {
                    typed += " click " + str(box->objectName());
                    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
                }
            m_log.line("    event editor:" + typed + (ok ? " OK" : " Cancel"));
            okButton = event->okButton();
            cancelButton = event->cancelButton();
        } else if (auto* format = qobject_cast<ui::FormatPopup*>(dialog)) {
            auto* width = format->findChild<QSpinBox*>(QStringLiteral("spinFieldWidth"));
            auto* decimals = format->findChild<QSpinBox*>(QStringLiteral("spinDecimals"));
            width->setValue(std::uniform_int_distribution<int>(width->minimum(), width->maximum())(m_rng));
            decimals->setValue(std::uniform_int_distribution<int>(decimals->minimum(), decimals->maximum())(m_rng));
            m_log.line("    format " + std::to_string(width->value()) + "." + std::to_string(decimals->value()) +
                       (ok ? " OK" : " Cancel"));
            okButton = format->findChild<QPushButton*>(QStringLiteral("OK"));
        } else {
            incidents().faults.push_back("unexpected dialog \"" + str(dialog->windowTitle()) + "\"");
        }
        if (ok && okButton)
            QTest::mouseClick(okButton, Qt::LeftButton);
        else if (cancelButton)
            QTest::mouseClick(cancelButton, Qt::LeftButton);
        else
            dialog->reject();
        // Dialogs on the stack come back at the same address: the count is of this showing only.
        if (!dialog->isVisible())
            m_tries.erase(dialog);
        m_answering = false;
    }

    struct LastCalculation
    {
        PageId page;
        std::vector<MsgAnswer> answers;
    };

    MainWindow& m_w;
    std::mt19937& m_rng;
    StepLog& m_log;
    RandomSink& m_sink;
    QString m_dir;
    test::ScriptedDialogs* m_files = nullptr; ///< the window's
    std::vector<QString> m_openable;
    std::vector<QString> m_saveNames;
    std::optional<LastCalculation> m_lastCalc;
    std::map<QDialog*, int> m_tries;
    QTimer m_modal;
    long m_number = 0;
    long m_calculated = 0;
    bool m_answering = false;
};

} // namespace

class tst_Exercise : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        InitializeUnits();
        setRegionalSeparators('.', ',');
    }

    void randomSession();
};

void tst_Exercise::randomSession()
{
    const double seconds = qEnvironmentVariable("VESSARO_EXERCISE_SECONDS", QStringLiteral("20")).toDouble();
    const std::uint32_t run = qEnvironmentVariable("VESSARO_EXERCISE_RUN", QStringLiteral("1")).toUInt();
    const long lastStep = qEnvironmentVariable("VESSARO_EXERCISE_STEPS", QStringLiteral("0")).toLong();
    std::mt19937 rng(run);
    StepLog log(qEnvironmentVariable("VESSARO_EXERCISE_LOG"));
    log.line("run " + std::to_string(run));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RandomSink sink(rng, log);
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    previousHandler = qInstallMessageHandler(recordQtMessage);
    Exerciser exerciser(w, rng, log, sink, dir);

    QElapsedTimer clock;
    clock.start();
    long step = 0;
    std::string failure;
    // VESSARO_EXERCISE_KEEP_GOING logs each failure and goes on, for long runs that look for more than one.
    const bool keepGoing = qEnvironmentVariableIsSet("VESSARO_EXERCISE_KEEP_GOING");
    long failures = 0;
    while ((failure.empty() || keepGoing) && clock.elapsed() < seconds * 1000 && (lastStep <= 0 || step < lastStep)) {
        ++step;
        std::string now;
        try {
            exerciser.step(step);
            now = exerciser.check();
        } catch (const std::exception& e) {
            now = std::string("exception: ") + e.what();
        } catch (...) {
            now = "unknown exception";
        }
        if (now.empty() && !incidents().faults.empty()) {
            now = incidents().faults.front();
            incidents().faults.clear();
        }
        if (!now.empty()) {
            ++failures;
            log.line("FAILED at step " + std::to_string(step) + ": " + now);
            if (failure.empty())
                failure = now + " (step " + std::to_string(step) + ")";
        }
    }
    qInstallMessageHandler(previousHandler);
    const double elapsed = clock.elapsed() / 1000.0;
    const std::string summary =
        std::to_string(step) + " steps in " + std::to_string(elapsed) + " s (" +
        std::to_string(static_cast<long>(step / std::max(elapsed, 1e-3))) + " steps/s), " +
        std::to_string(exerciser.calculations()) + " calculations, " + std::to_string(sink.count) + " messages, " +
        std::to_string(incidents().warnings.size()) + " Qt warnings, " + std::to_string(failures) + " failed checks";
    log.line(summary);
    for (const std::string& warning : incidents().warnings)
        log.line("Qt warning: " + warning);
    log.flush();
    qInfo("run %u: %s", run, summary.c_str());
    if (!failure.empty()) {
        const std::string text = "run " + std::to_string(run) + ", step " + std::to_string(step) + ": " + failure +
                                 "\nlast steps:\n" + log.recent();
        QFAIL(text.c_str());
    }
}

int main(int argc, char** argv)
{
    // Qt Test ends a test function after 5 minutes unless told otherwise; a long run is no hang.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        const double seconds = qEnvironmentVariable("VESSARO_EXERCISE_SECONDS", QStringLiteral("20")).toDouble();
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(static_cast<qint64>((seconds + 300) * 1000)));
    }
    ExerciseApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_Exercise test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Exercise.moc"
