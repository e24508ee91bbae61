// The inputs as text for undo: a change and everything its handlers caused is put back
// exactly, both ways, and each user change is reported once.
#include <gtest/gtest.h>

#include "core/app/InputSnapshot.h"
#include "core/physics/GasModel.h"
#include "core/session/ProjectSession.h"
#include "storage/TempDir.h"
#include "support/RecordingSink.h"

using namespace vessaro;

namespace {

void ExpectSame(const InputSnapshot& got, const InputSnapshot& want)
{
    EXPECT_EQ(got.mode, want.mode);
    EXPECT_EQ(got.actuators, want.actuators);
    ASSERT_EQ(got.controls.size(), want.controls.size());
    for (size_t i = 0; i < got.controls.size(); ++i)
        EXPECT_EQ(got.controls[i], want.controls[i]) << "at " << i;
}

} // namespace

TEST(InputSnapshot, ChangesArePutBackBothWays)
{
    test::RecordingSink sink;
    ProjectSession session;
    ProjectDocument& doc = session.Document();
    int edits = 0;
    doc.OnInputsEdited = [&] { ++edits; };
    const InputSnapshot before = CaptureInputs(doc);

    {
        ProjectDocument::EditScope scope(doc);
        doc.SetApplicationMode(ApplicationModeType::amtSupplemental);
    }
    EXPECT_EQ(edits, 1);
    // The rule-of-thumb precharges follow the minimum pressure: one change with all it caused.
    EXPECT_EQ(session.SetInput("enPumpFlowMinPress", "1,234 psig"), "");
    EXPECT_EQ(edits, 2);
    doc.Check("rbCylinderDimensions").SetChecked(true);
    doc.Num("enPumpFlowMaxPress").PopupFormat("#,##0.00");
    doc.Num("enPumpFlowMaxPress").PopupOnClick("kPa(g)");
    doc.Combo("cbShockFluid").Choose(doc.Combo("cbShockFluid").SelectedIndex() + 1);
    doc.PipeBox().Choose(3);
    EXPECT_EQ(edits, 7);
    ActuatorEditorInput lift;
    lift.name = "Lift";
    EXPECT_EQ(session.AddActuator(lift), "");
    EXPECT_EQ(edits, 8);
    const InputSnapshot after = CaptureInputs(doc);

    const InputChange back = ChangeTo(after, before);
    EXPECT_TRUE(back.mode && back.actuators);
    EXPECT_GE(back.controls.size(), size_t(6));
    EXPECT_TRUE(ChangeTo(after, after).Empty());

    doc.ShowCalculatedFields();
    ApplyInputs(doc, back);
    ExpectSame(CaptureInputs(doc), before);
    EXPECT_TRUE(doc.CalculationNeeded);
    ApplyInputs(doc, ChangeTo(before, after));
    ExpectSame(CaptureInputs(doc), after);
    EXPECT_EQ(doc.ActuatorList.QtyActuators(), 1);
    EXPECT_TRUE(sink.messages.empty());
}

TEST(InputSnapshot, DerivedValuesFollowTheirInputsWhenReadOrPutBack)
{
    test::RecordingSink sink;
    test::TempDir dir;
    const std::string file = dir.file("stale.Vessaro");
    double recommended = 0;
    InputSnapshot stale;
    {
        ProjectSession session;
        ProjectDocument& doc = session.Document();
        doc.SetApplicationMode(ApplicationModeType::amtSupplemental);
        EXPECT_EQ(session.SetInput("enPumpFlowMinPress", "1,234 psig"), "");
        recommended = GetRecommendedPistonPrecharge(doc.Num("enPumpFlowMinPress").AsMKS());
        EXPECT_DOUBLE_EQ(doc.Num("enxPumpFlowPistonPrecharge").AsMKS(), recommended);
        // A rule-of-thumb precharge that does not follow its minimum pressure, as a file written elsewhere has it.
        doc.Num("enxPumpFlowPistonPrecharge").SetAsMKS(0);
        stale = CaptureInputs(doc);
        ASSERT_TRUE(session.SaveAs(file));
    }
    ProjectSession session;
    ProjectDocument& doc = session.Document();
    ASSERT_TRUE(session.Open(file));
    EXPECT_DOUBLE_EQ(doc.Num("enxPumpFlowPistonPrecharge").AsMKS(), recommended);

    // Undo puts back what the snapshot held, except a derived value, which follows its inputs.
    CheckControl& bladder = doc.Check("rbxPumpFlowUseBladderPrecharge");
    const bool bladderBefore = bladder.Checked();
    bladder.SetChecked(!bladderBefore);
    ApplyInputs(doc, ChangeTo(CaptureInputs(doc), stale));
    EXPECT_EQ(bladder.Checked(), bladderBefore);
    EXPECT_DOUBLE_EQ(doc.Num("enxPumpFlowPistonPrecharge").AsMKS(), recommended);
    EXPECT_TRUE(sink.messages.empty());
}
