// The project session every front end drives: the results a calculation wrote, the inputs that
// make results stale, editing actuators and events from text with the editors' limits and
// checks, the page's flows over scripted editors, and one page refresh per batch of edits.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/FormDescription.h"
#include "core/events/ActuatorEvents.h"
#include "core/session/ProjectSession.h"
#include "storage/ScriptedDialogs.h"
#include "storage/TempDir.h"
#include "support/RecordingSink.h"
#include "core/units/UnitTable.h"

using namespace vessaro;
using vessaro::test::RecordingSink;

namespace {

// Drives ProjectSession the way a front end would. It calculates and reads back the written
// fields, finds which form inputs set CalculationNeeded, adds actuators and events from typed text
// or through scripted EventDialogs, batches edits, and closes or opens over a changed project.
// RecordingSink collects the message boxes and hands queued answers to questions. RefreshCount
// counts OnGraphChanged calls, so a test can see how many page refreshes a step caused.
std::vector<std::string> names(const CalculationReport& report)
{
    std::vector<std::string> result;
    for (const WrittenField& f : report.results)
        result.push_back(f.name + (f.shown ? "" : " (not shown)"));
    return result;
}

/** Counts the page refreshes of a document. */
struct RefreshCount
{
    // Replaces the document's OnGraphChanged, and the lambda captures this, so the counter must
    // outlive any refresh of the document.
    explicit RefreshCount(ProjectDocument& doc)
    {
        doc.OnGraphChanged = [this] { ++count; };
    }
    int count = 0;
};

/** Editors answered from queues, as a person at the dialogs would. */
struct ScriptedEditors : EventDialogs
{
    bool NewActuatorName(std::string& Name) override
    {
        // An empty queue answers false, as a cancelled dialog would.
        if (names.empty())
            return false;
        Name = names.front();
        names.pop_front();
        return true;
    }
    bool EditActuator(TVessaroActuator& Actuator) override { return next(actuators, Actuator); }
    bool EditEvent(TVessaroEvent& Event) override { return next(events, Event); }

    template <typename T>
    static bool next(std::deque<std::function<bool(T&)>>& queue, T& item)
    {
        if (queue.empty())
            return false;
        auto answer = std::move(queue.front());
        queue.pop_front();
        return answer(item);
    }

    std::deque<std::string> names;
    std::deque<std::function<bool(TVessaroActuator&)>> actuators;
    std::deque<std::function<bool(TVessaroEvent&)>> events;
};

// An actuator defined only by a flow-rate text; every other editor field keeps its default.
ActuatorEditorInput flowActuator(const std::string& name, const std::string& flow)
{
    ActuatorEditorInput input;
    input.name = name;
    input.definition = ActuatorEditorInput::Definition::FlowRate;
    input.flowRate = flow;
    return input;
}

// An event with only a name, start and duration; the stroke and direction flags keep their
// defaults.
EventEditorInput timedEvent(const std::string& name, const std::string& start, const std::string& duration)
{
    EventEditorInput input;
    input.name = name;
    input.start = start;
    input.duration = duration;
    return input;
}

} // namespace

TEST(ProjectSession, CalculationReportsTheFieldsItWroteEveryTime)
{
    RecordingSink sink;
    ProjectSession session;
    session.Document().SetApplicationMode(ApplicationModeType::amtSupplemental);
    // The names in the order the supplemental calculation writes them; every name is shown.
    const std::vector<std::string> written = {"enPumpFlowMinPump", "enResultsAccumulatorCapacity",
                                              "enResultsPrechargePres", "enResultsDischargeExp", "enResultsChargeExp"};
    const CalculationReport first = session.Calculate();
    EXPECT_TRUE(first.outcome.calculated);
    EXPECT_EQ(names(first), written);
    // results[1] carries the label shown beside the field and the formatted value.
    EXPECT_EQ(first.results[1].label, "Required Accumulator Capacity");
    EXPECT_EQ(first.results[1].text, "17.53 gal");
    // Written again with the same values: still reported, since the calculation wrote them.
    EXPECT_EQ(names(session.Calculate()), written);

    // A stopped calculation reports what it wrote before the check, hidden.
    session.Document().SetApplicationMode(ApplicationModeType::amtPulsation);
    const CalculationReport stopped = session.Calculate();
    EXPECT_FALSE(stopped.outcome.calculated);
    // Only the precharge was written before the check stopped the calculation, and it is marked
    // not shown.
    EXPECT_EQ(names(stopped), std::vector<std::string>{"enResultsPrechargePres (not shown)"});
    EXPECT_EQ(sink.texts().back(), "Max shock pressure must be greater than system pressure\r(greater than 3,000 psig)");
}

