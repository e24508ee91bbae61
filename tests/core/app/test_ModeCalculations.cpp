// The temperature page, the writing of the exponents, the Calculate buttons and
// the refresh before printing, over the project document.
#include <gtest/gtest.h>

#include "app/ModeCalculationFixture.h"

using namespace vessaro;
using namespace vessaro::test;

namespace {

using TemperatureMode = ModeCalculationTest;

TEST_F(TemperatureMode, ResultsOfThePage)
{
    struct Case
    {
        const char* knownText;
        const char* resultUnit;
        bool calculateBeginning;
        bool realGas;
        const char* shown;
    };
    const Case cases[] = {
        {"1,000 psia", "psia", false, true, "1,141.75 psia"}, {"1,000 psia", "psia", false, false, "1,120.08 psia"},
        {"1,000 psia", "psia", true, true, "877.89 psia"},    {"1,000 psia", "psia", true, false, "892.79 psia"},
        {"1,000 psig", "psig", false, true, "1,144.16 psig"}, {"1,000 psig", "psig", false, false, "1,121.84 psig"},
    };
    for (const Case& c : cases) {
        Type("en_teKnownPressure", c.knownText);
        doc.Num("en_teResultPressure").SetDisplayUnit(c.resultUnit);
        doc.Check(c.calculateBeginning ? "rb_teCalculateBeginning" : "rb_teCalculateFinal").SetChecked(true);
        doc.Check(c.realGas ? "rb_teRealGas" : "rb_teIdealGas").SetChecked(true);
        EXPECT_FALSE(doc.NumberCtl("en_teResultPressure").Visible());
        const CalcOutcome out = CalculateMode(doc);
        EXPECT_TRUE(out.calculated);
        EXPECT_FALSE(out.page.has_value());
        EXPECT_EQ(Text("en_teResultPressure"), c.shown)
            << c.knownText << (c.calculateBeginning ? " beginning " : " final ") << (c.realGas ? "real" : "ideal");
        EXPECT_TRUE(doc.NumberCtl("en_teResultPressure").Visible());
        EXPECT_TRUE(doc.Plain("lbl_teResultPressure").Enabled());
    }
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(doc.ActivePage(), PageId::tsTemperature);

    // A new input hides the result; printing recalculates it.
    Type("en_teFinalTemperature", "40 F");
    EXPECT_FALSE(doc.NumberCtl("en_teResultPressure").Visible());
    EXPECT_TRUE(RefreshCalculations(doc));
    EXPECT_EQ(Text("en_teResultPressure"), "1,000.00 psig");
    EXPECT_TRUE(doc.NumberCtl("en_teResultPressure").Visible());
}

using PolyFields = ModeCalculationTest;

TEST_F(PolyFields, OverridesAndTheirMessage)
{
    struct Case
    {
        bool overrideN, overrideF, showChargePoly;
        double discharge, charge;
        bool messageShown;
        const char* caption;
    };
    const char* tail = " above is input/overridden by the operator, not calculated.";
    const Case cases[] = {
        {false, false, true, 1.7, 1.6, false, " above is input/overridden by the operator, not calculated."},
        {true, false, true, 1.5, 1.6, true,
         "The discharge exponent above is input/overridden by the operator, not "
         "calculated."},
        {false, true, true, 1.7, 1.8, true,
         "The charge exponent above is input/overridden by the operator, not "
         "calculated."},
        {true, true, true, 1.5, 1.8, true,
         "Both exponents above are input/overridden by the operator, not "
         "calculated."},
        // Without a charging exponent the override is written but not announced.
        {false, true, false, 1.7, 1.8, false, tail},
        {true, true, false, 1.5, 1.8, true,
         "Both exponents above are input/overridden by the operator, not "
         "calculated."},
    };
    for (const Case& c : cases) {
        doc.Check("cbCheckToOverrideN").SetChecked(c.overrideN);
        doc.Check("cbCheckToOverrideF").SetChecked(c.overrideF);
        doc.ShowChargePoly = c.showChargePoly;
        ShowResultExponents(doc, ApplyOverrides(1.7, 1.6, ReadExponentOverrides(doc)));
        EXPECT_DOUBLE_EQ(Value("enResultsDischargeExp"), c.discharge) << c.caption;
        EXPECT_DOUBLE_EQ(Value("enResultsChargeExp"), c.charge) << c.caption;
        EXPECT_EQ(doc.Plain("lblExpOverriddenMsg").Visible(), c.messageShown) << c.caption;
        EXPECT_EQ(doc.Plain("lblExpOverriddenMsg").Caption(), c.caption);
    }
}

using CalculateButtons = ModeCalculationTest;

TEST_F(CalculateButtons, EveryPageSeesTheMinimumPumpOfTheVolumePage)
{
    Mode(ApplicationModeType::amtSupplemental);
    ExpectCalculated(CalculateButton(doc, PageId::tsVolDisp));
    // 10 gal over 40 s needs 15 gpm: the minimum follows at once, so no page's button sizes with 7.50 gpm.
    Type("enActuatorVolume", "10 gal");
    EXPECT_EQ(Text("enPumpFlowMinPump"), "15.00 gpm");
    ExpectStoppedAt(CalculateButton(doc, PageId::tsPolyExp), PageId::tsSuppPumpFlow, "enPumpFlowActual");
    ExpectOnlyMessage(MsgKind::Error,
                      "Actual pump flow must be at least 15.00 gpm\rValue has been changed to that minimum pump flow");
}

TEST_F(CalculateButtons, EveryPageOfTheModeRunsTheModesCalculation)
{
    Mode(ApplicationModeType::amtAuxPower);
    for (PageId page : {PageId::tsVolDisp, PageId::tsAuxPower, PageId::tsPolyExp, PageId::tsResults}) {
        Type("enDwellTime", "30 sec"); // stale results
        ExpectCalculated(CalculateButton(doc, page));
        EXPECT_NEAR(In("enResultsAccumulatorCapacity", "gal"), 26.43, 5e-3);
    }
    EXPECT_TRUE(sink.messages.empty());

    // The temperature page's button computes the temperature whatever the mode; the dispatch does nothing there.
    EXPECT_TRUE(CalculateButton(doc, PageId::tsTemperature).calculated);
    EXPECT_TRUE(doc.NumberCtl("en_teResultPressure").Visible());
    Mode(ApplicationModeType::amtTemperature);
    const CalcOutcome none = CalculateModeResults(doc);
    EXPECT_FALSE(none.calculated);
    EXPECT_FALSE(none.page.has_value());
}

using RefreshBeforePrinting = ModeCalculationTest;

TEST_F(RefreshBeforePrinting, ReturnsToTheRememberedPage)
{
    Mode(ApplicationModeType::amtSupplemental);
    doc.SetActivePage(PageId::tsSuppPumpFlow);
    EXPECT_TRUE(doc.CalculationNeeded);
    EXPECT_TRUE(RefreshCalculations(doc));
    EXPECT_EQ(doc.ActivePage(), PageId::tsSuppPumpFlow);
    EXPECT_FALSE(doc.CalculationNeeded);
    EXPECT_NEAR(In("enResultsAccumulatorCapacity", "gal"), 17.53, 5e-3);
    // Up to date: nothing runs.
    doc.Num("enResultsAccumulatorCapacity").SetAsMKS(1);
    EXPECT_TRUE(RefreshCalculations(doc));
    EXPECT_EQ(Value("enResultsAccumulatorCapacity"), 1);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(RefreshBeforePrinting, FailedCheckKeepsItsPageInFront)
{
    Mode(ApplicationModeType::amtPulsation);
    doc.SetActivePage(PageId::tsResults);
    EXPECT_FALSE(RefreshCalculations(doc));
    EXPECT_EQ(doc.ActivePage(), PageId::tsPulse);
    EXPECT_TRUE(doc.CalculationNeeded);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text.substr(0, 24), "Max shock pressure must ");
}

} // namespace
