// The design checks of a sized cycle accumulator: the precharge over the service
// temperatures, the precharge ceiling (C1), the compression ratio (C2), the volume
// delivered at the coldest and hottest gas (C3), the charged gas heated at rest (C4),
// the charging window and table, the pressure-equipment category, the stored energy
// and the gas during the discharge and recharge. Nothing here writes the document.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/AccumulatorCatalogue.h"
#include "core/app/DesignCheckInputs.h"
#include "core/app/ProjectDocument.h"
#include "core/physics/GasModel.h"

namespace vessaro {

/** The design as the mode's calculation left it; pressures gauge (Pa), volumes m^3, times s, K. */
struct SizedDesign
{
    ApplicationModeType mode = ApplicationModeType::amtSupplemental;
    double V0 = 0;             ///< gas volume at precharge
    double p0 = 0;             ///< precharge at the charging temperature
    double p1 = 0;             ///< minimum system pressure
    double p2 = 0;             ///< maximum system pressure
    double ambient = 0;        ///< the page's ambient temperature
    double requiredVolume = 0; ///< what one discharge must deliver
    double chargeVolume = 0;   ///< the volume the charging exponent is sized for
    double dischargeTime = 0;
    double chargeTime = 0;
};

/** The inputs with every default filled in. */
struct DesignCheckSettings
{
    AccumulatorType type = AccumulatorType::Bladder;
    double minTemperature = 0;
    double maxTemperature = 0;
    double chargingTemperature = 0;
    double tolerance = 0;
    TypeLimits limits;
    std::optional<double> maxAllowablePressure; ///< PS, gauge; none when the rating needed is asked for
    double maxBankUnits = 10;                   ///< the most units of one size a bank may have, a whole number
    std::string temperatureUnit;
};

struct CheckValue
{
    double value = 0;
    double limit = 0;
    double margin = 0; ///< positive when within the limit
    bool pass = false;
};

/** C1 and C2: a failure is mended by the precharge set at the charging temperature. */
struct PrechargeLimitCheck : CheckValue
{
    /** The precharge at Tc to charge to at most (C1) or at least (C2); none when no precharge mends it. */
    std::optional<double> fixPrecharge;
};

/** C4: the charged gas shut in at p2 and Tc, heated at rest to Tmax; the vessel must be rated for it, or p2 when higher. */
struct RatingCheck : CheckValue
{
    bool ratingOnly = false; ///< no PS given: the value is the rating needed, neither a pass nor a failure
    double heated = 0;       ///< gauge, real gas
    double heatedIdeal = 0;  ///< gauge, ideal gas
    double idealValue = 0;   ///< the rating needed on the ideal gas
};

/** C3: the fluid delivered from p2 to p1 (value, limit) and, for bladders, the fluid left at p1. */
struct DeliveredCheck : CheckValue
{
    enum class Rule { Volume, FluidLeft };

