// The design checks over a design sized by the cycle modes, and their project-file section.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/app/DesignChecks.h"
#include "core/app/DesignCheckText.h"
#include "core/app/GaugeFields.h"
#include "events/ActuatorFixtures.h"
#include "app/ModeCalculationFixture.h"
#include "core/app/ControlText.h"
#include "core/app/ProjectFile.h"
#include "core/physics/DesignFormulas.h"
#include "physics/PhysicsTestSupport.h"
#include "core/storage/ExtendedIniFile.h"
#include "storage/ScriptedDialogs.h"
#include "storage/TempDir.h"

using namespace vessaro;
using namespace vessaro::test;

namespace {

class DesignChecksTest : public ModeCalculationTest
{
protected:
    /** Calculates the mode and reads its design; the test fails when there is none. */
    SizedDesign Sized(ApplicationModeType mode)
    {
        Mode(mode);
        EXPECT_TRUE(CalculateMode(doc).calculated);
        std::string reason;
        const auto d = ReadSizedDesign(doc, &reason);
        EXPECT_TRUE(d.has_value()) << reason;
        return d.value_or(SizedDesign{});
    }
    DesignCheckSettings Settings(const SizedDesign& d, const DesignCheckInputs& in = {})
    {
        return ResolveSettings(doc, in, d);
    }

