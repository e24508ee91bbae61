// Projects side by side: the examples' cycle-mode projects with an unreadable file, which inputs
// differ, the design-check verdicts, a field led by its check box, a project stopped by a check,
// rows merged across modes, actuators and events as inputs, the CSV text and the limit on the
// number of projects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/session/ProjectComparison.h"
#include "core/session/ProjectSession.h"
#include "storage/TempDir.h"
#include "support/RecordingSink.h"

using namespace vessaro;
using vessaro::test::TempDir;

namespace {

// Builds ComparedProject values in three ways, from example files, from files a ProjectSession
// saved, or by hand, and checks what ComparisonRows makes of them. It gives one row per caption
// with a cell per project in the order given, a differs flag, and separate row kinds for status,
// design checks, messages, inputs and results. ComparisonCsv turns the projects and rows into
// text, and TooManyProjects words the refusal at the project limit. findRow picks a row by kind
// and caption, and differing lists the captions flagged as different.
std::string example(const char* name) { return std::string(VESSARO_SOURCE_DIR "/examples/") + name; }

// Returns the first matching row, or nullptr when none exists; callers ASSERT_NE before
// dereferencing.
const ComparisonRow* findRow(const std::vector<ComparisonRow>& rows, ComparisonRowKind kind, const std::string& caption)
{
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const ComparisonRow& r) { return r.kind == kind && r.caption == caption; });
    return row == rows.end() ? nullptr : &*row;
}

// Captions come back in row order, so the expected vectors below also pin down row order.
std::vector<std::string> differing(const std::vector<ComparisonRow>& rows)
{
    std::vector<std::string> captions;
    for (const ComparisonRow& r : rows)
        if (r.differs)
            captions.push_back(r.caption);
    return captions;
}

/** A project written the way the desktop program saves it, after the given inputs. */
std::string savedProject(const TempDir& dir, const std::string& name, ApplicationModeType mode,
                         const std::vector<std::pair<std::string, std::string>>& inputs)
{
    // Declared before the session so it covers the session's whole life, from construction to
    // save.
    test::RecordingSink quiet;
    ProjectSession session;
    session.Document().SetApplicationMode(mode);
    for (const auto& [control, text] : inputs)
        EXPECT_EQ(session.SetInput(control, text), "") << control;
    const std::string file = dir.file(name);
    EXPECT_TRUE(session.SaveAs(file));
    return file;
}

// Marks the project both read and calculated, so its Status cell reads "Calculated". checksPass
// and messages are left for the caller to set.
ComparedProject project(const std::string& file, const std::string& mode, std::vector<ComparedValue> inputs,
                        std::vector<ComparedValue> results = {})
{
    ComparedProject p;
    p.file = file;
    p.read = p.calculated = true;
    p.mode = mode;
    p.inputs = std::move(inputs);
    p.results = std::move(results);
    return p;
}

} // namespace

