#include "cli/CalcCommand.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include <CLI/CLI.hpp>

#include "cli/ChecksCommand.h"
#include "cli/CliContext.h"
#include "cli/ProjectEdits.h"
#include "core/app/DesignChecks.h"
#include "core/app/ProjectFile.h"
#include "core/units/TextTools.h"

namespace vessaro::cli {

const char* MessageKindName(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Error: return "error";
    case MsgKind::Warning: return "warning";
    case MsgKind::Information: return "information";
    case MsgKind::Confirmation: return "confirmation";
    }
    return "error";
}

std::string IndentLines(const std::string& text) { return WithLineBreaks(text, "\n    "); }

void PrintMessages(std::ostream& err, const std::vector<CollectingSink::Message>& messages, size_t from)
{
    for (size_t i = from; i < messages.size(); ++i)
        err << IndentLines(messages[i].text) << '\n';
}

int WorseStatus(int a, int b)
{
    auto rank = [](int s) { return s == kExitUsage ? 2 : s == kExitStopped ? 1 : 0; };
    return rank(a) >= rank(b) ? a : b;
}

void CalculateDocument(ProjectSession& session, CalcResult& result)
{
    result.mode = ApplicationModeStrings[static_cast<size_t>(session.Document().ApplicationMode())];
    CalculationReport report = session.Calculate();
    result.status = report.outcome.calculated ? kExitOk : kExitStopped;
    result.results = std::move(report.results);
}

Json CalcJson(const CalcResult& r)
{
    Json results = Json::object();
    for (const auto& f : r.results)
        results[f.name] = Json{{"mks", f.mks}, {"text", f.text}};
    Json messages = Json::array();
    for (const auto& m : r.messages)
        messages.push_back(Json{{"kind", MessageKindName(m.kind)}, {"text", m.text}});
    Json object;
    object["mode"] = r.mode.empty() ? Json() : Json(r.mode);
    object["ok"] = r.status == kExitOk;
    object["results"] = std::move(results);
    object["messages"] = std::move(messages);
    return object;
}

namespace {

CalcResult calculateFile(const std::string& file, bool yes, bool checks, bool json)
{
    CalcResult result;
    result.file = file;
    CollectingSink sink(yes);
    ScopedMessageSink scope(sink);
    ProjectSession session;
    if (session.Open(file)) {
        CalculateDocument(session, result);
        if (checks && result.status == kExitOk) {
            const DesignCheckOutcome outcome = session.DesignChecks();
            if (json)
                result.checksJson = ChecksJson(session.Document(), outcome);
            else
                result.checks = ChecksPlain(session.Document(), outcome);
            result.checksRefused = outcome.refused;
        }
    }
    result.messages = sink.messages;
    return result;
}

void printPlain(const CalcResult& r, std::ostream& out)
{
    out << "File: " << r.file << '\n';
    if (!r.mode.empty()) {
        const auto mode = ModeFromName(r.mode);
        out << "Mode: " << ApplicationModeMenuCaptions[static_cast<size_t>(*mode)] << " (" << r.mode << ")\n";
    }
    if (!r.results.empty()) {
        out << "Results:\n";
        for (const auto& f : r.results)
            out << "  " << Trim(f.label) << ": " << Trim(f.text) << (f.shown ? "" : " (not shown)") << '\n';
    }
    if (!r.messages.empty()) {
        out << "Messages:\n";
        for (const auto& m : r.messages)
            out << "  " << MessageKindName(m.kind) << ": " << IndentLines(m.text) << '\n';
    }
    out << r.checks;
    out << "Status: "
        << (r.status == kExitOk        ? "calculated"
            : r.status == kExitStopped ? "stopped by a check"
                                       : "not read")
        << '\n';
}

struct CalcOptions
{
    std::vector<std::string> files;
    bool json = false;
    bool yes = false;
    bool checks = false;
};

int runCalc(const CalcOptions& o, CliContext& cli)
{
    if (o.files.empty()) {
        cli.err << "calc needs at least one project file: vessaro-cli calc FILE.Vessaro [--json] [--yes]\n";
        return kExitUsage;
    }
    int status = kExitOk;
    for (size_t i = 0; i < o.files.size(); ++i) {
        const CalcResult r = calculateFile(o.files[i], o.yes, o.checks, o.json);
        if (o.json) {
            Json object = CalcJson(r);
            if (!r.checksJson.is_null())
                object["checks"] = r.checksJson;
            cli.out << JsonText(object) << '\n';
        } else {
            if (i > 0)
                cli.out << '\n';
            printPlain(r, cli.out);
        }
        status = WorseStatus(status, r.checksRefused ? kExitStopped : r.status);
    }
    return status;
}

struct NewOptions
{
    std::string mode;
    std::string file;
    std::vector<std::string> sets, actuators, events;
    CLI::Option *setOption = nullptr, *actuatorOption = nullptr, *eventOption = nullptr;
};

int runNew(const NewOptions& o, const CLI::App& command, CliContext& cli)
{
    const auto mode = ModeFromName(o.mode);
    if (!mode || o.file.empty()) {
        cli.err << "Usage: vessaro-cli new MODE -o FILE.Vessaro [--set NAME=TEXT]... [--actuator DEF]... [--event "
                   "DEF]...\nMODE is one of";
        for (const char* m : ApplicationModeStrings)
            cli.err << ' ' << m;
        cli.err << "\n  or temperature, existing, supplemental, multiple, auxpower, pulse, shock\n";
        return kExitUsage;
    }
    if (UpperCase(std::filesystem::path(o.file).extension().string()) != UpperCase(ProjectExtension)) {
        cli.err << "File " << o.file << " is not an Vessaro file (the extension must be " << ProjectExtension << ")\n";
        return kExitUsage;
    }
    CollectingSink sink(false);
    ScopedMessageSink scope(sink);
    ProjectSession session;
    session.Document().SetApplicationMode(*mode);
    size_t printed = 0;
    const auto printNewMessages = [&] {
        PrintMessages(cli.err, sink.messages, printed);
        printed = sink.messages.size();
    };
    // Actuators and events given one after another refresh the page once, before the next --set
    // (which may read what the refresh writes) or the saving.
    std::optional<ProjectDocument::RefreshBatch> batch;
    const auto endBatch = [&] {
        if (batch)
            batch->End();
        batch.reset();
        printNewMessages();
    };
    // The edits apply in the order given, whichever option gave them.
    size_t nextSet = 0, nextActuator = 0, nextEvent = 0;
    for (const CLI::Option* option : command.parse_order()) {
        std::string error, definition, name;
        if (option == o.setOption) {
            endBatch();
            definition = o.sets[nextSet++];
            name = "--set";
            error = ApplySet(session, definition);
        } else if (option == o.actuatorOption || option == o.eventOption) {
            if (!batch)
                batch.emplace(session.Document());
            if (option == o.actuatorOption) {
                definition = o.actuators[nextActuator++];
                name = "--actuator";
                error = ApplyActuator(session, definition);
            } else {
                definition = o.events[nextEvent++];
                name = "--event";
                error = ApplyEvent(session, definition);
            }
        } else {
            continue;
        }
        printNewMessages();
        if (!error.empty()) {
            endBatch();
            cli.err << name << ' ' << definition << ": " << IndentLines(error) << '\n';
            return kExitUsage;
        }
    }
    endBatch();
    if (!session.SaveAs(o.file)) {
        printNewMessages();
        return kExitUsage;
    }
    cli.out << "Wrote " << o.file << " (" << ApplicationModeStrings[static_cast<size_t>(*mode)] << ")\n";
    return kExitOk;
}

} // namespace

