#include "core/physics/DesignFormulas.h"

#include <cmath>

#include "core/physics/TemperatureEffect.h"

namespace vessaro {

namespace {

constexpr double PaPerBar = 1e5;
constexpr double LitrePerCuM = 1000;

} // namespace

double PrechargeAtTemperature(const CalcConstants& k, double p0, double Tc, double T, bool realGas)
{
    if (T == Tc)
        return p0;
    if (!realGas)
        return (p0 + k.oneAtm) * T / Tc - k.oneAtm;
    // The charged gas is the known beginning state of a closed volume.
    const TemperatureEffectInputs charged{
        .beginningTemperature = Tc, .finalTemperature = T, .knownPressure = p0 + k.oneAtm};
    return CalculateTemperatureEffect(charged, k).pressure - k.oneAtm;
}

double PressureVolumeBarLitre(double PS, double V) { return (PS / PaPerBar) * (V * LitrePerCuM); }

std::string PressureEquipmentCategory(double PS, double V)
{
    const double bar = PS / PaPerBar;
    if (bar <= 0.5)
        return "not covered";
    if (V * LitrePerCuM <= 1)
        return bar > 1000 ? "III" : "SEP";
    const double psv = PressureVolumeBarLitre(PS, V);
    if (psv <= 50)
        return "SEP";
    if (psv <= 200)
        return "I";
    if (psv <= 1000)
        return "II";
    if (psv <= 3000)
        return "III";
    return "IV";
}

bool HasEssentialRequirements(const std::string& category)
{
    return category != "not covered" && category != "SEP";
}

double StoredGasEnergy(double P, double V, double Pa) { return 2.5 * P * V * (1 - std::pow(Pa / P, 0.286)); }

} // namespace vessaro
