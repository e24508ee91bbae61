// The design checks as text: one row per check (rule, formula, value, limit, margin,
// result) and the lines of the summary, in the units the user sees. The window, the
// report page and the command line show the same words.
#pragma once

#include <string>
#include <vector>

#include "core/app/DesignChecks.h"

namespace vessaro {

/** The units values are shown in. */
struct CheckUnits
{
    std::string pressure = "psig";
    std::string volume = "gal";
    std::string temperature = "F";
    fppSeparatorType punctuation = fppSeparatorType::fppUSASeparators;
};

/** The units of the project's result fields and the checks' temperature unit. */
CheckUnits UnitsOf(ProjectDocument& doc, const DesignCheckReport& report);

struct CheckRow
{
    std::string name;    ///< "C1" .. "C4"
    std::string rule;
    std::string formula;
    std::string value;
    std::string limit;
    std::string margin;
    bool pass = false;
    std::string fix; ///< what to change when the check fails; empty when it passes
    bool rating = false; ///< a value to know, neither a pass nor a failure (C4 without PS)
    /** "Pass", "FAIL" or "Rating". */
    const char* ResultText() const { return rating ? "Rating" : pass ? "Pass" : "FAIL"; }
    /** "value against limit, margin m"; a rating only "value". */
    std::string Outcome() const { return rating ? value : value + " against " + limit + ", margin " + margin; }
};

/** The checks, C1, C2, C3 at the minimum and at the maximum temperature, C4, C5. */
std::vector<CheckRow> CheckRows(const DesignCheckReport& r, const CheckUnits& u);

/** A number to about four significant digits; "-" when not finite. */
std::string NumberText(double v, fppSeparatorType punctuation);
/** A value in unit, to about four significant digits, with the unit. */
std::string QuantityText(double mks, const std::string& unit, fppSeparatorType punctuation);

/** The plain unit of a gauge pressure unit, for differences: "psig" gives "psi", "MPa(g)" gives "MPa". */
std::string PressureDifferenceUnit(const std::string& gaugeUnit);
/** A temperature to one decimal, with its unit. */
std::string TemperatureText(double kelvin, const CheckUnits& u);
/** "Design checks: all pass", "Design checks: C1, C4 fail", or the reason an input is refused; empty when the
    checks do not apply. */
std::string VerdictText(const DesignCheckOutcome& outcome);
std::string VerdictText(const DesignCheckReport& report);
/** Shows the verdict of the document's checks on the Results page (lblChecksVerdict), or hides it. */
void ShowDesignVerdict(ProjectDocument& doc);
/** The same with the checks already evaluated. */
void ShowDesignVerdict(ProjectDocument& doc, const DesignCheckOutcome& outcome);

/** The charging window as one sentence. */
std::string WindowText(const DesignCheckReport& r, const CheckUnits& u);
/** Which rule sets each end of the window, or why no precharge meets them all. */
std::string GoverningText(const DesignCheckReport& r, const CheckUnits& u);
/** The design sized for the temperature range in one sentence, or why no design passes. */
std::string RangeSizingText(const DesignCheckReport& r, const CheckUnits& u);

/** The standard size or bank chosen in one sentence, or why there is none. */
std::string SelectionText(const DesignCheckReport& r, const CheckUnits& u);

/** A warning that a calculation left the nitrogen model's range, as a sentence. */
std::string WarningText(const ModelRangeWarning& warning, const CheckUnits& u);

/** The charging window at a row of the charging table, "48.90 to 67.80 barg", or "none". */
std::string RowWindowText(const ChargingRow& row, const CheckUnits& u);
/** "charging temperature", "outside the window", both, or nothing. */
std::string RowNote(const ChargingRow& row);

/** The pressure-equipment paragraph: PS·V, category, test pressure, and that it is guidance. */
std::string PressureEquipmentText(const DesignCheckReport& r, const CheckUnits& u);
/** Stored energy and its TNT equivalent. */
std::string StoredEnergyText(const DesignCheckReport& r);
/** The precharge at the two temperatures, real and ideal gas. */
std::string PrechargeText(const DesignCheckReport& r, const CheckUnits& u);

} // namespace vessaro
