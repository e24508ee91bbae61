// vessaro-cli calc --checks and check: the design checks of saved projects.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "CliRun.h"
#include "storage/TempDir.h"

using vessaro::test::TempDir;

using vessaro::test::cli;
using vessaro::test::CliRun;

namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class CliChecks : public ::testing::Test
{
protected:
    /** 10 L between 100 and 200 barg, bladder rule, charged at 20 °C. */
    std::string Project()
    {
        const std::string file = dir.file("aux.Vessaro");
        const CliRun r = cli({"new", "auxpower", "-o", file, "--set", "enActuatorVolume=10 L", "--set",
                           "enAuxPowerMaxPress=200 barg", "--set", "enAuxPowerMinPress=100 barg", "--set",
                           "rbxAuxPowerUseBladderPrecharge=1", "--set", "enAuxPowerAmbientTemp=20 C"});
        EXPECT_EQ(r.status, 0) << r.err;
        return file;
    }
    TempDir dir;
};

TEST_F(CliChecks, CalcAddsTheChecksInSIUnits)
{
    const std::string file = Project();
    const CliRun plain = cli({"calc", file});
    EXPECT_FALSE(has(plain.out, "Design checks"));
    EXPECT_FALSE(has(cli({"calc", file, "--json"}).out, "\"checks\""));

    const CliRun r = cli({"calc", file, "--json", "--checks"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "\"messages\": [], \"checks\": {\"verdict\": \"Design checks: C1, C3 min, C3 max, C5 fail\", "
                           "\"failing\": [\"C1\", \"C3 min\", \"C3 max\", \"C5\"], \"type\": \"Bladder\", \"C1\": {\"value\": "))
        << r.out;
    // The bladder ceiling is 0.9·p1 = 90 bar gauge; the allowable pressure defaults to p2.
    EXPECT_TRUE(has(r.out, "\"limit\": 9e+06, \"margin\": ")) << r.out;
    // 200 barg heated from 20 °C to 50 °C: about 229 barg on the real gas (220.6 barg ideal), the rating needed
    // without PS.
    EXPECT_TRUE(has(r.out, "\"C4\": {\"value\": 2290")) << r.out;
    EXPECT_TRUE(has(r.out, "\"limit\": null, \"margin\": null, \"pass\": null, \"ideal\": 2205")) << r.out;
    EXPECT_TRUE(has(r.out, "\"temperatures\": {\"Tmin\": 273.15, \"Tmax\": 323.15, \"Tc\": 293.15}")) << r.out;
    EXPECT_TRUE(has(r.out, "\"window\": {\"low\": ")) << r.out;
    EXPECT_TRUE(has(r.out, "\"category\": \"IV\", \"test_pressure\": 327")) << r.out;
    EXPECT_TRUE(has(r.out, "\"test_pressure_loading\": 286")) << r.out;
    EXPECT_TRUE(has(r.out, "\"stored_energy\": {\"joules\": ")) << r.out;
    // The gas falls to -47.7 C in the discharge at 0 C, below the bladder's -20 C.
    EXPECT_TRUE(has(r.out, "\"C5\": {\"lowest\": 225.4")) << r.out;
    EXPECT_TRUE(has(r.out, "\"limit_low\": 253.15, \"limit_high\": 353.15")) << r.out;
    EXPECT_TRUE(has(r.out, "\"warnings\": [], ")) << r.out;
    EXPECT_TRUE(has(r.out, "\"all_pass\": false}}\n")) << r.out;

    const CliRun text = cli({"calc", file, "--checks"});
    EXPECT_TRUE(has(text.out, "Design checks: C1, C3 min, C3 max, C5 fail\n  Accumulator type: Bladder\n  C1 FAIL: Precharge "
                              "ceiling at the maximum temperature 50.0 C"))
        << text.out;
    EXPECT_TRUE(has(text.out, "\nStatus: calculated\n"));
}

