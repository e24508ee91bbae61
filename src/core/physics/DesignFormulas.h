// Formulas of the design checks that need no document: the precharge of a charged gas
// carried to another temperature, the pressure-equipment category, and the energy
// stored in the gas. Pressures are gauge unless named absolute; temperatures in kelvin.
#pragma once

#include <string>

#include "core/physics/CalcConstants.h"
#include "core/physics/GasModel.h"

namespace vessaro {

/**
 * Gauge pressure at temperature T of nitrogen charged to the gauge pressure p0 at Tc in a closed volume:
 * constant density on the real-gas model, or the ideal-gas (p0 + 1 atm)·T/Tc - 1 atm; p0 itself at Tc.
 */
double PrechargeAtTemperature(const CalcConstants& k, double p0, double Tc, double T, bool realGas = true);

/**
 * Category of a vessel for a group 2 gas by PS (gauge, Pa) and volume V (m^3), after the European pressure
 * equipment directive: "not covered" for PS of 0.5 bar or less; up to 1 L "SEP" (sound engineering practice),
 * or "III" above 1000 bar; above 1 L by PS·V: "SEP" up to 50 bar·L, then "I" .. "IV".
 */
std::string PressureEquipmentCategory(double PS, double V);
/** Whether a category is one the directive's essential requirements (and so its test pressure) apply to. */
bool HasEssentialRequirements(const std::string& category);
/** PS·V in bar·L. */
double PressureVolumeBarLitre(double PS, double V);
/** The hydrostatic test pressure is at least the greater of 1.43·PS and 1.25 × the highest loading in service
    (PS at the maximum allowable temperature, corrected for the material's strength there). */
inline constexpr double HydrostaticTestFactor = 1.43;
inline constexpr double HydrostaticLoadingFactor = 1.25;

/**
 * The range the nitrogen model is used in: above 140 K, about 1.1 times the critical temperature, and up to the
 * 6600 psi gauge every mode of the program keeps its pressures below. Outside it the checks warn.
 */
inline constexpr double GasModelMinTemperature = 140;             ///< K
inline constexpr double GasModelMaxPressure = VessaroMaxPressure; ///< gauge Pa

/** Energy (J) of gas at absolute pressure P in volume V expanding to ambient Pa: 2.5·P·V·(1 - (Pa/P)^0.286). */
double StoredGasEnergy(double P, double V, double Pa);
/** J per kg of TNT. */
inline constexpr double TntJoulesPerKg = 4.267e6;

} // namespace vessaro
