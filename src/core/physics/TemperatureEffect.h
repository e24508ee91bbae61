// Pressure of a closed volume of nitrogen carried from one temperature to another,
// the arithmetic of the temperature-effects mode. The page's fields, labels and
// gauge/absolute handling stay with the caller.
#pragma once

namespace vessaro {

/**
 * Absolute pressure (Pa) at the unknown state of a closed nitrogen volume. The known absolute pressure
 * knownPressurePa belongs to the final temperature when calculateBeginning is set, to the beginning one
 * otherwise; temperatures are in kelvin. The real gas keeps its specific volume (BWR equation of state);
 * the ideal gas scales with the temperature ratio. Needs SetVessaroConstants first.
 */
double CalculateTemperatureEffect(double beginningK, double finalK, double knownPressurePa, bool calculateBeginning,
                                  bool realGas);

} // namespace vessaro