TEST(ProjectComparison, CycleExamplesWithAnUnreadableFile)
{
    TempDir dir;
    // An empty file stands in for a project that cannot be read; its messages cell explains why.
    const std::string unreadable = dir.file("notes.Vessaro");
    TempDir::writeBytes(unreadable, "");
    std::vector<std::string> files;
    for (const char* name : {"press-supplemental-pump.Vessaro", "clamp-circuit.Vessaro",
                             "bladder-design-checks.Vessaro", "emergency-valve-close.Vessaro",
                             "existing-10-gallon.Vessaro"})
        files.push_back(example(name));
    files.push_back(unreadable);
    std::vector<ComparedProject> projects;
    for (const std::string& file : files)
        projects.push_back(ReadComparedProject(file));
    const std::vector<ComparisonRow> rows = ComparisonRows(projects);

    EXPECT_EQ(differing(rows),
              (std::vector<std::string>{"Application mode", "Actuator Volume Displacement", "Cylinder Dimensions",
                                        "Volume that flows during the actuation time",
                                        "Actuation time (time during which fluid flows)",
                                        "Dwell time (time during which fluid does not flow)", "Pump actually used will be",
                                        "Maximum", "Minimum", "Estimated ambient", "For a piston accumulator",
                                        "For a bladder accumulator"}));
    // Rows of the same caption meet across modes; the ones a project lacks stay empty.
    const ComparisonRow* maximum = findRow(rows, ComparisonRowKind::Input, "Maximum");
    ASSERT_NE(maximum, nullptr);
    // Six cells: one per example, each in its own saved unit, and an empty cell for the unreadable
    // file.
    EXPECT_EQ(maximum->cells,
              (std::vector<std::string>{"3,000 psig", "2,500 psig", "200 barg", "3,000 psig", "3,000 psig", ""}));
    const ComparisonRow* bore = findRow(rows, ComparisonRowKind::Input, "Bore Diameter");
    ASSERT_NE(bore, nullptr);
    // Only the first project has a bore, and the row is not flagged: cells a project lacks do not
    // count as a difference.
    EXPECT_EQ(bore->cells, (std::vector<std::string>{"8 in", "", "", "", "", ""}));
    EXPECT_FALSE(bore->differs);

    EXPECT_EQ(findRow(rows, ComparisonRowKind::Status, "Status")->cells,
              (std::vector<std::string>{"Calculated", "Calculated", "Calculated", "Calculated", "Calculated",
                                        "Not read"}));
    const ComparisonRow* messages = findRow(rows, ComparisonRowKind::Messages, "Messages");
    ASSERT_NE(messages, nullptr);
    // The unreadable file's reasons fill its cell as newline-separated lines; every other messages
    // cell is empty.
    EXPECT_EQ(messages->cells.back(), "File " + unreadable + "\nis empty\nDid not open a file.");
    EXPECT_TRUE(std::all_of(messages->cells.begin(), messages->cells.end() - 1,
                            [](const std::string& c) { return c.empty(); }));

    // The verdict is the session's design checks over the same calculation; a file not read has none.
    const ComparisonRow* checks = findRow(rows, ComparisonRowKind::Checks, "Design checks");
    ASSERT_NE(checks, nullptr);
    // i + 1 < size stops before the last file, the unreadable one, which gets its own check below.
    for (size_t i = 0; i + 1 < files.size(); ++i) {
        test::RecordingSink quiet;
        ProjectSession session;
        ASSERT_TRUE(session.Open(files[i]));
        ASSERT_TRUE(session.Calculate().outcome.calculated);
        // Each file is opened and calculated in a fresh session, and its cell must agree with that
        // session's own AllPass verdict.
        EXPECT_EQ(checks->cells[i], session.DesignChecks().report->AllPass() ? "Passes" : "Fails") << files[i];
    }
    EXPECT_EQ(checks->cells.back(), "");

    const ComparisonRow* capacity = findRow(rows, ComparisonRowKind::Result, "Required Accumulator Capacity");
    ASSERT_NE(capacity, nullptr);
    // Two projects have no such result and show empty cells. The third keeps its own unit, litres.
    EXPECT_EQ(capacity->cells, (std::vector<std::string>{"17.07 gal", "13.11 gal", "33.76 L", "9.75 gal", "", ""}));
    // Results differ here but are not flagged, because the differs flag covers only input rows.
    EXPECT_FALSE(capacity->differs); // results are not inputs
}

