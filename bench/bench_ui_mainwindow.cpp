// Constructing and showing the main window, switching application modes, and adding one
// actuator on the Multiple Events page of a large project, on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "LargeEventList.h"
#include "QtBenchMain.h"

#include "ui/app/MainWindow.h"
#include "core/app/ProjectDocument.h"
#include "core/events/ActuatorEvents.h"
#include "core/events/EventEditors.h"
#include "core/session/ProjectSession.h"
#include "core/support/Messages.h"
#include "core/units/UnitTable.h"

namespace {

void BM_ConstructAndShowMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        vessaro::ui::MainWindow window;
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.winId());
    }
}
BENCHMARK(BM_ConstructAndShowMainWindow)->Unit(benchmark::kMillisecond);

void BM_SwitchMode(benchmark::State& state)
{
    vessaro::ui::MainWindow window;
    window.show();
    QApplication::processEvents();
    int mode = 0;
    for (auto _ : state) {
        mode = (mode + 1) % vessaro::ApplicationModeCount;
        window.document().SetApplicationMode(static_cast<vessaro::ApplicationModeType>(mode));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SwitchMode)->Unit(benchmark::kMillisecond);

/** The page's editors answered at once: a name, a flow-rate actuator and one timed event. */
class InstantEditors : public vessaro::EventDialogs
{
public:
    bool NewActuatorName(std::string& Name) override
    {
        Name = "Added " + std::to_string(++m_count);
        return true;
    }
    bool EditActuator(vessaro::TVessaroActuator& Actuator) override
    {
        Actuator.IKnowMyVolume = false;
        Actuator.IKnowMyFlowRate = true;
        return true;
    }
    bool EditEvent(vessaro::TVessaroEvent& Event) override
    {
        Event.Alias = "E";
        Event.StartTime->SetAsMKS(3.25);
        Event.EventDuration->SetAsMKS(2);
        return true;
    }

private:
    int m_count = 0;
};

/** The main window on the Multiple Events page of a project of count actuators with two events each. */
void OpenLargeProject(vessaro::ui::MainWindow& window, int count)
{
    vessaro::ProjectSession& project = window.project();
    project.Document().SetApplicationMode(vessaro::ApplicationModeType::amtSuppMult);
    vessaro::bench::AddLargeEventList(project, count);
}

// "Add a new actuator" with its editors answered at once, and the repaint that follows; the
// actuator goes again between iterations (untimed), so every add meets the same project.
void BM_AddActuatorToLargeProject(benchmark::State& state)
{
    vessaro::ui::MainWindow window;
    window.show();
    OpenLargeProject(window, static_cast<int>(state.range(0)));
    QApplication::processEvents();
    vessaro::ProjectDocument& doc = window.document();
    InstantEditors editors;
    for (auto _ : state) {
        window.project().AddActuator(editors);
        QApplication::processEvents();
        state.PauseTiming();
        doc.ActuatorList.RemoveActuator(*doc.ActuatorList.Actuators().back());
        doc.UpdateMultipleEventDisplay();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddActuatorToLargeProject)->Arg(1000)->Unit(benchmark::kMillisecond);

// The page refresh alone (grid, graph, timing, minimum pump) with the window's views attached.
void BM_RefreshLargeProjectPage(benchmark::State& state)
{
    vessaro::ui::MainWindow window;
    window.show();
    OpenLargeProject(window, static_cast<int>(state.range(0)));
    QApplication::processEvents();
    for (auto _ : state) {
        window.document().UpdateMultipleEventDisplay();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_RefreshLargeProjectPage)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return vessaro::bench::runWidgetBenchmarks(argc, argv); }