TEST(ProjectSession, InputsMarkedInTheFormDescriptionMakeResultsStale)
{
    RecordingSink sink;
    int stale = 0;
    // Only entries marked staleResults are tried here; each one gets a fresh session.
    for (const FormEntry& e : FormDescription()) {
        if (!e.staleResults)
            continue;
        ++stale;
        ProjectSession session;
        ProjectDocument& doc = session.Document();
        doc.SetApplicationMode(ApplicationModeType::amtSupplemental);
        Control& control = *doc.Find(e.name);
        // A radio button already checked changes only when a sibling was checked first.
        if (control.Kind() == ControlKind::RadioButton && doc.Check(e.name).Checked())
            for (CheckControl* sibling : doc.Check(e.name).Group()->Buttons())
                if (sibling != &control) {
                    sibling->SetChecked(true);
                    break;
                }
        // Results are shown first, so CalculationNeeded afterwards can only come from the edit
        // below.
        doc.ShowCalculatedFields();
        switch (control.Kind()) {
        // Setting a number to its own value still counts as an edit that makes results stale.
        case ControlKind::Number: doc.Num(e.name).SetAsMKS(doc.Num(e.name).AsMKS()); break;
        case ControlKind::CheckBox: doc.Check(e.name).SetChecked(!doc.Check(e.name).Checked()); break;
        case ControlKind::RadioButton: doc.Check(e.name).SetChecked(true); break;
        // Combos switch to another entry: index 1 when at 0, otherwise 0.
        default: doc.Combo(e.name).Choose(doc.Combo(e.name).SelectedIndex() == 0 ? 1 : 0); break;
        }
        EXPECT_TRUE(doc.CalculationNeeded) << e.name;
    }
    EXPECT_EQ(stale, 65); // with the Options window's compatibility boxes, which change the constants

    // Inputs of other concerns leave the results shown.
    for (const char* name : {"en_teFinalTemperature", "enPumpFlowMinPump", "cbFieldColors"}) {
        ProjectSession session;
        ProjectDocument& doc = session.Document();
        doc.SetApplicationMode(ApplicationModeType::amtSupplemental);
        doc.ShowCalculatedFields();
        if (doc.Find(name)->Kind() == ControlKind::Number)
            doc.Num(name).SetAsMKS(doc.Num(name).AsMKS());
        else if (doc.Find(name)->Kind() == ControlKind::CheckBox)
            doc.Check(name).SetChecked(!doc.Check(name).Checked());
        else
            doc.Combo(name).Choose(0);
        EXPECT_FALSE(doc.CalculationNeeded) << name;
    }
}

