#include "core/app/InputSnapshot.h"

#include <algorithm>

#include "core/app/FormDescription.h"
#include "core/app/FieldMemory.h"
#include "core/app/ProjectDocument.h"
#include "core/storage/ExtendedIniFile.h"

namespace vessaro {

namespace {

const char* const kModeControl = "cbApplication"; // follows the mode, which is put back as such

bool IsSaved(const FormEntry& e) { return e.saveOrder > 0 && std::string_view(e.name) != kModeControl; }

std::string SavedText(Control& control)
{
    if (control.Kind() == ControlKind::Number)
        return static_cast<NumberControl&>(control).Value().AsSaved();
    return FieldMemory::ValueText(control);
}

void SetSavedText(ProjectDocument& doc, Control& control, const std::string& text)
{
    switch (control.Kind()) {
    case ControlKind::Number: static_cast<NumberControl&>(control).Value().SetAsSaved(text); break;
    case ControlKind::UnitSelector: static_cast<UnitControl&>(control).Value().SetDisplayUnit(text); break;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: static_cast<CheckControl&>(control).SetChecked(text == "-1"); break;
    case ControlKind::PipeBox:
        static_cast<PipeBoxControl&>(control).SetFromText(text);
        doc.SetShockPipeVisibility();
        break;
    case ControlKind::ComboBox: {
        auto& combo = static_cast<ComboControl&>(control);
        const auto& items = combo.Items();
        const auto found = std::find(items.begin(), items.end(), text);
        if (found != items.end())
            combo.Choose(static_cast<int>(found - items.begin()));
        break;
    }
    default: break;
    }
}

std::string ActuatorText(const ProjectDocument& doc)
{
    TExtendedIniFile ini = TExtendedIniFile::FromBytes({});
    doc.ActuatorList.SaveToFile(ini);
    return ini.ToBytes();
}

} // namespace

InputSnapshot CaptureInputs(ProjectDocument& doc)
{
    InputSnapshot snapshot;
    snapshot.mode = doc.ApplicationMode();
    const auto& form = FormDescription();
    snapshot.controls.resize(form.size());
    for (std::size_t i = 0; i < form.size(); ++i)
        if (IsSaved(form[i]))
            snapshot.controls[i] = SavedText(*doc.Find(form[i].name));
    snapshot.actuators = ActuatorText(doc);
    return snapshot;
}

InputChange ChangeTo(const InputSnapshot& from, const InputSnapshot& to)
{
    InputChange change;
    if (from.mode != to.mode)
        change.mode = to.mode;
    for (std::size_t i = 0; i < to.controls.size() && i < from.controls.size(); ++i)
        if (from.controls[i] != to.controls[i])
            change.controls.emplace_back(i, to.controls[i]);
    if (from.actuators != to.actuators)
        change.actuators = to.actuators;
    return change;
}

void ApplyInputs(ProjectDocument& doc, const InputChange& change)
{
    const auto& form = FormDescription();
    bool stale = change.mode || change.actuators;
    if (change.mode)
        doc.SetApplicationMode(*change.mode);
    if (change.actuators) {
        doc.ActuatorList.LoadFromFile(TExtendedIniFile::FromBytes(*change.actuators));
        doc.UpdateMultipleEventDisplay();
    }
    for (const auto& [index, text] : change.controls) {
        SetSavedText(doc, *doc.Find(form[index].name), text);
        stale = stale || form[index].staleResults;
    }
    // A handler may have set a control put back before it (a rule-of-thumb precharge, a refreshed page).
    for (const auto& [index, text] : change.controls) {
        Control& control = *doc.Find(form[index].name);
        if (SavedText(control) != text)
            SetSavedText(doc, control, text);
    }
    // A derived value put back follows its inputs, whatever the snapshot held.
    doc.UpdateDerivedInputs();
    if (stale)
        doc.HideCalculatedFields();
}

} // namespace vessaro