TEST_F(CliChecks, ChargingTableAsCsvFollowsTheSavedInputs)
{
    const std::string file = Project();
    std::string bytes = TempDir::readBytes(file);
    bytes += "[DesignChecks]\r\nType=Piston\r\nMinTemperatureK=263.15\r\nMaxTemperatureK=333.15\r\n";
    TempDir::writeBytes(file, bytes);
    const CliRun r = cli({"check", file, "--charging-table", "--csv"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    std::vector<std::string> rows;
    while (std::getline(lines, line))
        rows.push_back(line);
    ASSERT_EQ(rows.size(), 16u) << r.out; // header, then -10 .. 60 C by 5
    EXPECT_EQ(rows[0], "Charging temperature (C),Precharge (psig),Window lowest (psig),Window highest (psig),Note");
    EXPECT_EQ(rows[1].substr(0, 4), "-10,");
    EXPECT_EQ(rows[7].substr(0, 11), "20,1305.34,");
    EXPECT_TRUE(has(rows[7], ",charging temperature")) << rows[7];
    EXPECT_EQ(rows[15].substr(0, 3), "60,");

    const CliRun plain = cli({"check", file, "--charging-table"});
    EXPECT_TRUE(has(plain.out, "\n  20.0 C  1,305 psig  window ")) << plain.out;

    const CliRun json = cli({"check", file, "--json"});
    EXPECT_TRUE(has(json.out, ", \"type\": \"Piston\", ")) << json.out;
}

/** The number after key in JSON text, looking from position from on. */
double numberAfter(const std::string& json, const std::string& key, size_t from = 0)
{
    const size_t at = json.find(key, from);
    EXPECT_NE(at, std::string::npos) << key;
    return at == std::string::npos ? 0 : std::stod(json.substr(at + key.size()));
}

TEST(CliExample, TheWorkedExampleOfTheReadme)
{
    const CliRun r = cli({"calc", std::string(VESSARO_SOURCE_DIR) + "/examples/bladder-design-checks.Vessaro", "--json",
                          "--checks"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Charge to between 55.84 and 77.40 barg at 20 °C; the design's 90 barg breaks the ceiling when hot.
    EXPECT_NEAR(numberAfter(r.out, "\"window\": {\"low\": "), 55.84e5, 0.01e5);
    EXPECT_NEAR(numberAfter(r.out, "\"high\": "), 77.40e5, 0.01e5);
    EXPECT_NEAR(numberAfter(r.out, "\"precharge_at\": {\"Tmin\": "), 78.71e5, 0.01e5);
    EXPECT_NEAR(numberAfter(r.out, "\"Tmax\": "), 104.96e5, 0.01e5);
    EXPECT_NEAR(numberAfter(r.out, "\"C3min\": {\"value\": "), 8.854e-3, 0.001e-3);
    EXPECT_TRUE(has(r.out, "\"C1\": {\"value\": 1049")) << r.out;
    EXPECT_TRUE(has(r.out, "\"category\": \"IV\"")) << r.out;
    EXPECT_TRUE(has(r.out, "\"text\": \"33.76 L\"")) << r.out;
}

TEST_F(CliChecks, EachFailureSaysWhatToChangeAndWhatSetsTheWindow)
{
    const std::string example = std::string(VESSARO_SOURCE_DIR) + "/examples/bladder-design-checks.Vessaro";
    CliRun r = cli({"check", example});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* line :
         {"      Fix: Charge to at most 77.40 barg at 20.0 C.\n",
          "margin -1.146 L (volume)\n      Fix: Capacity needed at -10.0 C: 38.13 L.\n",
          "margin -3.006 L (fluid left)\n      Fix: Charge to at most 78.14 barg at 20.0 C to leave 10 % of V0 as fluid "
          "at p1; a larger capacity does not help.\n",
          "  Charge to between 55.84 barg and 77.40 barg at 20.0 C (ideal gas 54.97 barg and 79.07 barg; design "
          "precharge 90.00 barg).\n",
          "  The highest precharge is set by C1 (the ceiling at the maximum temperature 60.0 C); the lowest by C2 (the "
          "compression ratio at the minimum temperature -10.0 C).\n",
          "no PS given: 238.7 barg (ideal gas 227.4 barg)\n"})
        EXPECT_TRUE(has(r.out, line)) << line << "\n" << r.out;
    r = cli({"check", example, "--json"});
    EXPECT_TRUE(has(r.out, "\"fix\": \"Charge to at most 77.40 barg at 20.0 C.\"}")) << r.out;
    EXPECT_TRUE(has(r.out, "\"margin_rule\": \"fluid_left\"")) << r.out;
    EXPECT_TRUE(has(r.out, "\"low_by\": \"C2\", \"high_by\": \"C1\", \"low_ideal\": 549")) << r.out;

    // A third of the bladder kept as fluid: that rule caps the precharge below what C2 needs.
    const std::string file = dir.file("fluid.Vessaro");
    TempDir::writeBytes(file, TempDir::readBytes(example) + "MinFluidFraction=0.3\r\n");
    r = cli({"check", file});
    EXPECT_TRUE(has(r.out, "  No precharge meets every rule of the charging window.\n  The highest precharge C3 max (30 % "
                           "of V0 left as fluid at p1 at 60.0 C) allows, 53.09 barg, is below the lowest C2 (the "
                           "compression ratio at the minimum temperature -10.0 C) needs, 55.84 barg.\n"))
        << r.out;
    TempDir::writeBytes(file, TempDir::readBytes(example) + "MinFluidFraction=0.2\r\n");
    r = cli({"check", file});
    EXPECT_TRUE(has(r.out, "  The highest precharge is set by C3 max (20 % of V0 left as fluid at p1 at 60.0 C); the "
                           "lowest by C2"))
        << r.out;
}

TEST_F(CliChecks, PressureEquipmentGuidanceOutsideTheDirective)
{
    const std::string file = Project();
    ASSERT_EQ(cli({"new", "auxpower", "-o", file, "--set", "enActuatorVolume=10 L", "--set",
                   "enAuxPowerMaxPress=200 barg", "--set", "enAuxPowerMinPress=100 barg", "--set",
                   "enChecksMaxAllowable=0.5 barg"})
                  .status,
              0);
    CliRun r = cli({"check", file, "--json"});
    EXPECT_TRUE(has(r.out, "\"category\": \"not covered\", \"test_pressure\": null, \"test_pressure_loading\": null}"))
        << r.out;
    r = cli({"check", file});
    EXPECT_TRUE(has(r.out, "  PS 7.252 psig is not above 0.5 bar: the directive does not cover the vessel. Guidance only"))
        << r.out;
}

TEST_F(CliChecks, AChargingTemperatureOutsideTheGasModelIsWarnedOf)
{
    const std::string file = dir.file("cold.Vessaro");
    ASSERT_EQ(cli({"new", "existing", "-o", file, "--set", "enChecksChargeTemp=-173.15 C"}).status, 0);
    CliRun r = cli({"check", file});
    EXPECT_EQ(r.status, 0);
    // The coldest gas, in one of the discharges.
    EXPECT_TRUE(has(r.out, "  Warning: Outside the nitrogen model's range: the discharge and recharge at the ")) << r.out;
    EXPECT_TRUE(has(r.out, " K), below 140 K; the figures that depend on it are not to be trusted.\n")) << r.out;
    EXPECT_TRUE(has(r.out, "  Warning: Outside the nitrogen model's range: the charged gas heated at rest (C4) reaches "
                           "33,003 psig, above 6,600 psig"))
        << r.out;
    r = cli({"check", file, "--json"});
    EXPECT_TRUE(has(r.out, "\"warnings\": [\"Outside the nitrogen model's range: the discharge")) << r.out;
}

TEST_F(CliChecks, SizedForTheTemperatureRange)
{
    const std::string example = std::string(VESSARO_SOURCE_DIR) + "/examples/existing-10-gallon.Vessaro";
    CliRun r = cli({"check", example, "--envelope"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "Size for the temperature range: Capacity 13.72 gal precharged to 1,726 psig at 70.0 F: C1, "
                           "C2, C3 and C5 pass from 32.0 F to 122.0 F. The gas temperature (C5) sets the capacity; the volume (C3) "
                           "alone needs 11.92 gal.\n  C1 pass: "))
        << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 7) << r.out; // the sentence and six checks
    r = cli({"calc", example, "--checks", "--json"});
    EXPECT_NEAR(numberAfter(r.out, "\"envelope\": {\"capacity\": "), 13.72 * 3.785411784e-3, 0.01 * 3.785411784e-3);
    EXPECT_NEAR(numberAfter(r.out, "\"precharge\": ", r.out.find("\"envelope\"")), 1726 * 6894.75729, 3e3);
    EXPECT_TRUE(has(r.out, "\"checks\": {\"verdict\": \"Design checks: all pass\", \"failing\": [], ")) << r.out;
    EXPECT_TRUE(has(r.out, "\"reason\": null}")) << r.out;

    // No charging window: no design, and the reason.
    const std::string file = dir.file("nowindow.Vessaro");
    TempDir::writeBytes(file, TempDir::readBytes(example) + "[DesignChecks]\r\nPrechargeCeilingFactor=0.3\r\n");
    r = cli({"check", file, "--envelope"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "Size for the temperature range: No design passes every check from 32.0 F to 122.0 F: the highest "
                     "precharge C1 (the ceiling at the maximum temperature 122.0 F) allows, 594.5 psig, is below the "
                     "lowest C2 (the compression ratio at the minimum temperature 32.0 F) needs, 805.5 psig.\n");
    r = cli({"check", file, "--json"});
    EXPECT_TRUE(has(r.out, "\"envelope\": {\"capacity\": null, \"precharge\": null, \"checks\": null, \"reason\": "
                           "\"No design passes"))
        << r.out;
}

TEST_F(CliChecks, AStandardSizeOrABankFromTheBuiltInListOrACatalogue)
{
    const std::string example = std::string(VESSARO_SOURCE_DIR) + "/examples/bladder-design-checks.Vessaro";
    // No user catalogue in this settings folder: the built-in bladder sizes.
    setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
    CliRun r = cli({"check", example, "--select"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "Standard size: A bank of 5 × Bladder 55 L, 275.0 L in all, rated 350.0 barg, for a capacity "
                           "of 270.7 L and a rating of 238.7 barg; precharged to 77.40 barg at 20.0 C, every check "
                           "passes at its volume.\n  C1 pass: "))
        << r.out;

    const std::string catalogue = dir.file("sizes.csv");
    TempDir::writeBytes(catalogue, "name,type,volume,pressure\nBig,bladder,300 L,250 barg\nTiny,bladder,1 L\n"
                                   "Weak,bladder,400 L,200 barg\n");
    r = cli({"check", example, "--select", "--catalogue", catalogue});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "Catalogue: sizes.csv, line 3: it has 3 fields, the header 4\nStandard size: Big, 300.0 L, "
                           "rated 250.0 barg, for a capacity of 270.7 L"))
        << r.out;
    r = cli({"check", example, "--select", "--catalogue", catalogue, "--json"});
    EXPECT_TRUE(has(r.out, "\"selection\": {\"name\": \"Big\", \"count\": 1, \"volume\": 0.3, \"pressure\": 2.5e+07, "
                           "\"precharge\": "))
        << r.out;
    EXPECT_TRUE(has(r.out, "\"checks\": {\"verdict\": \"Design checks: all pass\"")) << r.out;
    EXPECT_TRUE(has(r.out, "\"catalogue_messages\": [\"sizes.csv, line 3: it has 3 fields, the header 4\"]")) << r.out;

    // The catalogue in the settings folder is the default; one that lists only pistons leaves the bladders.
    const std::string folder = dir.file("data") + "/Dravik Lumenhal/Vessaro";
    std::filesystem::create_directories(folder);
    TempDir::writeBytes(folder + "/Vessaro-catalogue.csv", "name,type,volume,pressure\nP,piston,1 L,400 barg\n");
    r = cli({"check", example, "--select"});
    EXPECT_TRUE(has(r.out, "Standard size: A bank of 5 × Bladder 55 L")) << r.out;
    TempDir::writeBytes(folder + "/Vessaro-catalogue.csv", "name,type,volume,pressure\nB,bladder,1 L,400 barg\n");
    r = cli({"check", example, "--select"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "Standard size: No bank of up to 10 units of one Bladder size reaches 270.7 L.\n");
    unsetenv("XDG_DATA_HOME");

    r = cli({"check", example, "--select", "--catalogue", dir.file("missing.csv")});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.err, "Could not find the catalogue ")) << r.err;
}

