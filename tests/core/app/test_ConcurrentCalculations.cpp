// Documents calculating in two threads at once give what they give one after the other: every
// result field, message, page and design check. Built with -DVESSARO_SANITIZE=thread, this is
// the program ThreadSanitizer checks for data races between two calculations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/app/DesignChecks.h"
#include "core/app/ModeCalculations.h"
#include "core/app/ProjectDocument.h"
#include "core/app/ProjectFile.h"
#include "support/RecordingSink.h"

using namespace vessaro;

namespace {

/** A project to open (or a mode's form defaults) and calculate, with or without both compatibility options. */
struct Job
{
    std::string file;
    ApplicationModeType mode = ApplicationModeType::amtTemperature;
    bool oldOptions = false;
};

/** Everything a calculation shows, as text. */
using Snapshot = std::vector<std::string>;

/** Every bit of a number. */
std::string Exact(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

Snapshot Calculate(const Job& job)
{
    test::RecordingSink sink; // this thread's sink
    sink.answers.assign(4, MsgAnswer::Yes);
    ProjectDocument doc;
    FormShow(doc, true);
    Snapshot s;
    if (job.file.empty()) {
        // The form defaults: the pulse and shock modes stop with a message; a high precharge asks.
        doc.SetApplicationMode(job.mode);
        doc.Check("rbxPumpFlowUseMyPrecharge").SetChecked(true);
        doc.Num("enxPumpFlowCustomPrecharge").SetAsText("1,950 psig");
    } else if (!OpenAFile(doc, job.file)) {
        s.push_back("not opened");
    }
    doc.Check("cbOldVessaro").SetChecked(job.oldOptions);
    doc.Check("cbUseFudgeFactor").SetChecked(job.oldOptions);
    const CalcOutcome out = CalculateMode(doc);
    s.push_back(std::string(out.calculated ? "calculated" : "stopped") + " at " + out.focus);
    for (Control* c : doc.Controls())
        if (c->Kind() == ControlKind::Number) {
            EngrValue& v = static_cast<NumberControl*>(c)->Value();
            s.push_back(c->Name() + " " + v.AsText() + " " + Exact(v.AsMKS()));
        }
    if (out.calculated)
        if (const auto r = EvaluateDesignChecks(doc, doc.DesignChecks).report)
            s.push_back("checks " + Exact(r->C1.value) + " " + Exact(r->C3min.value) + " " + Exact(r->storedEnergy) +
                        " " + Exact(r->curves.discharge.back().pressure) + " " +
                        Exact(r->chargingTable.back().precharge));
    for (const auto& m : sink.messages)
        s.push_back(m.text);
    return s;
}

std::vector<Job> ExampleJobs()
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(VESSARO_SOURCE_DIR "/examples"))
        if (entry.path().extension() == ".Vessaro")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    std::vector<Job> jobs;
    for (const std::string& file : files)
        for (bool old : {false, true})
            jobs.push_back({file, ApplicationModeType::amtTemperature, old});
    for (size_t m = 0; m < ApplicationModeStrings.size(); ++m)
        jobs.push_back({{}, static_cast<ApplicationModeType>(m), m % 2 == 1});
    return jobs;
}

TEST(ConcurrentCalculations, TwoThreadsGiveWhatOneAfterTheOtherGives)
{
    const std::vector<Job> jobs = ExampleJobs();
    ASSERT_GE(jobs.size(), 21u);
    std::vector<Snapshot> expected;
    for (const Job& job : jobs)
        expected.push_back(Calculate(job));
    // The options make a difference, so a constant shared between the threads would show.
    EXPECT_NE(expected[0], expected[1]);

    // Each thread runs every job, the second in the opposite order, so that different modes and
    // options overlap.
    std::vector<Snapshot> first(jobs.size()), second(jobs.size());
    std::thread other([&] {
        for (size_t i = jobs.size(); i-- > 0;)
            second[i] = Calculate(jobs[i]);
    });
    for (size_t i = 0; i < jobs.size(); ++i)
        first[i] = Calculate(jobs[i]);
    other.join();
    for (size_t i = 0; i < jobs.size(); ++i) {
        const std::string name = jobs[i].file.empty() ? ApplicationModeStrings[static_cast<size_t>(jobs[i].mode)]
                                                      : jobs[i].file + (jobs[i].oldOptions ? " (old options)" : "");
        EXPECT_EQ(first[i], expected[i]) << name;
        EXPECT_EQ(second[i], expected[i]) << name;
    }
}

} // namespace