TEST(ProjectSession, ActuatorsAndEventsFromTextKeepTheEditorsLimits)
{
    struct Case
    {
        std::vector<ActuatorEditorInput> actuators;
        EventEditorInput event;
        std::vector<std::string> messages; ///< error boxes of the editors' fields
        std::string refusal;
    };
    // A bore of 2 in below a 3 in rod passes each field's own range but fails the actuator-level
    // check.
    ActuatorEditorInput cylinder;
    cylinder.name = "Cyl";
    cylinder.definition = ActuatorEditorInput::Definition::Cylinder;
    cylinder.bore = "2 in";
    cylinder.rod = "3 in";
    // In order, the cases cover a negative flow, a negative start and a zero duration, a pressure
    // unit for a flow, a bore below the rod, " a " clashing with "A" (names compare trimmed and
    // case-blind), and E2 at 5 to 15 sec overlapping E1 at 0 to 10 sec on A.
    const Case cases[] = {
        {{flowActuator("A", "-5 gpm")},
         {},
         {"Out of range: must be greater than 0 gpm\rAssignment ignored\r(enKnownFlowRate) in enKnownFlowRate"},
         "The value -5 gpm was not accepted by enKnownFlowRate"},
        {{flowActuator("A", "5 gpm")},
         timedEvent("E", "-3 sec", "0 sec"),
         {"Out of range: must be 0 sec or greater\rAssignment ignored\r(enEventStartTime) in enEventStartTime",
          "Out of range: must be greater than 0 sec\rAssignment ignored\r(enEventDuration) in enEventDuration"},
         "The value -3 sec was not accepted by enEventStartTime\rThe value 0 sec was not accepted by enEventDuration"},
        {{flowActuator("A", "5 psi")},
         {},
         {"Unit psi incompatible with gpm in enKnownFlowRate"},
         "The value 5 psi was not accepted by enKnownFlowRate"},
        {{cylinder}, {}, {}, "The bore diameter must be greater than the rod diameter."},
        {{flowActuator("A", "5 gpm"), flowActuator(" a ", "6 gpm")},
         {},
         {},
         "The actuator name is already in use.\rPlease choose a different actuator name."},
        {{flowActuator("A", "5 gpm")},
         timedEvent("E2", "5 sec", "10 sec"),
         {},
         "This event overlaps in time with\ranother event for actuator A\rPlease change the timing of this event."},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        ProjectSession session;
        ProjectDocument& doc = session.Document();
        std::string refusal;
        for (const ActuatorEditorInput& a : c.actuators)
            refusal = session.AddActuator(a);
        if (refusal.empty() && !c.event.name.empty()) {
            // E1 is added first at 0 to 10 sec so the case's event has something to overlap.
            ASSERT_EQ(session.AddEvent("A", timedEvent("E1", "0 sec", "10 sec")), "");
            refusal = session.AddEvent("A", c.event);
        }
        EXPECT_EQ(refusal, c.refusal);
        // The sink holds the field-level error boxes, apart from the refusal text returned to the
        // caller.
        EXPECT_EQ(sink.texts(), c.messages) << c.refusal;
        // Nothing refused stays behind: a refused actuator is taken out, a refused event too.
        EXPECT_EQ(doc.ActuatorList.QtyActuators(), c.event.name.empty() ? static_cast<int>(c.actuators.size()) - 1 : 1)
            << c.refusal;
        EXPECT_EQ(doc.ActuatorList.QtyEvents(), c.event.name.empty() ? 0 : 1) << c.refusal;
    }
}

TEST(ProjectSession, ActuatorsAndEventsFromTextAreSavedAsTheEditorsSaveThem)
{
    RecordingSink sink;
    ProjectSession session;
    ProjectDocument& doc = session.Document();
    doc.ActuatorListChanged = false;
    ActuatorEditorInput clamp;
    // Spaces and brackets around the name are dropped, leaving "Clamp".
    clamp.name = " [Clamp] ";
    clamp.definition = ActuatorEditorInput::Definition::Cylinder;
    clamp.bore = "4 in";
    clamp.rod = "1.75 in";
    ASSERT_EQ(session.AddActuator(clamp), "");
    // The duration text is evaluated: 2*3 sec is stored as 6 seconds.
    EventEditorInput close = timedEvent("Close", "0.5 sec", "2*3 sec");
    close.stroke = "6 in";
    close.extend = close.pump = true;
    // The actuator is found by "clamp" even though it is stored as "Clamp".
    ASSERT_EQ(session.AddEvent("clamp", close), "");
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(doc.ActuatorListChanged);

    const TVessaroActuator& a = *doc.ActuatorList.Actuator(0);
    EXPECT_EQ(a.Alias, "Clamp");
    EXPECT_TRUE(a.IKnowMyCylinder && !a.IKnowMyVolume && !a.IKnowMyFlowRate);
    EXPECT_DOUBLE_EQ(ConvertFromMKS(a.BoreDiameter->AsMKS(), "in"), 4);
    EXPECT_EQ(a.RodDiameter->AsText(), "1.75 in");
    EXPECT_DOUBLE_EQ(ConvertFromMKS(a.KnownVolume->AsMKS(), "gal"), 2); // untouched: the model's value
    const TVessaroEvent& e = *a.Event(0);
    EXPECT_EQ(e.Alias, "Close");
    EXPECT_DOUBLE_EQ(e.EventDuration->AsMKS(), 6);
    EXPECT_EQ(e.StrokeLength->AsText(), "6 in");
    EXPECT_TRUE(e.PumpOn && e.UseExtend && !e.UseRetract);
    // The page shows them.
    EXPECT_EQ(doc.SummaryGrid.RowCount(), 3);
    EXPECT_EQ(doc.SummaryGrid.Cell(1, 2), "Close");
    // An unknown actuator name is refused with a message that names it.
    EXPECT_EQ(session.AddEvent("Feed", close), "Actuator Feed not found");
}