/** The text of a PDF, pages separated by form feeds. */
std::string pdfText(const std::string& pdf)
{
    std::string text;
    if (FILE* pipe = popen(("pdftotext -enc UTF-8 '" + pdf + "' - 2>/dev/null").c_str(), "r")) {
        std::array<char, 4096> buf;
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
            text.append(buf.data(), n);
        pclose(pipe);
    }
    return text;
}

TEST_F(CliChecks, TheReportGainsTheDesignChecksPageInTheCycleModes)
{
    const std::string pdf = dir.file("example.pdf");
    const CliRun r = cli({"report", std::string(VESSARO_SOURCE_DIR) + "/examples/bladder-design-checks.Vessaro", "-o", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = pdfText(pdf);
    ASSERT_EQ(std::count(text.begin(), text.end(), '\f'), 2) << text;
    const std::string second = text.substr(text.find('\f') + 1);
    EXPECT_TRUE(has(second, "Design Checks")) << second;
    EXPECT_TRUE(has(second, "C1 FAIL Precharge ceiling at the maximum temperature 60.0 C")) << second;
    EXPECT_TRUE(has(second, "Charge to between 55.84 barg and 77.40 barg at 20.0 C")) << second;
    EXPECT_TRUE(has(second, "Size for the temperature range\nCapacity 270.7 L precharged to 77.40 barg")) << second;
    EXPECT_TRUE(has(second, "Standard size\nA bank of 5 × Bladder 55 L")) << second;
    EXPECT_TRUE(has(second, "-10.0 C: 78.71* (49.24 – 67.91)")) << second;

    const std::string temperature = dir.file("temperature.Vessaro");
    ASSERT_EQ(cli({"new", "temperature", "-o", temperature}).status, 0);
    ASSERT_EQ(cli({"report", temperature, "-o", dir.file("temperature.pdf")}).status, 0);
    const std::string one = pdfText(dir.file("temperature.pdf"));
    EXPECT_EQ(std::count(one.begin(), one.end(), '\f'), 1);
}

TEST_F(CliChecks, NothingToCheckOutsideTheCycleModes)
{
    const std::string file = dir.file("temperature.Vessaro");
    ASSERT_EQ(cli({"new", "temperature", "-o", file}).status, 0);
    const CliRun calc = cli({"calc", file, "--json", "--checks"});
    EXPECT_EQ(calc.status, 0);
    EXPECT_TRUE(has(calc.out, "\"checks\": {\"error\": \"Design checks are made in the supplemental pump flow, "
                              "multiple events, auxiliary power and existing accumulator modes.\"}}"))
        << calc.out;
    const CliRun r = cli({"check", file});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "Design checks: Design checks are made in the supplemental pump flow, multiple events, auxiliary "
                     "power and existing accumulator modes.\n");
    const CliRun json = cli({"check", file, "--json"});
    EXPECT_EQ(json.status, 3);
    EXPECT_EQ(json.out, "{\"error\": \"Design checks are made in the supplemental pump flow, multiple events, "
                        "auxiliary power and existing accumulator modes.\"}\n");
    EXPECT_EQ(cli({"check"}).status, 2);
    EXPECT_EQ(cli({"check", dir.file("missing.Vessaro")}).status, 2);
}

TEST_F(CliChecks, InputsSetByNameAndRefusedWithTheirMessage)
{
    const std::string file = dir.file("refused.Vessaro");
    CliRun r = cli({"new", "auxpower", "-o", file, "--set", "enActuatorVolume=10 L", "--set", "cbChecksType=Piston",
                    "--set", "enChecksMinTemp=-10 C", "--set", "enChecksMaxRatio=-4"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string saved = TempDir::readBytes(file);
    EXPECT_TRUE(has(saved, "[DesignChecks]\r\nType=Piston\r\nTemperatureUnit=C\r\nMinTemperatureK=263.14999999999998"
                           "\r\nMaxCompressionRatio=-4\r\n"))
        << saved;
    const char* message = "\"Maximum compression ratio P2/P0\" must be above 1.";
    r = cli({"check", file});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, std::string("Design checks: ") + message + "\n");
    r = cli({"check", file, "--json"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, std::string("{\"error\": \"\\\"Maximum compression ratio P2/P0\\\" must be above 1.\"}\n"));
    r = cli({"calc", file, "--checks", "--json"});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(has(r.out, "\"ok\": true, ")) << r.out;
    EXPECT_TRUE(has(r.out, "\"checks\": {\"error\": ")) << r.out;
    r = cli({"calc", file, "--checks"});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(has(r.out, std::string("\nDesign checks: ") + message + "\nStatus: calculated\n")) << r.out;
    EXPECT_EQ(cli({"calc", file}).status, 0);

    r = cli({"new", "auxpower", "-o", file, "--set", "enChecksMaxTemp=hot"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.err, "--set enChecksMaxTemp=hot: The value hot was not accepted by enChecksMaxTemp")) << r.err;
}

} // namespace
