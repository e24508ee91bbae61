#include "ReportCommand.h"

#include <QGuiApplication>

#include <filesystem>
#include <ostream>

#include "ReportPdf.h"
#include "app/ModeCalculations.h"
#include "app/ProjectDocument.h"
#include "app/ProjectFile.h"
#include "report/DesignChecksReport.h"
#include "report/VessaroReport.h"
#include "support/Messages.h"

namespace vessaro::cli {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
constexpr int kExitStopped = 3;

/** Passes messages on as lines of text and answers questions from --yes. */
class ReportSink : public MessageSink
{
public:
    ReportSink(std::ostream& err, bool yes) : m_err(err), m_yes(yes) {}
    MsgAnswer message(MsgKind, MsgButtons buttons, const std::string& text) override
    {
        std::string shown = text;
        for (char& c : shown)
            if (c == '\r')
                c = '\n';
        m_err << shown << '\n';
        if (buttons == MsgButtons::Ok)
            return MsgAnswer::Ok;
        return m_yes ? MsgAnswer::Yes : MsgAnswer::No;
    }

private:
    std::ostream& m_err;
    bool m_yes;
};

/** Qt Gui for fonts and PDF drawing, on the offscreen platform: nothing is ever displayed. */
void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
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
    new QGuiApplication(argc, argv); // lives until the process ends
}

} // namespace

int runReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string file, pdf;
    bool yes = false;
    for (size_t i = 1; i < args.size(); ++i) {
        if ((args[i] == "-o" || args[i] == "--output") && i + 1 < args.size())
            pdf = args[++i];
        else if (args[i] == "--yes")
            yes = true;
        else if (args[i].rfind("--", 0) != 0 && file.empty())
            file = args[i];
        else {
            err << "Unexpected argument " << args[i] << '\n';
            return kExitUsage;
        }
    }
    if (file.empty() || pdf.empty()) {
        err << "Usage: vessaro-cli report FILE.Vessaro -o OUT.pdf [--yes]\n";
        return kExitUsage;
    }

    ReportSink sink(err, yes);
    ScopedMessageSink scope(sink);
    ProjectDocument doc;
    FormShow(doc, true);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0) {
        showError("File " + file + "\ris empty\rDid not open a file.");
        return kExitUsage;
    }
    if (!OpenAFile(doc, file))
        return kExitUsage;
    if (!CalculateMode(doc).calculated)
        return kExitStopped;

    ensureGuiApplication();
    TVessaroReport report(doc);
    TDesignChecksReport checks(doc);
    const QString error =
        ui::WriteReportPdf(report, QString::fromStdString(pdf), checks.Prepare() ? &checks : nullptr);
    if (!error.isEmpty()) {
        err << error.toStdString() << '\n';
        return kExitUsage;
    }
    out << "Wrote " << pdf << '\n';
    return kExitOk;
}

} // namespace vessaro::cli