TEST(ProjectSession, BatchesRefreshThePageOnceAtTheOutermostEnd)
{
    RecordingSink sink;
    ProjectSession session;
    ProjectDocument& doc = session.Document();
    RefreshCount refreshes(doc);
    {
        // Refreshes requested inside the batch are held until the outermost batch object is
        // destroyed.
        auto outer = session.BatchEdits();
        for (int i = 0; i < 20; ++i) {
            ASSERT_EQ(session.AddActuator(flowActuator("A" + std::to_string(i), "5 gpm")), "");
            ASSERT_EQ(session.AddEvent("A" + std::to_string(i), timedEvent("E", std::to_string(i) + " sec", "1 sec")),
                      "");
        }
        {
            auto inner = session.BatchEdits();
            // The inner batch ends after this edit, but the outer one is still open, so there is
            // still no refresh.
            doc.Num("enMultPumpDwellTime").SetAsText("60 sec");
        }
        EXPECT_EQ(refreshes.count, 0);
        // The grid still shows the empty page: a batch defers the refill, not just the refresh
        // signal.
        EXPECT_EQ(doc.SummaryGrid.RowCount(), 2); // not refilled yet
    }
    EXPECT_EQ(refreshes.count, 1);
    // 41 rows are 20 actuators plus 20 events plus one.
    EXPECT_EQ(doc.SummaryGrid.RowCount(), 41);
    // The 20 one-second events start at 0 to 19 sec, so the last ends at 20 sec. Adding the 60 sec
    // dwell gives an 80 sec cycle.
    EXPECT_DOUBLE_EQ(doc.Num("enMultTotalCycleTime").AsMKS(), 20 + 60);

    // A batch left by an exception refreshes nothing; the next refresh does the work.
    EXPECT_THROW(
        {
            auto batch = session.BatchEdits();
            doc.UpdateMultipleEventDisplay();
            throw std::runtime_error("stop");
        },
        std::runtime_error);
    // A batch left by an exception fires no refresh.
    EXPECT_EQ(refreshes.count, 1);
    // The next ordinary refresh still does the work and counts once.
    doc.UpdateMultipleEventDisplay();
    EXPECT_EQ(refreshes.count, 2);
}

