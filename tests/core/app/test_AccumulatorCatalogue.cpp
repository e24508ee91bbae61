// Standard sizes: the built-in list, the user's catalogue and the choice of a size or a bank.
#include <gtest/gtest.h>

#include "core/app/AccumulatorCatalogue.h"
#include "core/app/DesignChecks.h"
#include "app/ModeCalculationFixture.h"
#include "physics/PhysicsTestSupport.h"

using namespace vessaro;
using namespace vessaro::test;

namespace {

TEST(AccumulatorCatalogue, BuiltInBladderSizesFromAQuarterGallonTo55Litres)
{
    const std::vector<CatalogueEntry>& list = BuiltInCatalogue();
    ASSERT_EQ(list.size(), 22u);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].type, AccumulatorType::Bladder);
        if (i > 0) {
            EXPECT_GE(list[i].volume, list[i - 1].volume) << list[i].name;
        }
    }
    EXPECT_EQ(list.front().name, "Bladder 0.2 L");
    EXPECT_NEAR(list.front().volume, 0.2e-3, 1e-15);
    EXPECT_NEAR(list.front().pressure, 350e5, 1e-6);
    EXPECT_EQ(list.back().name, "Bladder 15 gal");
    EXPECT_NEAR(list.back().pressure, ConvertToMKS(3000, "psig"), 1e-6);
    const auto quart = std::find_if(list.begin(), list.end(), [](const auto& e) { return e.name == "Bladder 1 qt"; });
    ASSERT_NE(quart, list.end());
    EXPECT_NEAR(quart->volume, 0.946352946e-3, 1e-9);
}

TEST(AccumulatorCatalogue, ReadsTheColumnsInAnyOrderAndSaysWhatIsWrongWithEachBadLine)
{
    const Catalogue c = ReadCatalogue("Name,Volume,Type,Pressure,tmin,Ratio\r\n"
                                      "\"P-12, long\",12 L,piston,345 barg,-30 C,8\r\n"
                                      "\r\n"
                                      "D-1,1 gal,DIAPHRAGM,250 bar,,\r\n"
                                      ",1 L,piston,100 barg,,\r\n"
                                      "X,1 L,balloon,100 barg,,\r\n"
                                      "X,ten L,piston,100 barg,,\r\n"
                                      "X,0 L,piston,100 barg,,\r\n"
                                      "X,1 L,piston,100 bara,,\r\n"
                                      "X,1 L,piston,100 barg,,1\r\n"
                                      "X,1 L,piston,100 barg,-300 C,\r\n"
                                      "X,1 L,piston,100 barg\r\n",
                                      "my.csv");
    ASSERT_EQ(c.entries.size(), 2u);
    EXPECT_EQ(c.entries[0].name, "P-12, long");
    EXPECT_EQ(c.entries[0].type, AccumulatorType::Piston);
    EXPECT_NEAR(c.entries[0].volume, 0.012, 1e-15);
    EXPECT_NEAR(c.entries[0].pressure, 345e5, 1e-6);
    EXPECT_NEAR(*c.entries[0].tmin, 243.15, 1e-9);
    EXPECT_FALSE(c.entries[0].tmax);
    EXPECT_EQ(*c.entries[0].ratio, 8);
    EXPECT_EQ(c.entries[1].type, AccumulatorType::Diaphragm);
    EXPECT_NEAR(c.entries[1].pressure, 250e5, 1e-6);
    EXPECT_FALSE(c.entries[1].ratio);
    const std::vector<std::string> expected = {
        "my.csv, line 5: the name is empty",
        "my.csv, line 6: the type must be bladder, piston or diaphragm, not \"balloon\"",
        "my.csv, line 7: the volume \"ten L\" cannot be read: Undefined symbol ten evaluating ten",
        "my.csv, line 8: the volume must be above zero",
        "my.csv, line 9: the pressure \"100 bara\" cannot be read (give a gauge pressure such as 350 barg): Unit bara "
        "incompatible with psig,psi",
        "my.csv, line 10: the ratio \"1\" must be a number above 1",
        "my.csv, line 11: the temperature tmin \"-300 C\" cannot be read: it is not above 0 K",
        "my.csv, line 12: it has 4 fields, the header 6",
    };
    EXPECT_EQ(c.messages, expected);

    EXPECT_EQ(ReadCatalogue("name,size,type\nA,1 L,bladder\n", "x.csv").messages,
              std::vector<std::string>{"x.csv, line 1: the header row must name the columns name, type, volume and "
                                       "pressure (and may add ratio, tmin, tmax)"});
    EXPECT_EQ(ReadCatalogue(" \n", "x.csv").messages,
              std::vector<std::string>{"x.csv: the file is empty; it needs the header row name,type,volume,pressure"});
    EXPECT_EQ(ReadCatalogue("name,type,volume,pressure,tmin,tmax\nA,bladder,1 L,10 barg,50 C,40 C\n", "x.csv").messages,
              std::vector<std::string>{"x.csv, line 2: tmin must be below tmax"});
}

TEST(AccumulatorCatalogue, TheUsersSizesReplaceTheBuiltInOnesOfTheirTypes)
{
    EXPECT_EQ(EntriesInForce(std::nullopt).size(), BuiltInCatalogue().size());
    const Catalogue pistons = ReadCatalogue("name,type,volume,pressure\nP,piston,5 L,200 barg\n", "c.csv");
    std::vector<CatalogueEntry> inForce = EntriesInForce(pistons);
    EXPECT_EQ(inForce.size(), BuiltInCatalogue().size() + 1);
    const Catalogue bladders = ReadCatalogue("name,type,volume,pressure\nB,bladder,5 L,200 barg\n", "c.csv");
    inForce = EntriesInForce(bladders);
    ASSERT_EQ(inForce.size(), 1u);
    EXPECT_EQ(inForce[0].name, "B");
}

