#include <gtest/gtest.h>

#include <random>

#include "core/app/FormDescription.h"
#include "core/app/ProjectDocument.h"
#include "core/events/ActuatorEvents.h"
#include "core/storage/ExtendedIniFile.h"
#include "core/app/FieldMemory.h"
#include "core/app/ProjectFile.h"
#include "storage/ScriptedDialogs.h"
#include "storage/TempDir.h"
#include "support/RecordingSink.h"

using namespace vessaro;
using vessaro::test::RecordingSink;
using vessaro::test::ScriptedDialogs;
using vessaro::test::TempDir;

namespace {

// A document as the main window has it after its first showing.
struct Shown
{
    Shown() { FormShow(doc, true); }
    ProjectDocument doc;
};

std::vector<std::string> savedTexts(ProjectDocument& doc)
{
    FieldMemory memory;
    RememberDataFields(doc, memory);
    std::vector<std::string> texts;
    for (size_t i = 0; i < memory.Count(); ++i)
        texts.push_back(std::string(memory.Section(i)) + "/" + std::string(memory.Key(i)) + "=" + FieldMemory::ValueText(*memory.Component(i)));
    return texts;
}

void editEveryKind(ProjectDocument& doc)
{
    doc.SetApplicationMode(ApplicationModeType::amtSuppMult);
    doc.Num("enPumpFlowActual").SetAsText("12.5 L/min");
    doc.Num("enPumpFlowMaxPress").SetAsText("210 barg");
    doc.Num("enBoreDiameter").SetDisplayFormat("#.###");
    doc.Num("enBoreDiameter").Redisplay();
    doc.Check("cbIncludeRetract").SetChecked(true);
    doc.Check("rbxPumpFlowUseBladderPrecharge").SetChecked(true);
    doc.Check("rb_teIdealGas").SetChecked(true);
    doc.Combo("cbShockFluid").Choose(6);
    doc.Check("rbStandardShockTube").SetChecked(true);
    doc.Combo("cbShockTubeSize").Choose(3);
    doc.PipeBox().Choose(16);
    doc.Combo("cbShockPipeSchedule").Choose(2);
    doc.UnitCtl("euMultpleGraphFlowUnit").Value().SetDisplayUnit("L/min");
    doc.Check("cbCheckToOverrideN").SetChecked(true);
    doc.Num("enPolyDischargeExp").SetAsText("1.6");
    doc.Num("enNumberOfCylinders").SetAsText("2");
    doc.Check("cbUseFudgeFactor").SetChecked(true);
    doc.Combo("cbFieldColors").Choose(3);

    doc.ActuatorList.SetQtyActuators(1);
    TVessaroActuator& a = *doc.ActuatorList.Actuator(0);
    a.Alias = "Press";
    a.SetQtyEvents(2);
    a.Event(0)->Alias = "Down";
    a.Event(1)->Alias = "Up";
    a.Event(1)->StartTime->SetAsText("12 sec");
    a.Event(1)->PumpOn = true;
    doc.ActuatorListChanged = true;
    doc.UpdateMultipleEventDisplay();
    // The derived values as the pages shown would have them; a project read brings them up to date.
    doc.UpdateDerivedInputs();
}

TEST(ProjectFile, SaveThenOpenRestoresEveryKindOfControl)
{
    RecordingSink sink;
    TempDir dir;
    const std::string file = dir.file("press.Vessaro");
    std::vector<std::string> before;
    {
        Shown s;
        editEveryKind(s.doc);
        s.doc.SetMyFileName(file);
        ASSERT_TRUE(SaveProject(s.doc));
        EXPECT_FALSE(s.doc.MyInputMemory.SomethingChanged());
        EXPECT_FALSE(s.doc.ActuatorListChanged);
        before = savedTexts(s.doc);
    }
    Shown t;
    ASSERT_TRUE(OpenAFile(t.doc, file));
    EXPECT_EQ(savedTexts(t.doc), before);
    EXPECT_EQ(t.doc.ApplicationMode(), ApplicationModeType::amtSuppMult);
    EXPECT_EQ(t.doc.Caption(), "Vessaro - " + file);
    EXPECT_EQ(t.doc.PipeBox().GetText(), "10 in|80");
    ASSERT_EQ(t.doc.ActuatorList.QtyActuators(), 1);
    EXPECT_EQ(t.doc.ActuatorList.Actuator(0)->Event(1)->StartTime->AsText(), "12 sec");
    EXPECT_TRUE(t.doc.UseOldVessaroFudgeFactor());
    EXPECT_FALSE(t.doc.MyInputMemory.SomethingChanged());
    EXPECT_EQ(t.doc.Reopen.entries().front(), file);
    EXPECT_EQ(t.doc.MyInitialApplicationDir, dir.path().string());
    EXPECT_TRUE(sink.messages.empty()) << sink.texts().front();
}

TEST(ProjectFile, SavingTwiceWritesIdenticalFilesInSectionOrder)
{
    RecordingSink sink;
    TempDir dir;
    Shown s;
    s.doc.SetMyFileName(dir.file("a.Vessaro"));
    ASSERT_TRUE(SaveProject(s.doc));
    const std::string first = TempDir::readBytes(dir.file("a.Vessaro"));
    ASSERT_TRUE(SaveProject(s.doc));
    EXPECT_EQ(TempDir::readBytes(dir.file("a.Vessaro")), first);
    EXPECT_EQ(first.rfind("[Common]\r\nApplicationMode=amtTemperature\r\n\r\n[TemperatureEffects]\r\n", 0), 0u);
    std::vector<std::string> sections;
    size_t pos = 0;
    while ((pos = first.find("\r\n[", pos)) != std::string::npos) {
        pos += 3;
        sections.push_back(first.substr(pos, first.find(']', pos) - pos));
    }
    EXPECT_EQ(sections, (std::vector<std::string>{"TemperatureEffects", "VolumeDisplacement", "MultipleEvents",
                                                  "SupplementalPumpFlow", "AuxilliaryPowerSource",
                                                  "ExistingAccumulator", "PulseDampening", "HydraulicShock",
                                                  "PolytropicExponent", "GeneralResults", "Options", "Actuator List"}));
    EXPECT_NE(first.find("\r\nBeginningTemperature= 4.00000000000000E+0001 F,#.##\r\n"), std::string::npos);
    EXPECT_NE(first.find("\r\nPipeSize=1/8 in|\r\n"), std::string::npos);
    EXPECT_NE(first.find("\r\nUseActuatorVolume=1\r\nUseCylinderDimensions=0\r\n"), std::string::npos);
    EXPECT_NE(first.find("[Actuator List]\r\nQtyActuators=0\r\n\r\n"), std::string::npos);
}

TEST(ProjectFile, ReadsAWindows1252FileOfTheEarlierProgram)
{
    RecordingSink sink;
    TempDir dir;
    const std::string file = dir.file("legacy.VESSARO");
    TempDir::writeBytes(file, "[Common]\r\nApplicationMode=amtSupplemental\r\n\r\n"
                              "[SupplementalPumpFlow]\r\nActualPumpSize= 1.20000000000000E+0001 gpm,float\r\n"
                              "MaximumPressure= 2.50000000000000E+0003 psig,float\r\n\r\n"
                              "[Actuator List]\r\nQtyActuators=1\r\n1=Presse\xb0"
                              "1\r\n\r\n[Actuator~Presse\xb0"
                              "1]\r\nFileVersion=2\r\nQtyEvents=0\r\n\r\n");
    Shown s;
    ASSERT_TRUE(OpenAFile(s.doc, file));
    EXPECT_EQ(s.doc.ApplicationMode(), ApplicationModeType::amtSupplemental);
    EXPECT_EQ(s.doc.Num("enPumpFlowActual").EditText(), "12 gpm");
    EXPECT_EQ(s.doc.Num("enPumpFlowMaxPress").EditText(), "2,500 psig");
    EXPECT_EQ(s.doc.Num("enPumpFlowMinPress").EditText(), "2,000 psig"); // absent: default kept
    ASSERT_EQ(s.doc.ActuatorList.QtyActuators(), 1);
    EXPECT_EQ(s.doc.ActuatorList.Actuator(0)->Alias, "Presse\xc2\xb0"
                                                     "1");
    EXPECT_TRUE(sink.messages.empty());
}

TEST(ProjectFile, OpenRefusesOtherExtensionsMissingAndEmptyFiles)
{
    RecordingSink sink;
    TempDir dir;
    Shown s;
    EXPECT_FALSE(OpenAFile(s.doc, dir.file("notes.txt")));
    EXPECT_FALSE(OpenAFile(s.doc, dir.file("gone.Vessaro")));
    std::filesystem::create_directory(dir.file("folder.Vessaro"));
    EXPECT_FALSE(OpenAFile(s.doc, dir.file("folder.Vessaro")));
    EXPECT_FALSE(OpenAFile(s.doc, "???"));
    // An empty file is refused before its name is looked at.
    TempDir::writeBytes(dir.file("empty.txt"), "");
    EXPECT_FALSE(OpenAFile(s.doc, dir.file("empty.txt")));
    EXPECT_EQ(sink.texts(),
              (std::vector<std::string>{"File " + dir.file("notes.txt") + "\ris not an Vessaro file",
                                        "Could not find file\r" + dir.file("gone.Vessaro") + "\rDid not open a file.",
                                        "Could not find file\r" + dir.file("folder.Vessaro") + "\rDid not open a file.",
                                        "File ???\ris not an Vessaro file",
                                        "File " + dir.file("empty.txt") + "\ris empty\rDid not open a file."}));
    EXPECT_EQ(sink.messages[0].kind, MsgKind::Error);
    EXPECT_EQ(sink.messages[1].kind, MsgKind::Warning);
    EXPECT_EQ(sink.messages[4].kind, MsgKind::Error);
    EXPECT_EQ(s.doc.Caption(), "Vessaro Rev. 4.17 - Unnamed file");
}

TEST(ProjectFile, ModeNameMissingEmptyOrUnknown)
{
    TempDir dir;
    auto open = [&](const std::string& bytes, ApplicationModeType startMode) {
        const std::string file = dir.file("m.Vessaro");
        TempDir::writeBytes(file, bytes);
        Shown s;
        s.doc.SetApplicationMode(startMode);
        OpenAFile(s.doc, file);
        return s.doc.ApplicationMode();
    };
    {
        RecordingSink sink;
        EXPECT_EQ(open("[Common]\r\n", ApplicationModeType::amtPulsation), ApplicationModeType::amtPulsation);
        EXPECT_TRUE(sink.messages.empty());
    }
    {
        RecordingSink sink;
        EXPECT_EQ(open("[Common]\r\nApplicationMode=\r\n", ApplicationModeType::amtPulsation),
                  ApplicationModeType::amtTemperature);
        EXPECT_EQ(sink.texts(), std::vector<std::string>{"Could not read ApplicationType.  Temperature is assumed."});
    }
    {
        RecordingSink sink;
        EXPECT_EQ(open("[Common]\r\nApplicationMode=amtWarpDrive\r\n", ApplicationModeType::amtPulsation),
                  ApplicationModeType::amtTemperature);
        EXPECT_EQ(sink.texts(),
                  std::vector<std::string>{"Item \"amtWarpDrive\" is found in the file but not\rin the pull down list "
                                           "for cbApplication\rThis should not happen and may indicate a corrupted."
                                           "\rdata file.  Be sure to check all pull down boxes before\rcontinuing "
                                           "with the calculations"});
    }
}

TEST(ProjectFile, MissingSectionKeepsDefaultsAndUnreadableValuesAreListedInOneWarning)
{
    RecordingSink sink;
    TempDir dir;
    const std::string file = dir.file("bad.Vessaro");
    TempDir::writeBytes(file, "[Common]\r\nApplicationMode=amtLineShock\r\n[HydraulicShock]\r\n"
                              "SystemPressure=abc psig,float\r\nMaxAllowableShock=-5 psig,float\r\n"
                              "FlowRate=5 furlong,float\r\nPipeSize=2 in|80\r\nTypeOfFluid=hydraulic OIL\r\n"
                              "UseTube=7\r\nContinuousSupply=yes\r\n[MultipleEvents]\r\nMultipleTimeGraphUnit=psig\r\n");
    Shown s;
    ASSERT_TRUE(OpenAFile(s.doc, file));
    EXPECT_EQ(s.doc.ApplicationMode(), ApplicationModeType::amtLineShock);
    EXPECT_EQ(s.doc.Num("enPulseSystemPres").EditText(), "3,000 psig");
    EXPECT_EQ(s.doc.Num("enShockSystemPressure").EditText(), "3,000 psig");
    EXPECT_EQ(s.doc.Num("enMaxAllowableShock").EditText(), "3,100 psig");
    EXPECT_EQ(s.doc.Num("enShockFluidRate").EditText(), "10 gpm");
    EXPECT_TRUE(s.doc.Check("cbShockSupplyIsContinuous").Checked());
    EXPECT_EQ(s.doc.UnitCtl("euMultpleGraphTimeUnit").Value().DisplayUnit(), "sec");
    EXPECT_EQ(s.doc.PipeBox().GetText(), "2 in|80");
    EXPECT_EQ(s.doc.Combo("cbShockFluid").Text(), "Hydraulic Oil");
    EXPECT_TRUE(s.doc.Check("rbStandardShockTube").Checked());
    EXPECT_FALSE(s.doc.Check("rbStandardShockPipe").Checked());
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].kind, MsgKind::Warning);
    EXPECT_EQ(sink.messages[0].text, "These values of the project could not be read and keep their defaults:"
                                     "\r[MultipleEvents] MultipleTimeGraphUnit\r[HydraulicShock] SystemPressure"
                                     "\r[HydraulicShock] MaxAllowableShock\r[HydraulicShock] FlowRate"
                                     "\r[HydraulicShock] ContinuousSupply");
    // What was read counts as the unchanged state.
    EXPECT_FALSE(s.doc.MyInputMemory.SomethingChanged());
}