TEST(ProjectComparison, VerdictPassesAndAFieldLedByItsRadioButton)
{
    TempDir dir;
    // The example, checked over a narrow band of temperatures against a ceiling and vessel that allow it.
    const std::string passing = dir.file("passing.Vessaro");
    // Appends a design-checks section to the example's bytes, so the first project matches the
    // example apart from its checks.
    TempDir::writeBytes(passing, TempDir::readBytes(example("press-supplemental-pump.Vessaro")) +
                                     "[DesignChecks]\r\nType=Piston\r\nMinTemperatureK=310.93\r\n"
                                     "MaxTemperatureK=313\r\nChargingTolerancePa=0\r\n"
                                     "PrechargeCeilingFactor=1.2\r\nMaxAllowablePressurePa=40000000\r\n");
    // The second project checks its own-precharge radio button and types a value beside it.
    const std::string own = savedProject(dir, "own.Vessaro", ApplicationModeType::amtSupplemental,
                                         {{"rbxPumpFlowUseMyPrecharge", "1"},
                                          {"enxPumpFlowCustomPrecharge", "1,600 psig"}});
    const std::vector<ComparedProject> projects = {ReadComparedProject(passing), ReadComparedProject(own)};
    const std::vector<ComparisonRow> rows = ComparisonRows(projects);

    EXPECT_EQ(findRow(rows, ComparisonRowKind::Checks, "Design checks")->cells[0], "Passes");
    const ComparisonRow* precharge = findRow(rows, ComparisonRowKind::Input, "Use my precharge pressure of");
    ASSERT_NE(precharge, nullptr);
    // The row follows its radio button: "No" where it is not checked, and the typed value where it
    // is. The two projects therefore differ.
    EXPECT_EQ(precharge->cells, (std::vector<std::string>{"No", "1,600 psig"}));
    EXPECT_TRUE(precharge->differs);
    // The calculation used the typed precharge, so the result equals it.
    EXPECT_EQ(findRow(rows, ComparisonRowKind::Result, "Precharge Pressure")->cells[1], "1,600 psig");
}

TEST(ProjectComparison, ProjectStoppedByACheckKeepsItsInputsAndMessage)
{
    TempDir dir;
    // The default pulse-dampening project asks for a shock pressure above the system pressure.
    const ComparedProject pulse =
        ReadComparedProject(savedProject(dir, "pulse.Vessaro", ApplicationModeType::amtPulsation, {}));
    EXPECT_TRUE(pulse.read);
    EXPECT_FALSE(pulse.calculated);
    EXPECT_EQ(pulse.mode, "Pulse Dampening");
    EXPECT_EQ(pulse.messages, (std::vector<std::string>{
                                  "Max shock pressure must be greater than system pressure\r(greater than 3,000 psig)"}));
    EXPECT_TRUE(pulse.results.empty());
    EXPECT_FALSE(pulse.checksPass);
    EXPECT_FALSE(pulse.inputs.empty());

    // A project compared with itself has no differing rows. With no project calculated, the Design
    // checks row is left out altogether.
    const std::vector<ComparisonRow> rows = ComparisonRows({pulse, pulse});
    EXPECT_EQ(findRow(rows, ComparisonRowKind::Status, "Status")->cells[0], "Stopped by a check");
    EXPECT_EQ(findRow(rows, ComparisonRowKind::Checks, "Design checks"), nullptr);
    EXPECT_TRUE(differing(rows).empty());
}

TEST(ProjectComparison, RowsAndCsv)
{
    // The third, default-built project is neither read nor calculated, so its Status reads "Not
    // read" and its other cells stay empty.
    std::vector<ComparedProject> projects = {
        project("/p/a.Vessaro", "Supplemental Pump Flow",
                {{"enA", "Maximum", "3,000 psig"}, {"enB", "Say \"hi\"", "1 in"}, {"enC", "Only here", "2 gal"}},
                {{"enR", "Required Accumulator Capacity", "17.07 gal"}}),
        project("/q/b.Vessaro", "Auxiliary Power Source",
                {{"enX", "Maximum", "3,000 psig"}, {"enB", "Say \"hi\"", "2 in"}},
                {{"enR", "Required Accumulator Capacity", "9.75 gal"}}),
        {},
    };
    projects[0].checksPass = true;
    // A name with a comma and a space, to make the CSV quote its header cell.
    projects[2].file = "/r/c, d.Vessaro";
    projects[2].messages = {"File /r/c, d.Vessaro\ris empty\rDid not open a file."};
    const std::vector<ComparisonRow> rows = ComparisonRows(projects);

    // Headers use each file's base name. Cells with a comma or quote are quoted, with inner quotes
    // doubled, and the message's \r separators become newlines. "Maximum" merges enA and enX
    // because rows meet by caption, not control name. "Only here" is not flagged since the second
    // project lacks it, and Differs holds "yes" or nothing.
    EXPECT_EQ(ComparisonCsv(projects, rows),
              "Section,Row,a.Vessaro,b.Vessaro,\"c, d.Vessaro\",Differs\n"
              "Project,Application mode,Supplemental Pump Flow,Auxiliary Power Source,,yes\n"
              "Project,Status,Calculated,Calculated,Not read,\n"
              "Project,Design checks,Passes,,,\n"
              "Project,Messages,,,\"File /r/c, d.Vessaro\nis empty\nDid not open a file.\",\n"
              "Input,Maximum,\"3,000 psig\",\"3,000 psig\",,\n"
              "Input,\"Say \"\"hi\"\"\",1 in,2 in,,yes\n"
              "Input,Only here,2 gal,,,\n"
              "Result,Required Accumulator Capacity,17.07 gal,9.75 gal,,\n");
}

