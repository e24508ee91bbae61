// The sweep engine and the study built on it: points handed on in grid order whatever the number
// of threads, cancelling, a failing point, the entries a study refuses, the pump trade-off range,
// and the study's table and curves.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/ProjectDocument.h"
#include "core/app/ProjectFile.h"
#include "core/session/ParameterStudy.h"
#include "core/session/ParameterSweep.h"
#include "core/storage/ExtendedIniFile.h"
#include "support/RecordingSink.h"

using namespace vessaro;
using vessaro::test::RecordingSink;

namespace {

// Runs ParameterSweep and the study helpers against the supplemental-pump example. Example opens a
// project into a ProjectSession, keeps a ProjectCopy of its document as the sweep's source, and
// reads each swept field through ReadSweepInput. runLines flattens each point handed to a Run
// callback into one string, so runs with different thread counts compare as whole vectors. Later
// tests feed the same points into a StudyTable and check its rows, curves and CSV. ProbeStudy is
// checked for the results it lists and the pump trade-off range it offers.
const std::string kSupplemental = std::string(VESSARO_SOURCE_DIR) + "/examples/press-supplemental-pump.Vessaro";

// The sink is declared before the session, so it is built first and destroyed last, around
// everything the session does.
struct Example
{
    RecordingSink sink;
    ProjectSession session;
    // Document snapshot taken once, right after Open, that every ParameterSweep in this file is
    // built from.
    std::shared_ptr<const TExtendedIniFile> copy;

    explicit Example(const std::string& file = kSupplemental)
    {
        // A failed Open is only an EXPECT, so the constructor still takes a copy of whatever
        // document the session holds.
        EXPECT_TRUE(session.Open(file));
        copy = ProjectCopy(session.Document());
    }