class StandardSizes : public ModeCalculationTest
{
protected:
    /** 10 L between 200 and 100 barg from a bladder; the ranges keep C5 and the window easy. */
    void SetUp() override
    {
        Mode(ApplicationModeType::amtAuxPower);
        Type("enActuatorVolume", "10 L");
        Type("enAuxPowerMaxPress", "200 barg");
        Type("enAuxPowerMinPress", "100 barg");
        Type("enAuxPowerAmbientTemp", "20 C");
        Type("enActuationTime", "60 sec");
        doc.Check("rbxAuxPowerUseBladderPrecharge").SetChecked(true);
        doc.DesignChecks.minTemperature = ConvertToMKS(10, "C");
        doc.DesignChecks.maxTemperature = ConvertToMKS(30, "C");
        ASSERT_TRUE(CalculateMode(doc).calculated);
    }
    StandardSelection Select(const std::vector<CatalogueEntry>& entries)
    {
        CheckScope scope;
        scope.catalogue = &entries;
        const DesignCheckOutcome o = EvaluateDesignChecks(doc, doc.DesignChecks, scope);
        EXPECT_TRUE(o.report && o.report->selection) << o.reason;
        capacity = o.report->rangeSizing->capacity.value_or(0);
        rating = o.report->C4.value;
        return o.report ? o.report->selection.value_or(StandardSelection{}) : StandardSelection{};
    }
    static CatalogueEntry Entry(const char* name, double litres, double barg, AccumulatorType type = AccumulatorType::Bladder)
    {
        CatalogueEntry e;
        e.name = name;
        e.type = type;
        e.volume = litres * 1e-3;
        e.pressure = barg * 1e5;
        return e;
    }
    double capacity = 0, rating = 0;
};

TEST_F(StandardSizes, TheSmallestSingleUnitThatCoversTheRangeSizedCapacityAndTheRating)
{
    const StandardSelection z = Select(BuiltInCatalogue());
    ASSERT_EQ(z.failure, StandardSelection::Failure::None);
    ASSERT_TRUE(z.unit && z.checks);
    EXPECT_EQ(z.count, 1);
    EXPECT_EQ(z.capacity, capacity);
    EXPECT_GE(z.unit->volume, capacity);
    for (const CatalogueEntry& e : BuiltInCatalogue())
        if (e.volume >= capacity) {
            EXPECT_GE(e.volume, z.unit->volume) << e.name;
        }
    EXPECT_EQ(z.volume, z.unit->volume);
    EXPECT_EQ(z.checks->design.V0, z.volume);
    EXPECT_EQ(z.checks->settings.maxAllowablePressure, z.unit->pressure);
    EXPECT_TRUE(z.checks->AllPass());

    // A larger unit rated too low is passed over for one rated high enough.
    const double litres = capacity * 1e3;
    const StandardSelection rated = Select({Entry("low", litres * 1.1, rating / 1e5 - 1),
                                            Entry("high", litres * 1.3, rating / 1e5 + 1)});
    ASSERT_TRUE(rated.unit);
    EXPECT_EQ(rated.unit->name, "high");
}

TEST_F(StandardSizes, ABankWhenNoSingleUnitIsLargeEnough)
{
    Select(BuiltInCatalogue());
    const double needed = capacity * 1e3, barg = rating / 1e5 + 10;
    // 3 × 0.4 is the smallest total; 2 × 0.7 is larger; 0.9 alone does not reach.
    const StandardSelection z = Select({Entry("a", needed * 0.4, barg), Entry("b", needed * 0.7, barg),
                                        Entry("c", needed * 0.9, barg)});
    ASSERT_TRUE(z.unit);
    EXPECT_EQ(z.unit->name, "a");
    EXPECT_EQ(z.count, 3);
    EXPECT_NEAR(z.volume, 3 * needed * 0.4e-3, 1e-12);
    EXPECT_TRUE(z.checks->AllPass());
    // Equal totals: the fewer units.
    const StandardSelection fewer = Select({Entry("quarter", needed * 0.25, barg), Entry("half", needed * 0.5, barg)});
    ASSERT_TRUE(fewer.unit);
    EXPECT_EQ(fewer.unit->name, "half");
    EXPECT_EQ(fewer.count, 2);
    // No more than the largest bank allowed.
    doc.DesignChecks.maxBankUnits = 2;
    EXPECT_EQ(Select({Entry("a", needed * 0.4, barg)}).failure, StandardSelection::Failure::NoBank);
}

TEST_F(StandardSizes, NoSizesOfTheTypeOrNoneRatedForIt)
{
    doc.DesignChecks.type = AccumulatorType::Piston;
    EXPECT_EQ(Select(BuiltInCatalogue()).failure, StandardSelection::Failure::NoSizes);
    doc.DesignChecks.type.reset();
    EXPECT_EQ(Select({Entry("weak", 100, 150)}).failure, StandardSelection::Failure::NoRating);
}

TEST_F(StandardSizes, AUnitsOwnLimitsAreCheckedAtItsVolume)
{
    Select(BuiltInCatalogue());
    CatalogueEntry e = Entry("strict", capacity * 1.2e3, rating / 1e5 + 10);
    e.ratio = 1.5;
    e.tmin = ConvertToMKS(15, "C");
    const StandardSelection z = Select({e});
    ASSERT_TRUE(z.checks);
    EXPECT_EQ(z.checks->settings.limits.maxCompressionRatio, 1.5);
    EXPECT_EQ(z.checks->settings.limits.minGasTemperature, ConvertToMKS(15, "C"));
    EXPECT_FALSE(z.checks->C2.pass);
    EXPECT_FALSE(z.checks->C5.pass);
}

} // namespace
