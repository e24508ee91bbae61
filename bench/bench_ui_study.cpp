// A 200-point parameter study on the supplemental example, from Run to the last point shown in
// the table and the charts drawn, with 1 and with 2 worker threads, on the offscreen platform;
// and the same points on the sweep engine alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QTableWidget>

#include <stdexcept>

#include "QtBenchMain.h"

#include "core/app/ProjectDocument.h"
#include "core/session/ParameterStudy.h"
#include "core/session/ProjectSession.h"
#include "core/support/Messages.h"
#include "core/units/UnitTable.h"
#include "ui/study/ParameterStudyWindow.h"

namespace {

void BM_Study200Points(benchmark::State& state)
{
    vessaro::ProjectSession project;
    if (!project.Open(VESSARO_SOURCE_DIR "/examples/press-supplemental-pump.Vessaro"))
        throw std::runtime_error("the example did not open");
    vessaro::ui::ParameterStudyWindow window(project.Document());
    window.setJobs(static_cast<unsigned>(state.range(0)));
    window.show();
    window.inputBox()->setCurrentIndex(window.inputBox()->findData(QStringLiteral("enPumpFlowActual")));
    window.fromEdit()->setText(QStringLiteral("14 gpm"));
    window.toEdit()->setText(QStringLiteral("78 gpm"));
    window.pointsEdit()->setText(QStringLiteral("200"));
    QApplication::processEvents();
    for (auto _ : state) {
        QEventLoop loop;
        QObject::connect(&window, &vessaro::ui::ParameterStudyWindow::finished, &loop, &QEventLoop::quit);
        if (!window.run())
            throw std::runtime_error("the study did not start");
        loop.exec();
        if (window.tableWidget()->rowCount() != 200)
            throw std::runtime_error("not every point was shown");
    }
    state.counters["points/s"] =
        benchmark::Counter(200.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Study200Points)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

/** The same points on the engine alone, in this process: what the window adds to it. */
void BM_Sweep200PointsWithoutWindow(benchmark::State& state)
{
    vessaro::ProjectSession project;
    if (!project.Open(VESSARO_SOURCE_DIR "/examples/press-supplemental-pump.Vessaro"))
        throw std::runtime_error("the example did not open");
    vessaro::SweepInput input;
    if (vessaro::ReadSweepInput(project.Document(), "enPumpFlowActual", "14 gpm", "78 gpm", "200", {}, input))
        throw std::runtime_error("the input was refused");
    const vessaro::ParameterSweep sweep("", vessaro::ProjectCopy(project.Document()), {input}, false);
    for (auto _ : state)
        sweep.Run(static_cast<unsigned>(state.range(0)),
                  [](size_t, vessaro::SweepPoint&& p) { benchmark::DoNotOptimize(p.results.data()); });
}
BENCHMARK(BM_Sweep200PointsWithoutWindow)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return vessaro::bench::runWidgetBenchmarks(argc, argv); }