TEST(ProjectComparison, AtMostSixProjects)
{
    // The first argument is how many the comparison holds and the second how many were just
    // chosen; a total up to 6 is accepted with an empty text.
    EXPECT_EQ(TooManyProjects(0, 6), "");
    EXPECT_EQ(TooManyProjects(4, 2), "");
    // With none held, the text gives just the number chosen. With some held, it gives both, using
    // "was" for one and "were" otherwise.
    EXPECT_EQ(TooManyProjects(0, 7), "At most 6 projects can be compared at once.\r7 were chosen.");
    EXPECT_EQ(TooManyProjects(5, 2), "At most 6 projects can be compared at once.\rThe comparison holds 5; 2 more "
                                     "were chosen.");
    EXPECT_EQ(TooManyProjects(6, 1), "At most 6 projects can be compared at once.\rThe comparison holds 6; 1 more was "
                                     "chosen.");
}
TEST(ProjectComparison, ActuatorsAndEventsAreInputs)
{
    TempDir dir;
    std::string text = TempDir::readBytes(example("clamp-circuit.Vessaro"));
    // Rewrites an actuator's known flow rate and the Advance event's start time in the saved text.
    // An ASSERT fails if either text is not found, so a change in the example's layout cannot pass
    // unnoticed.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"KnownFlowRate= 1.20000000000000E+0001 gpm",
                                                                       "KnownFlowRate= 1.40000000000000E+0001 gpm"},
                                   {"[Feed~Advance]\r\nStartTime= 1.00000000000000E+0000 sec",
                                    "[Feed~Advance]\r\nStartTime= 2.00000000000000E+0000 sec"}}) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    const std::string changed = dir.file("clamp-changed.Vessaro");
    TempDir::writeBytes(changed, text);
    const std::vector<ComparisonRow> rows =
        ComparisonRows({ReadComparedProject(example("clamp-circuit.Vessaro")), ReadComparedProject(changed)});

    // Exactly the two edited items differ, with captions "Actuator <name>" and "<actuator>:
    // <event>".
    EXPECT_EQ(differing(rows), (std::vector<std::string>{"Actuator Feed", "Feed: Advance"}));
    // An event's cell summarises its start, duration and pump state, adding direction and stroke
    // when it has them, as the Clamp row shows.
    EXPECT_EQ(findRow(rows, ComparisonRowKind::Input, "Feed: Advance")->cells,
              (std::vector<std::string>{"Start Time 1 sec, Duration 8 sec, Pump off",
                                        "Start Time 2 sec, Duration 8 sec, Pump off"}));
    EXPECT_EQ(findRow(rows, ComparisonRowKind::Input, "Clamp: Close")->cells[0],
              "Start Time 0 sec, Duration 2 sec, Pump ON, Volume Ext, Stroke 6 in");
    EXPECT_EQ(findRow(rows, ComparisonRowKind::Input, "Actuator Clamp")->cells[0], "Bore Dia 4 in, Rod Dia 1.75 in");
}