    // A refusal fails the test and prints its detail, but `in` is still returned as ReadSweepInput
    // left it; the default limits are the sweep's, not a study's.
    SweepInput input(const std::string& name, const std::string& from, const std::string& to, const std::string& count,
                     const SweepLimits& limits = {})
    {
        SweepInput in;
        const auto error = ReadSweepInput(session.Document(), name, from, to, count, limits, in);
        EXPECT_FALSE(error) << name << ": " << (error ? error->detail : "");
        return in;
    }
};

/** Every point's inputs, status, results and messages as one line, in the order handed on. */
std::vector<std::string> runLines(const ParameterSweep& sweep, unsigned jobs)
{
    std::vector<std::string> lines;
    // Callback calls are counted, and each index must equal the running count, so indices arrive
    // as 0, 1, 2 and so on, with no gap or repeat, whatever the thread count.
    size_t expected = 0;
    sweep.Run(jobs, [&](size_t index, SweepPoint&& p) {
        EXPECT_EQ(index, expected++);
        // A point whose calculation stopped at a check is marked "stopped" but still contributes
        // its inputs and messages.
        std::string line = p.calculated ? "ok" : "stopped";
        for (const SweepPointInput& in : p.inputs)
            line += " " + in.text;
        for (const WrittenField& f : p.results)
            line += " " + f.name + "=" + f.text;
        // Messages are part of the line, so the cross-thread comparison also covers what each
        // point reported.
        lines.push_back(line + " " + MessagesOnOneLine(p.messages));
    });
    return lines;
}

TEST(ParameterSweep, AnyNumberOfThreadsHandsOnThePointsOfOneThreadInOrder)
{
    Example example;
    // 5 gpm is below the minimum pump flow: those points stop at the check.
    const ParameterSweep sweep(kSupplemental, example.copy,
                               {example.input("enPumpFlowActual", "5 gpm", "60 gpm", "12"),
                                example.input("enPumpFlowMinPress", "1500 psig", "2500 psig", "3")},
                               false);
    // The point count is the product of the counts: 12 flows times 3 pressures gives 36.
    ASSERT_EQ(sweep.PointCount(), 36u);
    const std::vector<std::string> one = runLines(sweep, 1);
    ASSERT_EQ(one.size(), 36u);
    // rfind(prefix, 0) == 0 is a starts-with test. The first point holds both inputs' FROM ends
    // and the last holds both TO ends.
    EXPECT_EQ(one[0].rfind("stopped 5 gpm 1,500 psig", 0), 0u) << one[0];
    EXPECT_EQ(one[35].rfind("ok 60 gpm 2,500 psig", 0), 0u) << one[35];
    // Each thread count must reproduce the single-thread lines exactly, order included.
    for (unsigned jobs : {2u, 3u, 8u})
        EXPECT_EQ(runLines(sweep, jobs), one) << jobs << " threads";
    EXPECT_TRUE(example.sink.messages.empty()); // the points report to their own sinks
}

TEST(ParameterSweep, CancelStopsStartingPointsAndAFailureComesAfterThePointsBeforeIt)
{
    Example example;
    const ParameterSweep sweep(kSupplemental, example.copy,
                               {example.input("enPumpFlowActual", "20 gpm", "60 gpm", "200")}, false);
    for (unsigned jobs : {1u, 2u}) {
        // A fresh flag for each thread count, so the second pass does not start already cancelled.
        std::atomic<bool> cancel = false;
        size_t seen = 0;
        const size_t handed = sweep.Run(
            jobs,
            [&](size_t index, SweepPoint&&) {
                EXPECT_EQ(index, seen++);
                // Cancelling from inside point 9's callback stops later points from being handed
                // on, even with two threads. Run returns 10 and the callback saw exactly 10.
                if (index == 9)
                    cancel = true;
            },
            &cancel);
        EXPECT_EQ(handed, 10u) << jobs;
        EXPECT_EQ(seen, 10u) << jobs;

        // The counter is reused for the failure half, so it is reset here.
        seen = 0;
        EXPECT_THROW(sweep.Run(jobs,
                               [&](size_t index, SweepPoint&&) {
                                   // The exception from point 5 leaves Run and reaches
                                   // EXPECT_THROW. Points 0 to 4 were handed on first, so seen
                                   // ends at 5 for both thread counts.
                                   if (index == 5)
                                       throw std::runtime_error("point 5");
                                   ++seen;
                               }),
                     std::runtime_error);
        EXPECT_EQ(seen, 5u) << jobs;
    }
}

TEST(ParameterSweep, ReadsTheEntriesOfAStudy)
{
    Example example;
    ProjectDocument& doc = example.session.Document();
    // Study limits allow at most 1000 points per field and refuse equal ends. The default {}
    // limits used below accept equal ends.
    const SweepLimits study{.maxCount = 1000, .distinctEnds = true};
    struct Case
    {
        const char* name;
        const char* from;
        const char* to;
        const char* count;
        SweepProblem problem;
    };
    // Each entry is refused for one reason. The field does not exist; a check box is not a number;
    // a results field cannot be swept; a count of 1001, 1 or 2.5 is outside the whole range the
    // limits allow (2 and 3 pass below); a FROM or TO text does not parse in the field's unit; or
    // a study gets equal ends.
    const Case refused[] = {
        {"enNoSuchField", "1 gpm", "2 gpm", "3", SweepProblem::UnknownControl},
        {"cbIncludeExtend", "0", "1", "2", SweepProblem::NotANumber},
        {"enResultsAccumulatorCapacity", "1 gal", "2 gal", "3", SweepProblem::Result},
        {"enPumpFlowActual", "1 gpm", "2 gpm", "1001", SweepProblem::Count},
        {"enPumpFlowActual", "1 gpm", "2 gpm", "1", SweepProblem::Count},
        {"enPumpFlowActual", "1 gpm", "2 gpm", "2.5", SweepProblem::Count},
        {"enPumpFlowActual", "1 xyz", "2 gpm", "3", SweepProblem::From},
        {"enPumpFlowActual", "1 gpm", "2 psig", "3", SweepProblem::To},
        {"enPumpFlowActual", "60 gpm", "60 gpm", "3", SweepProblem::SameEnds},
    };
    for (const Case& c : refused) {
        SweepInput in;
        const auto error = ReadSweepInput(doc, c.name, c.from, c.to, c.count, study, in);
        ASSERT_TRUE(error) << c.name << " " << c.from << " " << c.to << " " << c.count;
        EXPECT_EQ(error->problem, c.problem) << c.from << " " << c.to << " " << c.count;
        // Only the From and To refusals are required to carry a detail text.
        if (c.problem == SweepProblem::From || c.problem == SweepProblem::To) {
            EXPECT_FALSE(error->detail.empty());
        }
    }
    // The sweep takes the same ends; TO in another unit is typed in FROM's unit.
    SweepInput in;
    // The same equal ends pass here because only the study limits set distinctEnds.
    EXPECT_FALSE(ReadSweepInput(doc, "enPumpFlowActual", "60 gpm", "60 gpm", "2", {}, in));
    // With 20 in to 2 ft in 3 steps, TO is read in FROM's unit as 24 in, giving 20, 22 and 24 in;
    // the texts are written in "in".
    EXPECT_FALSE(ReadSweepInput(doc, "enStrokeLength", "20 in", "2 ft", "3", study, in));
    ASSERT_EQ(in.texts.size(), 3u);
    EXPECT_EQ(in.texts[1], "22 in");
    EXPECT_DOUBLE_EQ(in.numbers[2], 24); // 2 ft through MKS, 24.000000000000004 in

    EXPECT_EQ(in.unit, "in");
}

TEST(ParameterStudy, TheSupplementalExampleOffersItsFieldsAndThePumpTradeOff)
{
    Example example;
    // StudyInputFields lists the document fields a study may sweep, each with the caption shown
    // beside it.
    const std::vector<StudyField> inputs = StudyInputFields(example.session.Document());
    const auto actual =
        std::find_if(inputs.begin(), inputs.end(), [](const StudyField& f) { return f.name == "enPumpFlowActual"; });
    ASSERT_NE(actual, inputs.end());
    EXPECT_EQ(actual->caption, "Pump actually used will be");
    for (const StudyField& f : inputs)
        EXPECT_NE(f.name.rfind("enResults", 0), 0u) << f.name; // results are not inputs

    // The probe's results list has the same names, in the same order, as the fields a calculation
    // reports writing in supplemental mode.
    const StudyProbe probe = ProbeStudy(kSupplemental, *example.copy, fppSeparatorType::fppUSASeparators);
    std::vector<std::string> results;
    for (const StudyField& f : probe.results)
        results.push_back(f.name);
    EXPECT_EQ(results,
              (std::vector<std::string>{"enPumpFlowMinPump", "enResultsAccumulatorCapacity", "enResultsPrechargePres",
                                        "enResultsDischargeExp", "enResultsChargeExp"}));
    // calc reports a minimum pump flow of 13.06 gpm; the press's peak demand is 8 in x 24 in in 4 s.
    ASSERT_TRUE(probe.tradeOff);
    EXPECT_EQ(probe.tradeOff->input, "enPumpFlowActual");
    EXPECT_EQ(probe.tradeOff->from, "13.2 gpm");
    EXPECT_EQ(probe.tradeOff->to, "78.3 gpm");

    // The multiple-events mode: from its 4.75 gpm minimum pump flow to the cycle's largest flow.
    Example clamp(std::string(VESSARO_SOURCE_DIR) + "/examples/clamp-circuit.Vessaro");
    // The clamp example's probe is given an empty file name; the trade-off still comes from its
    // document copy.
    const StudyProbe cycle = ProbeStudy("", *clamp.copy, fppSeparatorType::fppUSASeparators);
    ASSERT_TRUE(cycle.tradeOff);
    EXPECT_EQ(cycle.tradeOff->from, "4.80 gpm");
    EXPECT_EQ(cycle.tradeOff->to, "32.0 gpm");

    Example pulse(std::string(VESSARO_SOURCE_DIR) + "/examples/pump-pulse-damper.Vessaro");
    // The pulse-damper example offers no trade-off at all.
    EXPECT_FALSE(ProbeStudy("", *pulse.copy, fppSeparatorType::fppUSASeparators).tradeOff);
}

TEST(ParameterStudy, TheTableShowsEveryPointAndTheCurvesLeaveOutStoppedOnes)
{
    Example example;
    // 5 to 45 gpm in 3 steps gives 5, 25 and 45 gpm; times 2 pressures that is 6 points.
    std::vector<SweepInput> inputs = {example.input("enPumpFlowActual", "5 gpm", "45 gpm", "3"),
                                      example.input("enPumpFlowMinPress", "1500 psig", "2000 psig", "2")};
    const std::vector<StudyField> fields = {{"enPumpFlowActual", "Pump actually used will be"},
                                            {"enPumpFlowMinPress", "Minimum pressure"}};
    const std::vector<StudyField> results = {{"enResultsAccumulatorCapacity", "Required Accumulator Capacity"}};
    // The columns are the two inputs, then the one result, then a message column, as the CSV
    // header below shows.
    StudyTable table(inputs, fields, results, fppSeparatorType::fppUSASeparators);
    const ParameterSweep sweep(kSupplemental, example.copy, inputs, false);
    // Add runs inside the ordered callback, so the rows follow grid order even with two threads.
    sweep.Run(2, [&](size_t, SweepPoint&& p) { table.Add(p); });

    ASSERT_EQ(table.Rows().size(), 6u);
    // 5 gpm stops at each of the 2 pressures, so 2 of the 6 rows are stopped.
    EXPECT_EQ(table.StoppedCount(), 2u); // 5 gpm, below the minimum pump flow
    EXPECT_EQ(table.Rows()[0][0], "5 gpm");
    // A stopped row keeps its input texts, leaves its result cell empty and fills its message
    // cell.
    EXPECT_EQ(table.Rows()[0][2], "");
    EXPECT_FALSE(table.Rows()[0][3].empty());
    EXPECT_EQ(table.Rows()[5][1], "2,000 psig");
    EXPECT_EQ(table.InputAxisTitle(), "Pump actually used will be (gpm)");
    EXPECT_EQ(table.ResultAxisTitle(0), "Required Accumulator Capacity (gal)");

    // Curves for result 0 give one curve per value of the second input, with x taken from the
    // first input. Stopped points are left out, so x is {25, 45} and not {5, 25, 45}.
    const std::vector<StudyTable::Curve> curves = table.Curves(0);
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[0].name, "1,500 psig");
    EXPECT_EQ(curves[1].name, "2,000 psig");
    for (const StudyTable::Curve& c : curves) {
        EXPECT_EQ(c.x, (std::vector<double>{25, 45}));
        ASSERT_EQ(c.y.size(), 2u);
        EXPECT_GT(c.y[0], c.y[1]); // a larger pump needs less accumulator
    }

    // The second cell is quoted because "1,500 psig" contains a comma. A stopped row's result cell
    // is empty.
    const std::string csv = table.Csv();
    EXPECT_EQ(csv.rfind("Pump actually used will be,Minimum pressure,Required Accumulator Capacity,Message\n"
                        "5 gpm,\"1,500 psig\",,",
                        0),
              0u)
        << csv;
    // 7 newlines are the header plus the 6 rows, stopped ones included.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 7);
}

} // namespace