    double temperature = 0;
    double precharge = 0;         ///< gauge, at temperature
    double fluidLeft = 0;         ///< at p1
    double fluidLeftLimit = 0;    ///< bladders only, 0 otherwise
    bool volumeOk = true;
    bool fluidLeftOk = true;
    Rule governing = Rule::Volume; ///< the rule margin measures: the one closer to failing
    /** The capacity that delivers the volume at this temperature and precharge; none when none does. */
    std::optional<double> capacityNeeded;
    /** When the fluid left fails: the highest precharge at Tc that leaves enough, none when none does. */
    std::optional<double> fluidLeftPrecharge;
};

/** C5: the gas temperature during the discharge and the recharge, at Tmin and at Tmax, against the type's limits. */
struct GasTemperatureCheck
{
    double lowest = 0, highest = 0;     ///< K
    double lowestAt = 0, highestAt = 0; ///< the gas and surroundings temperature of that cycle, K
    double lowLimit = 0, highLimit = 0; ///< K
    double margin = 0;                  ///< the smaller of lowest - lowLimit and highLimit - highest
    bool lowOk = true, highOk = true;
    bool pass = false;
};

/** Where a calculation of the checks left the range the nitrogen model is used in. */
struct ModelRangeWarning
{
    bool pressure = false; ///< a pressure above it, else a temperature below it
    double value = 0;      ///< gauge Pa, or K
    std::string where;     ///< what reached it, in words
};

/** What sets an end of the charging window. */
enum class WindowBound { C1, C2, FluidLeftAtMin, FluidLeftAtMax, ZeroGauge };

/**
 * The lowest and highest gauge precharge at the charging temperature for which C1, C2 and
 * the bladder's fluid left at p1 (C3, at both temperatures) hold, and what sets each end.
 */
struct ChargingWindow
{
    double low = 0;
    double high = 0;
    WindowBound lowBy = WindowBound::C2;
    WindowBound highBy = WindowBound::C1;
    /** The same ends with each rule's limit carried to the charging temperature on the ideal gas. */
    double lowIdeal = 0;
    double highIdeal = 0;
};

/** One temperature of the charging table; pressures gauge (Pa), all at that temperature. */
struct ChargingRow
{
    double temperature = 0; ///< K
    double precharge = 0;   ///< the design's precharge
    std::optional<double> low, high; ///< the charging window; none when it is empty
    bool charging = false;  ///< the charging temperature itself
    bool outside = false;   ///< the design's precharge lies outside the window
};

struct DesignCheckReport;

/**
 * The smallest capacity, and the precharge at Tc with it, for which C1, C2, C3 and C5 pass over the whole
 * temperature range, with the checks run again at that design; or why no design passes.
 */
struct RangeSizing
{
    enum class Failure { None, NoWindow, NoCapacity, GasTemperature, ChecksFail };

    std::optional<double> capacity;  ///< m^3
    std::optional<double> precharge; ///< gauge Pa at the charging temperature
    /** The capacity C3 alone needs; less than capacity when C5 (the gas temperature) sets it. */
    std::optional<double> capacityForVolume;
    /** The checks at the capacity and precharge found (also when they do not all pass). */
    std::shared_ptr<const DesignCheckReport> checks;
    Failure failure = Failure::None;
};

/**
 * The smallest standard size whose volume covers the capacity (the one sized for the temperature range when
 * there is one), whose rating covers C4 and whose type is the accumulator's, else the smallest bank of identical
 * units; with the checks run again at its volume and rating; or why there is none.
 */
struct StandardSelection
{
    enum class Failure { None, NoSizes, NoRating, NoBank };

