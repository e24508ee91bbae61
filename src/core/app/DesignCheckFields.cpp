#include "core/app/DesignCheckFields.h"

#include "core/units/UnitTable.h"
#include "core/units/TextTools.h"

namespace vessaro {

namespace {

using S = DesignCheckSettings;
using In = DesignCheckInputs;
using Value = std::optional<double>;

const DesignCheckField Fields[] = {
    {"enChecksMinTemp", "Minimum gas temperature", {"F,C", "F", "#.#", "", "", "32 F"}, &In::minTemperature,
     [](const S& s) -> Value { return s.minTemperature; }, true},
    {"enChecksMaxTemp", "Maximum gas temperature", {"F,C", "F", "#.#", "", "", "122 F"}, &In::maxTemperature,
     [](const S& s) -> Value { return s.maxTemperature; }, true},
    {"enChecksChargeTemp", "Charging temperature", {"F,C", "F", "#.#", "", "", "70 F"}, &In::chargingTemperature,
     [](const S& s) -> Value { return s.chargingTemperature; }, true},
    {"enChecksTolerance", "Charging tolerance (±)", {"psi", "psi", "#.#", "", "", "0 psi"}, &In::chargingTolerance,
     [](const S& s) -> Value { return s.tolerance; }, false},
    {"enChecksCeilingFactor", "Precharge ceiling: factor on p1", {"", "", "#.###", "", "", "0.9"}, &In::ceilingFactor,
     [](const S& s) -> Value { return s.limits.ceilingFactor; }, false},
    {"enChecksCeilingOffset", "Precharge ceiling: less", {"psi", "psi", "#.#", "", "", "0 psi"}, &In::ceilingOffset,
     [](const S& s) -> Value { return s.limits.ceilingOffset; }, false},
    {"enChecksMaxRatio", "Maximum compression ratio P2/P0", {"", "", "#.##", "", "", "4"}, &In::maxCompressionRatio,
     [](const S& s) -> Value { return s.limits.maxCompressionRatio; }, false},
    {"enChecksMinFluid", "Bladder: minimum fluid left at p1", {"%,frac", "%", "#.#", "", "", "10 %"},
     &In::minFluidFraction, [](const S& s) -> Value { return s.limits.minFluidFraction; }, false},
    {"enChecksMinGasTemp", "Lowest gas temperature allowed", {"F,C", "F", "#.#", "", "", "-4 F"},
     &In::minGasTemperature, [](const S& s) -> Value { return s.limits.minGasTemperature; }, true},
    {"enChecksMaxGasTemp", "Highest gas temperature allowed", {"F,C", "F", "#.#", "", "", "176 F"},
     &In::maxGasTemperature, [](const S& s) -> Value { return s.limits.maxGasTemperature; }, true},
    {"enChecksMaxAllowable", "Maximum allowable pressure PS", {"psig", "psig", "#", "", "", "3000 psig"},
     &In::maxAllowablePressure, [](const S& s) { return s.maxAllowablePressure; }, false,
     "not given: C4 gives the rating needed"},
    {"enChecksMaxUnits", "Largest bank of standard units", {"", "", "#", "", "", "10"}, &In::maxBankUnits,
     [](const S& s) -> Value { return s.maxBankUnits; }, false},
};

} // namespace

std::span<const DesignCheckField> DesignCheckFields() { return Fields; }

const DesignCheckField* FindDesignCheckField(std::string_view name)
{
    for (const DesignCheckField& f : Fields)
        if (name == f.name)
            return &f;
    return nullptr;
}

std::string SetDesignCheckText(ProjectDocument& doc, std::string_view name, const std::string& text)
{
    DesignCheckInputs& inputs = doc.DesignChecks;
    if (name == DesignCheckTypeName) {
        for (AccumulatorType t : {AccumulatorType::Bladder, AccumulatorType::Piston, AccumulatorType::Diaphragm})
            if (SameText(Trim(text), AccumulatorTypeName(t))) {
                inputs.type = t;
                doc.DesignChecksChanged = true;
                return {};
            }
        return "The accumulator type is Bladder, Piston or Diaphragm, not " + text;
    }
    const DesignCheckField* f = FindDesignCheckField(name);
    if (!f)
        return "There is no design-check input named " + std::string(name);
    EngrValue value(f->name);
    LoadDesign(value, f->design);
    value.Loaded();
    const std::string shown = ChecksTemperatureUnit(doc, inputs);
    if (!value.SetAsText(text))
        return "The value " + text + " was not accepted by " + f->name;
    inputs.*f->input = value.AsMKS();
    if (f->temperature && value.DisplayUnit() != shown)
        inputs.temperatureUnit = value.DisplayUnit();
    doc.DesignChecksChanged = true;
    return {};
}

} // namespace vessaro
