// The inputs of the design checks as fields: the name the window gives each one (and
// `vessaro-cli new --set` takes), its label, units and format, and where it lives in
// DesignCheckInputs and DesignCheckSettings.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/app/DesignChecks.h"
#include "core/fields/EngrValue.h"

namespace vessaro {

struct DesignCheckField
{
    const char* name;
    const char* label;
    EngrDesign design;
    std::optional<double> DesignCheckInputs::*input;
    /** The value in force, default or set; none when the input is left out. */
    std::optional<double> (*setting)(const DesignCheckSettings&);
    bool temperature;
    /** What the field says while the input is left out; null when it always has a value. */
    const char* leftOut = nullptr;
};

/** The number fields, in the window's order. */
std::span<const DesignCheckField> DesignCheckFields();
const DesignCheckField* FindDesignCheckField(std::string_view name);
/** The accumulator type's drop-down. */
inline constexpr char DesignCheckTypeName[] = "cbChecksType";
inline constexpr char DesignCheckTypeLabel[] = "Accumulator type";

/**
 * Sets the document's design-check input named as the window names it from text as a user
 * types it into the window: quantity text in any unit of the field's kind (a temperature
 * typed in another unit than the checks show makes that the unit they show), or for the
 * type "Bladder", "Piston" or "Diaphragm". Answers an error
 * text, empty on success; the field's own messages go through the message sink. Nothing is
 * changed on error.
 */
std::string SetDesignCheckText(ProjectDocument& doc, std::string_view name, const std::string& text);

} // namespace vessaro
