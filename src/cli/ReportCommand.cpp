#include "cli/ReportCommand.h"

#include <QGuiApplication>

#include <memory>
#include <ostream>

#include <CLI/CLI.hpp>

#include "cli/CalcCommand.h"
#include "cli/ChecksCommand.h"
#include "cli/CliContext.h"
#include "render/ReportPdf.h"
#include "core/report/DesignChecksReport.h"
#include "core/report/VessaroReport.h"
#include "core/session/ProjectSession.h"
#include "core/support/Messages.h"

namespace vessaro::cli {

namespace {

/** Qt Gui for fonts and PDF drawing, on the offscreen platform: nothing is ever displayed. The
    application lasts while the answer lives; null when the process already has one. */
std::unique_ptr<QGuiApplication> ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return nullptr;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a desktop session Qt notes the missing runtime folder; the report does not need it.
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (!text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")) && previous)
                previous(type, context, text);
        });
    static int argc = 1;
    static char name[] = "vessaro-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int runReport(const std::string& file, const std::string& pdf, bool yes, std::ostream& out, std::ostream& err)
{
    if (file.empty() || pdf.empty()) {
        err << "Usage: vessaro-cli report FILE.Vessaro -o OUT.pdf [--yes]\n";
        return kExitUsage;
    }

    CollectingSink sink(yes);
    ScopedMessageSink scope(sink);
    ProjectSession session;
    const bool opened = session.Open(file);
    const bool calculated = opened && session.Calculate().outcome.calculated;
    PrintMessages(err, sink.messages);
    if (!opened)
        return kExitUsage;
    if (!calculated)
        return kExitStopped;

    const std::unique_ptr<QGuiApplication> gui = ensureGuiApplication();
    TVessaroReport report(session.Document());
    TDesignChecksReport checks(session.Document());
    std::string catalogueError;
    checks.SetCatalogue(EntriesInForce(UserCatalogue("", catalogueError)));
    const size_t printed = sink.messages.size();
    const QString error =
        ui::WriteReportPdf(report, QString::fromStdString(pdf), checks.Prepare() ? &checks : nullptr);
    PrintMessages(err, sink.messages, printed);
    if (!error.isEmpty()) {
        err << error.toStdString() << '\n';
        return kExitUsage;
    }
    out << "Wrote " << pdf << '\n';
    return kExitOk;
}

void AddReportCommand(CLI::App& app, CliContext& cli)
{
    struct Options
    {
        std::string file, pdf;
        bool yes = false;
    };
    auto o = std::make_shared<Options>();
    CLI::App* command = app.add_subcommand(
        "report", "Open a project, calculate it and write its sizing report as PDF (exit status as calc's; 2 also "
                  "when the PDF cannot be written)");
    command->add_option("FILE", o->file, "the project file (.Vessaro)");
    command->add_option("-o,--output", o->pdf, "the PDF file to write");
    command->add_flag("--yes", o->yes, "answer Yes/No questions Yes (they are answered No otherwise)");
    command->callback([o, &cli] { cli.status = runReport(o->file, o->pdf, o->yes, cli.out, cli.err); });
}

} // namespace vessaro::cli
