#include "cli/ChecksCommand.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "cli/CalcCommand.h"
#include "cli/CliContext.h"
#include "cli/Json.h"
#include "core/app/DesignCheckText.h"
#include "core/app/DesignChecks.h"
#include "core/app/ProgramSettings.h"
#include "core/session/ProjectSession.h"
#include "core/support/Messages.h"

namespace vessaro::cli {

namespace {

Json checkJson(const CheckValue& c)
{
    return Json{{"value", c.value}, {"limit", c.limit}, {"margin", c.margin}, {"pass", c.pass}};
}

Json ratingJson(const RatingCheck& c)
{
    Json o = checkJson(c);
    if (c.ratingOnly) {
        o["limit"] = nullptr;
        o["margin"] = nullptr;
        o["pass"] = nullptr;
    }
    o["ideal"] = c.idealValue;
    o["heated"] = c.heated;
    o["heated_ideal"] = c.heatedIdeal;
    return o;
}

Json precheckJson(const PrechargeLimitCheck& c)
{
    Json o = checkJson(c);
    if (c.fixPrecharge)
        o["fix_precharge"] = *c.fixPrecharge;
    return o;
}

const char* BoundName(WindowBound b)
{
    switch (b) {
    case WindowBound::C1: return "C1";
    case WindowBound::C2: return "C2";
    case WindowBound::FluidLeftAtMin: return "C3min";
    case WindowBound::FluidLeftAtMax: return "C3max";
    case WindowBound::ZeroGauge: return "zero";
    }
    return "";
}

Json deliveredJson(const DeliveredCheck& c)
{
    Json o = checkJson(c);
    o["margin_rule"] = c.governing == DeliveredCheck::Rule::FluidLeft ? "fluid_left" : "volume";
    o["temperature"] = c.temperature;
    o["precharge"] = c.precharge;
    o["fluid_left"] = c.fluidLeft;
    o["fluid_left_limit"] = c.fluidLeftLimit;
    if (c.capacityNeeded)
        o["capacity_needed"] = *c.capacityNeeded;
    if (c.fluidLeftPrecharge)
        o["fluid_left_precharge"] = *c.fluidLeftPrecharge;
    return o;
}

} // namespace

std::optional<Catalogue> UserCatalogue(const std::string& file, std::string& error)
{
    if (!file.empty()) {
        std::optional<Catalogue> catalogue = ReadCatalogueFile(file);
        if (!catalogue)
            error = "Could not find the catalogue " + file;
        return catalogue;
    }
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string folder = data && *data ? data : home && *home ? std::string(home) + "/.local/share" : "";
    if (folder.empty())
        return std::nullopt;
    return ReadCatalogueFile(ApplicationPath(folder, "Vessaro") + CatalogueFileName);
}

namespace {

Json reportJson(const DesignCheckReport* r, const CheckUnits& u)
{
    Json o;
    o["verdict"] = VerdictText(*r);
    o["failing"] = r->Failing();
    o["type"] = AccumulatorTypeName(r->settings.type);
    o["C1"] = precheckJson(r->C1);
    o["C2"] = precheckJson(r->C2);
    o["C3min"] = deliveredJson(r->C3min);
    o["C3max"] = deliveredJson(r->C3max);
    o["C4"] = ratingJson(r->C4);
    o["C5"] = Json{{"lowest", r->C5.lowest},         {"highest", r->C5.highest},
                   {"lowest_at", r->C5.lowestAt},    {"highest_at", r->C5.highestAt},
                   {"limit_low", r->C5.lowLimit},    {"limit_high", r->C5.highLimit},
                   {"margin", r->C5.margin},         {"pass", r->C5.pass}};
    for (const CheckRow& row : CheckRows(*r, u)) {
        std::string key = row.name;
        std::erase(key, ' ');
        if (!row.fix.empty())
            o[key]["fix"] = row.fix;
    }
    o["precharge_at"] = Json{{"Tmin", r->prechargeAtMin}, {"Tmax", r->prechargeAtMax}};
    o["precharge_at_ideal"] = Json{{"Tmin", r->idealPrechargeAtMin}, {"Tmax", r->idealPrechargeAtMax}};
    o["temperatures"] = Json{{"Tmin", r->settings.minTemperature},
                             {"Tmax", r->settings.maxTemperature},
                             {"Tc", r->settings.chargingTemperature}};
    o["window"] = r->window ? Json{{"low", r->window->low},
                                   {"high", r->window->high},
                                   {"low_by", BoundName(r->window->lowBy)},
                                   {"high_by", BoundName(r->window->highBy)},
                                   {"low_ideal", r->window->lowIdeal},
                                   {"high_ideal", r->window->highIdeal}}
                            : Json();
    o["ped"] = Json{{"ps", r->pressureEquipmentPS},
                    {"ps_v_bar_l", r->psvBarLitre},
                    {"category", r->category},
                    {"test_pressure", r->testPressure ? Json(*r->testPressure) : Json()},
                    {"test_pressure_loading", r->testLoadingPressure ? Json(*r->testLoadingPressure) : Json()}};
    o["stored_energy"] = Json{{"joules", r->storedEnergy}, {"tnt_kg", r->tntKg}};
    o["time_at_p1"] = r->timeAtP1 ? Json(*r->timeAtP1) : Json();
    Json warnings = Json::array();
    for (const ModelRangeWarning& w : r->warnings)
        warnings.push_back(WarningText(w, u));
    o["warnings"] = std::move(warnings);
    if (r->rangeSizing) {
        const RangeSizing& z = *r->rangeSizing;
        Json e;
        e["capacity"] = z.capacity ? Json(*z.capacity) : Json();
        e["precharge"] = z.precharge ? Json(*z.precharge) : Json();
        e["checks"] = z.checks ? reportJson(z.checks.get(), u) : Json();
        e["reason"] = z.failure == RangeSizing::Failure::None ? Json() : Json(RangeSizingText(*r, u));
        o["envelope"] = std::move(e);
    }
    if (r->selection) {
        const StandardSelection& z = *r->selection;
        if (z.failure == StandardSelection::Failure::None && z.unit && z.checks)
            o["selection"] = Json{{"name", z.unit->name},
                                  {"count", z.count},
                                  {"volume", z.volume},
                                  {"pressure", z.unit->pressure},
                                  {"precharge", z.precharge},
                                  {"checks", reportJson(z.checks.get(), u)}};
        else
            o["selection"] = Json{{"reason", SelectionText(*r, u)}};
    }
    o["all_pass"] = r->AllPass();
    return o;
}

} // namespace

Json ChecksJson(ProjectDocument& doc, const DesignCheckOutcome& outcome)
{
    if (!outcome.report)
        return Json{{"error", outcome.reason}};
    CheckUnits u = UnitsOf(doc, *outcome.report);
    u.punctuation = fppSeparatorType::fppUSASeparators;
    return reportJson(&*outcome.report, u);
}

std::string ChecksPlain(ProjectDocument& doc, const DesignCheckOutcome& outcome)
{
    const auto& r = outcome.report;
    if (!r)
        return "Design checks: " + outcome.reason + "\n";
    CheckUnits u = UnitsOf(doc, *r);
    u.punctuation = fppSeparatorType::fppUSASeparators;
    std::ostringstream o;
    o << VerdictText(outcome) << "\n  Accumulator type: " << AccumulatorTypeName(r->settings.type) << '\n';
    for (const CheckRow& row : CheckRows(*r, u)) {
        o << "  " << row.name << ' ' << (row.rating ? "rating" : row.pass ? "pass" : "FAIL") << ": " << row.rule
          << "\n      " << row.formula << ": " << row.Outcome() << '\n';
        if (!row.fix.empty())
            o << "      Fix: " << row.fix << '\n';
    }
    for (const ModelRangeWarning& w : r->warnings)
        o << "  Warning: " << WarningText(w, u) << '\n';
    if (r->rangeSizing)
        o << "  Size for the temperature range: " << RangeSizingText(*r, u) << '\n';
    o << "  " << PrechargeText(*r, u) << "\n  " << WindowText(*r, u) << "\n  " << GoverningText(*r, u) << "\n  "
      << PressureEquipmentText(*r, u) << "\n  " << StoredEnergyText(*r) << '\n';
    return o.str();
}

namespace {

struct CheckOptions
{
    std::string file;
    bool select = false;
    std::string catalogue;
    bool envelope = false;
    bool table = false;
    bool csv = false;
    bool json = false;
    bool yes = false;
};

/** One line per check of a design checked again (a size chosen), when there is one. */
void printOutcomes(const DesignCheckReport* checks, const CheckUnits& u, std::ostream& out)
{
    if (!checks)
        return;
    for (const CheckRow& row : CheckRows(*checks, u))
        out << "  " << row.name << ' ' << (row.rating ? "rating" : row.pass ? "pass" : "FAIL") << ": " << row.Outcome()
            << '\n';
}

int runCheck(const CheckOptions& options, std::ostream& out, std::ostream& err)
{
    const auto& [file, select, catalogueFile, envelope, table, csv, json, yes] = options;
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
    ProjectDocument& doc = session.Document();
    CheckScope checkScope;
    std::optional<Catalogue> catalogue;
    std::vector<CatalogueEntry> sizes;
    if (select) {
        std::string error;
        catalogue = UserCatalogue(catalogueFile, error);
        if (!error.empty()) {
            err << error << '\n';
            return kExitUsage;
        }
        sizes = EntriesInForce(catalogue);
        checkScope.catalogue = &sizes;
    }
    const size_t printed = sink.messages.size();
    const DesignCheckOutcome outcome = session.DesignChecks(checkScope);
    PrintMessages(err, sink.messages, printed);
    const auto& r = outcome.report;
    if (!r) {
        out << (json ? JsonText(ChecksJson(doc, outcome)) + "\n" : ChecksPlain(doc, outcome));
        return kExitStopped;
    }
    CheckUnits u = UnitsOf(doc, *r);
    u.punctuation = fppSeparatorType::fppUSASeparators;
    if (table && csv) {
        out << ChargingTableCsv(r->chargingTable, u.temperature, u.pressure);
    } else if (table) {
        out << "Charging table (precharge " << QuantityText(r->design.p0, u.pressure, u.punctuation) << " at "
            << TemperatureText(r->settings.chargingTemperature, u) << "; the window to charge within):\n";
        for (const ChargingRow& row : r->chargingTable) {
            const std::string note = RowNote(row);
            out << "  " << TemperatureText(row.temperature, u) << "  "
                << QuantityText(row.precharge, u.pressure, u.punctuation) << "  window " << RowWindowText(row, u)
                << (note.empty() ? "" : "  (" + note + ")") << '\n';
        }
    } else if (json) {
        Json o = ChecksJson(doc, outcome);
        if (catalogue)
            o["catalogue_messages"] = catalogue->messages;
        out << JsonText(o) << '\n';
    } else if (select) {
        if (catalogue)
            for (const std::string& message : catalogue->messages)
                out << "Catalogue: " << message << '\n';
        out << "Standard size: " << SelectionText(*r, u) << '\n';
        if (r->selection)
            printOutcomes(r->selection->checks.get(), u, out);
        if (!r->selection || r->selection->failure != StandardSelection::Failure::None)
            return kExitStopped;
    } else if (envelope) {
        out << "Size for the temperature range: " << RangeSizingText(*r, u) << '\n';
        if (r->rangeSizing)
            printOutcomes(r->rangeSizing->checks.get(), u, out);
        if (!r->rangeSizing || r->rangeSizing->failure != RangeSizing::Failure::None)
            return kExitStopped;
    } else {
        out << ChecksPlain(doc, outcome);
    }
    return kExitOk;
}

} // namespace

void AddCheckCommand(CLI::App& app, CliContext& cli)
{
    auto o = std::make_shared<CheckOptions>();
    CLI::App* command = app.add_subcommand(
        "check", "Calculate a cycle-mode project and show its design checks (precharge over the temperature range, "
                 "ceiling, compression ratio, delivered volume, heated gas, charging window, pressure-equipment "
                 "category, stored energy), or the precharge to set at each charging temperature");
    command->add_option("FILE", o->file, "project file (.Vessaro)")->required();
    command->add_flag("--envelope", o->envelope,
                      "print the design sized for the temperature range (the smallest capacity, and its precharge, "
                      "for which C1, C2, C3 and C5 pass from the lowest to the highest temperature) and its checks; "
                      "status 3 when no design passes");
    command->add_flag("--charging-table", o->table, "print the charging table instead of the checks");
    command->add_flag("--select", o->select,
                      "choose the smallest standard size, else the smallest bank of identical units, that covers the "
                      "capacity (sized for the temperature range when it can be) and the rating of C4, and run the "
                      "checks at it; status 3 when none does");
    command->add_option("--catalogue", o->catalogue,
                        "the CSV catalogue of sizes for --select (default: Vessaro-catalogue.csv in the settings "
                        "folder, when it exists, with the built-in bladder sizes for the types it does not list)");
    command->add_flag("--csv", o->csv, "the charging table as CSV");
    command->add_flag("--json", o->json, "the checks as one JSON object in SI units");
    command->add_flag("--yes", o->yes, "answer Yes/No questions Yes (they are answered No otherwise)");
    command->callback([o, &cli] { cli.status = runCheck(*o, cli.out, cli.err); });
}

} // namespace vessaro::cli
