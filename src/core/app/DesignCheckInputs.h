// The inputs of the design checks as the project keeps them: each one is either set by
// the user or left to follow its default, which depends on the sized design.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vessaro {

class TExtendedIniFile;

enum class AccumulatorType { Bladder, Piston, Diaphragm };

/** "Bladder", "Piston" or "Diaphragm". */
const char* AccumulatorTypeName(AccumulatorType type);
std::optional<AccumulatorType> AccumulatorTypeFromName(const std::string& name);

/** Limits of one accumulator type: the precharge ceiling is ceilingFactor·p1 - ceilingOffset. */
struct TypeLimits
{
    double ceilingFactor = 0.9;
    double ceilingOffset = 0;         ///< Pa
    double maxCompressionRatio = 4;   ///< P2/P0, absolute pressures
    double minFluidFraction = 0.1;    ///< of V0, left at p1; bladders only
    double minGasTemperature = 253.15; ///< K, what the bladder or seals tolerate (-20 °C)
    double maxGasTemperature = 353.15; ///< K (+80 °C)
};
TypeLimits DefaultLimits(AccumulatorType type);

/** Every value in MKS (K, Pa); an empty value follows its default. */
struct DesignCheckInputs
{
    std::optional<AccumulatorType> type;
    std::optional<double> minTemperature;
    std::optional<double> maxTemperature;
    std::optional<double> chargingTemperature;
    std::optional<double> chargingTolerance;
    std::optional<double> ceilingFactor;
    std::optional<double> ceilingOffset;
    std::optional<double> maxCompressionRatio;
    std::optional<double> minFluidFraction;
    std::optional<double> maxAllowablePressure;
    std::optional<double> minGasTemperature;
    std::optional<double> maxGasTemperature;
    std::optional<double> maxBankUnits;
    /** The unit temperatures are shown in ("F", "C", ...). */
    std::optional<std::string> temperatureUnit;

    bool operator==(const DesignCheckInputs&) const = default;
    bool AllDefault() const { return *this == DesignCheckInputs{}; }
};

inline constexpr const char* DesignChecksSection = "DesignChecks";

/** Writes the values that are set; nothing at all when every value follows its default. */
void SaveDesignChecks(TExtendedIniFile& ini, const DesignCheckInputs& inputs);
/**
 * Reads the section; missing values follow their defaults, and so do unreadable ones, which
 * unreadable (when given) receives as "Key=text".
 */
DesignCheckInputs LoadDesignChecks(const TExtendedIniFile& ini, std::vector<std::string>* unreadable = nullptr);

} // namespace vessaro