TEST(ProjectFile, FilesThatAreNotProjectsAreRefusedAndLeaveTheDocument)
{
    TempDir dir;
    std::mt19937 random(20);
    std::string noise(1 << 20, '\0');
    for (char& c : noise)
        c = static_cast<char>(random() & 0xFF);
    std::string manySections;
    for (int i = 0; i < 100000; ++i)
        manySections += "[S" + std::to_string(i) + "]\nk=v\n";
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string("[Common]\r\nApplicationMode=amtPulsation\r\n"))
        utf16 += std::string{c, '\0'};
    struct Case
    {
        const char* what;
        std::string bytes;
        bool project;
    };
    const Case cases[] = {
        {"os-release", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n"
                       "ID=debian\nHOME_URL=\"https://www.debian.org/\"\n", false},
        {"random bytes", noise, false},
        {"a NUL byte", std::string("[Common]\r\nApplicationMode=amtPulsation\r\n\0\r\n", 42), false},
        {"a byte without a character", "[Common]\r\nApplicationMode=amtPulsation\r\n;\x81\r\n", false},
        {"no section of a project", manySections, false},
        {"[common] only, no last line end", "[common]\r\nApplicationMode=amtPulsation", true},
        {"UTF-16 with its mark", utf16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSink sink;
        const std::string file = dir.file("x.Vessaro");
        TempDir::writeBytes(file, c.bytes);
        Shown s;
        s.doc.SetApplicationMode(ApplicationModeType::amtLineShock);
        s.doc.Num("enShockFluidRate").SetAsText("12 gpm");
        EXPECT_EQ(OpenAFile(s.doc, file), c.project);
        if (c.project) {
            EXPECT_TRUE(sink.messages.empty());
            EXPECT_EQ(s.doc.Caption(), "Vessaro - " + file);
            continue;
        }
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].kind, MsgKind::Error);
        EXPECT_EQ(sink.messages[0].text, "File " + file + "\ris not a Vessaro project.");
        EXPECT_EQ(s.doc.Caption(), "Vessaro Rev. 4.17 - Unnamed file");
        EXPECT_EQ(s.doc.ApplicationMode(), ApplicationModeType::amtLineShock);
        EXPECT_EQ(s.doc.Num("enShockFluidRate").EditText(), "12 gpm");
        EXPECT_TRUE(s.doc.Reopen.entries().empty());
    }
}

