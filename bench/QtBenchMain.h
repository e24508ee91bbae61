// The main of a widget benchmark: offscreen Qt, the unit table, and every question answered No
// without a word.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include "core/support/Messages.h"
#include "core/units/UnitTable.h"

namespace vessaro::bench {

class SilentSink : public MessageSink
{
public:
    MsgAnswer message(MsgKind, MsgButtons, const std::string&) override { return MsgAnswer::No; }
};

inline int runWidgetBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    InitializeUnits();
    QApplication app(argc, argv);
    SilentSink sink;
    const ScopedMessageSink scope(sink);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace vessaro::bench