TEST(ProjectSession, PageButtonsRunTheEditorsAndRefreshOnce)
{
    RecordingSink sink;
    ProjectSession session;
    ProjectDocument& doc = session.Document();
    RefreshCount refreshes(doc);
    ScriptedEditors editors;
    // One name, one actuator answer switching the definition to a flow rate, and one event answer
    // naming the event "Up".
    editors.names = {"Lift"};
    editors.actuators.push_back([](TVessaroActuator& a) {
        a.IKnowMyVolume = false;
        a.IKnowMyFlowRate = true;
        return true;
    });
    editors.events.push_back([](TVessaroEvent& e) {
        e.Alias = "Up";
        return true;
    });
    // Adding through the editors runs the name, actuator and event dialogs in turn. The result is
    // one actuator with one event (3 grid rows) and a single refresh.
    session.AddActuator(editors);
    EXPECT_EQ(refreshes.count, 1);
    EXPECT_EQ(doc.SummaryGrid.RowCount(), 3);
    EXPECT_TRUE(doc.ActuatorListChanged);

    // A cancelled event editor takes its event out again; the project still counts as changed.
    TVessaroActuator* lift = doc.ActuatorList.Actuator(0);
    doc.ActuatorListChanged = false;
    // The event editor answers false, as Cancel would.
    editors.events.push_back([](TVessaroEvent&) { return false; });
    session.AddEvent(lift, editors);
    // The cancelled event is removed again, so Lift keeps only its first event.
    EXPECT_EQ(lift->QtyEvents(), 1);
    EXPECT_TRUE(doc.ActuatorListChanged);

    // Nothing selected: the page's error boxes.
    session.AddEvent({}, editors);
    // With nothing selected, each action only raises its page error box, in the order called.
    session.EditItem({}, editors);
    session.DeleteItem({});
    EXPECT_EQ(sink.texts(),
              (std::vector<std::string>{NoSelectionForNewEvent, NoSelectionForEdit, NoSelectionForDelete}));

    // Delete asks first; No keeps the item, Yes deletes it and refreshes.
    sink.messages.clear();
    const int before = refreshes.count;
    // No answer is queued, so the question is not answered Yes and the event stays.
    session.DeleteItem(lift->Event(0));
    EXPECT_EQ(lift->QtyEvents(), 1);
    sink.answers.push_back(MsgAnswer::Yes);
    session.DeleteItem(lift->Event(0));
    EXPECT_EQ(lift->QtyEvents(), 0);
    EXPECT_EQ(refreshes.count, before + 1);
    // Two messages, one delete question per call, and the first is a warning.
    EXPECT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[0].kind, MsgKind::Warning);
}

// Opening over a changed project (a drop, a Reopen item): a file that is no project is refused before the
// close question and the project stays; other refusals come after it, as they always have.
TEST(ProjectSession, CloseAndOpenRefusesAForeignFileBeforeTheCloseQuestion)
{
    struct Case
    {
        const char* what;
        std::string bytes; ///< none: the file is missing
        bool missing;
        std::vector<std::string> messages;
    };
    // Built with an explicit length so the embedded NUL bytes reach the file.
    const std::string nul("ID=debian\0\0\0", 12);
    const std::vector<Case> cases = {
        {"text without a project section", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n", false,
         {"not a project"}},
        {"bytes that are not text", nul, false, {"not a project"}},
        {"a missing file", "", true, {"close question", "missing"}},
    };
    InitializeUnits();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string file = dir.file("other.Vessaro");
        if (!c.missing)
            test::TempDir::writeBytes(file, c.bytes);
        RecordingSink sink;
        // The single queued No answers the close question, if one is asked, with "don't save".
        sink.answers.push_back(MsgAnswer::No);
        test::ScriptedDialogs dialogs;
        ProjectSession session;
        ProjectDocument& doc = session.Document();
        doc.SetApplicationMode(ApplicationModeType::amtLineShock);
        doc.Num("enShockFluidRate").SetAsText("12 gpm");
        // An unsaved edit makes CloseAndOpen ask the close question before any file it accepts.
        ASSERT_TRUE(doc.HasUnsavedChanges());

        EXPECT_FALSE(session.CloseAndOpen(file, dialogs));
        std::vector<std::string> seen;
        for (const auto& m : sink.messages)
            seen.push_back(m.buttons == MsgButtons::YesNoCancel                          ? "close question"
                           : m.text == "File " + file + "\ris not a Vessaro project." ? "not a project"
                           : m.text.starts_with("Could not find file")                  ? "missing"
                                                                                        : m.text);
        EXPECT_EQ(seen, c.messages);
        // The project is kept only when the file is refused before the close question. A missing
        // file is refused after the question was answered No, so the edit is already gone.
        const bool kept = c.messages.front() == "not a project";
        EXPECT_EQ(doc.Num("enShockFluidRate").EditText() == "12 gpm", kept);
        EXPECT_EQ(doc.HasUnsavedChanges(), kept);
    }
}

