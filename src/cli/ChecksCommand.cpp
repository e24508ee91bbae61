#include "ChecksCommand.h"

#include <filesystem>
#include <ostream>
#include <sstream>

#include "Json.h"
#include "app/DesignCheckText.h"
#include "app/DesignChecks.h"
#include "app/ModeCalculations.h"
#include "app/ProjectDocument.h"
#include "app/ProjectFile.h"
#include "support/Messages.h"

namespace vessaro::cli {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
constexpr int kExitStopped = 3;

std::string checkJson(const CheckValue& c)
{
    return "{\"value\": " + jsonNumber(c.value) + ", \"limit\": " + jsonNumber(c.limit) +
           ", \"margin\": " + jsonNumber(c.margin) + ", \"pass\": " + (c.pass ? "true" : "false");
}

std::string deliveredJson(const DeliveredCheck& c)
{
    return checkJson(c) + ", \"temperature\": " + jsonNumber(c.temperature) + ", \"precharge\": " +
           jsonNumber(c.precharge) + ", \"fluid_left\": " + jsonNumber(c.fluidLeft) +
           ", \"fluid_left_limit\": " + jsonNumber(c.fluidLeftLimit) + "}";
}

/** Writes every message of the calculation to err as "kind: text". */
class StreamSink : public MessageSink
{
public:
    StreamSink(std::ostream& err, bool yes) : m_err(err), m_yes(yes) {}
    MsgAnswer message(MsgKind kind, MsgButtons buttons, const std::string& text) override
    {
        std::string shown = text;
        for (char& c : shown)
            if (c == '\r')
                c = ' ';
        m_err << (kind == MsgKind::Error ? "error: " : kind == MsgKind::Warning ? "warning: " : "") << shown << '\n';
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : m_yes ? MsgAnswer::Yes : MsgAnswer::No;
    }

private:
    std::ostream& m_err;
    bool m_yes;
};

} // namespace

std::string ChecksJson(ProjectDocument& doc)
{
    const auto r = EvaluateDesignChecks(doc, doc.DesignChecks);
    if (!r)
        return "null";
    std::ostringstream o;
    o << "{\"type\": " << jsonString(AccumulatorTypeName(r->settings.type))
      << ", \"C1\": " << checkJson(r->C1) << "}, \"C2\": " << checkJson(r->C2) << "}, \"C3min\": "
      << deliveredJson(r->C3min) << ", \"C3max\": " << deliveredJson(r->C3max) << ", \"C4\": " << checkJson(r->C4)
      << "}, \"precharge_at\": {\"Tmin\": " << jsonNumber(r->prechargeAtMin)
      << ", \"Tmax\": " << jsonNumber(r->prechargeAtMax) << "}, \"precharge_at_ideal\": {\"Tmin\": "
      << jsonNumber(r->idealPrechargeAtMin) << ", \"Tmax\": " << jsonNumber(r->idealPrechargeAtMax)
      << "}, \"temperatures\": {\"Tmin\": " << jsonNumber(r->settings.minTemperature)
      << ", \"Tmax\": " << jsonNumber(r->settings.maxTemperature)
      << ", \"Tc\": " << jsonNumber(r->settings.chargingTemperature) << "}, \"window\": ";
    if (r->window)
        o << "{\"low\": " << jsonNumber(r->window->low) << ", \"high\": " << jsonNumber(r->window->high) << "}";
    else
        o << "null";
    o << ", \"ped\": {\"ps_v_bar_l\": " << jsonNumber(r->psvBarLitre) << ", \"category\": " << jsonString(r->category)
      << ", \"test_pressure\": " << jsonNumber(r->testPressure) << "}, \"stored_energy\": {\"joules\": "
      << jsonNumber(r->storedEnergy) << ", \"tnt_kg\": " << jsonNumber(r->tntKg)
      << "}, \"time_at_p1\": " << (r->timeAtP1 ? jsonNumber(*r->timeAtP1) : "null")
      << ", \"all_pass\": " << (r->AllPass() ? "true" : "false") << "}";
    return o.str();
}

std::string ChecksPlain(ProjectDocument& doc)
{
    std::string reason;
    const auto r = EvaluateDesignChecks(doc, doc.DesignChecks, &reason);
    if (!r)
        return "Design checks: " + reason + "\n";
    CheckUnits u = UnitsOf(doc, *r);
    u.punctuation = fppSeparatorType::fppUSASeparators;
    std::ostringstream o;
    o << "Design checks (" << AccumulatorTypeName(r->settings.type) << "):\n";
    for (const CheckRow& row : CheckRows(*r, u))
        o << "  " << row.name << ' ' << (row.pass ? "pass" : "FAIL") << ": " << row.rule << "\n      " << row.formula
          << ": " << row.value << " against " << row.limit << ", margin " << row.margin << '\n';
    o << "  " << PrechargeText(*r, u) << "\n  " << WindowText(*r, u) << "\n  " << GoverningText(*r) << "\n  "
      << PressureEquipmentText(*r, u) << "\n  " << StoredEnergyText(*r) << '\n';
    return o.str();
}

int runCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    bool table = false, csv = false, json = false, yes = false;
    std::string file;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--charging-table")
            table = true;
        else if (a == "--csv")
            csv = true;
        else if (a == "--json")
            json = true;
        else if (a == "--yes")
            yes = true;
        else if (a.rfind("--", 0) == 0 || !file.empty()) {
            err << "Unexpected argument " << a << '\n';
            return kExitUsage;
        } else
            file = a;
    }
    if (file.empty()) {
        err << "Usage: vessaro-cli check FILE.Vessaro [--charging-table [--csv]] [--json] [--yes]\n";
        return kExitUsage;
    }
    StreamSink sink(err, yes);
    ScopedMessageSink scope(sink);
    ProjectDocument doc;
    FormShow(doc, true);
    if (!OpenAFile(doc, file))
        return kExitUsage;
    if (!CalculateMode(doc).calculated)
        return kExitStopped;
    std::string reason;
    const auto r = EvaluateDesignChecks(doc, doc.DesignChecks, &reason);
    if (!r) {
        err << reason << '\n';
        return kExitStopped;
    }
    CheckUnits u = UnitsOf(doc, *r);
    u.punctuation = fppSeparatorType::fppUSASeparators;
    if (table && csv) {
        out << ChargingTableCsv(r->chargingTable, r->settings.tolerance, u.temperature, u.pressure);
    } else if (table) {
        out << "Charging table (precharge " << QuantityText(r->design.p0, u.pressure, u.punctuation) << " at "
            << TemperatureText(r->settings.chargingTemperature, u) << "):\n";
        for (const ChargingRow& row : r->chargingTable)
            out << "  " << TemperatureText(row.temperature, u) << "  "
                << QuantityText(row.precharge, u.pressure, u.punctuation) << '\n';
    } else if (json) {
        out << ChecksJson(doc) << '\n';
    } else {
        out << ChecksPlain(doc);
    }
    return kExitOk;
}

} // namespace vessaro::cli
