// The second report page, "Design Checks", laid out on a recording canvas.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ModeCalculationFixture.h"
#include "core/report/DesignChecksReport.h"
#include "report/RecordingCanvas.h"

using namespace vessaro;
using namespace vessaro::test;

namespace {

class DesignChecksPage : public ModeCalculationTest
{
protected:
    /** 10 L between 200 and 100 barg, bladder rule, gas from -10 °C to 60 °C, charged at 20 °C. */
    void SizeTheExample()
    {
        Mode(ApplicationModeType::amtAuxPower);
        Type("enActuatorVolume", "10 L");
        Type("enAuxPowerMaxPress", "200 barg");
        Type("enAuxPowerMinPress", "100 barg");
        Type("enAuxPowerAmbientTemp", "20 C");
        doc.Check("rbxAuxPowerUseBladderPrecharge").SetChecked(true);
        doc.Num("enResultsPrechargePres").SetDisplayUnit("barg");
        doc.Num("enResultsAccumulatorCapacity").SetDisplayUnit("L");
        doc.DesignChecks.minTemperature = ConvertToMKS(-10, "C");
        doc.DesignChecks.maxTemperature = ConvertToMKS(60, "C");
        ASSERT_TRUE(CalculateMode(doc).calculated);
    }
    bool Has(const std::string& text) const
    {
        return std::any_of(canvas.texts.begin(), canvas.texts.end(),
                           [&](const DrawnText& t) { return t.text == text; });
    }
    bool Starts(const std::string& text) const
    {
        return std::any_of(canvas.texts.begin(), canvas.texts.end(),
                           [&](const DrawnText& t) { return t.text.starts_with(text); });
    }
    static constexpr int kWidth = 2550, kHeight = 3300;
    RecordingCanvas canvas;
};

TEST_F(DesignChecksPage, EveryCheckTheWindowAndTheTableWithinTheFrame)
{
    SizeTheExample();
    TDesignChecksReport page(doc);
    ASSERT_TRUE(page.Prepare());
    page.PrintPage(true, canvas, kHeight / 11.0f, kWidth, kHeight);
    ASSERT_EQ(canvas.frames.size(), 1u);
    EXPECT_EQ(canvas.texts[0].text, "Vessaro Accumulator Sizing Program");
    EXPECT_EQ(canvas.texts[1].text, "Design Checks");
    EXPECT_EQ(canvas.texts[2].text, "Design checks: C1, C3 min, C3 max, C5 fail");
    EXPECT_TRUE(Has("C1  FAIL  Precharge ceiling at the maximum temperature 60.0 C"));
    EXPECT_TRUE(Has("C2  Pass  Compression ratio at the minimum temperature -10.0 C"));
    EXPECT_TRUE(Starts("C4  Rating  Vessel rating: charged gas shut in at p2 and heated at rest"));
    EXPECT_TRUE(Starts("Charge to between 55.84 barg and 77.40 barg at 20.0 C (ideal gas 54.97 barg"));
    EXPECT_TRUE(Has("Fix: Charge to at most 77.40 barg at 20.0 C."));
    EXPECT_TRUE(Has("Size for the temperature range"));
    EXPECT_TRUE(Starts("Capacity 270.7 L precharged to 77.40 barg at 20.0 C: C1, C2, C3 and C5 pass"));
    EXPECT_TRUE(Has("Fix: Capacity needed at -10.0 C: 38.13 L."));
    EXPECT_TRUE(Has("-10.0 C:  78.71*  (49.24 – 67.91)"));
    EXPECT_TRUE(Has("60.0 C:  105.0*  (64.59 – 90.00)"));
    const auto frame = canvas.frames[0];
    for (const DrawnText& t : canvas.texts) {
        EXPECT_GE(t.x, frame.l) << t.text;
        EXPECT_LE(t.x + static_cast<int>(t.text.size()) * t.font.height / 2, frame.r) << t.text;
        EXPECT_LT(t.y + t.font.height, frame.b) << t.text;
    }
    // The last paragraph, the stored energy, is on the page.
    EXPECT_TRUE(std::any_of(canvas.texts.begin(), canvas.texts.end(), [](const DrawnText& t) {
        return t.text.starts_with("Energy stored in the gas at p2: 630.4 kJ");
    }));
}

TEST_F(DesignChecksPage, ARefusedInputGivesAPageThatSaysSo)
{
    SizeTheExample();
    doc.DesignChecks.chargingTolerance = -1;
    TDesignChecksReport page(doc);
    ASSERT_TRUE(page.Prepare());
    page.PrintPage(true, canvas, kHeight / 11.0f, kWidth, kHeight);
    ASSERT_GE(canvas.texts.size(), 3u);
    EXPECT_EQ(canvas.texts[2].text, "Design checks: \"Charging tolerance (±)\" must not be negative.");
    EXPECT_FALSE(Has("Sized design"));
}

TEST_F(DesignChecksPage, NoPageOutsideTheCycleModesOrWithoutResults)
{
    Mode(ApplicationModeType::amtAuxPower);
    TDesignChecksReport page(doc);
    EXPECT_FALSE(page.Prepare());
    Mode(ApplicationModeType::amtTemperature);
    ASSERT_TRUE(CalculateMode(doc).calculated);
    EXPECT_FALSE(page.Prepare());
}

} // namespace
