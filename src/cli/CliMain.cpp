#include "CliMain.h"

#include <cstdio>
#include <exception>
#include <ostream>

#include "CalcCommand.h"
#include "ChecksCommand.h"
#include "ReportCommand.h"
#include "Json.h"
#include "config.h"
#include "units/EngrStuf.h"
#include "units/ToolStuf.h"

namespace vessaro::cli {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;

void printHelp(std::ostream& out)
{
    out << "Usage: vessaro-cli COMMAND [ARGUMENTS]\n"
           "\n"
           "Commands:\n"
           "  calc FILE... [--json] [--yes] [--checks]\n"
           "                                 open projects and run the calculation of their mode\n"
           "                                 (Yes/No questions are answered No unless --yes is given;\n"
           "                                 --checks adds the design checks, in SI units with --json)\n"
           "  check FILE [--charging-table [--csv]] [--json] [--yes]\n"
           "                                 calculate a cycle-mode project and show its design checks\n"
           "                                 or the precharge to set at each charging temperature\n"
           "  new MODE -o FILE.Vessaro [--set NAME=TEXT]... [--actuator DEF]... [--event DEF]...\n"
           "                                 write the default project of a mode, with the given inputs:\n"
           "                                 --set enActuatorVolume=\"8 gal\", --set cbIncludeExtend=1,\n"
           "                                 --actuator \"Clamp;flow=12 gpm\" (or volume=, or bore= and rod=),\n"
           "                                 --event \"Clamp;Close;start=0 sec;duration=2 sec;pump\"\n"
           "  report FILE -o OUT.pdf [--yes] open a project, calculate it and write its sizing report as PDF\n"
           "  units                          list every unit by kind, in menu order, with factor and offset\n"
           "  convert TEXT [UNIT] [--format FMT] [--json]\n"
           "                                 read quantity text and show it in UNIT (same kind) or its own unit\n"
           "\n"
           "Exit status: 0 done, 2 unusable arguments or unreadable file, 3 a check stopped the calculation.\n"
           "\n"
           "Options:\n"
           "  --help                         show this help\n"
           "  --version                      show the program's version\n";
}

std::string factorText(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.8g", v);
    return buf;
}

int listUnits(std::ostream& out)
{
    // Menu order is definition order: the reverse of the table, whose head is the newest unit.
    const auto& table = EngineeringUnitList();
    int kind = -1;
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        if (it->UnitKind != kind) {
            kind = it->UnitKind;
            out << (kind == 1 ? "" : "\n") << "Kind " << kind << '\n';
        }
        out << "  " << (it->RawName.empty() ? std::string("(empty name)") : it->RawName) << "  factor "
            << factorText(it->Factor) << "  offset " << factorText(it->Offset) << '\n';
    }
    return kExitOk;
}

int convert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string text, unit, format;
    bool json = false;
    bool haveText = false, haveUnit = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            json = true;
        } else if (a == "--format") {
            if (i + 1 >= args.size()) {
                err << "--format needs a format such as #.##\n";
                return kExitUsage;
            }
            format = NormalizeDisplayFormat(args[++i]);
        } else if (!haveText) {
            text = a;
            haveText = true;
        } else if (!haveUnit) {
            unit = a;
            haveUnit = true;
        } else {
            err << "Unexpected argument " << a << '\n';
            return kExitUsage;
        }
    }
    if (!haveText) {
        err << "convert needs quantity text, for example \"3,000 psig\"\n";
        return kExitUsage;
    }
    try {
        std::string numberPart, ownUnit;
        EngrGetNumericExpressionPart(text, numberPart, ownUnit, fppSeparatorType::fppUSASeparators);
        const double mks = MKSfromText(text, ownUnit, fppSeparatorType::fppUSASeparators);
        if (!haveUnit)
            unit = ownUnit;
        unsigned char kind = 0;
        if (!engGetUnit(unit))
            throw EEngrUnknownUnit("Unrecognizable unit " + unit);
        if (!AcceptableUnit(unit, kind, ownUnit))
            throw EEngrIncompatibleUnit("Unit " + unit + " incompatible with " + ownUnit);
        const std::string shown = EngFloatStr(ConvertFromMKS(mks, unit), format, fppSeparatorType::fppUSASeparators) +
                                  (unit.empty() ? "" : " " + unit);
        if (json)
            out << "{\"mks\": " << jsonNumber(mks) << ", \"kind\": " << static_cast<int>(kind)
                << ", \"text\": " << jsonString(shown) << "}\n";
        else
            out << shown << '\n';
        return kExitOk;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return kExitUsage;
    }
}

} // namespace

int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    try {
        return runCommand(args, out, err);
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return kExitUsage;
    }
}

int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    InitializeUnits();
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printHelp(out);
        return args.empty() ? kExitUsage : kExitOk;
    }
    const std::string& command = args[0];
    if (command == "--version") {
        out << "Vessaro " << VESSARO_VERSION << '\n';
        return kExitOk;
    }
    if (command == "calc")
        return runCalc(args, out, err);
    if (command == "check")
        return runCheck(args, out, err);
    if (command == "new")
        return runNew(args, out, err);
    if (command == "report")
        return runReport(args, out, err);
    if (command == "units")
        return listUnits(out);
    if (command == "convert")
        return convert(args, out, err);
    err << "Unknown command " << command << "\n";
    printHelp(err);
    return kExitUsage;
}

} // namespace vessaro::cli
