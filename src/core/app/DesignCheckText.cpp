#include "core/app/DesignCheckText.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/physics/DesignFormulas.h"
#include "core/physics/GasModel.h"
#include "core/units/UnitTable.h"

namespace vessaro {

namespace {

std::string Fixed(double v, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string Number(double v, fppSeparatorType p)
{
    if (!std::isfinite(v))
        return "-";
    const double a = std::fabs(v);
    if (a < 1e-9)
        return "0";
    const int decimals = a >= 1000 ? 0 : a >= 100 ? 1 : a >= 10 ? 2 : a >= 1 ? 3 : 4;
    std::string format = "#";
    if (decimals > 0)
        format += "." + std::string(static_cast<size_t>(decimals), '#');
    return EngFloatStr(v, format, p);
}

std::string Signed(const std::string& text, double v) { return v > 0 ? "+" + text : text; }

} // namespace

std::string NumberText(double v, fppSeparatorType punctuation) { return Number(v, punctuation); }

std::string QuantityText(double mks, const std::string& unit, fppSeparatorType punctuation)
{
    return Number(ConvertFromMKS(mks, unit), punctuation) + (unit.empty() ? "" : " " + unit);
}

std::string PressureDifferenceUnit(const std::string& gaugeUnit)
{
    for (const char* suffix : {"(g)", "g"}) {
        const std::string plain = gaugeUnit.substr(0, gaugeUnit.size() - std::string(suffix).size());
        if (gaugeUnit.size() > plain.size() && gaugeUnit.ends_with(suffix) && engGetUnit(plain) &&
            engGetKind(plain) == engGetKind("psi"))
            return plain;
    }
    return gaugeUnit;
}

std::string TemperatureText(double kelvin, const CheckUnits& u)
{
    return EngFloatStr(ConvertFromMKS(kelvin, u.temperature), "#.#", u.punctuation) + " " + u.temperature;
}

CheckUnits UnitsOf(ProjectDocument& doc, const DesignCheckReport& report)
{
    CheckUnits u;
    u.pressure = doc.Num("enResultsPrechargePres").DisplayUnit();
    u.volume = doc.Num(report.design.mode == ApplicationModeType::amtExisting ? "enExistingVol"
                                                                               : "enResultsAccumulatorCapacity")
                   .DisplayUnit();
    u.temperature = report.settings.temperatureUnit;
    u.punctuation = fppSeparatorType::fppRegionalSeparators;
    return u;
}

std::vector<CheckRow> CheckRows(const DesignCheckReport& r, const CheckUnits& u)
{
    const DesignCheckSettings& s = r.settings;
    auto P = [&](double v) { return QuantityText(v, u.pressure, u.punctuation); };
    auto V = [&](double v) { return QuantityText(v, u.volume, u.punctuation); };
    auto T = [&](double v) { return TemperatureText(v, u); };
    // Pressure differences carry no gauge offset; show them in the plain unit of the same kind.
    const std::string diffUnit = PressureDifferenceUnit(u.pressure);
    auto dP = [&](double v) { return Signed(QuantityText(v, diffUnit, u.punctuation), v); };
    char factor[32];
    std::snprintf(factor, sizeof factor, "%g", s.limits.ceilingFactor);
    std::string ceilingRule = USAtoRegional(factor, u.punctuation) + "·p1";
    if (s.limits.ceilingOffset != 0)
        ceilingRule += " − " + QuantityText(s.limits.ceilingOffset, diffUnit, u.punctuation);
    const std::string atTc = " at " + T(s.chargingTemperature);
    std::vector<CheckRow> rows;
    CheckRow c1{"C1", "Precharge ceiling at the maximum temperature " + T(s.maxTemperature),
                "p0(Tmax) + tolerance ≤ " + ceilingRule, P(r.C1.value), P(r.C1.limit), dP(r.C1.margin),
                r.C1.pass, {}};
    if (!r.C1.pass)
        c1.fix = r.C1.fixPrecharge ? "Charge to at most " + P(*r.C1.fixPrecharge) + atTc + "."
                                   : "No precharge keeps below the ceiling: lower the tolerance or raise the ceiling.";
    rows.push_back(c1);
    CheckRow c2{"C2", "Compression ratio at the minimum temperature " + T(s.minTemperature),
                "(p2 + 1 atm) / (p0(Tmin) − tolerance + 1 atm) ≤ limit", Number(r.C2.value, u.punctuation),
                Number(r.C2.limit, u.punctuation), Signed(Number(r.C2.margin, u.punctuation), r.C2.margin),
                r.C2.pass, {}};
    if (!r.C2.pass && r.C2.fixPrecharge)
        c2.fix = "Charge to at least " + P(*r.C2.fixPrecharge) + atTc + ".";
    rows.push_back(c2);
    char percentText[32];
    std::snprintf(percentText, sizeof percentText, "%g", s.limits.minFluidFraction * 100);
    const std::string percent = USAtoRegional(percentText, u.punctuation) + " %";
    for (const DeliveredCheck* c : {&r.C3min, &r.C3max}) {
        const bool cold = c == &r.C3min;
        const bool bladder = c->fluidLeftLimit > 0;
        std::string formula = "fluid delivered from p2 to p1 ≥ required";
        std::string value = V(c->value);
        std::string limit = V(c->limit);
        std::string margin = Signed(V(c->margin), c->margin);
        if (bladder) {
            formula += "; fluid left at p1 ≥ " + percent + " of V0";
            value += " (left " + V(c->fluidLeft) + ")";
            limit += " (left " + V(c->fluidLeftLimit) + ")";
            margin += c->governing == DeliveredCheck::Rule::FluidLeft ? " (fluid left)" : " (volume)";
        }
        CheckRow row{cold ? "C3 min" : "C3 max",
                     std::string("Delivered volume at the ") + (cold ? "minimum" : "maximum") + " temperature " +
                         T(c->temperature) + ", precharge " + P(c->precharge),
                     formula, value, limit, margin, c->pass, {}};
        if (!c->volumeOk)
            row.fix = c->capacityNeeded ? "Capacity needed at " + T(c->temperature) + ": " + V(*c->capacityNeeded) + "."
                                        : "No capacity delivers the volume at this precharge.";
        if (!c->fluidLeftOk) {
            row.fix += row.fix.empty() ? "" : " ";
            row.fix += c->fluidLeftPrecharge
                           ? "Charge to at most " + P(*c->fluidLeftPrecharge) + atTc + " to leave " + percent +
                                 " of V0 as fluid at p1; a larger capacity does not help."
                           : "No precharge leaves " + percent + " of V0 as fluid at p1.";
        }
        rows.push_back(row);
    }
    const RatingCheck& c4 = r.C4;
    const std::string rating = "rating needed = max(p(ρ(p2, Tc), Tmax), p2)";
    CheckRow c4row{"C4",
                   "Vessel rating: charged gas shut in at p2 and heated at rest from " + T(s.chargingTemperature) +
                       " to " + T(s.maxTemperature),
                   c4.ratingOnly ? rating + ", no PS given" : rating + " ≤ PS",
                   P(c4.value) + " (ideal gas " + P(c4.idealValue) + ")",
                   c4.ratingOnly ? "PS not given" : P(c4.limit),
                   c4.ratingOnly ? "-" : dP(c4.margin),
                   c4.pass, {}};
    c4row.rating = c4.ratingOnly;
    if (!c4.ratingOnly && !c4.pass)
        c4row.fix = "The vessel must be rated for at least " + P(c4.value) + ".";
    rows.push_back(c4row);

    const GasTemperatureCheck& c5 = r.C5;
    // A temperature difference in the unit shown: the difference of the two shown values.
    auto dT = [&](double a, double b) {
        const double d = ConvertFromMKS(a, u.temperature) - ConvertFromMKS(b, u.temperature);
        return Signed(EngFloatStr(d, "#.#", u.punctuation), d) + " " + u.temperature;
    };
    const bool lowGoverns = c5.lowest - c5.lowLimit <= c5.highLimit - c5.highest;
    CheckRow c5row{"C5",
                   "Gas temperature in the discharge and recharge at " + T(s.minTemperature) + " and " +
                       T(s.maxTemperature),
                   "lowest ≥ lowest allowed; highest ≤ highest allowed",
                   T(c5.lowest) + " to " + T(c5.highest),
                   T(c5.lowLimit) + " to " + T(c5.highLimit),
                   lowGoverns ? dT(c5.lowest, c5.lowLimit) + " (lowest)" : dT(c5.highLimit, c5.highest) + " (highest)",
                   c5.pass, {}};
    if (!c5.pass)
        c5row.fix = "Use a bladder or seals rated for gas from " + T(std::min(c5.lowest, c5.lowLimit)) + " to " +
                    T(std::max(c5.highest, c5.highLimit)) + ", or discharge and recharge more slowly.";
    rows.push_back(c5row);
    return rows;
}

std::string RangeSizingText(const DesignCheckReport& r, const CheckUnits& u)
{
    if (!r.rangeSizing)
        return {};
    const RangeSizing& z = *r.rangeSizing;
    const DesignCheckSettings& s = r.settings;
    const std::string range = " from " + TemperatureText(s.minTemperature, u) + " to " + TemperatureText(s.maxTemperature, u);
    const std::string none = "No design passes every check" + range + ": ";
    switch (z.failure) {
    case RangeSizing::Failure::NoWindow: {
        std::string why = GoverningText(r, u);
        why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
        return none + why;
    }
    case RangeSizing::Failure::NoCapacity:
        return none + "no capacity delivers the volume at both ends with a precharge inside the charging window.";
    case RangeSizing::Failure::GasTemperature:
        return none + "the gas temperature leaves " + TemperatureText(s.limits.minGasTemperature, u) + " to " +
               TemperatureText(s.limits.maxGasTemperature, u) + " (C5) at any capacity.";
    case RangeSizing::Failure::ChecksFail:
    case RangeSizing::Failure::None: break;
    }
    if (!z.capacity || !z.precharge || !z.checks)
        return {};
    std::string text = "Capacity " + QuantityText(*z.capacity, u.volume, u.punctuation) + " precharged to " +
                       QuantityText(*z.precharge, u.pressure, u.punctuation) + " at " +
                       TemperatureText(s.chargingTemperature, u);
    if (z.failure == RangeSizing::Failure::None) {
        text += ": C1, C2, C3 and C5 pass" + range + ".";
        if (z.capacityForVolume && *z.capacityForVolume < *z.capacity * (1 - 1e-3))
            text += " The gas temperature (C5) sets the capacity; the volume (C3) alone needs " +
                    QuantityText(*z.capacityForVolume, u.volume, u.punctuation) + ".";
        return text;
    }
    std::string names;
    for (const std::string& name : z.checks->Failing())
        names += (names.empty() ? "" : ", ") + name;
    return text + " comes closest, but " + names + " still fail.";
}

std::string SelectionText(const DesignCheckReport& r, const CheckUnits& u)
{
    if (!r.selection)
        return {};
    const StandardSelection& z = *r.selection;
    auto V = [&](double v) { return QuantityText(v, u.volume, u.punctuation); };
    auto P = [&](double v) { return QuantityText(v, u.pressure, u.punctuation); };
    const std::string type = AccumulatorTypeName(r.settings.type);
    switch (z.failure) {
    case StandardSelection::Failure::NoSizes:
        return "The list has no " + type + " sizes: give them in the catalogue " + CatalogueFileName +
               " in the settings folder.";
    case StandardSelection::Failure::NoRating: return "No " + type + " size in the list is rated for " + P(z.rating) + ".";
    case StandardSelection::Failure::NoBank:
        return "No bank of up to " + std::to_string(static_cast<int>(r.settings.maxBankUnits)) + " units of one " + type +
               " size reaches " + V(z.capacity) + ".";
    case StandardSelection::Failure::None: break;
    }
    if (!z.unit || !z.checks)
        return {};
    std::string text = (z.count > 1 ? "A bank of " + std::to_string(z.count) + " × " : std::string()) + z.unit->name +
                       (z.count > 1 ? ", " + V(z.volume) + " in all" : ", " + V(z.volume)) + ", rated " +
                       P(z.unit->pressure) + ", for a capacity of " + V(z.capacity) + " and a rating of " +
                       P(z.rating) + "; precharged to " + P(z.precharge) + " at " +
                       TemperatureText(r.settings.chargingTemperature, u) + ", ";
    const std::vector<std::string> failing = z.checks->Failing();
    if (failing.empty())
        return text + "every check passes at its volume.";
    std::string names;
    for (const std::string& name : failing)
        names += (names.empty() ? "" : ", ") + name;
    return text + "at its volume " + names + " fail.";
}

std::string WarningText(const ModelRangeWarning& w, const CheckUnits& u)
{
    std::string text = "Outside the nitrogen model's range: " + w.where + " reaches ";
    if (w.pressure)
        text += QuantityText(w.value, u.pressure, u.punctuation) + ", above " +
                QuantityText(GasModelMaxPressure, u.pressure, u.punctuation);
    else
        text += TemperatureText(w.value, u) +
                (u.temperature == "K" ? "" : " (" + EngFloatStr(w.value, "#.#", u.punctuation) + " K)") +
                ", below 140 K";
    return text + "; the figures that depend on it are not to be trusted.";
}

std::string VerdictText(const DesignCheckOutcome& outcome)
{
    if (!outcome.report)
        return outcome.refused ? "Design checks: " + outcome.reason : std::string();
    return VerdictText(*outcome.report);
}

std::string VerdictText(const DesignCheckReport& report)
{
    const std::vector<std::string> failing = report.Failing();
    if (failing.empty())
        return "Design checks: all pass";
    std::string names;
    for (const std::string& name : failing)
        names += (names.empty() ? "" : ", ") + name;
    return "Design checks: " + names + " fail";
}

void ShowDesignVerdict(ProjectDocument& doc)
{
    CheckScope checksOnly;
    checksOnly.rangeSizing = false;
    ShowDesignVerdict(doc, EvaluateDesignChecks(doc, doc.DesignChecks, checksOnly));
}

void ShowDesignVerdict(ProjectDocument& doc, const DesignCheckOutcome& outcome)
{
    Control* verdict = doc.Find("lblChecksVerdict");
    if (!verdict)
        return;
    const std::string text = VerdictText(outcome);
    verdict->SetCaption(text);
    verdict->SetTone(outcome.report && outcome.report->AllPass() ? ControlTone::Good : ControlTone::Bad);
    verdict->SetVisible(!text.empty());
}

std::string WindowText(const DesignCheckReport& r, const CheckUnits& u)
{
    if (!r.window)
        return "No precharge meets every rule of the charging window.";
    auto P = [&](double v) { return QuantityText(v, u.pressure, u.punctuation); };
    return "Charge to between " + P(r.window->low) + " and " + P(r.window->high) + " at " +
           TemperatureText(r.settings.chargingTemperature, u) + " (ideal gas " + P(r.window->lowIdeal) + " and " +
           P(r.window->highIdeal) + "; design precharge " + P(r.design.p0) + ").";
}

namespace {

std::string BoundText(WindowBound by, const DesignCheckSettings& s, const CheckUnits& u)
{
    switch (by) {
    case WindowBound::C1: return "C1 (the ceiling at the maximum temperature " + TemperatureText(s.maxTemperature, u) + ")";
    case WindowBound::C2:
        return "C2 (the compression ratio at the minimum temperature " + TemperatureText(s.minTemperature, u) + ")";
    case WindowBound::FluidLeftAtMin:
    case WindowBound::FluidLeftAtMax: {
        const bool cold = by == WindowBound::FluidLeftAtMin;
        char percent[32];
        std::snprintf(percent, sizeof percent, "%g", s.limits.minFluidFraction * 100);
        return std::string(cold ? "C3 min" : "C3 max") + " (" + USAtoRegional(percent, u.punctuation) +
               " % of V0 left as fluid at p1 at " + TemperatureText(cold ? s.minTemperature : s.maxTemperature, u) +
               ")";
    }
    case WindowBound::ZeroGauge: return "zero gauge pressure (C2 allows any precharge)";
    }
    return {};
}

} // namespace

std::string GoverningText(const DesignCheckReport& r, const CheckUnits& u)
{
    const ChargingWindow& b = r.bounds;
    const std::string high = BoundText(b.highBy, r.settings, u);
    const std::string low = BoundText(b.lowBy, r.settings, u);
    if (r.window)
        return "The highest precharge is set by " + high + "; the lowest by " + low + ".";
    if (!(b.high > 0))
        return b.highBy == WindowBound::C1 ? "C1 allows no precharge: the ceiling less the tolerance is not above zero."
                                           : "No precharge meets " + high + ".";
    return "The highest precharge " + high + " allows, " + QuantityText(b.high, u.pressure, u.punctuation) +
           ", is below the lowest " + low + " needs, " + QuantityText(b.low, u.pressure, u.punctuation) + ".";
}

std::string RowWindowText(const ChargingRow& row, const CheckUnits& u)
{
    if (!row.low || !row.high)
        return "none";
    // The unit once, after the second number.
    return Number(ConvertFromMKS(*row.low, u.pressure), u.punctuation) + " to " +
           QuantityText(*row.high, u.pressure, u.punctuation);
}

std::string RowNote(const ChargingRow& row)
{
    std::string note = row.charging ? "charging temperature" : "";
    if (row.outside)
        note += std::string(note.empty() ? "" : "; ") + "outside the window";
    return note;
}

std::string PressureEquipmentText(const DesignCheckReport& r, const CheckUnits& u)
{
    auto P = [&](double v) { return QuantityText(v, u.pressure, u.punctuation); };
    const std::string ps = (r.settings.maxAllowablePressure ? "PS " : "PS taken as the rating needed, as none is given, ") +
                           P(r.pressureEquipmentPS);
    std::string text;
    if (r.category == "not covered") {
        text = ps + " is not above 0.5 bar: the directive does not cover the vessel.";
    } else {
        text = "PS·V = " + Number(r.psvBarLitre, u.punctuation) + " bar·L (" + ps + "; V " +
               QuantityText(r.design.V0, "L", u.punctuation) + "): " +
               (r.category == "SEP" ? "sound engineering practice (no CE marking)" : "category " + r.category) +
               " for a group 2 gas.";
        if (r.testPressure && r.testLoadingPressure)
            text += " Hydrostatic test pressure at least the greater of 1.43·PS = " + P(*r.testPressure) +
                    " and 1.25 × the highest loading in service (1.25·PS = " + P(*r.testLoadingPressure) +
                    " before the correction for the material's strength at its maximum allowable temperature).";
    }
    return text + " Guidance only, after the European Pressure Equipment Directive 2014/68/EU (Article 4, Annex II "
                  "table 2, Annex I 7.4); the classification of a real vessel is for its maker and notified body.";
}

std::string StoredEnergyText(const DesignCheckReport& r)
{
    return "Energy stored in the gas at p2: " + Fixed(r.storedEnergy / 1000, 1) + " kJ (" +
           Fixed(r.tntKg * 1000, 1) + " g TNT at 4.267 MJ/kg), from 2.5·P·V·(1 − (Pa/P)^0.286).";
}

std::string PrechargeText(const DesignCheckReport& r, const CheckUnits& u)
{
    auto P = [&](double v) { return QuantityText(v, u.pressure, u.punctuation); };
    auto T = [&](double v) { return TemperatureText(v, u); };
    return "Precharge " + P(r.design.p0) + " at " + T(r.settings.chargingTemperature) + " becomes " +
           P(r.prechargeAtMin) + " at " + T(r.settings.minTemperature) + " and " + P(r.prechargeAtMax) + " at " +
           T(r.settings.maxTemperature) + " (real gas at constant density; ideal gas " + P(r.idealPrechargeAtMin) +
           " and " + P(r.idealPrechargeAtMax) + ").";
}

} // namespace vessaro