    std::optional<CatalogueEntry> unit;
    int count = 0;      ///< units in the bank, 1 for a single unit
    double volume = 0;  ///< the bank's total nominal gas volume, m^3
    double precharge = 0; ///< gauge Pa at the charging temperature: the range-sized one, else the design's
    double capacity = 0; ///< the capacity it had to cover, m^3
    double rating = 0;   ///< the rating it had to cover (C4), gauge Pa
    std::shared_ptr<const DesignCheckReport> checks;
    Failure failure = Failure::None;
};

/** What to evaluate besides the checks themselves. */
struct CheckScope
{
    bool rangeSizing = true;
    /** The sizes to select from; no selection when null. */
    const std::vector<CatalogueEntry>* catalogue = nullptr;
};

struct DesignCheckReport
{
    SizedDesign design;
    DesignCheckSettings settings;
    CalcConstants constants;                                 ///< the document's, which the checks ran with
    double prechargeAtMin = 0, prechargeAtMax = 0;           ///< real gas, gauge
    double idealPrechargeAtMin = 0, idealPrechargeAtMax = 0; ///< ideal gas, gauge
    double ceiling = 0;                                      ///< gauge
    PrechargeLimitCheck C1, C2;
    DeliveredCheck C3min, C3max;
    RatingCheck C4;
    GasTemperatureCheck C5;
    /** The discharge and recharge with the gas and the surroundings at Tmin and at Tmax (C5). */
    GasCycle curvesAtMin, curvesAtMax;
    /** The ends each rule sets on its own; a rule that no precharge meets gives none. */
    std::optional<double> highByC1, lowByC2;
    /** The window's ends as the rules set them, also when they leave no precharge (high 0 or below low). */
    ChargingWindow bounds;
    std::optional<ChargingWindow> window;
    std::vector<ChargingRow> chargingTable;
    double pressureEquipmentPS = 0; ///< PS given, else the rating needed
    double psvBarLitre = 0;
    std::string category;
    /** Hydrostatic test pressure: at least the greater of 1.43·PS and 1.25 × the highest loading in service, whose
        uncorrected value 1.25·PS is testLoadingPressure; none outside the categories I to IV. */
    std::optional<double> testPressure, testLoadingPressure;
    double gasVolumeAtP2 = 0;
    double storedEnergy = 0; ///< J
    double tntKg = 0;
    GasCycle curves;
    std::optional<double> timeAtP1; ///< first time the discharge reaches p1
    std::optional<double> timeAtP2; ///< time the recharge reaches p2, where it stops
    /** Each left at most once: the coldest gas below the model's range and the highest pressure above it. */
    std::vector<ModelRangeWarning> warnings;
    /** Sized for the temperature range; none when the scope left it out. */
    std::optional<RangeSizing> rangeSizing;
    /** The standard size or bank chosen; none when the scope gave no catalogue. */
    std::optional<StandardSelection> selection;
    /** The names of the checks that fail ("C1", "C2", "C3 min", "C3 max", "C4", "C5"), in that order. */
    std::vector<std::string> Failing() const;
    bool AllPass() const { return Failing().empty(); }
};

/** The checks of a document, or why there are none. */
struct DesignCheckOutcome
{
    std::optional<DesignCheckReport> report;
    std::string reason;  ///< why there is no report
    bool refused = false; ///< the reason is an input that cannot be used, named in it
};

/** The sized design of a cycle mode whose results are shown; none, with the reason, otherwise. */
std::optional<SizedDesign> ReadSizedDesign(ProjectDocument& doc, std::string* reason = nullptr);
/** The unit the checks show temperatures in: the one chosen, else the unit of the mode's ambient temperature. */
std::string ChecksTemperatureUnit(ProjectDocument& doc, const DesignCheckInputs& inputs);
/** The inputs with their defaults; the default type follows the page's precharge rule. */
DesignCheckSettings ResolveSettings(ProjectDocument& doc, const DesignCheckInputs& inputs, const SizedDesign& design);
/** Why the settings cannot be used, naming the input as the window labels it; none when they can. */
std::optional<std::string> RefuseSettings(const DesignCheckSettings& settings);
/** Every check over the sized design, or why there is none. */
DesignCheckOutcome EvaluateDesignChecks(ProjectDocument& doc, const DesignCheckInputs& inputs,
                                       const CheckScope& scope = {});

/** The checks over a design and settings already read. */
DesignCheckReport EvaluateDesignChecks(ProjectDocument& doc, const SizedDesign& design,
                                       const DesignCheckSettings& settings, const CheckScope& scope = {});
/** The standard size or bank for the design the checks were made on, from entries. */
StandardSelection SelectStandardSize(ProjectDocument& doc, const DesignCheckReport& checks,
                                     const std::vector<CatalogueEntry>& entries);
/** The design sized for the temperature range, from the checks of the design as sized. */
RangeSizing SizeForTemperatureRange(ProjectDocument& doc, const DesignCheckReport& checks);
/**
 * The smallest capacity that delivers the design's volume with the gas at T precharged to p0T (gauge, at T),
 * solved on the model of C3; none when no capacity does.
 */
std::optional<double> CapacityNeeded(ProjectDocument& doc, const SizedDesign& design, double T, double p0T);
/**
 * The precharge to set and the charging window at each charging temperature: Tmin, every round temperature of
 * the unit shown between Tmin and Tmax (10 °F, 5 °C or 5 K apart), the charging temperature, and Tmax.
 */
std::vector<ChargingRow> MakeChargingTable(const CalcConstants& k, double p0, const std::optional<ChargingWindow>& window,
                                           const DesignCheckSettings& s);
/** The charging table as CSV, temperatures in temperatureUnit and pressures in pressureUnit. */
std::string ChargingTableCsv(const std::vector<ChargingRow>& rows, const std::string& temperatureUnit,
                             const std::string& pressureUnit);

} // namespace vessaro
