// Constructing and showing the main window, and switching application modes,
// on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/MainWindow.h"
#include "app/ProjectDocument.h"
#include "support/Messages.h"
#include "units/EngrStuf.h"

namespace {

class SilentSink : public vessaro::MessageSink
{
public:
    vessaro::MsgAnswer message(vessaro::MsgKind, vessaro::MsgButtons, const std::string&) override
    {
        return vessaro::MsgAnswer::No;
    }
};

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

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vessaro::InitializeUnits();
    QApplication app(argc, argv);
    SilentSink sink;
    const vessaro::ScopedMessageSink scope(sink);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
