#include "core/app/DesignCheckInputs.h"

#include <cmath>
#include <locale>
#include <sstream>

#include "core/storage/ExtendedIniFile.h"
#include "core/units/UnitTable.h"

namespace vessaro {

namespace {

constexpr double PistonCeilingOffset = 689475.729; // 100 psi
// Typical of nitrile elastomers, for every type until the maker's figures replace them.
constexpr double MinGas = 253.15; // -20 °C
constexpr double MaxGas = 353.15; // +80 °C

struct NumberKey
{
    const char* key;
    std::optional<double> DesignCheckInputs::*member;
};

constexpr NumberKey NumberKeys[] = {
    {"MinTemperatureK", &DesignCheckInputs::minTemperature},
    {"MaxTemperatureK", &DesignCheckInputs::maxTemperature},
    {"ChargingTemperatureK", &DesignCheckInputs::chargingTemperature},
    {"ChargingTolerancePa", &DesignCheckInputs::chargingTolerance},
    {"PrechargeCeilingFactor", &DesignCheckInputs::ceilingFactor},
    {"PrechargeCeilingOffsetPa", &DesignCheckInputs::ceilingOffset},
    {"MaxCompressionRatio", &DesignCheckInputs::maxCompressionRatio},
    {"MinFluidFraction", &DesignCheckInputs::minFluidFraction},
    {"MaxAllowablePressurePa", &DesignCheckInputs::maxAllowablePressure},
    {"MinGasTemperatureK", &DesignCheckInputs::minGasTemperature},
    {"MaxGasTemperatureK", &DesignCheckInputs::maxGasTemperature},
    {"MaxBankUnits", &DesignCheckInputs::maxBankUnits},
};

std::string NumberText(double v)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(17);
    out << v;
    return out.str();
}

std::optional<double> ParseNumber(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    if (!in || !(in >> std::ws).eof() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

const char* AccumulatorTypeName(AccumulatorType type)
{
    switch (type) {
    case AccumulatorType::Bladder: return "Bladder";
    case AccumulatorType::Piston: return "Piston";
    case AccumulatorType::Diaphragm: return "Diaphragm";
    }
    return "Bladder";
}

std::optional<AccumulatorType> AccumulatorTypeFromName(const std::string& name)
{
    for (AccumulatorType t : {AccumulatorType::Bladder, AccumulatorType::Piston, AccumulatorType::Diaphragm})
        if (name == AccumulatorTypeName(t))
            return t;
    return std::nullopt;
}

TypeLimits DefaultLimits(AccumulatorType type)
{
    switch (type) {
    case AccumulatorType::Bladder: return {0.9, 0, 4, 0.1, MinGas, MaxGas};
    case AccumulatorType::Diaphragm: return {0.9, 0, 8, 0, MinGas, MaxGas};
    case AccumulatorType::Piston: return {1, PistonCeilingOffset, 10, 0, MinGas, MaxGas};
    }
    return {};
}

void SaveDesignChecks(TExtendedIniFile& ini, const DesignCheckInputs& inputs)
{
    if (inputs.type)
        ini.WriteString(DesignChecksSection, "Type", AccumulatorTypeName(*inputs.type));
    if (inputs.temperatureUnit)
        ini.WriteString(DesignChecksSection, "TemperatureUnit", *inputs.temperatureUnit);
    for (const NumberKey& k : NumberKeys)
        if (const auto& v = inputs.*k.member)
            ini.WriteString(DesignChecksSection, k.key, NumberText(*v));
}

DesignCheckInputs LoadDesignChecks(const TExtendedIniFile& ini, std::vector<std::string>* unreadable)
{
    DesignCheckInputs inputs;
    auto refuse = [unreadable](const char* key, const std::string& text) {
        if (unreadable)
            unreadable->push_back(std::string(key) + "=" + text);
    };
    const std::string type = ini.ReadString(DesignChecksSection, "Type", "");
    inputs.type = AccumulatorTypeFromName(type);
    if (!type.empty() && !inputs.type)
        refuse("Type", type);
    const std::string unit = ini.ReadString(DesignChecksSection, "TemperatureUnit", "");
    if (engGetUnit(unit) && engGetKind(unit) == engGetKind("K"))
        inputs.temperatureUnit = unit;
    else if (!unit.empty())
        refuse("TemperatureUnit", unit);
    for (const NumberKey& k : NumberKeys) {
        const std::string text = ini.ReadString(DesignChecksSection, k.key, "");
        inputs.*k.member = ParseNumber(text);
        if (!text.empty() && !(inputs.*k.member))
            refuse(k.key, text);
    }
    return inputs;
}

} // namespace vessaro
