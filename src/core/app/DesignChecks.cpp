#include "core/app/DesignChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

#include "core/app/DesignCheckFields.h"
#include "core/physics/CalculationErrors.h"
#include "core/physics/DesignFormulas.h"
#include "core/units/UnitTable.h"
#include "core/units/MathErrors.h"

namespace vessaro {

namespace {

constexpr double DefaultMinTemperature = 273.15; // 32 °F
constexpr double DefaultMaxTemperature = 323.15; // 122 °F
constexpr double DefaultMaxBankUnits = 10;
constexpr double MetricStep = 5;                 // 5 °C or 5 K; 10 °F otherwise
// Temperatures closer than this (K) are one row of the charging table.
constexpr double SameTemperature = 1e-6;
// The precharges the checks solve for are found to within this (Pa), far below what a gauge shows.
constexpr double PrechargeTolerance = 100;
// A volume equal to the required one within rounding passes.
constexpr double VolumeTolerance = 1e-9;

bool IsSupplemental(ApplicationModeType m)
{
    return m == ApplicationModeType::amtSupplemental || m == ApplicationModeType::amtSuppMult;
}

bool IsCycleMode(ApplicationModeType m)
{
    return IsSupplemental(m) || m == ApplicationModeType::amtAuxPower || m == ApplicationModeType::amtExisting;
}

bool IsMetricTemperature(const std::string& unit) { return unit == "C" || unit == "K"; }

CheckValue AtMost(double value, double limit)
{
    return {value, limit, limit - value, value <= limit};
}

/** The rating the vessel needs, checked against PS when one is given. */
RatingCheck RatingFor(const CalcConstants& k, double p2, double Tc, double Tmax, std::optional<double> PS)
{
    RatingCheck c;
    c.heated = PrechargeAtTemperature(k, p2, Tc, Tmax);
    c.heatedIdeal = PrechargeAtTemperature(k, p2, Tc, Tmax, false);
    c.value = std::max(c.heated, p2);
    c.idealValue = std::max(c.heatedIdeal, p2);
    c.ratingOnly = !PS;
    if (PS)
        static_cast<CheckValue&>(c) = AtMost(c.value, *PS);
    return c;
}

/** Exponents as the mode obtains them, at gas temperature T and absolute precharge P1; overrides applied. */
void Exponents(ProjectDocument& doc, NitrogenModel& gas, const SizedDesign& d, double T, double P1, double P2,
               double P3, double& n, double& f)
{
    if (d.mode == ApplicationModeType::amtExisting) {
        VolumeDelivered(gas, d.V0, T, d.chargeTime, P2, P3, P1, f);
        VolumeDelivered(gas, d.V0, T, d.dischargeTime, P2, P3, P1, n);
    } else {
        double ratio = 0;
        AccVol(gas, d.chargeVolume, T, d.chargeTime, P2, P3, P1, ratio, f);
        AccVol(gas, d.requiredVolume, T, d.dischargeTime, P2, P3, P1, ratio, n);
    }
    if (doc.Check("cbCheckToOverrideN").Checked())
        n = doc.Num("enPolyDischargeExp").AsMKS();
    if (doc.Check("cbCheckToOverrideF").Checked())
        f = doc.Num("enPolyChargeExp").AsMKS();
}

/** The gas of an accumulator as the mode's closed form gives it: its volume at p2 and at p1. */
struct GasVolumes
{
    bool ok = false; ///< the thermal model gave exponents
    double atP2 = 0, atP1 = 0;
    double n = 0, f = 0; ///< the exponents of the discharge and the charge; 0 when precharged above p2
};

/** The gas of an accumulator of V0 precharged to p0T (gauge) with the gas and surroundings at T. */
GasVolumes VolumesAt(ProjectDocument& doc, NitrogenModel& gas, SizedDesign d, double V0, double T, double p0T)
{
    d.V0 = V0;
    GasVolumes g;
    const double oneAtm = gas.Constants().oneAtm;
    const double P1 = p0T + oneAtm, P2 = d.p2 + oneAtm, P3 = d.p1 + oneAtm;
    if (!(P1 < P2)) {
        // Precharged above p2: the gas fills the accumulator, no fluid is stored.
        g.ok = P1 > 0;
        g.atP2 = g.atP1 = V0;
        return g;
    }
    try {
        Exponents(doc, gas, d, T, P1, P2, P3, g.n, g.f);
        g.atP2 = V0 * std::pow(P1 / P2, 1 / g.f);
        g.atP1 = g.atP2 * std::pow(P2 / P3, 1 / g.n);
        g.ok = std::isfinite(g.atP1) && std::isfinite(g.atP2);
    } catch (const ECalculationFailed&) {
    } catch (const EMathError&) {
    }
    return g;
}

/** The fluid delivered from p2 to p1, limited to the fluid stored; NaN when the model gave no answer. */
double Delivered(const GasVolumes& g, double V0, double fudgeFactor)
{
    return g.ok ? (std::min(g.atP1, V0) - g.atP2) * fudgeFactor : std::numeric_limits<double>::quiet_NaN();
}

double FluidLeft(const GasVolumes& g, double V0) { return std::max(0.0, V0 - g.atP1); }

/** The coldest gas below the nitrogen model's range and the highest pressure above it, each with where it is. */
std::vector<ModelRangeWarning> ModelRangeWarnings(const DesignCheckReport& r)
{
    const DesignCheckSettings& s = r.settings;
    std::optional<ModelRangeWarning> cold, high;
    auto temperature = [&](double T, const std::string& where) {
        if (T < GasModelMinTemperature && (!cold || T < cold->value))
            cold = ModelRangeWarning{false, T, where};
    };
    auto pressure = [&](double gauge, const std::string& where) {
        if (gauge > GasModelMaxPressure && (!high || gauge > high->value))
            high = ModelRangeWarning{true, gauge, where};
    };
    temperature(s.minTemperature, "the minimum gas temperature");
    temperature(s.chargingTemperature, "the charging temperature");
    pressure(r.design.p2, "the maximum system pressure p2");
    pressure(r.prechargeAtMax, "the precharge at the maximum temperature");
    pressure(r.C4.heated, "the charged gas heated at rest (C4)");
    const std::pair<const GasCycle*, const char*> cycles[] = {
        {&r.curvesAtMin, "the discharge and recharge at the minimum temperature"},
        {&r.curves, "the discharge and recharge at the charging temperature"},
        {&r.curvesAtMax, "the discharge and recharge at the maximum temperature"}};
    for (const auto& [cycle, where] : cycles)
        for (const auto* part : {&cycle->discharge, &cycle->recharge})
            for (const GasSample& sample : *part) {
                temperature(sample.temperature, where);
                pressure(sample.pressure - r.constants.oneAtm, where);
            }
    std::vector<ModelRangeWarning> warnings;
    for (const auto& w : {cold, high})
        if (w)
            warnings.push_back(*w);
    return warnings;
}

/** Keeps the coldest and the highest of two lists of warnings; those taken from more say where they come from. */
void MergeWarnings(std::vector<ModelRangeWarning>& into, const std::vector<ModelRangeWarning>& more,
                   const std::string& from)
{
    for (ModelRangeWarning w : more) {
        w.where += " of " + from;
        auto same = std::find_if(into.begin(), into.end(), [&](const auto& v) { return v.pressure == w.pressure; });
        if (same == into.end())
            into.push_back(w);
        else if (w.pressure ? w.value > same->value : w.value < same->value)
            *same = w;
    }
    std::sort(into.begin(), into.end(), [](const auto& a, const auto& b) { return !a.pressure && b.pressure; });
}

/** Ends the recharge where the gas first reaches P2 (absolute), where the pump stops; answers that time. */
std::optional<double> StopRechargeAt(GasCycle& cycle, double P2)
{
    auto& recharge = cycle.recharge;
    for (size_t i = 1; i < recharge.size(); ++i) {
        if (recharge[i].pressure < P2)
            continue;
        const GasSample& a = recharge[i - 1];
        GasSample& b = recharge[i];
        const double f = (P2 - a.pressure) / (b.pressure - a.pressure);
        b = {a.time + f * (b.time - a.time), P2, a.temperature + f * (b.temperature - a.temperature),
             a.volume + f * (b.volume - a.volume)};
        recharge.resize(i + 1);
        return b.time;
    }
    return std::nullopt;
}

/**
 * The discharge and recharge of the design with the gas and the surroundings at T, the gas compressed from its
 * precharge p0T with the charging exponent there; empty when the model gives none.
 */
GasCycle CycleOf(NitrogenModel& gas, const SizedDesign& d, const GasVolumes& g, double T)
{
    if (!g.ok || !(g.f > 0))
        return {};
    const double P2 = d.p2 + gas.Constants().oneAtm;
    GasCycle cycle = RecordGasCycle(gas, d.V0, T, P2, g.atP2, d.requiredVolume, d.dischargeTime, d.chargeTime);
    StopRechargeAt(cycle, P2);
    return cycle;
}

GasCycle CycleAt(ProjectDocument& doc, NitrogenModel& gas, const SizedDesign& d, double T, double p0T)
{
    return CycleOf(gas, d, VolumesAt(doc, gas, d, d.V0, T, p0T), T);
}

/** C5 over the cycles at the lowest and the highest temperature. */
GasTemperatureCheck GasTemperatureOf(const GasCycle& cold, double Tmin, const GasCycle& hot, double Tmax,
                                     const TypeLimits& limits)
{
    GasTemperatureCheck c;
    c.lowLimit = limits.minGasTemperature;
    c.highLimit = limits.maxGasTemperature;
    c.lowest = std::numeric_limits<double>::infinity();
    c.highest = -std::numeric_limits<double>::infinity();
    bool finite = true;
    for (const auto& [cycle, T] : {std::pair<const GasCycle&, double>{cold, Tmin}, {hot, Tmax}}) {
        if (cycle.discharge.empty())
            finite = false;
        for (const auto* part : {&cycle.discharge, &cycle.recharge})
            for (const GasSample& sample : *part) {
                finite = finite && std::isfinite(sample.temperature);
                if (sample.temperature < c.lowest) {
                    c.lowest = sample.temperature;
                    c.lowestAt = T;
                }
                if (sample.temperature > c.highest) {
                    c.highest = sample.temperature;
                    c.highestAt = T;
                }
            }
    }
    c.lowOk = finite && c.lowest >= c.lowLimit;
    c.highOk = finite && c.highest <= c.highLimit;
    c.margin = std::min(c.lowest - c.lowLimit, c.highLimit - c.highest);
    c.pass = c.lowOk && c.highOk;
    return c;
}

bool FluidLeftRuleApplies(const DesignCheckSettings& s)
{
    return s.type == AccumulatorType::Bladder && s.limits.minFluidFraction > 0;
}

/**
 * The fluid V0 delivers from p2 to p1 with the gas at T and precharged to p0(T): the mode's own closed form
 * with the exponents the thermal model gives at T, limited to the fluid stored.
 */
DeliveredCheck DeliveredAt(ProjectDocument& doc, NitrogenModel& gas, const SizedDesign& d, const DesignCheckSettings& s,
                           double T, double p0T)
{
    DeliveredCheck c;
    c.temperature = T;
    c.precharge = p0T;
    c.limit = d.requiredVolume;
    if (FluidLeftRuleApplies(s))
        c.fluidLeftLimit = s.limits.minFluidFraction * d.V0;
    const GasVolumes g = VolumesAt(doc, gas, d, d.V0, T, p0T);
    c.value = Delivered(g, d.V0, gas.Constants().fudgeFactor);
    c.fluidLeft = FluidLeft(g, d.V0);
    c.volumeOk = std::isfinite(c.value) && c.value >= d.requiredVolume * (1 - VolumeTolerance);
    c.fluidLeftOk = c.fluidLeft >= c.fluidLeftLimit * (1 - VolumeTolerance);
    c.pass = c.volumeOk && c.fluidLeftOk;
    c.margin = c.value - d.requiredVolume;
    const double fluidMargin = c.fluidLeft - c.fluidLeftLimit;
    if (c.fluidLeftLimit > 0 && !(fluidMargin >= c.margin)) {
        c.governing = DeliveredCheck::Rule::FluidLeft;
        c.margin = fluidMargin;
    }
    return c;
}

/**
 * The last x in [lo, hi] where the falling function f is still at or above zero, given f(lo) >= 0 > f(hi):
 * regula falsi with the Illinois step, to within xTolerance. NaN counts as below zero.
 */
double LastAtOrAboveZero(const std::function<double(double)>& f, double lo, double hi, double flo, double fhi,
                         double xTolerance)
{
    int side = 0;
    for (int i = 0; i < 100 && hi - lo > xTolerance; ++i) {
        // A step at least the tolerance inside the bracket: near the root it lands on the other side.
        const double inside = std::min(xTolerance, (hi - lo) / 4);
        const double x = std::clamp(lo + (hi - lo) * flo / (flo - fhi), lo + inside, hi - inside);
        const double fx = f(x);
        if (fx >= 0) {
            lo = x;
            flo = fx;
            if (side == 1)
                fhi /= 2;
            side = 1;
        } else {
            hi = x;
            fhi = std::isfinite(fx) ? fx : -std::fabs(flo);
            if (side == -1)
                flo /= 2;
            side = -1;
        }
    }
    return lo;
}

/**
 * The highest precharge at Tc that leaves the bladder's share of V0 as fluid at p1 with the gas at T; none when
 * even no precharge does. The share falls as the precharge rises.
 */
std::optional<double> FluidLeftBound(ProjectDocument& doc, NitrogenModel& gas, const SizedDesign& d,
                                     const DesignCheckSettings& s, double T)
{
    const CalcConstants& k = gas.Constants();
    const double Tc = s.chargingTemperature;
    const double share = s.limits.minFluidFraction;
    auto excess = [&](double p0Tc) {
        const GasVolumes g = VolumesAt(doc, gas, d, d.V0, T, PrechargeAtTemperature(k, p0Tc, Tc, T));
        return g.ok ? FluidLeft(g, d.V0) / d.V0 - share : std::numeric_limits<double>::quiet_NaN();
    };
    // At p1 the gas fills the accumulator: no fluid is left.
    const double high = PrechargeAtTemperature(k, d.p1, T, Tc);
    const double atZero = excess(0);
    if (!(atZero >= 0))
        return std::nullopt;
    return LastAtOrAboveZero(excess, 0, high, atZero, -share, PrechargeTolerance);
}

} // namespace

std::vector<std::string> DesignCheckReport::Failing() const
{
    std::vector<std::string> names;
    for (const auto& [name, pass] : {std::pair{"C1", C1.pass}, {"C2", C2.pass}, {"C3 min", C3min.pass},
                                     {"C3 max", C3max.pass}, {"C4", C4.ratingOnly || C4.pass}, {"C5", C5.pass}})
        if (!pass)
            names.emplace_back(name);
    return names;
}

std::optional<SizedDesign> ReadSizedDesign(ProjectDocument& doc, std::string* reason)
{
    auto refuse = [reason](const char* text) -> std::optional<SizedDesign> {
        if (reason)
            *reason = text;
        return std::nullopt;
    };
    SizedDesign d;
    d.mode = doc.ApplicationMode();
    if (!IsCycleMode(d.mode))
        return refuse("Design checks are made in the supplemental pump flow, multiple events, auxiliary power "
                      "and existing accumulator modes.");
    if (doc.CalculationNeeded)
        return refuse("Calculate the results first.");
    const bool supp = IsSupplemental(d.mode);
    d.p0 = doc.Num("enResultsPrechargePres").AsMKS();
    d.p2 = doc.Num(supp ? "enPumpFlowMaxPress" : "enAuxPowerMaxPress").AsMKS();
    d.p1 = doc.Num(supp ? "enPumpFlowMinPress" : "enAuxPowerMinPress").AsMKS();
    d.ambient = doc.Num(supp ? "enPumpFlowAmbientTemp" : "enAuxPowerAmbientTemp").AsMKS();
    d.V0 = doc.Num("enResultsAccumulatorCapacity").AsMKS();
    switch (d.mode) {
    case ApplicationModeType::amtSupplemental: {
        const double volume = doc.ActuatorVolume();
        d.dischargeTime = doc.Num("enActuationTime").AsMKS();
        d.chargeTime = doc.Num("enDwellTime").AsMKS();
        d.chargeVolume = volume;
        d.requiredVolume = volume;
        if (doc.Check("cbPumpFlowRunDuringActuation").Checked())
            d.requiredVolume -= doc.Num("enPumpFlowActual").AsMKS() * d.dischargeTime;
        break;
    }
    case ApplicationModeType::amtSuppMult: {
        double critical = -1;
        d.requiredVolume = doc.ActuatorList.GetVolumeDeficit(doc.Num("enPumpFlowActual").AsMKS(), critical);
        d.chargeVolume = d.requiredVolume;
        d.dischargeTime = doc.MultActuationTime;
        d.chargeTime = doc.Num("enMultPumpDwellTime").AsMKS() + doc.MultTotalTime - doc.MultActuationTime;
        break;
    }
    case ApplicationModeType::amtAuxPower:
        d.requiredVolume = d.chargeVolume = doc.ActuatorVolume();
        d.dischargeTime = doc.Num("enActuationTime").AsMKS();
        d.chargeTime = doc.Num("enDwellTime").AsMKS();
        break;
    case ApplicationModeType::amtExisting:
        // The accumulator must keep delivering what the results promise.
        d.V0 = doc.Num("enExistingVol").AsMKS();
        d.requiredVolume = d.chargeVolume = doc.Num("enResultsAccumulatorCapacity").AsMKS();
        d.dischargeTime = doc.Num("enExistingActTime").AsMKS();
        d.chargeTime = doc.Num("enExistingDwellTime").AsMKS();
        break;
    default: break;
    }
    if (!(d.V0 > 0) || !(d.requiredVolume > 0))
        return refuse("No accumulator is needed, so there is nothing to check.");
    return d;
}

std::string ChecksTemperatureUnit(ProjectDocument& doc, const DesignCheckInputs& in)
{
    if (in.temperatureUnit && engGetUnit(*in.temperatureUnit) && engGetKind(*in.temperatureUnit) == engGetKind("K"))
        return *in.temperatureUnit;
    return doc.Num(IsSupplemental(doc.ApplicationMode()) ? "enPumpFlowAmbientTemp" : "enAuxPowerAmbientTemp")
        .DisplayUnit();
}

DesignCheckSettings ResolveSettings(ProjectDocument& doc, const DesignCheckInputs& in, const SizedDesign& d)
{
    DesignCheckSettings s;
    if (in.type) {
        s.type = *in.type;
    } else {
        const char* piston = IsSupplemental(d.mode) ? "rbxPumpFlowUsePistonPrecharge" : "rbxAuxPowerUsePistonPrecharge";
        s.type = doc.Check(piston).Checked() ? AccumulatorType::Piston : AccumulatorType::Bladder;
    }
    s.minTemperature = in.minTemperature.value_or(DefaultMinTemperature);
    s.maxTemperature = in.maxTemperature.value_or(DefaultMaxTemperature);
    s.chargingTemperature = in.chargingTemperature.value_or(d.ambient);
    s.tolerance = in.chargingTolerance.value_or(0);
    const TypeLimits defaults = DefaultLimits(s.type);
    s.limits.ceilingFactor = in.ceilingFactor.value_or(defaults.ceilingFactor);
    s.limits.ceilingOffset = in.ceilingOffset.value_or(defaults.ceilingOffset);
    s.limits.maxCompressionRatio = in.maxCompressionRatio.value_or(defaults.maxCompressionRatio);
    s.limits.minFluidFraction = in.minFluidFraction.value_or(defaults.minFluidFraction);
    s.limits.minGasTemperature = in.minGasTemperature.value_or(defaults.minGasTemperature);
    s.limits.maxGasTemperature = in.maxGasTemperature.value_or(defaults.maxGasTemperature);
    s.maxAllowablePressure = in.maxAllowablePressure;
    s.maxBankUnits = in.maxBankUnits.value_or(DefaultMaxBankUnits);
    s.temperatureUnit = ChecksTemperatureUnit(doc, in);
    return s;
}

std::optional<std::string> RefuseSettings(const DesignCheckSettings& s)
{
    auto label = [](std::optional<double> DesignCheckInputs::*input) {
        for (const DesignCheckField& f : DesignCheckFields())
            if (f.input == input)
                return "\"" + std::string(f.label) + "\"";
        return std::string();
    };
    using In = DesignCheckInputs;
    // NaN fails every comparison, so each test is written to pass only a usable value.
    for (auto [input, value] : {std::pair{&In::minTemperature, s.minTemperature},
                                {&In::maxTemperature, s.maxTemperature},
                                {&In::chargingTemperature, s.chargingTemperature}})
        if (!(value > 0))
            return label(input) + " must be above 0 K.";
    if (!(s.minTemperature < s.maxTemperature))
        return label(&In::minTemperature) + " must be below " + label(&In::maxTemperature) + ".";
    if (!(s.tolerance >= 0))
        return label(&In::chargingTolerance) + " must not be negative.";
    if (!(s.limits.ceilingFactor > 0))
        return label(&In::ceilingFactor) + " must be above 0.";
    if (!(s.limits.maxCompressionRatio > 1))
        return label(&In::maxCompressionRatio) + " must be above 1.";
    if (!(s.limits.minFluidFraction >= 0 && s.limits.minFluidFraction < 1))
        return label(&In::minFluidFraction) + " must be from 0 to below 100 %.";
    for (auto [input, value] : {std::pair{&In::minGasTemperature, s.limits.minGasTemperature},
                                {&In::maxGasTemperature, s.limits.maxGasTemperature}})
        if (!(value > 0))
            return label(input) + " must be above 0 K.";
    if (!(s.limits.minGasTemperature < s.limits.maxGasTemperature))
        return label(&In::minGasTemperature) + " must be below " + label(&In::maxGasTemperature) + ".";
    if (!(s.maxBankUnits >= 1 && s.maxBankUnits <= 100 && s.maxBankUnits == std::floor(s.maxBankUnits)))
        return label(&In::maxBankUnits) + " must be a whole number from 1 to 100.";
    if (s.maxAllowablePressure && !(*s.maxAllowablePressure > 0))
        return label(&In::maxAllowablePressure) + " must be above 0.";
    return std::nullopt;
}

namespace {

std::optional<double> CapacityNeeded(ProjectDocument& doc, NitrogenModel& gas, const SizedDesign& d, double T,
                                     double p0T)
{
    // The delivered volume grows in proportion to the capacity, except through the exponents of the
    // existing-accumulator mode, which the thermal model gives for each capacity.
    double V = d.V0;
    for (int i = 0; i < 50; ++i) {
        const double delivered = Delivered(VolumesAt(doc, gas, d, V, T, p0T), V, gas.Constants().fudgeFactor);
        if (!(delivered > 0))
            return std::nullopt;
        const double next = V * d.requiredVolume / delivered;
        if (d.mode != ApplicationModeType::amtExisting || std::fabs(next - V) <= 1e-10 * V)
            return next;
        V = next;
    }
    return V;
}

} // namespace

std::optional<double> CapacityNeeded(ProjectDocument& doc, const SizedDesign& d, double T, double p0T)
{
    NitrogenModel gas(doc.Constants());
    return CapacityNeeded(doc, gas, d, T, p0T);
}

std::vector<ChargingRow> MakeChargingTable(const CalcConstants& k, double p0, const std::optional<ChargingWindow>& window,
                                           const DesignCheckSettings& s)
{
    const double Tc = s.chargingTemperature;
    // Round temperatures in the unit shown, as kelvin.
    const std::string& unit = s.temperatureUnit;
    const double step = IsMetricTemperature(unit) ? MetricStep : 10;
    std::vector<double> temperatures{s.minTemperature, s.maxTemperature, Tc};
    const double from = ConvertFromMKS(s.minTemperature, unit), to = ConvertFromMKS(s.maxTemperature, unit);
    for (double t = std::ceil(from / step) * step; t < to; t += step)
        temperatures.push_back(ConvertToMKS(t, unit));
    std::sort(temperatures.begin(), temperatures.end());
    std::vector<ChargingRow> rows;
    for (const double T : temperatures) {
        if (!rows.empty() && T - rows.back().temperature < SameTemperature) {
            // A round temperature that is also an end or the charging temperature keeps the exact one.
            if (T == Tc || T == s.minTemperature || T == s.maxTemperature)
                rows.back().temperature = T;
            continue;
        }
        rows.push_back({T, 0, std::nullopt, std::nullopt, false, false});
    }
    for (ChargingRow& row : rows) {
        row.charging = row.temperature == Tc;
        row.precharge = PrechargeAtTemperature(k, p0, Tc, row.temperature);
        if (window) {
            row.low = PrechargeAtTemperature(k, window->low, Tc, row.temperature);
            row.high = PrechargeAtTemperature(k, window->high, Tc, row.temperature);
        }
        row.outside = !window || p0 < window->low || p0 > window->high;
    }
    return rows;
}

std::string ChargingTableCsv(const std::vector<ChargingRow>& rows, const std::string& temperatureUnit,
                             const std::string& pressureUnit)
{
    auto number = [](double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", std::fabs(v) < 5e-7 ? 0.0 : v);
        return std::string(buf);
    };
    auto pressure = [&](std::optional<double> v) { return v ? number(ConvertFromMKS(*v, pressureUnit)) : ""; };
    std::string csv = "Charging temperature (" + temperatureUnit + "),Precharge (" + pressureUnit +
                      "),Window lowest (" + pressureUnit + "),Window highest (" + pressureUnit + "),Note\n";
    for (const ChargingRow& r : rows) {
        std::string note = r.charging ? "charging temperature" : "";
        if (r.outside)
            note += std::string(note.empty() ? "" : "; ") + "outside the window";
        csv += number(ConvertFromMKS(r.temperature, temperatureUnit)) + "," + pressure(r.precharge) + "," +
               pressure(r.low) + "," + pressure(r.high) + "," + note + "\n";
    }
    return csv;
}

DesignCheckReport EvaluateDesignChecks(ProjectDocument& doc, const SizedDesign& d, const DesignCheckSettings& s,
                                       const CheckScope& scope)
{
    DesignCheckReport r;
    r.design = d;
    r.settings = s;
    r.constants = doc.Constants();
    const CalcConstants& k = r.constants;
    NitrogenModel gas(k);
    const double Tc = s.chargingTemperature;
    r.prechargeAtMin = PrechargeAtTemperature(k, d.p0, Tc, s.minTemperature);
    r.prechargeAtMax = PrechargeAtTemperature(k, d.p0, Tc, s.maxTemperature);
    r.idealPrechargeAtMin = PrechargeAtTemperature(k, d.p0, Tc, s.minTemperature, false);
    r.idealPrechargeAtMax = PrechargeAtTemperature(k, d.p0, Tc, s.maxTemperature, false);

    r.ceiling = s.limits.ceilingFactor * d.p1 - s.limits.ceilingOffset;
    static_cast<CheckValue&>(r.C1) = AtMost(r.prechargeAtMax + s.tolerance, r.ceiling);
    const double lowestAbsolute = r.prechargeAtMin - s.tolerance + k.oneAtm;
    const double ratio =
        lowestAbsolute > 0 ? (d.p2 + k.oneAtm) / lowestAbsolute : std::numeric_limits<double>::infinity();
    static_cast<CheckValue&>(r.C2) = AtMost(ratio, s.limits.maxCompressionRatio);
    r.C3min = DeliveredAt(doc, gas, d, s, s.minTemperature, r.prechargeAtMin);
    r.C3max = DeliveredAt(doc, gas, d, s, s.maxTemperature, r.prechargeAtMax);
    r.C4 = RatingFor(k, d.p2, Tc, s.maxTemperature, s.maxAllowablePressure);
    r.curvesAtMin = CycleAt(doc, gas, d, s.minTemperature, r.prechargeAtMin);
    r.curvesAtMax = CycleAt(doc, gas, d, s.maxTemperature, r.prechargeAtMax);
    r.C5 = GasTemperatureOf(r.curvesAtMin, s.minTemperature, r.curvesAtMax, s.maxTemperature, s.limits);

    // The charging window: C1 bounds the precharge from above at the hottest gas, C2 from below at the coldest,
    // and a bladder's fluid left at p1 from above at each temperature.
    ChargingWindow w;
    const double highByC1 = PrechargeAtTemperature(k, r.ceiling - s.tolerance, s.maxTemperature, Tc);
    if (std::isfinite(highByC1) && highByC1 > 0)
        r.highByC1 = highByC1;
    w.high = r.highByC1.value_or(0);
    r.lowByC2 = PrechargeAtTemperature(k, (d.p2 + k.oneAtm) / s.limits.maxCompressionRatio - k.oneAtm + s.tolerance,
                                       s.minTemperature, Tc);
    w.low = std::max(0.0, *r.lowByC2);
    w.lowBy = *r.lowByC2 > 0 ? WindowBound::C2 : WindowBound::ZeroGauge;
    std::optional<double> fluidBound[2];
    if (FluidLeftRuleApplies(s)) {
        const std::pair<double, WindowBound> at[] = {{s.minTemperature, WindowBound::FluidLeftAtMin},
                                                     {s.maxTemperature, WindowBound::FluidLeftAtMax}};
        for (int i = 0; i < 2; ++i) {
            fluidBound[i] = FluidLeftBound(doc, gas, d, s, at[i].first);
            if (r.highByC1 && fluidBound[i].value_or(0) < w.high) {
                w.high = fluidBound[i].value_or(0);
                w.highBy = at[i].second;
            }
        }
    }
    // Each end is a limit at Tmin or Tmax carried to Tc at constant density; the ideal gas carries it too.
    auto ideal = [&](double p0Tc, WindowBound by) {
        const bool cold = by == WindowBound::C2 || by == WindowBound::FluidLeftAtMin;
        const double T = cold ? s.minTemperature : s.maxTemperature;
        return PrechargeAtTemperature(k, PrechargeAtTemperature(k, p0Tc, Tc, T), T, Tc, false);
    };
    w.lowIdeal = w.lowBy == WindowBound::ZeroGauge ? 0 : ideal(w.low, w.lowBy);
    w.highIdeal = w.high > 0 ? ideal(w.high, w.highBy) : 0;
    r.bounds = w;
    if (w.high > 0 && w.high >= w.low)
        r.window = w;

    // What mends each failure.
    if (!r.C1.pass)
        r.C1.fixPrecharge = r.window ? std::optional(r.window->high) : r.highByC1;
    if (!r.C2.pass && std::isfinite(*r.lowByC2))
        r.C2.fixPrecharge = r.window ? r.window->low : *r.lowByC2;
    for (DeliveredCheck* c : {&r.C3min, &r.C3max}) {
        if (!c->volumeOk)
            c->capacityNeeded = CapacityNeeded(doc, gas, d, c->temperature, c->precharge);
        if (!c->fluidLeftOk)
            c->fluidLeftPrecharge = fluidBound[c == &r.C3min ? 0 : 1];
    }

    r.chargingTable = MakeChargingTable(k, d.p0, r.window, s);

    r.pressureEquipmentPS = s.maxAllowablePressure.value_or(r.C4.value);
    r.psvBarLitre = PressureVolumeBarLitre(r.pressureEquipmentPS, d.V0);
    r.category = PressureEquipmentCategory(r.pressureEquipmentPS, d.V0);
    if (HasEssentialRequirements(r.category)) {
        r.testPressure = HydrostaticTestFactor * r.pressureEquipmentPS;
        r.testLoadingPressure = HydrostaticLoadingFactor * r.pressureEquipmentPS;
    }

    const double P0 = d.p0 + k.oneAtm, P2 = d.p2 + k.oneAtm;
    r.gasVolumeAtP2 = d.V0 * gas.SpVolumeN2(Tc, P2) / gas.SpVolumeN2(Tc, P0);
    r.storedEnergy = StoredGasEnergy(P2, r.gasVolumeAtP2, k.oneAtm);
    r.tntKg = r.storedEnergy / TntJoulesPerKg;

    // The discharge starts where the mode's capacity formula starts it: the gas compressed from p0 with the
    // charging exponent.
    const double charged = d.V0 * std::pow(P0 / P2, 1 / doc.Num("enResultsChargeExp").AsMKS());
    r.curves = RecordGasCycle(gas, d.V0, Tc, P2, charged, d.requiredVolume, d.dischargeTime, d.chargeTime);
    r.timeAtP1 = TimePressureFirstReaches(r.curves.discharge, d.p1 + k.oneAtm);
    r.timeAtP2 = StopRechargeAt(r.curves, P2);
    r.warnings = ModelRangeWarnings(r);
    if (scope.rangeSizing) {
        r.rangeSizing = SizeForTemperatureRange(doc, r);
        if (r.rangeSizing->checks)
            MergeWarnings(r.warnings, r.rangeSizing->checks->warnings, "the design sized for the temperature range");
    }
    if (scope.catalogue) {
        r.selection = SelectStandardSize(doc, r, *scope.catalogue);
        if (r.selection->checks)
            MergeWarnings(r.warnings, r.selection->checks->warnings, "the standard size chosen");
    }
    return r;
}

namespace {

/** The precharge inside [a, b] (at Tc) that needs the least capacity, and that capacity: golden-section search. */
std::pair<double, double> LeastCapacity(const std::function<double(double)>& needed, double a, double b)
{
    const double golden = (std::sqrt(5.0) - 1) / 2;
    // Near its least the capacity hardly changes with the precharge: a thousandth of the window is close enough.
    const double tolerance = std::max(PrechargeTolerance, 1e-3 * (b - a));
    double x1 = b - golden * (b - a), x2 = a + golden * (b - a);
    double f1 = needed(x1), f2 = needed(x2);
    while (b - a > tolerance) {
        if (f1 <= f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - golden * (b - a);
            f1 = needed(x1);
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + golden * (b - a);
            f2 = needed(x2);
        }
    }
    return f1 <= f2 ? std::pair{x1, f1} : std::pair{x2, f2};
}

/** The smallest capacity of at least V for which C5 passes, the gas precharged to p0 at Tc; none up to 50·V. */
std::optional<double> CapacityForGasTemperature(ProjectDocument& doc, NitrogenModel& gas, SizedDesign d,
                                                const DesignCheckSettings& s, double p0, double V)
{
    const CalcConstants& k = gas.Constants();
    const double Tc = s.chargingTemperature, Tmin = s.minTemperature, Tmax = s.maxTemperature;
    const double p0Min = PrechargeAtTemperature(k, p0, Tc, Tmin), p0Max = PrechargeAtTemperature(k, p0, Tc, Tmax);
    d.p0 = p0;
    // The exponents, and so the gas volumes per unit of capacity, depend on the capacity only in the
    // existing-accumulator mode.
    const bool scales = d.mode != ApplicationModeType::amtExisting;
    const GasVolumes perUnitMin = VolumesAt(doc, gas, d, 1, Tmin, p0Min);
    const GasVolumes perUnitMax = VolumesAt(doc, gas, d, 1, Tmax, p0Max);
    auto at = [&](const GasVolumes& perUnit, double T, double p0T) {
        if (!scales)
            return CycleAt(doc, gas, d, T, p0T);
        GasVolumes g = perUnit;
        g.atP2 *= d.V0;
        g.atP1 *= d.V0;
        return CycleOf(gas, d, g, T);
    };
    // A larger capacity expands and compresses the gas less for the same volume.
    auto passes = [&](double V0) {
        d.V0 = V0;
        return GasTemperatureOf(at(perUnitMin, Tmin, p0Min), Tmin, at(perUnitMax, Tmax, p0Max), Tmax, s.limits).pass;
    };
    if (passes(V))
        return V;
    double low = V, high = V;
    bool found = false;
    for (int i = 0; i < 10 && !found; ++i) {
        low = high;
        high *= 1.5;
        found = passes(high);
    }
    if (!found)
        return std::nullopt;
    for (int i = 0; i < 30 && high - low > 1e-4 * high; ++i) {
        const double mid = (low + high) / 2;
        (passes(mid) ? high : low) = mid;
    }
    return high;
}

} // namespace

RangeSizing SizeForTemperatureRange(ProjectDocument& doc, const DesignCheckReport& r)
{
    RangeSizing out;
    const DesignCheckSettings& s = r.settings;
    const double Tc = s.chargingTemperature;
    NitrogenModel gas(r.constants);
    CheckScope inner;
    inner.rangeSizing = false;
    // The window may move with the capacity (the fluid left of the existing-accumulator mode, whose exponents
    // depend on it): the search runs again in the window of the design found until that design passes.
    const DesignCheckReport* current = &r;
    for (int round = 0; round < 4; ++round) {
        if (!current->window) {
            out.failure = round == 0 ? RangeSizing::Failure::NoWindow : RangeSizing::Failure::ChecksFail;
            return out;
        }
        const ChargingWindow& w = *current->window;
        SizedDesign d = current->design;
        // The capacity C3 needs at both ends of the range with the precharge p0 set at Tc.
        SizedDesign start = d; // the capacity the existing-accumulator mode's search starts from
        auto needed = [&](double p0) {
            double V = 0;
            for (const double T : {s.minTemperature, s.maxTemperature}) {
                const std::optional<double> c =
                    CapacityNeeded(doc, gas, start, T, PrechargeAtTemperature(r.constants, p0, Tc, T));
                V = c ? std::max(V, *c) : std::numeric_limits<double>::infinity();
            }
            if (std::isfinite(V))
                start.V0 = V;
            return V;
        };
        // Kept a little inside the window's ends.
        double a = w.low + PrechargeTolerance, b = w.high - PrechargeTolerance;
        if (b < a)
            a = b = (w.low + w.high) / 2;
        auto [p0, V] = LeastCapacity(needed, a, b);
        if (!std::isfinite(V)) {
            out.failure = RangeSizing::Failure::NoCapacity;
            return out;
        }
        // C5 may need more; the highest precharge, which expands the gas least, may then need less.
        out.capacityForVolume = V;
        std::optional<double> forGas = CapacityForGasTemperature(doc, gas, d, s, p0, V);
        if (!forGas || *forGas > V) {
            const double top = needed(b);
            const std::optional<double> atTop = CapacityForGasTemperature(doc, gas, d, s, b, top);
            if (atTop && (!forGas || *atTop < *forGas)) {
                p0 = b;
                forGas = atTop;
                out.capacityForVolume = top;
            }
        }
        if (!forGas) {
            out.failure = RangeSizing::Failure::GasTemperature;
            return out;
        }
        d.V0 = *forGas;
        d.p0 = p0;
        out.capacity = d.V0;
        out.precharge = p0;
        out.checks = std::make_shared<const DesignCheckReport>(EvaluateDesignChecks(doc, d, s, inner));
        out.failure = out.checks->AllPass() ? RangeSizing::Failure::None : RangeSizing::Failure::ChecksFail;
        if (out.failure == RangeSizing::Failure::None || d.mode != ApplicationModeType::amtExisting)
            return out;
        current = out.checks.get();
    }
    return out;
}

StandardSelection SelectStandardSize(ProjectDocument& doc, const DesignCheckReport& r,
                                     const std::vector<CatalogueEntry>& entries)
{
    StandardSelection out;
    const DesignCheckSettings& s = r.settings;
    const bool ranged = r.rangeSizing && r.rangeSizing->failure == RangeSizing::Failure::None;
    out.capacity = ranged ? *r.rangeSizing->capacity : r.design.V0;
    out.rating = r.C4.value;
    auto covers = [](double have, double need) { return have >= need * (1 - VolumeTolerance); };
    std::vector<const CatalogueEntry*> sizes, rated;
    for (const CatalogueEntry& e : entries)
        if (e.type == s.type) {
            sizes.push_back(&e);
            if (covers(e.pressure, out.rating))
                rated.push_back(&e);
        }
    if (sizes.empty() || rated.empty()) {
        out.failure = sizes.empty() ? StandardSelection::Failure::NoSizes : StandardSelection::Failure::NoRating;
        return out;
    }
    // The smallest single unit, else the bank of the smallest total volume (the fewer units when equal).
    const CatalogueEntry* best = nullptr;
    int count = 0;
    for (const CatalogueEntry* e : rated)
        if (covers(e->volume, out.capacity) && (!best || e->volume < best->volume)) {
            best = e;
            count = 1;
        }
    for (const CatalogueEntry* e : best ? std::vector<const CatalogueEntry*>{} : rated) {
        const double units = std::ceil(out.capacity * (1 - VolumeTolerance) / e->volume);
        if (units > s.maxBankUnits)
            continue;
        const int n = static_cast<int>(units);
        const double total = n * e->volume, bestTotal = count * (best ? best->volume : 0);
        if (!best || total < bestTotal || (total == bestTotal && n < count)) {
            best = e;
            count = n;
        }
    }
    if (!best) {
        out.failure = StandardSelection::Failure::NoBank;
        return out;
    }
    out.unit = *best;
    out.count = count;
    out.volume = count * best->volume;
    // The checks again at the bank's volume, with its rating as PS and its own limits where it gives them.
    SizedDesign d = r.design;
    d.V0 = out.volume;
    if (ranged)
        d.p0 = *r.rangeSizing->precharge;
    DesignCheckSettings chosen = s;
    chosen.maxAllowablePressure = best->pressure;
    chosen.limits.maxCompressionRatio = best->ratio.value_or(s.limits.maxCompressionRatio);
    chosen.limits.minGasTemperature = best->tmin.value_or(s.limits.minGasTemperature);
    chosen.limits.maxGasTemperature = best->tmax.value_or(s.limits.maxGasTemperature);
    CheckScope inner;
    inner.rangeSizing = false;
    out.checks = std::make_shared<const DesignCheckReport>(EvaluateDesignChecks(doc, d, chosen, inner));
    // The window of another volume (or of the unit's own limits) may not hold that precharge: then its nearest.
    const auto& w = out.checks->window;
    if (!out.checks->AllPass() && w && (d.p0 < w->low || d.p0 > w->high)) {
        d.p0 = std::clamp(d.p0, w->low + std::min(PrechargeTolerance, (w->high - w->low) / 2),
                          w->high - std::min(PrechargeTolerance, (w->high - w->low) / 2));
        out.checks = std::make_shared<const DesignCheckReport>(EvaluateDesignChecks(doc, d, chosen, inner));
    }
    out.precharge = d.p0;
    return out;
}

DesignCheckOutcome EvaluateDesignChecks(ProjectDocument& doc, const DesignCheckInputs& inputs, const CheckScope& scope)
{
    DesignCheckOutcome outcome;
    const std::optional<SizedDesign> design = ReadSizedDesign(doc, &outcome.reason);
    if (!design)
        return outcome;
    const DesignCheckSettings settings = ResolveSettings(doc, inputs, *design);
    if (const auto refusal = RefuseSettings(settings)) {
        outcome.reason = *refusal;
        outcome.refused = true;
        return outcome;
    }
    outcome.report = EvaluateDesignChecks(doc, *design, settings, scope);
    return outcome;
}

} // namespace vessaro
