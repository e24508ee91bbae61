// Time of the whole calculation of each application mode through the project
// document, as the Calculate button of the mode's first page runs it, with the
// number of equation-of-state evaluations per calculation. The document is built
// once per benchmark, outside the timing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>

#include "app/ProjectDocument.h"
#include "physics/ModeCalculations.h"
#include "physics/PressureStuff.h"
#include "units/EngrStuf.h"

namespace {

using namespace vessaro;

void setUp()
{
    static const bool ready = [] {
        InitializeUnits();
        return true;
    }();
    (void)ready;
}

void AddEvent(TVessaroActuator& act, const std::string& name, double start, double duration, bool pump)
{
    act.SetQtyEvents(act.QtyEvents() + 1);
    TVessaroEvent& ev = *act.Events().back();
    ev.Alias = name;
    ev.StartTime->SetAsMKS(start);
    ev.EventDuration->SetAsMKS(duration);
    ev.PumpOn = pump;
}

// Two actuators, three timed events, an 8 gpm pump: 2.5 gal to supply from 30 s on.
void MultipleEventsInputs(ProjectDocument& doc)
{
    TVessaroActuatorList& list = doc.ActuatorList;
    list.SetQtyActuators(2);
    TVessaroActuator& a = *list.Actuator(0);
    a.Alias = "A";
    a.IKnowMyFlowRate = true;
    a.IKnowMyVolume = false;
    a.KnownFlowRate->SetAsSaved("10 gpm");
    AddEvent(a, "A1", 0, 10, true);
    AddEvent(a, "A2", 30, 5, false);
    TVessaroActuator& b = *list.Actuator(1);
    b.Alias = "B";
    b.KnownVolume->SetAsSaved("2 gal");
    AddEvent(b, "B1", 5, 10, true);
    doc.Num("enPumpFlowActual").SetAsText("8 gpm");
}

void PulseInputs(ProjectDocument& doc) { doc.Num("enPulseMaxShock").SetAsText("3,100 psig"); }

void ShockInputs(ProjectDocument& doc)
{
    const auto& sizes = doc.PipeBox().Items();
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i] == "1 in")
            doc.PipeBox().Choose(static_cast<int>(i));
    const auto& schedules = doc.Combo("cbShockPipeSchedule").Items();
    for (size_t i = 0; i < schedules.size(); ++i)
        if (schedules[i] == "40")
            doc.Combo("cbShockPipeSchedule").Choose(static_cast<int>(i));
}

void BM_Mode(benchmark::State& state, ApplicationModeType mode, const std::function<void(ProjectDocument&)>& inputs)
{
    setUp();
    ProjectDocument doc;
    doc.SetApplicationMode(mode);
    if (inputs)
        inputs(doc);
    if (!CalculateMode(doc).calculated) {
        state.SkipWithError("the inputs do not calculate");
        return;
    }
    const std::uint64_t eos = EquationOfStateEvaluations();
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculateMode(doc));
    state.counters["eos_per_calc"] =
        benchmark::Counter(double(EquationOfStateEvaluations() - eos), benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(BM_Mode, Temperature, ApplicationModeType::amtTemperature, nullptr)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Mode, Supplemental, ApplicationModeType::amtSupplemental, nullptr)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Mode, MultipleEvents, ApplicationModeType::amtSuppMult, MultipleEventsInputs)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Mode, AuxPower, ApplicationModeType::amtAuxPower, nullptr)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Mode, Existing, ApplicationModeType::amtExisting, nullptr)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Mode, Pulse, ApplicationModeType::amtPulsation, PulseInputs)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Mode, Shock, ApplicationModeType::amtLineShock, ShockInputs)->Unit(benchmark::kMicrosecond);

} // namespace