void AddCalcCommand(CLI::App& app, CliContext& cli)
{
    auto o = std::make_shared<CalcOptions>();
    CLI::App* command = app.add_subcommand(
        "calc", "Open projects and run the calculation of their mode, as the Calculate button of the mode's first "
                "page does; report every result and message (exit status 0 calculated, 3 stopped by a check, "
                "2 unusable arguments or unreadable file; with several files the worst wins)");
    command->add_option("FILE", o->files, "project files (.Vessaro)");
    command->add_flag("--json", o->json, "one JSON object a file, on one line");
    command->add_flag("--yes", o->yes, "answer Yes/No questions Yes (they are answered No otherwise)");
    command->add_flag("--checks", o->checks,
                      "add the design checks of a calculated cycle-mode project (in SI units with --json)");
    command->callback([o, &cli] { cli.status = runCalc(*o, cli); });
}

void AddNewCommand(CLI::App& app, CliContext& cli)
{
    auto o = std::make_shared<NewOptions>();
    CLI::App* command = app.add_subcommand(
        "new", "Write the default project of a mode, with the given inputs, as the desktop program saves it");
    command->add_option("MODE", o->mode,
                        "amtTemperature amtSupplemental amtPulsation amtLineShock amtAuxPower amtSuppMult amtExisting, "
                        "or temperature supplemental pulse shock auxpower multiple existing");
    command->add_option("-o,--output", o->file, "the project file to write (.Vessaro)");
    o->setOption = command->add_option("--set", o->sets, "NAME=TEXT: set a control as a user would, e.g. "
                                                         "--set \"enActuatorVolume=8 gal\", --set cbIncludeExtend=1")
                       ->allow_extra_args(false);
    o->actuatorOption =
        command->add_option("--actuator", o->actuators, "add an actuator: \"Clamp;flow=12 gpm\" (or volume=, or bore= and rod=)")
            ->allow_extra_args(false);
    o->eventOption = command->add_option("--event", o->events,
                                         "add an event: \"Clamp;Close;start=0 sec;duration=2 sec[;stroke=6 in]"
                                         "[;extend][;retract][;pump]\"")
                         ->allow_extra_args(false);
    command->callback([o, command, &cli] { cli.status = runNew(*o, *command, cli); });
}

} // namespace vessaro::cli
