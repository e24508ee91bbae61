// Formulas of the design checks and the recorded discharge of the thermal model.
#include <gtest/gtest.h>

#include <cmath>

#include "core/physics/DesignFormulas.h"
#include "physics/PhysicsTestSupport.h"
#include "core/physics/GasModel.h"

using namespace vessaro;
using namespace vessaro::test;

namespace {

class DesignFormulas : public NormalConstants
{
};

TEST_F(DesignFormulas, IdealPrechargeScalesTheAbsolutePressureWithTemperature)
{
    struct Case
    {
        double p0, Tc, T;
    };
    for (const Case c : {Case{1e7, 293.15, 333.15}, Case{psig(1900) - OneAtm, degF(70), degF(122)},
                         Case{5e5, 300, 250}, Case{0, 280, 320}}) {
        EXPECT_EQ(PrechargeAtTemperature(k, c.p0, c.Tc, c.T, false), (c.p0 + OneAtm) * c.T / c.Tc - OneAtm);
    }
    // 100 barg charged at 20 °C, warmed to 60 °C.
    EXPECT_NEAR(PrechargeAtTemperature(k, 1e7, 293.15, 333.15, false), 11378314.855875833, 1e-6);
    EXPECT_EQ(PrechargeAtTemperature(k, 1e7, 293.15, 293.15, false), 1e7);
}

TEST_F(DesignFormulas, RealPrechargeKeepsTheDensityAndLeavesTheIdealGasAtHighPressure)
{
    const double Tc = 293.15, p0 = 1e7;
    const double hot = PrechargeAtTemperature(k, p0, Tc, 333.15);
    const double SVc = gas.SpVolumeN2(Tc, p0 + OneAtm);
    EXPECT_NEAR(gas.SpVolumeN2(333.15, hot + OneAtm), SVc, SVc * 1e-9);
    // Carried back to the charging temperature, the precharge returns.
    EXPECT_NEAR(PrechargeAtTemperature(k, hot, 333.15, Tc), p0, 1.0);
    // Nitrogen at 100 bar is stiffer than an ideal gas: it gains more pressure when heated.
    const double ideal = PrechargeAtTemperature(k, p0, Tc, 333.15, false);
    EXPECT_GT(hot, ideal);
    EXPECT_LT(hot, ideal * 1.03);
    // Near atmospheric pressure the two agree within 0.05 % of the absolute pressure.
    EXPECT_NEAR(PrechargeAtTemperature(k, 1e4, Tc, 333.15), PrechargeAtTemperature(k, 1e4, Tc, 333.15, false), 65.0);
}

TEST_F(DesignFormulas, PressureEquipmentCategoryBoundaries)
{
    struct Case
    {
        double barg, litres;
        const char* category;
    };
    // PS·V exactly on a boundary belongs to the lower category. 1 L or less is sound engineering practice up to
    // 1000 bar and category III above; 0.5 bar or less is outside the directive.
    for (const Case c : {Case{25, 2, "SEP"}, Case{25.5, 2, "I"}, Case{100, 2, "I"}, Case{100.5, 2, "II"},
                         Case{500, 2, "II"}, Case{500.5, 2, "III"}, Case{1500, 2, "III"}, Case{1500.5, 2, "IV"},
                         Case{400, 1, "SEP"}, Case{400, 1.001, "II"}, Case{40, 1.5, "I"}, Case{1, 4000, "IV"},
                         Case{1000, 1, "SEP"}, Case{1000.5, 1, "III"}, Case{1200, 0.2, "III"}, Case{1000, 1.001, "III"},
                         Case{0.5, 1, "not covered"}, Case{0.5, 5000, "not covered"}, Case{0.51, 200, "I"},
                         Case{0.51, 1, "SEP"}}) {
        const double PS = c.barg * 1e5, V = c.litres * 1e-3;
        EXPECT_EQ(PressureEquipmentCategory(PS, V), c.category) << c.barg << " bar, " << c.litres << " L";
    }
    EXPECT_DOUBLE_EQ(PressureVolumeBarLitre(2e7, 0.01), 2000);
    for (const char* category : {"I", "II", "III", "IV"})
        EXPECT_TRUE(HasEssentialRequirements(category));
    EXPECT_FALSE(HasEssentialRequirements("SEP"));
    EXPECT_FALSE(HasEssentialRequirements("not covered"));
}

TEST_F(DesignFormulas, StoredEnergyOfAHandComputedCase)
{
    // 100 bar absolute in 10 L against 1 bar: 2.5·1e7·0.01·(1 - 0.01^0.286).
    EXPECT_NEAR(StoredGasEnergy(1e7, 0.01, 1e5), 183020.7918795242, 1e-6);
    EXPECT_NEAR(StoredGasEnergy(1e7, 0.01, 1e5) / TntJoulesPerKg, 0.042892147, 1e-9);
    EXPECT_EQ(StoredGasEnergy(1e5, 0.01, 1e5), 0);
}

class RecordedDischarge : public NormalConstants
{
protected:
    /** The discharge VolumeDelivered simulates: the gas charged isothermally to P2. */
    GasCycle Record(double V0, double volume)
    {
        const double charged = V0 * gas.SpVolumeN2(T, P2) / gas.SpVolumeN2(T, P1);
        return RecordGasCycle(gas, V0, T, P2, charged, volume, t, 30);
    }
    const double T = degF(70), t = 10, P2 = psig(3000), P3 = psig(2000), P1 = psig(1900);
};

TEST_F(RecordedDischarge, AJustSufficientAccumulatorReachesTheMinimumAtTheEnd)
{
    double ratio = 0, n = 0;
    const double required = gal(5);
    const double V0 = AccVol(gas, required, T, t, P2, P3, P1, ratio, n);
    const GasCycle cycle = Record(V0, required);
    ASSERT_EQ(cycle.discharge.size(), 101u);
    EXPECT_EQ(cycle.discharge.front().time, 0);
    EXPECT_NEAR(cycle.discharge.front().pressure, P2, P2 * 1e-7);
    EXPECT_NEAR(cycle.discharge.back().time, t, 1e-12);
    EXPECT_NEAR(cycle.discharge.back().volume - cycle.discharge.front().volume, required, required * 1e-12);
    // The thermal model lands within 0.1 % of the minimum; the recording is the same integration.
    EXPECT_NEAR(cycle.discharge.back().pressure, P3, P3 * 1e-3);
    const auto reached = TimePressureFirstReaches(cycle.discharge, P3);
    if (reached) {
        EXPECT_GT(*reached, 0.99 * t);
    }
    // The gas cools as it expands and is warmed back toward ambient by the recharge.
    EXPECT_LT(cycle.discharge.back().temperature, T - 5);
    ASSERT_EQ(cycle.recharge.size(), 101u);
    EXPECT_NEAR(cycle.recharge.front().time, t, 1e-12);
    EXPECT_NEAR(cycle.recharge.back().time, t + 30, 1e-9);
    EXPECT_NEAR(cycle.recharge.back().volume, cycle.discharge.front().volume, required * 1e-9);
    EXPECT_GT(cycle.recharge.back().temperature, T);
}

TEST_F(RecordedDischarge, TooSmallReachesTheMinimumEarlyAndTooLargeNever)
{
    double ratio = 0, n = 0;
    const double required = gal(5);
    const double V0 = AccVol(gas, required, T, t, P2, P3, P1, ratio, n);
    const GasCycle small = Record(0.8 * V0, required);
    const auto early = TimePressureFirstReaches(small.discharge, P3);
    ASSERT_TRUE(early.has_value());
    EXPECT_LT(*early, 0.9 * t);
    EXPECT_GT(*early, 0.5 * t);
    const GasCycle large = Record(1.25 * V0, required);
    EXPECT_FALSE(TimePressureFirstReaches(large.discharge, P3).has_value());
    EXPECT_GT(large.discharge.back().pressure, P3 * 1.05);
}

} // namespace