TEST(ProjectFile, CloseQuestionAndNewProject)
{
    RecordingSink sink;
    ScriptedDialogs dialogs;
    Shown s;
    EXPECT_EQ(TryToCloseFile(s.doc, dialogs), MsgAnswer::Yes);
    EXPECT_TRUE(sink.messages.empty());

    s.doc.SetApplicationMode(ApplicationModeType::amtAuxPower);
    s.doc.Num("enDwellTime").SetAsText("45 sec");
    s.doc.ActuatorList.SetQtyActuators(1);
    s.doc.ActuatorListChanged = true;
    sink.answers.push_back(MsgAnswer::Cancel);
    EXPECT_EQ(TryToCloseFile(s.doc, dialogs), MsgAnswer::Cancel);
    EXPECT_EQ(s.doc.Num("enDwellTime").EditText(), "45 sec");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].kind, MsgKind::Confirmation);
    EXPECT_EQ(sink.messages[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(sink.texts()[0], "Something has changed.\rDo you want to save the changes?\r(Press No to exit without "
                               "saving changes.\r Press Cancel to continue working without exiting)");

    sink.answers.push_back(MsgAnswer::No);
    FileClose(s.doc, dialogs);
    EXPECT_EQ(s.doc.Num("enDwellTime").EditText(), "30 sec");
    EXPECT_EQ(s.doc.ApplicationMode(), ApplicationModeType::amtAuxPower);
    EXPECT_EQ(s.doc.ActuatorList.QtyActuators(), 1);
    EXPECT_EQ(s.doc.Caption(), "Vessaro - No application file name");

    // Only the actuators changed: the question is asked.
    s.doc.ActuatorListChanged = true;
    sink.answers.push_back(MsgAnswer::No);
    EXPECT_EQ(TryToCloseFile(s.doc, dialogs), MsgAnswer::No);
    EXPECT_EQ(sink.messages.size(), 3u);
}

TEST(ProjectFile, SaveAsAndFailedSaves)
{
    RecordingSink sink;
    TempDir dir;
    ScriptedDialogs dialogs;
    Shown s;
    const std::string file = dir.file("one.Vessaro");
    dialogs.saveAnswers.push_back(file);
    FileSave(s.doc, dialogs);
    EXPECT_EQ(s.doc.MyFileName(), file);
    EXPECT_TRUE(std::filesystem::exists(file));

    FileSaveAs(s.doc, dialogs); // cancelled
    EXPECT_EQ(s.doc.MyFileName(), file);
    EXPECT_EQ(s.doc.Caption(), "Vessaro - " + file);

    // A folder that does not exist: reported, the name and the changed state stay.
    s.doc.Num("enDwellTime").SetAsText("45 sec");
    dialogs.saveAnswers.push_back(dir.file("missing/two.Vessaro"));
    FileSaveAs(s.doc, dialogs);
    EXPECT_EQ(s.doc.MyFileName(), file);
    EXPECT_TRUE(s.doc.MyInputMemory.SomethingChanged());
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].kind, MsgKind::Error);

    // Yes to the close question with a save that fails keeps the project open.
    s.doc.SetMyFileName(dir.file("missing/three.Vessaro"));
    sink.answers.push_back(MsgAnswer::Yes);
    EXPECT_EQ(TryToCloseFile(s.doc, dialogs), MsgAnswer::Cancel);
    EXPECT_EQ(s.doc.Num("enDwellTime").EditText(), "45 sec");
}

TEST(ProjectFile, OpenAfterCancelledDialogLeavesTheNewDefaultProject)
{
    RecordingSink sink;
    ScriptedDialogs dialogs;
    Shown s;
    s.doc.Num("enDwellTime").SetAsText("45 sec");
    sink.answers.push_back(MsgAnswer::No);
    FileOpen(s.doc, dialogs);
    EXPECT_EQ(s.doc.Num("enDwellTime").EditText(), "30 sec");
}

} // namespace
