// vessaro-cli sweep: one project calculated at every point of a grid of input values.
#include <algorithm>
#include <charconv>
#include <memory>
#include <ostream>
#include <thread>

#include <CLI/CLI.hpp>

#include "cli/CalcCommand.h"
#include "cli/CliContext.h"
#include "core/session/ParameterSweep.h"
#include "core/session/ProjectSession.h"
#include "core/storage/ExtendedIniFile.h"
#include "core/support/Messages.h"
#include "core/units/TextTools.h"

namespace vessaro::cli {

namespace {

constexpr long kMaxCount = 100000;
constexpr long kMaxPoints = 1000000;

struct SweepOptions
{
    std::string file;
    std::vector<std::string> varies;
    bool csv = false;
    bool json = false;
    bool yes = false;
    unsigned jobs = 0; ///< points calculated at once; 0: one per core
};

/** Why a --vary definition is refused. */
std::string varyError(const std::string& definition, const std::string& name, const SweepError& error)
{
    switch (error.problem) {
    case SweepProblem::Form: return "--vary needs NAME=FROM:TO:COUNT, not " + definition;
    case SweepProblem::UnknownControl: return "There is no control named " + name;
    case SweepProblem::NotANumber: return name + " is not a number field; only number fields can be varied";
    case SweepProblem::Result: return name + " is a result, not an input";
    case SweepProblem::Count: {
        const size_t colon = definition.rfind(':');
        return "COUNT of " + name + " must be a whole number from 2 to 100,000, not " + definition.substr(colon + 1);
    }
    case SweepProblem::From:
    case SweepProblem::To:
    case SweepProblem::SameEnds: break;
    }
    return "--vary " + definition + ": " + IndentLines(error.detail);
}

struct Point
{
    std::vector<SweepPointInput> inputs;
    CalcResult calc;
};

/** A calculated point as calc reports it. */
Point pointOf(const std::string& file, SweepPoint&& p)
{
    Point point;
    point.inputs = std::move(p.inputs);
    point.calc.file = file;
    point.calc.status = p.calculated ? kExitOk : kExitStopped;
    point.calc.mode = std::move(p.mode);
    point.calc.results = std::move(p.results);
    point.calc.messages = std::move(p.messages);
    return point;
}

/** The shortest text that reads back as v, as the JSON output writes numbers. */
std::string numberText(double v)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

void printJsonPoint(const Point& p, std::ostream& out)
{
    Json object = CalcJson(p.calc);
    Json inputs = Json::object();
    for (const SweepPointInput& in : p.inputs)
        inputs[in.name] = Json{{"mks", in.mks}, {"text", in.text}};
    object["inputs"] = std::move(inputs);
    out << JsonText(object) << '\n';
}

void printPlainPoint(const Point& p, std::ostream& out)
{
    std::string line;
    for (const SweepPointInput& in : p.inputs)
        line += (line.empty() ? "" : ", ") + in.name + " = " + Trim(in.text);
    line += ":";
    for (const auto& f : p.calc.results)
        line += " " + Trim(f.label) + " " + Trim(f.text) + " (" + numberText(f.mks) + ");";
    if (p.calc.status != kExitOk)
        line += " stopped: " + MessagesOnOneLine(p.calc.messages);
    else if (!p.calc.messages.empty())
        line += " messages: " + MessagesOnOneLine(p.calc.messages);
    if (!line.empty() && line.back() == ';')
        line.pop_back();
    out << line << '\n';
}

void printCsv(const std::vector<Point>& points, std::ostream& out)
{
    // Every result any point wrote, in the order they first appear.
    std::vector<std::string> names;
    for (const Point& p : points)
        for (const auto& f : p.calc.results)
            if (std::find(names.begin(), names.end(), f.name) == names.end())
                names.push_back(f.name);
    std::string header;
    for (const SweepPointInput& in : points.front().inputs)
        header += CsvField(in.name) + "," + CsvField(in.name + " (MKS)") + ",";
    header += "ok";
    for (const std::string& name : names)
        header += "," + CsvField(name) + "," + CsvField(name + " (MKS)");
    out << header << ",messages\n";
    for (const Point& p : points) {
        std::string row;
        for (const SweepPointInput& in : p.inputs)
            row += CsvField(Trim(in.text)) + "," + numberText(in.mks) + ",";
        row += p.calc.status == kExitOk ? "true" : "false";
        for (const std::string& name : names) {
            const auto f = std::find_if(p.calc.results.begin(), p.calc.results.end(),
                                        [&](const CalcResult::Field& r) { return r.name == name; });
            row += f == p.calc.results.end() ? std::string(",,")
                                             : "," + CsvField(Trim(f->text)) + "," + numberText(f->mks);
        }
        out << row << "," << CsvField(MessagesOnOneLine(p.calc.messages)) << '\n';
    }
}

int runSweep(const SweepOptions& o, CliContext& cli)
{
    if (o.file.empty() || o.varies.empty()) {
        cli.err << "sweep needs a project file and at least one --vary: vessaro-cli sweep FILE.Vessaro "
                   "--vary NAME=FROM:TO:COUNT [--vary NAME=FROM:TO:COUNT]... [--csv | --json] [--yes]\n";
        return kExitUsage;
    }
    // The project must open as calc would open it; the varied names are checked against it.
    std::vector<SweepInput> varies;
    {
        CollectingSink sink(o.yes);
        ScopedMessageSink scope(sink);
        ProjectSession session;
        if (!session.Open(o.file)) {
            PrintMessages(cli.err, sink.messages);
            return kExitUsage;
        }
        ProjectDocument& doc = session.Document();
        long points = 1;
        for (const std::string& definition : o.varies) {
            SweepInput vary;
            if (const auto error = ReadSweepDefinition(doc, definition, {.maxCount = kMaxCount}, vary)) {
                cli.err << varyError(definition, vary.name, *error) << '\n';
                return kExitUsage;
            }
            for (const SweepInput& other : varies)
                if (other.name == vary.name) {
                    cli.err << vary.name << " is varied twice\n";
                    return kExitUsage;
                }
            points *= static_cast<long>(vary.texts.size());
            if (points > kMaxPoints) {
                cli.err << "A sweep has at most 1,000,000 points\n";
                return kExitUsage;
            }
            varies.push_back(std::move(vary));
        }
    }

    const ParameterSweep sweep(o.file, std::make_shared<const TExtendedIniFile>(o.file), std::move(varies), o.yes);
    std::vector<Point> points; // kept for the CSV header only
    int status = kExitOk;
    const auto take = [&](size_t, SweepPoint&& calculated) {
        Point p = pointOf(o.file, std::move(calculated));
        status = WorseStatus(status, p.calc.status);
        if (o.json)
            printJsonPoint(p, cli.out);
        else if (o.csv)
            points.push_back(std::move(p));
        else
            printPlainPoint(p, cli.out);
    };
    sweep.Run(o.jobs > 0 ? o.jobs : std::max(1u, std::thread::hardware_concurrency()), take);
    if (o.csv)
        printCsv(points, cli.out);
    return status;
}

} // namespace

void AddSweepCommand(CLI::App& app, CliContext& cli)
{
    auto o = std::make_shared<SweepOptions>();
    CLI::App* command = app.add_subcommand(
        "sweep", "Calculate a project at every point of a grid of inputs: each --vary types COUNT values from FROM "
                 "to TO into a number field (one --vary gives a line, two a table); one row a point with the inputs "
                 "and every result, or the message of the check that stopped it");
    command->add_option("FILE", o->file, "the project file (.Vessaro); every point starts from it as opened");
    command
        ->add_option("--vary", o->varies,
                     "NAME=FROM:TO:COUNT, e.g. \"enPumpFlowMinPress=1500 psig:2500 psig:11\"; FROM and TO in "
                     "any unit of the field's kind, COUNT from 2 to 100,000")
        ->allow_extra_args(false);
    CLI::Option* csv = command->add_flag("--csv", o->csv, "comma-separated values with a header row");
    command->add_flag("--json", o->json, "one JSON object a point and line: the calc object with \"inputs\"")
        ->excludes(csv);
    command->add_flag("--yes", o->yes, "answer Yes/No questions Yes (they are answered No otherwise)");
    command
        ->add_option("--jobs", o->jobs,
                     "points calculated at once, each on its own document (default: one per core); the output is "
                     "the same whatever the number")
        ->check(CLI::Range(1u, 1024u));
    command->callback([o, &cli] { cli.status = runSweep(*o, cli); });
}

} // namespace vessaro::cli