    const CalcConstants k = NormalValues();
    const double OneAtm = k.oneAtm;
    NitrogenModel gas{k};
};

TEST_F(DesignChecksTest, RealPrechargeAgreesWithTheTemperatureModeOnTheSameClosedVolume)
{
    Mode(ApplicationModeType::amtTemperature);
    Type("en_teKnownPressure", "1,900 psig");
    Type("en_teBeginningTemperature", "20 C");
    Type("en_teFinalTemperature", "-10 C");
    doc.Check("rb_teCalculateFinal").SetChecked(true);
    doc.Check("rb_teRealGas").SetChecked(true);
    ASSERT_TRUE(CalculateButton(doc, PageId::tsTemperature).calculated);
    const double p0 = ConvertToMKS(1900, "psig");
    const double modeResult = AbsolutePressureFrom(doc.Num("en_teResultPressure"), OneAtm) - OneAtm;
    EXPECT_NEAR(PrechargeAtTemperature(k, p0, ConvertToMKS(20, "C"), ConvertToMKS(-10, "C")), modeResult, 1e-6);

    // The other way round: the beginning pressure that gives the known pressure at the final temperature.
    doc.Check("rb_teCalculateBeginning").SetChecked(true);
    ASSERT_TRUE(CalculateButton(doc, PageId::tsTemperature).calculated);
    EXPECT_NEAR(PrechargeAtTemperature(k, p0, ConvertToMKS(-10, "C"), ConvertToMKS(20, "C")),
                AbsolutePressureFrom(doc.Num("en_teResultPressure"), OneAtm) - OneAtm, 1e-6);
}

TEST_F(DesignChecksTest, AtTheChargingTemperatureTheDeliveredVolumeIsTheModesOwn)
{
    struct Case
    {
        ApplicationModeType mode;
        double required; ///< gal
    };
    for (const Case c : {Case{ApplicationModeType::amtSupplemental, 10.0 / 3}, Case{ApplicationModeType::amtAuxPower, 5},
                         Case{ApplicationModeType::amtExisting, 0.957}}) {
        const SizedDesign d = Sized(c.mode);
        EXPECT_NEAR(toGal(d.requiredVolume), c.required, 1e-3);
        DesignCheckInputs in;
        in.minTemperature = in.maxTemperature = d.ambient;
        const DesignCheckReport r = EvaluateDesignChecks(doc, d, Settings(d, in));
        EXPECT_NEAR(r.C3min.value, d.requiredVolume, d.requiredVolume * 1e-12);
        EXPECT_TRUE(r.C3min.pass);
        EXPECT_TRUE(r.C3max.pass);
        EXPECT_EQ(r.prechargeAtMin, d.p0);
        // The recorded discharge of the mode's design ends at the minimum pressure.
        const double P3 = d.p1 + OneAtm;
        EXPECT_NEAR(r.curves.discharge.back().pressure, P3, P3 * 1e-3);
    }
}

TEST_F(DesignChecksTest, MultipleEventsTakeTheDeficitAndTheCycleTimes)
{
    vessaro::test::BuildWorkedExample(doc.ActuatorList);
    Type("enPumpFlowActual", "8 gpm");
    const SizedDesign d = Sized(ApplicationModeType::amtSuppMult);
    // 2.5 gal charged over 300 + 35 - 20 s and discharged over 20 s.
    EXPECT_NEAR(toGal(d.requiredVolume), 2.5, 1e-7);
    EXPECT_NEAR(d.dischargeTime, 20, 1e-9);
    EXPECT_NEAR(d.chargeTime, 315, 1e-9);
    DesignCheckInputs in;
    in.minTemperature = in.maxTemperature = d.ambient;
    const DesignCheckReport r = EvaluateDesignChecks(doc, d, Settings(d, in));
    EXPECT_NEAR(r.C3min.value, d.requiredVolume, d.requiredVolume * 1e-12);
    EXPECT_NEAR(r.curves.discharge.back().pressure, d.p1 + OneAtm, (d.p1 + OneAtm) * 1e-3);
}

TEST_F(DesignChecksTest, DefaultsFollowThePageAndTheSizedDesign)
{
    const SizedDesign d = Sized(ApplicationModeType::amtAuxPower);
    DesignCheckSettings s = Settings(d);
    EXPECT_EQ(s.type, AccumulatorType::Piston);
    EXPECT_EQ(s.minTemperature, 273.15);
    EXPECT_EQ(s.maxTemperature, 323.15);
    EXPECT_EQ(s.chargingTemperature, doc.Num("enAuxPowerAmbientTemp").AsMKS());
    EXPECT_EQ(s.tolerance, 0);
    EXPECT_FALSE(s.maxAllowablePressure.has_value());
    EXPECT_EQ(s.limits.ceilingFactor, 1);
    EXPECT_NEAR(s.limits.ceilingOffset, ConvertToMKS(100, "psi"), 0.01);
    EXPECT_EQ(s.limits.maxCompressionRatio, 10);
    EXPECT_EQ(s.temperatureUnit, "F");

    doc.Check("rbxAuxPowerUseBladderPrecharge").SetChecked(true);
    s = Settings(d);
    EXPECT_EQ(s.type, AccumulatorType::Bladder);
    EXPECT_EQ(s.limits.ceilingFactor, 0.9);
    EXPECT_EQ(s.limits.maxCompressionRatio, 4);
    EXPECT_EQ(s.limits.minFluidFraction, 0.1);
    doc.Check("rbxAuxPowerUseMyPrecharge").SetChecked(true);
    EXPECT_EQ(Settings(d).type, AccumulatorType::Bladder);

    DesignCheckInputs in;
    in.type = AccumulatorType::Diaphragm;
    in.maxCompressionRatio = 6;
    s = Settings(d, in);
    EXPECT_EQ(s.limits.maxCompressionRatio, 6);
    EXPECT_EQ(s.limits.ceilingFactor, 0.9);
    EXPECT_EQ(s.limits.minFluidFraction, 0);
}

TEST_F(DesignChecksTest, NothingToCheckOutsideTheCycleModesOrBeforeACalculation)
{
    Mode(ApplicationModeType::amtPulsation);
    DesignCheckOutcome o = EvaluateDesignChecks(doc, DesignCheckInputs{});
    EXPECT_FALSE(o.report);
    EXPECT_FALSE(o.refused);
    EXPECT_EQ(o.reason, "Design checks are made in the supplemental pump flow, multiple events, auxiliary power and "
                        "existing accumulator modes.");
    Mode(ApplicationModeType::amtAuxPower);
    EXPECT_EQ(EvaluateDesignChecks(doc, DesignCheckInputs{}).reason, "Calculate the results first.");
    Type("enActuatorVolume", "0.001 gal");
    ASSERT_TRUE(CalculateMode(doc).calculated);
    EXPECT_TRUE(EvaluateDesignChecks(doc, DesignCheckInputs{}).report);
    // A pump that covers the demand: capacity 0.
    Type("enActuatorVolume", "5 gal");
    Type("enPumpFlowActual", "30 gpm");
    Mode(ApplicationModeType::amtSupplemental);
    ASSERT_TRUE(CalculateMode(doc).calculated);
    o = EvaluateDesignChecks(doc, DesignCheckInputs{});
    EXPECT_FALSE(o.report);
    EXPECT_FALSE(o.refused);
    EXPECT_EQ(o.reason, "No accumulator is needed, so there is nothing to check.");
}

TEST_F(DesignChecksTest, InputsThatCannotBeUsedAreRefusedByName)
{
    Sized(ApplicationModeType::amtAuxPower);
    struct Case
    {
        std::optional<double> DesignCheckInputs::*input;
        double value;
        const char* message;
    };
    using In = DesignCheckInputs;
    const Case cases[] = {
        {&In::ceilingFactor, 0, "\"Precharge ceiling: factor on p1\" must be above 0."},
        {&In::ceilingFactor, -0.9, "\"Precharge ceiling: factor on p1\" must be above 0."},
        {&In::maxCompressionRatio, 0, "\"Maximum compression ratio P2/P0\" must be above 1."},
        {&In::maxCompressionRatio, -4, "\"Maximum compression ratio P2/P0\" must be above 1."},
        {&In::maxCompressionRatio, 1, "\"Maximum compression ratio P2/P0\" must be above 1."},
        {&In::maxAllowablePressure, -1e6, "\"Maximum allowable pressure PS\" must be above 0."},
        {&In::minFluidFraction, 2, "\"Bladder: minimum fluid left at p1\" must be from 0 to below 100 %."},
        {&In::minFluidFraction, 1, "\"Bladder: minimum fluid left at p1\" must be from 0 to below 100 %."},
        {&In::minFluidFraction, -0.1, "\"Bladder: minimum fluid left at p1\" must be from 0 to below 100 %."},
        {&In::chargingTolerance, -1, "\"Charging tolerance (±)\" must not be negative."},
        {&In::minTemperature, 330, "\"Minimum gas temperature\" must be below \"Maximum gas temperature\"."},
        {&In::maxTemperature, 273.15, "\"Minimum gas temperature\" must be below \"Maximum gas temperature\"."},
        {&In::minTemperature, -5, "\"Minimum gas temperature\" must be above 0 K."},
        {&In::maxTemperature, 0, "\"Maximum gas temperature\" must be above 0 K."},
        {&In::chargingTemperature, -273, "\"Charging temperature\" must be above 0 K."},
    };
    for (const Case& c : cases) {
        DesignCheckInputs in;
        in.*c.input = c.value;
        const DesignCheckOutcome o = EvaluateDesignChecks(doc, in);
        EXPECT_FALSE(o.report) << c.message;
        EXPECT_TRUE(o.refused) << c.message;
        EXPECT_EQ(o.reason, c.message);
    }
    // The edges that are allowed.
    DesignCheckInputs in;
    in.minFluidFraction = 0;
    in.chargingTolerance = 0;
    in.maxCompressionRatio = 1.01;
    const DesignCheckOutcome o = EvaluateDesignChecks(doc, in);
    EXPECT_TRUE(o.report) << o.reason;
}

TEST_F(DesignChecksTest, InputsSetByTheNamesOfTheWindowsFieldsInAnyUnit)
{
    Mode(ApplicationModeType::amtAuxPower);
    Type("enAuxPowerAmbientTemp", "20 C");
    struct Case
    {
        const char* name;
        const char* text;
    };
    for (const Case c : {Case{"cbChecksType", "piston"}, {"enChecksMinTemp", "-10 C"}, {"enChecksMaxTemp", "60 C"},
                         {"enChecksChargeTemp", "68 F"}, {"enChecksTolerance", "0.5 bar"},
                         {"enChecksCeilingFactor", "0.85"}, {"enChecksCeilingOffset", "50 psi"},
                         {"enChecksMaxRatio", "2*3"}, {"enChecksMinFluid", "15 %"},
                         {"enChecksMaxAllowable", "25 MPa(g)"}})
        EXPECT_EQ(SetControlText(doc, c.name, c.text), "") << c.name;
    const DesignCheckInputs& in = doc.DesignChecks;
    EXPECT_TRUE(doc.DesignChecksChanged);
    EXPECT_EQ(in.type, AccumulatorType::Piston);
    EXPECT_NEAR(*in.minTemperature, 263.15, 1e-9);
    EXPECT_NEAR(*in.maxTemperature, 333.15, 1e-9);
    EXPECT_NEAR(*in.chargingTemperature, 293.15, 1e-5);
    // The checks show temperatures in the unit last typed.
    EXPECT_EQ(in.temperatureUnit, "F");
    EXPECT_NEAR(*in.chargingTolerance, 5e4, 1e-6);
    EXPECT_EQ(*in.ceilingFactor, 0.85);
    EXPECT_NEAR(*in.ceilingOffset, ConvertToMKS(50, "psi"), 1e-6);
    EXPECT_EQ(*in.maxCompressionRatio, 6);
    EXPECT_NEAR(*in.minFluidFraction, 0.15, 1e-12);
    EXPECT_NEAR(*in.maxAllowablePressure, 25e6, 1e-3);

    const DesignCheckInputs before = in;
    EXPECT_EQ(SetControlText(doc, "cbChecksType", "Balloon"), "The accumulator type is Bladder, Piston or Diaphragm, "
                                                              "not Balloon");
    EXPECT_EQ(SetControlText(doc, "enChecksMinTemp", "-10 psi"), "The value -10 psi was not accepted by enChecksMinTemp");
    EXPECT_EQ(sink.messages.size(), 1u); // the field's own message about the unit
    EXPECT_EQ(SetControlText(doc, "enChecksBogus", "1"), "There is no control named enChecksBogus");
    EXPECT_EQ(in, before);
}

TEST_F(DesignChecksTest, TheVerdictNamesTheFailingChecksAndFollowsTheResults)
{
    doc.Check("rbxAuxPowerUseMyPrecharge").SetChecked(true);
    Type("enxAuxPowerCustomPrecharge", "1,500 psig");
    sink.answers.push_back(MsgAnswer::Yes);
    Sized(ApplicationModeType::amtAuxPower);
    const Control& verdict = *doc.Find("lblChecksVerdict");
    EXPECT_FALSE(verdict.Visible());

    ShowDesignVerdict(doc);
    EXPECT_TRUE(verdict.Visible());
    // Sized at 70 °F: short at 32 °F, where the gas also cools below -20 °C.
    EXPECT_EQ(verdict.Caption(), "Design checks: C3 min, C5 fail");
    EXPECT_EQ(verdict.Tone(), ControlTone::Bad);

    doc.DesignChecks.minGasTemperature = degF(-80);
    doc.DesignChecks.type = AccumulatorType::Piston;
    doc.DesignChecks.minTemperature = degF(70);
    doc.DesignChecks.maxTemperature = degF(100);
    ShowDesignVerdict(doc);
    EXPECT_EQ(verdict.Caption(), "Design checks: all pass");
    EXPECT_EQ(verdict.Tone(), ControlTone::Good);

    doc.DesignChecks.maxAllowablePressure = ConvertToMKS(3000, "psig");
    ShowDesignVerdict(doc);
    EXPECT_EQ(verdict.Caption(), "Design checks: C4 fail");

    doc.DesignChecks.maxCompressionRatio = 0.5;
    ShowDesignVerdict(doc);
    EXPECT_EQ(verdict.Caption(), "Design checks: \"Maximum compression ratio P2/P0\" must be above 1.");
    EXPECT_EQ(verdict.Tone(), ControlTone::Bad);

    // Stale results take the verdict away; outside the cycle modes there is none.
    Type("enActuatorVolume", "6 gal");
    EXPECT_FALSE(verdict.Visible());
    Mode(ApplicationModeType::amtTemperature);
    ASSERT_TRUE(CalculateMode(doc).calculated);
    ShowDesignVerdict(doc);
    EXPECT_FALSE(verdict.Visible());
}

// A design with room to spare, so that each check below fails by one change alone.
class EachCheckAlone : public DesignChecksTest
{
protected:
    void SetUp() override
    {
        doc.Check("rbxAuxPowerUseMyPrecharge").SetChecked(true);
        Type("enxAuxPowerCustomPrecharge", "1,500 psig");
        sink.answers.push_back(MsgAnswer::Yes);
        design = Sized(ApplicationModeType::amtAuxPower);
        SizedV0 = design.V0;
        design.V0 *= 1.5;
        in.type = AccumulatorType::Piston;
        in.minTemperature = degF(40);
        in.maxTemperature = degF(100);
        in.maxAllowablePressure = ConvertToMKS(3500, "psig");
    }
    DesignCheckReport Evaluate() { return EvaluateDesignChecks(doc, design, Settings(design, in)); }
    static std::string Failing(const DesignCheckReport& r)
    {
        std::string s;
        for (const std::string& name : r.Failing())
            s += (s.empty() ? "" : ", ") + name;
        return s;
    }
    SizedDesign design;
    double SizedV0 = 0;
    DesignCheckInputs in;
};

TEST_F(EachCheckAlone, BaselinePassesWithItsMarginsAndWindow)
{
    const DesignCheckReport r = Evaluate();
    EXPECT_EQ(Failing(r), "");
    EXPECT_TRUE(r.AllPass());
    const double Tc = degF(70);
    EXPECT_EQ(r.C1.value, PrechargeAtTemperature(k, design.p0, Tc, degF(100)));
    EXPECT_NEAR(r.C1.limit, ConvertToMKS(1900, "psig"), 0.01);
    EXPECT_EQ(r.C1.margin, r.C1.limit - r.C1.value);
    EXPECT_EQ(r.C2.value, (design.p2 + OneAtm) / (PrechargeAtTemperature(k, design.p0, Tc, degF(40)) + OneAtm));
    EXPECT_EQ(r.C4.value, PrechargeAtTemperature(k, design.p2, Tc, degF(100)));
    EXPECT_FALSE(r.C4.ratingOnly);
    EXPECT_GT(r.C3min.margin, 0);
    EXPECT_LT(r.C3min.value, r.C3max.value);
    ASSERT_TRUE(r.window.has_value());
    EXPECT_LT(r.window->low, design.p0);
    EXPECT_GT(r.window->high, design.p0);
}

TEST_F(EachCheckAlone, EachCheckFailsByItselfAndItsFixMendsIt)
{
    {
        SCOPED_TRACE("C1: a lower ceiling; charge to at most the window's top");
        in.ceilingOffset = ConvertToMKS(450, "psi");
        DesignCheckReport r = Evaluate();
        EXPECT_EQ(Failing(r), "C1");
        ASSERT_TRUE(r.C1.fixPrecharge && r.window);
        EXPECT_EQ(*r.C1.fixPrecharge, r.window->high);
        EXPECT_EQ(r.window->highBy, WindowBound::C1);
        design.p0 = *r.C1.fixPrecharge - 1;
        r = Evaluate();
        EXPECT_TRUE(r.C1.pass);
        EXPECT_NEAR(r.C1.margin, 0, 2);
        design.p0 = ConvertToMKS(1500, "psig");
        in.ceilingOffset.reset();
    }
    {
        SCOPED_TRACE("C2: a tighter compression limit; charge to at least the window's bottom");
        in.maxCompressionRatio = 2;
        DesignCheckReport r = Evaluate();
        EXPECT_EQ(Failing(r), "C2");
        ASSERT_TRUE(r.C2.fixPrecharge && r.window);
        EXPECT_EQ(*r.C2.fixPrecharge, r.window->low);
        design.p0 = *r.C2.fixPrecharge + 1;
        r = Evaluate();
        EXPECT_TRUE(r.C2.pass);
        EXPECT_NEAR(r.C2.margin, 0, 1e-6);
        design.p0 = ConvertToMKS(1500, "psig");
        in.maxCompressionRatio.reset();
    }
    {
        SCOPED_TRACE("C2: a tolerance that empties the gas");
        in.chargingTolerance = ConvertToMKS(1300, "psi");
        in.ceilingOffset = ConvertToMKS(-2000, "psi");
        const DesignCheckReport r = Evaluate();
        EXPECT_EQ(Failing(r), "C2");
        in.chargingTolerance.reset();
        in.ceilingOffset.reset();
    }
    {
        SCOPED_TRACE("C3 min: sized just right at the charging temperature, short when cold");
        design.V0 /= 1.5;
        in.minGasTemperature = degF(-80); // the smaller gas volume cools more
        DesignCheckReport r = Evaluate();
        EXPECT_EQ(Failing(r), "C3 min");
        EXPECT_LT(r.C3min.margin, 0);
        EXPECT_EQ(r.C3min.governing, DeliveredCheck::Rule::Volume);
        EXPECT_GT(r.C3max.margin, 0);
        ASSERT_TRUE(r.C3min.capacityNeeded);
        EXPECT_FALSE(r.C3max.capacityNeeded);
        const double needed = *r.C3min.capacityNeeded;
        EXPECT_GT(needed, design.V0);
        design.V0 = needed;
        r = Evaluate();
        EXPECT_TRUE(r.C3min.pass);
        EXPECT_NEAR(r.C3min.value, design.requiredVolume, design.requiredVolume * 1e-12);
        design.V0 = needed * 0.995;
        EXPECT_EQ(Failing(Evaluate()), "C3 min");
        design.V0 = SizedV0 * 1.5;
        in.minGasTemperature.reset();
    }
    {
        SCOPED_TRACE("C3 max: a bladder left with too little fluid when hot; the margin is that rule's");
        in.type = AccumulatorType::Bladder;
        in.ceilingFactor = 1;
        in.maxCompressionRatio = 10;
        const DesignCheckReport first = Evaluate();
        ASSERT_GT(first.C3min.fluidLeft, first.C3max.fluidLeft);
        in.minFluidFraction = (first.C3min.fluidLeft + first.C3max.fluidLeft) / 2 / design.V0;
        DesignCheckReport r = Evaluate();
        EXPECT_EQ(Failing(r), "C3 max");
        EXPECT_FALSE(r.C3max.fluidLeftOk);
        EXPECT_TRUE(r.C3max.volumeOk);
        EXPECT_EQ(r.C3max.governing, DeliveredCheck::Rule::FluidLeft);
        EXPECT_DOUBLE_EQ(r.C3max.margin, r.C3max.fluidLeft - r.C3max.fluidLeftLimit);
        EXPECT_LT(r.C3max.margin, 0);
        // The fluid left sets the window's top, below the ceiling's.
        ASSERT_TRUE(r.window && r.C3max.fluidLeftPrecharge);
        EXPECT_EQ(r.window->highBy, WindowBound::FluidLeftAtMax);
        EXPECT_EQ(r.window->high, *r.C3max.fluidLeftPrecharge);
        EXPECT_LT(r.window->high, *r.highByC1);
        EXPECT_FALSE(r.C1.fixPrecharge); // C1 passes
        design.p0 = *r.C3max.fluidLeftPrecharge;
        r = Evaluate();
        EXPECT_TRUE(r.C3max.fluidLeftOk);
        EXPECT_NEAR(r.C3max.fluidLeft, r.C3max.fluidLeftLimit, r.C3max.fluidLeftLimit * 1e-4);
        in = {};
        SetUp();
    }
    {
        SCOPED_TRACE("C4: the allowable pressure at the maximum system pressure");
        in.maxAllowablePressure = design.p2;
        const DesignCheckReport r = Evaluate();
        EXPECT_EQ(Failing(r), "C4");
        EXPECT_EQ(r.C4.limit, design.p2);
        EXPECT_GT(r.C4.value, design.p2);
        in.maxAllowablePressure = ConvertToMKS(3500, "psig");
    }
    const DesignCheckReport base = Evaluate();
    for (const bool cold : {true, false}) {
        SCOPED_TRACE(cold ? "C5: a seal that stiffens sooner" : "C5: a seal that softens sooner");
        (cold ? in.minGasTemperature : in.maxGasTemperature) = (cold ? base.C5.lowest : base.C5.highest) + (cold ? 1 : -1);
        const DesignCheckReport r = Evaluate();
        EXPECT_EQ(Failing(r), "C5");
        EXPECT_EQ(r.C5.lowOk, !cold);
        EXPECT_EQ(r.C5.highOk, cold);
        EXPECT_NEAR(r.C5.margin, -1, 1e-9);
        in.minGasTemperature.reset();
        in.maxGasTemperature.reset();
    }
}

TEST_F(EachCheckAlone, GasTemperatureOverTheCyclesAtBothEnds)
{
    const DesignCheckReport r = Evaluate();
    EXPECT_TRUE(r.C5.pass);
    EXPECT_EQ(r.C5.lowLimit, 253.15);
    EXPECT_EQ(r.C5.highLimit, 353.15);
    // The gas cools most in the discharge at the lowest temperature and warms most in the recharge at the highest.
    EXPECT_EQ(r.C5.lowestAt, degF(40));
    EXPECT_EQ(r.C5.highestAt, degF(100));
    ASSERT_FALSE(r.curvesAtMin.discharge.empty() || r.curvesAtMax.recharge.empty());
    EXPECT_EQ(r.curvesAtMin.discharge.front().temperature, degF(40));
    EXPECT_LT(r.C5.lowest, degF(40) - 10);
    EXPECT_GT(r.C5.highest, degF(100));
    double lowest = 1e9;
    for (const GasSample& g : r.curvesAtMin.discharge)
        lowest = std::min(lowest, g.temperature);
    EXPECT_EQ(r.C5.lowest, lowest);
    // Each cycle starts at p2 and its recharge stops there.
    for (const GasCycle* c : {&r.curvesAtMin, &r.curvesAtMax}) {
        EXPECT_NEAR(c->discharge.front().pressure, design.p2 + OneAtm, (design.p2 + OneAtm) * 1e-7);
        for (const GasSample& g : c->recharge)
            EXPECT_LE(g.pressure, design.p2 + OneAtm + 1e-6);
    }
    EXPECT_TRUE(r.warnings.empty());
}

TEST_F(EachCheckAlone, WarningsOutsideTheRangeOfTheNitrogenModel)
{
    // A charging temperature of 100 K: the gas model is not trusted there.
    in.minTemperature = 90;
    in.chargingTemperature = 100;
    DesignCheckReport r = Evaluate();
    ASSERT_FALSE(r.warnings.empty());
    EXPECT_FALSE(r.warnings[0].pressure);
    EXPECT_LT(r.warnings[0].value, 90); // the coldest gas, in a discharge
    EXPECT_TRUE(r.warnings[0].where.starts_with("the discharge and recharge at the ")) << r.warnings[0].where;
    // Only the highest pressure above the range is reported: the charged gas heated from 100 K.
    ASSERT_EQ(r.warnings.size(), 2u);
    EXPECT_TRUE(r.warnings[1].pressure);
    EXPECT_EQ(r.warnings[1].value, r.C4.heated);
    EXPECT_GT(r.C4.heated, GasModelMaxPressure);
    EXPECT_EQ(r.warnings[1].where, "the charged gas heated at rest (C4)");
    // A warning is no failure: 6,500 psig heated from 70 °F to 100 °F goes beyond 6,600 psig.
    in = {};
    SetUp();
    in.maxAllowablePressure.reset();
    in.minGasTemperature = 150;
    design.p2 = ConvertToMKS(6500, "psig");
    r = Evaluate();
    EXPECT_EQ(Failing(r), "");
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_TRUE(r.warnings[0].pressure);
    EXPECT_EQ(r.warnings[0].where, "the charged gas heated at rest (C4)");
}

TEST_F(EachCheckAlone, WithoutPSC4GivesTheRatingNeededRealAndIdeal)
{
    in.maxAllowablePressure.reset();
    DesignCheckReport r = Evaluate();
    const double Tc = degF(70), P2 = design.p2 + OneAtm;
    EXPECT_TRUE(r.C4.ratingOnly);
    EXPECT_EQ(r.C4.heated, PrechargeAtTemperature(k, design.p2, Tc, degF(100)));
    EXPECT_EQ(r.C4.value, r.C4.heated);
    EXPECT_NEAR(r.C4.idealValue, P2 * degF(100) / Tc - OneAtm, 1e-6);
    EXPECT_GT(r.C4.value, r.C4.idealValue); // stiffer than the ideal gas at 3,000 psi
    EXPECT_EQ(Failing(r), ""); // a rating is no failure
    // With PS left out the pressure-equipment guidance takes the rating needed.
    EXPECT_EQ(r.pressureEquipmentPS, r.C4.value);

    // Charged hotter than the hottest gas: the vessel still sees p2.
    in.chargingTemperature = degF(120);
    r = Evaluate();
    EXPECT_LT(r.C4.heated, design.p2);
    EXPECT_EQ(r.C4.value, design.p2);
    EXPECT_EQ(r.C4.idealValue, design.p2);
}

TEST_F(EachCheckAlone, WindowEdgesPutTheirRulesOnTheirLimits)
{
    in.chargingTolerance = ConvertToMKS(20, "psi");
    in.maxCompressionRatio = 3;
    const DesignCheckReport r = Evaluate();
    ASSERT_TRUE(r.window.has_value());
    EXPECT_EQ(r.window->highBy, WindowBound::C1);
    EXPECT_EQ(r.window->lowBy, WindowBound::C2);
    // On the ideal gas each rule's limit scales with the absolute temperature, for a hand check.
    const double Tc = degF(70), tolerance = ConvertToMKS(20, "psi");
    EXPECT_NEAR(r.window->highIdeal, (r.ceiling - tolerance + OneAtm) * Tc / degF(100) - OneAtm, 1.0);
    EXPECT_NEAR(r.window->lowIdeal, ((design.p2 + OneAtm) / 3 + tolerance) * Tc / degF(40) - OneAtm, 1.0);
    design.p0 = r.window->high;
    DesignCheckReport atHigh = Evaluate();
    EXPECT_NEAR(atHigh.C1.margin, 0, 1.0);
    EXPECT_TRUE(atHigh.C2.pass);
    design.p0 = r.window->low;
    const DesignCheckReport atLow = Evaluate();
    EXPECT_NEAR(atLow.C2.margin, 0, 1e-6);
    EXPECT_TRUE(atLow.C1.pass);

    // A compression limit any precharge meets: zero gauge is the bottom.
    in.maxCompressionRatio = 1000;
    in.chargingTolerance.reset();
    const DesignCheckReport loose = Evaluate();
    ASSERT_TRUE(loose.window.has_value());
    EXPECT_EQ(loose.window->low, 0);
    EXPECT_EQ(loose.window->lowBy, WindowBound::ZeroGauge);
    in.maxCompressionRatio = 3;
    in.chargingTolerance = ConvertToMKS(20, "psi");

    // A ceiling below what the compression limit needs: no precharge meets both.
    in.ceilingOffset = ConvertToMKS(1200, "psi");
    const DesignCheckReport none = Evaluate();
    EXPECT_FALSE(none.window.has_value());
    EXPECT_LT(none.bounds.high, none.bounds.low);
    EXPECT_EQ(none.bounds.highBy, WindowBound::C1);
    EXPECT_EQ(none.bounds.lowBy, WindowBound::C2);
}

TEST_F(EachCheckAlone, ChargingTableOnRoundTemperaturesWithTheWindow)
{
    struct Case
    {
        const char* unit;
        double from, to, charging; ///< in unit
        std::vector<double> rows;  ///< in unit
    };
    const Case cases[] = {
        // The ends, every 10 °F between them, and the charging temperature.
        {"F", 32, 122, 68, {32, 40, 50, 60, 68, 70, 80, 90, 100, 110, 120, 122}},
        {"F", 40, 100, 70, {40, 50, 60, 70, 80, 90, 100}},
        // Every 5 °C; a charging temperature on a round one is that row.
        {"C", -10, 62, 20, {-10, -5, 0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 62}},
        {"C", -12.5, 3, 21.3, {-12.5, -10, -5, 0, 3, 21.3}},
        {"K", 271, 284, 280, {271, 275, 280, 284}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " from " + std::to_string(c.from));
        in.temperatureUnit = c.unit;
        in.minTemperature = ConvertToMKS(c.from, c.unit);
        in.maxTemperature = ConvertToMKS(c.to, c.unit);
        in.chargingTemperature = ConvertToMKS(c.charging, c.unit);
        const DesignCheckReport r = Evaluate();
        std::vector<double> shown;
        for (const ChargingRow& row : r.chargingTable)
            shown.push_back(std::round(ConvertFromMKS(row.temperature, c.unit) * 1e6) / 1e6);
        EXPECT_EQ(shown, c.rows);
        ASSERT_TRUE(r.window.has_value());
        int charging = 0;
        for (const ChargingRow& row : r.chargingTable) {
            charging += row.charging;
            // The design and the window's ends at each temperature are the same gas carried there.
            EXPECT_NEAR(row.precharge, PrechargeAtTemperature(k, design.p0, *in.chargingTemperature, row.temperature),
                        1e-6);
            ASSERT_TRUE(row.low && row.high);
            EXPECT_NEAR(*row.high, PrechargeAtTemperature(k, r.window->high, *in.chargingTemperature, row.temperature),
                        1e-6);
            EXPECT_LT(*row.low, row.precharge);
            EXPECT_GT(*row.high, row.precharge);
            EXPECT_FALSE(row.outside);
            if (row.charging) {
                EXPECT_EQ(row.temperature, *in.chargingTemperature);
                EXPECT_EQ(row.precharge, design.p0);
                EXPECT_EQ(*row.low, r.window->low);
            }
        }
        EXPECT_EQ(charging, 1);
        EXPECT_EQ(r.chargingTable.front().temperature, *in.minTemperature);
        EXPECT_EQ(r.chargingTable.back().temperature,
                  std::max(*in.maxTemperature, *in.chargingTemperature));
    }

    // A design precharge above the window is marked at every temperature; no window, no ends.
    in = {};
    SetUp();
    in.temperatureUnit = "C";
    in.chargingTemperature = ConvertToMKS(20, "C");
    in.ceilingOffset = ConvertToMKS(450, "psi");
    DesignCheckReport r = Evaluate();
    ASSERT_TRUE(r.window.has_value());
    for (const ChargingRow& row : r.chargingTable)
        EXPECT_TRUE(row.outside);
    const std::string csv = ChargingTableCsv(r.chargingTable, "C", "psig");
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "Charging temperature (C),Precharge (psig),Window lowest (psig),Window highest (psig),Note");
    EXPECT_NE(csv.find("\n20,1500,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",charging temperature; outside the window\n"), std::string::npos) << csv;
    in.ceilingOffset = ConvertToMKS(1900, "psi");
    r = Evaluate();
    ASSERT_FALSE(r.window.has_value());
    EXPECT_FALSE(r.chargingTable.front().low.has_value());
    EXPECT_NE(ChargingTableCsv(r.chargingTable, "C", "psig").find(",,,charging temperature; outside the window\n"),
              std::string::npos);
}

TEST_F(EachCheckAlone, EnergyCategoryAndCurvesOfTheSizedDesign)
{
    const DesignCheckReport r = Evaluate();
    const double Tc = degF(70);
    const double atP2 = design.V0 * gas.SpVolumeN2(Tc, design.p2 + OneAtm) / gas.SpVolumeN2(Tc, design.p0 + OneAtm);
    EXPECT_NEAR(r.gasVolumeAtP2, atP2, atP2 * 1e-12);
    EXPECT_NEAR(r.storedEnergy, StoredGasEnergy(design.p2 + OneAtm, atP2, OneAtm), 1e-6);
    EXPECT_NEAR(r.tntKg, r.storedEnergy / 4.267e6, 1e-12);
    EXPECT_NEAR(r.psvBarLitre, ConvertToMKS(3500, "psig") / 1e5 * design.V0 * 1e3, 1e-9);
    EXPECT_EQ(r.category, "IV");
    ASSERT_TRUE(r.testPressure && r.testLoadingPressure);
    EXPECT_NEAR(*r.testPressure, 1.43 * ConvertToMKS(3500, "psig"), 1e-6);
    EXPECT_NEAR(*r.testLoadingPressure, 1.25 * ConvertToMKS(3500, "psig"), 1e-6);
    ASSERT_EQ(r.curves.discharge.size(), 101u);
    EXPECT_NEAR(r.curves.discharge.back().time, design.dischargeTime, 1e-9);
    // The recharge stops where the gas reaches p2, at the latest at the end of the dwell.
    const GasSample& last = r.curves.recharge.back();
    if (r.timeAtP2) {
        EXPECT_EQ(last.time, *r.timeAtP2);
        EXPECT_NEAR(last.pressure, design.p2 + OneAtm, 1e-6);
        EXPECT_LT(last.time, design.dischargeTime + design.chargeTime);
    } else {
        EXPECT_NEAR(last.time, design.dischargeTime + design.chargeTime, 1e-9);
        EXPECT_LT(last.pressure, design.p2 + OneAtm);
    }
    for (const GasSample& s : r.curves.recharge)
        EXPECT_LE(s.pressure, design.p2 + OneAtm + 1e-6);
    EXPECT_FALSE(r.timeAtP1.has_value()); // half as large again as needed
}

TEST_F(DesignChecksTest, SizedForTheTemperatureRangeEveryCheckPassesAndHalfAPercentLessFails)
{
    struct Case
    {
        const char* name;
        ApplicationModeType mode;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"auxiliary power, bladder, 10 L between 200 and 100 barg, -10 C to 60 C", ApplicationModeType::amtAuxPower,
         [this] {
             Type("enActuatorVolume", "10 L");
             Type("enAuxPowerMaxPress", "200 barg");
             Type("enAuxPowerMinPress", "100 barg");
             Type("enAuxPowerAmbientTemp", "20 C");
             doc.Check("rbxAuxPowerUseBladderPrecharge").SetChecked(true);
             doc.DesignChecks.minTemperature = ConvertToMKS(-10, "C");
             doc.DesignChecks.maxTemperature = ConvertToMKS(60, "C");
         }},
        {"supplemental pump, piston rule", ApplicationModeType::amtSupplemental, [] {}},
        {"existing accumulator, bladder", ApplicationModeType::amtExisting,
         [this] { doc.DesignChecks.type = AccumulatorType::Bladder; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.DesignChecks = {};
        c.setUp();
        Sized(c.mode);
        const DesignCheckOutcome o = EvaluateDesignChecks(doc, doc.DesignChecks);
        ASSERT_TRUE(o.report && o.report->rangeSizing);
        const RangeSizing& z = *o.report->rangeSizing;
        ASSERT_EQ(z.failure, RangeSizing::Failure::None);
        ASSERT_TRUE(z.capacity && z.precharge && z.checks);
        EXPECT_TRUE(z.checks->AllPass());
        EXPECT_EQ(z.checks->design.V0, *z.capacity);
        EXPECT_EQ(z.checks->design.p0, *z.precharge);
        ASSERT_TRUE(o.report->window);
        EXPECT_GE(*z.precharge, o.report->window->low);
        EXPECT_LE(*z.precharge, o.report->window->high);
        SizedDesign smaller = z.checks->design;
        smaller.V0 *= 0.995;
        const DesignCheckReport less = EvaluateDesignChecks(doc, smaller, z.checks->settings);
        EXPECT_FALSE(less.AllPass());
    }
}

TEST_F(DesignChecksTest, NoDesignPassesWithoutAChargingWindow)
{
    doc.DesignChecks.type = AccumulatorType::Piston;
    doc.DesignChecks.ceilingOffset = ConvertToMKS(1900, "psi");
    Sized(ApplicationModeType::amtAuxPower);
    const DesignCheckOutcome o = EvaluateDesignChecks(doc, doc.DesignChecks);
    ASSERT_TRUE(o.report && o.report->rangeSizing);
    EXPECT_EQ(o.report->rangeSizing->failure, RangeSizing::Failure::NoWindow);
    EXPECT_FALSE(o.report->rangeSizing->capacity);
    EXPECT_EQ(RangeSizingText(*o.report, UnitsOf(doc, *o.report)),
              "No design passes every check from 32.0 F to 122.0 F: the highest precharge C1 (the ceiling at the "
              "maximum temperature 122.0 F) allows, 89.60 psig, is below the lowest C2 (the compression ratio at the "
              "minimum temperature 32.0 F) needs, 311.4 psig.");
    // Left out of the scope, nothing is sized.
    CheckScope checksOnly;
    checksOnly.rangeSizing = false;
    EXPECT_FALSE(EvaluateDesignChecks(doc, doc.DesignChecks, checksOnly).report->rangeSizing);
}

TEST(DesignChecksFile, OnlyChosenValuesAreSavedAndAFileWithoutTheSectionOpensWithDefaults)
{
    RecordingSink sink;
    TempDir dir;
    const std::string file = dir.file("checks.Vessaro");
    std::string plain;
    {
        ProjectDocument doc;
        FormShow(doc, true);
        doc.SetMyFileName(file);
        ASSERT_TRUE(SaveProject(doc));
        plain = TempDir::readBytes(file);
        EXPECT_EQ(plain.find("[DesignChecks]"), std::string::npos);

        doc.DesignChecks.type = AccumulatorType::Diaphragm;
        doc.DesignChecks.minTemperature = 263.15;
        doc.DesignChecks.chargingTolerance = 1e5 / 3;
        doc.DesignChecks.temperatureUnit = "C";
        doc.DesignChecksChanged = true;
        ASSERT_TRUE(SaveProject(doc));
        EXPECT_FALSE(doc.DesignChecksChanged);
        const std::string saved = TempDir::readBytes(file);
        EXPECT_EQ(saved.substr(0, plain.size()), plain);
        EXPECT_NE(saved.find("[DesignChecks]\r\nType=Diaphragm\r\nTemperatureUnit=C\r\nMinTemperatureK=263.14999999999998"
                             "\r\nChargingTolerancePa=33333.333333333336\r\n"),
                  std::string::npos)
            << saved;
    }
    ProjectDocument doc;
    FormShow(doc, true);
    ASSERT_TRUE(OpenAFile(doc, file));
    EXPECT_EQ(doc.DesignChecks.type, AccumulatorType::Diaphragm);
    EXPECT_EQ(doc.DesignChecks.minTemperature, 263.15);
    EXPECT_EQ(doc.DesignChecks.chargingTolerance, 1e5 / 3);
    EXPECT_EQ(doc.DesignChecks.temperatureUnit, "C");
    EXPECT_FALSE(doc.DesignChecks.maxTemperature.has_value());

    // A change to the checks alone asks to save.
    ScriptedDialogs dialogs;
    doc.DesignChecks.maxTemperature = 330;
    doc.DesignChecksChanged = true;
    sink.answers.push_back(MsgAnswer::No);
    EXPECT_EQ(TryToCloseFile(doc, dialogs), MsgAnswer::No);
    EXPECT_EQ(sink.messages.size(), 1u);
    EXPECT_TRUE(doc.DesignChecks.AllDefault());

    TempDir::writeBytes(file, plain + "[DesignChecks]\r\nType=Balloon\r\nMaxTemperatureK=hot\r\n"
                                      "MinTemperatureK= 250 \r\nTemperatureUnit=psi\r\nMaxCompressionRatio=4x\r\n");
    sink.messages.clear();
    ASSERT_TRUE(OpenAFile(doc, file));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].kind, MsgKind::Warning);
    // One warning for every unreadable value of the file, the design checks' with their section.
    EXPECT_EQ(sink.messages[0].text, "These values of the project could not be read and keep their defaults:"
                                     "\r[DesignChecks] Type=Balloon\r[DesignChecks] TemperatureUnit=psi"
                                     "\r[DesignChecks] MaxTemperatureK=hot\r[DesignChecks] MaxCompressionRatio=4x");
    EXPECT_FALSE(doc.DesignChecks.type.has_value());
    EXPECT_FALSE(doc.DesignChecks.temperatureUnit.has_value());
    EXPECT_FALSE(doc.DesignChecks.maxCompressionRatio.has_value());
    EXPECT_FALSE(doc.DesignChecks.maxTemperature.has_value());
    EXPECT_EQ(doc.DesignChecks.minTemperature, 250);
    TempDir::writeBytes(file, plain);
    sink.messages.clear();
    ASSERT_TRUE(OpenAFile(doc, file));
    EXPECT_TRUE(doc.DesignChecks.AllDefault());
    EXPECT_TRUE(sink.messages.empty());
}

} // namespace