// The minimum pump of the supplemental mode follows the volume page; a project made or read, or the
// pump's running during actuation changed, while another page is in front shows it as leaving the
// volume page would.
TEST(ProjectSession, MinimumPumpFollowsTheProjectMadeOrRead)
{
    InitializeUnits();
    RecordingSink sink;
    test::ScriptedDialogs dialogs;
    // Returns empty when recomputing from the volume page leaves the minimum pump text unchanged,
    // otherwise "old for new".
    const auto upToDate = [](ProjectDocument& doc) {
        const std::string shown = doc.Num("enPumpFlowMinPump").AsText();
        doc.UpdateMinimumPumpFromVolume();
        return shown == doc.Num("enPumpFlowMinPump").AsText() ? std::string() : shown + " for " + doc.Num("enPumpFlowMinPump").AsText();
    };
    ProjectSession session;
    ProjectDocument& doc = session.Document();
    doc.SetApplicationMode(ApplicationModeType::amtSupplemental);
    doc.Num("enStrokeLength").SetAsText("48 in");
    // The pump page is in front, so the volume page is not being left when the project closes.
    doc.SetActivePage(PageId::tsSuppPumpFlow);
    sink.answers.push_back(MsgAnswer::No);
    // No to saving, then FileClose resets the project to its defaults.
    session.FileClose(dialogs);
    ASSERT_EQ(doc.Num("enStrokeLength").AsText(), "36 in"); // the default
    EXPECT_EQ(upToDate(doc), "");
    EXPECT_FALSE(doc.HasUnsavedChanges());
    doc.Num("enStrokeLength").SetAsText("48 in");
    doc.SetActivePage(PageId::tsSuppPumpFlow);
    sink.answers.push_back(MsgAnswer::No);
    ASSERT_EQ(doc.ActivePage(), PageId::tsSuppPumpFlow);
    // The example opens over a project edited while the pump page was in front.
    ASSERT_TRUE(session.CloseAndOpen(VESSARO_SOURCE_DIR "/examples/press-supplemental-pump.Vessaro", dialogs));
    EXPECT_EQ(upToDate(doc), "");
    EXPECT_FALSE(doc.HasUnsavedChanges());
    doc.SetActivePage(PageId::tsSuppPumpFlow);
    CheckControl& runs = doc.Check("cbPumpFlowRunDuringActuation");
    // Running during actuation is toggled while the pump page is in front; the minimum must still
    // match the volume page.
    runs.SetChecked(!runs.Checked());
    EXPECT_EQ(upToDate(doc), "");
    doc.Num("enStrokeLength").SetAsText("12 in"); // as an undo sets it
    EXPECT_EQ(upToDate(doc), "");

    // The Multiple Events page keeps its actuators over a new project: its timing follows them.
    doc.SetApplicationMode(ApplicationModeType::amtSuppMult);
    ASSERT_EQ(session.AddActuator(flowActuator("A", "10 gpm")), "");
    ASSERT_EQ(session.AddEvent("A", timedEvent("A1", "0 sec", "10 sec")), "");
    doc.Num("enMultPumpDwellTime").SetAsText("100 sec");
    sink.answers.push_back(MsgAnswer::No);
    session.FileClose(dialogs);
    // Taken right after FileClose; redrawing the events page must not change them, since the kept
    // actuators already set the timing and the minimum pump.
    const std::string cycle = doc.Num("enMultTotalCycleTime").AsText();
    const std::string pump = doc.Num("enPumpFlowMinPump").AsText();
    doc.UpdateMultipleEventDisplay();
    EXPECT_EQ(cycle, doc.Num("enMultTotalCycleTime").AsText());
    EXPECT_EQ(pump, doc.Num("enPumpFlowMinPump").AsText());
}
