#include "core/session/ProjectSession.h"

#include <cstdint>

#include "core/app/ControlText.h"
#include "core/app/FormDescription.h"
#include "core/app/ModeCalculations.h"
#include "core/app/ProjectFile.h"
#include "core/events/ActuatorEvents.h"

namespace vessaro {

namespace {

/** The actuator of the selected row: the actuator itself or the event's. */
TVessaroActuator* ActuatorOf(const EventSummaryObject& selected)
{
    if (auto* const* a = std::get_if<TVessaroActuator*>(&selected))
        return *a;
    if (auto* const* e = std::get_if<TVessaroEvent*>(&selected))
        return (*e)->MyActuator;
    return nullptr;
}

} // namespace

std::string CaptionOf(const ProjectDocument& doc, const Control& control)
{
    const FormEntry* e = control.Form();
    if (e && *e->labelName)
        return doc.Find(e->labelName)->Caption();
    return control.Caption().empty() ? control.Name() : control.Caption();
}

ProjectSession::ProjectSession(Start start) : m_doc(std::make_unique<ProjectDocument>())
{
    if (start == Start::Now)
        Shown(true);
}

ProjectSession::~ProjectSession() = default;

void ProjectSession::Shown(bool firstShow) { FormShow(*m_doc, firstShow); }

bool ProjectSession::Open(const std::string& file) { return OpenAFile(*m_doc, file); }

void ProjectSession::Open(const std::string& file, const TExtendedIniFile& ini) { OpenProjectText(*m_doc, file, ini); }

bool ProjectSession::CloseAndOpen(const std::string& file, FileDialogs& dialogs)
{
    // A file that is no project is refused before the close question: the open project stays.
    if (RefuseForeignFile(file))
        return false;
    return Close(dialogs) != MsgAnswer::Cancel && Open(file);
}

bool ProjectSession::SaveAs(const std::string& file)
{
    m_doc->SetMyFileName(file);
    return SaveProject(*m_doc);
}

void ProjectSession::FileOpen(FileDialogs& dialogs) { vessaro::FileOpen(*m_doc, dialogs); }

void ProjectSession::FileSave(FileDialogs& dialogs) { vessaro::FileSave(*m_doc, dialogs); }

void ProjectSession::FileSaveAs(FileDialogs& dialogs) { vessaro::FileSaveAs(*m_doc, dialogs); }

void ProjectSession::FileClose(FileDialogs& dialogs) { vessaro::FileClose(*m_doc, dialogs); }

MsgAnswer ProjectSession::Close(FileDialogs& dialogs) { return TryToCloseFile(*m_doc, dialogs); }

std::string ProjectSession::SetInput(const std::string& name, const std::string& text)
{
    return SetControlText(*m_doc, name, text);
}

CalcOutcome ProjectSession::PressCalculate(PageId page) { return CalculateButton(*m_doc, page); }

CalculationReport ProjectSession::Calculate()
{
    ProjectDocument& doc = *m_doc;
    const std::vector<Control*>& controls = doc.Controls();
    const std::uint64_t writtenBefore = doc.WriteCount();
    std::vector<double> before(controls.size(), 0);
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i]->Kind() == ControlKind::Number)
            before[i] = static_cast<NumberControl*>(controls[i])->Value().AsMKS();

    CalculationReport report;
    report.outcome = CalculateMode(doc);
    for (size_t i = 0; i < controls.size(); ++i) {
        Control* c = controls[i];
        if (c->Kind() != ControlKind::Number || doc.LastWrite(*c) <= writtenBefore)
            continue;
        auto* field = static_cast<NumberControl*>(c);
        EngrValue& v = field->Value();
        const bool changedInput = v.AsMKS() != before[i] && c->Visible();
        if (!v.ReadOnly() && !changedInput)
            continue;
        report.results.push_back({c->Name(), CaptionOf(doc, *field), v.AsMKS(), v.AsText(), c->Visible()});
    }
    return report;
}

DesignCheckOutcome ProjectSession::DesignChecks(const CheckScope& scope)
{
    return EvaluateDesignChecks(*m_doc, m_doc->DesignChecks, scope);
}

void ProjectSession::ActuatorsChanged()
{
    m_doc->ActuatorListChanged = true;
    m_doc->UpdateMultipleEventDisplay();
}

template <typename Fill>
bool ProjectSession::AddEventWith(TVessaroActuator& actuator, Fill&& fill)
{
    TVessaroEvent& event = actuator.AddEvent("");
    if (!fill(event)) {
        actuator.SetQtyEvents(actuator.QtyEvents() - 1);
        return false;
    }
    ActuatorsChanged();
    return true;
}

std::string ProjectSession::AddActuator(const ActuatorEditorInput& input)
{
    ProjectDocument::EditScope edit(*m_doc);
    TVessaroActuatorList& list = m_doc->ActuatorList;
    ActuatorEditorInput typed = input;
    if (const EventDialogCheck check = CheckNewActuatorName(typed.name, list); !check.Ok())
        return check.Message;
    TVessaroActuator& actuator = list.AddActuator(typed.name);
    if (std::string refused = ApplyActuatorEditor(actuator, typed, list); !refused.empty()) {
        list.RemoveActuator(actuator);
        return refused;
    }
    ActuatorsChanged();
    return {};
}

std::string ProjectSession::AddEvent(const std::string& actuator, const EventEditorInput& input)
{
    ProjectDocument::EditScope edit(*m_doc);
    TVessaroActuator* owner = m_doc->ActuatorList.FindActuator(actuator);
    if (!owner)
        return "Actuator " + actuator + " not found";
    std::string refused;
    AddEventWith(*owner, [&](TVessaroEvent& event) {
        refused = ApplyEventEditor(event, input, m_doc->ActuatorList);
        return refused.empty();
    });
    return refused;
}

void ProjectSession::AddActuator(EventDialogs& dialogs)
{
    ProjectDocument::EditScope edit(*m_doc);
    std::string name;
    if (!dialogs.NewActuatorName(name))
        return;
    auto batch = BatchEdits();
    TVessaroActuator& actuator = m_doc->ActuatorList.AddActuator(name);
    ActuatorsChanged();
    if (dialogs.EditActuator(actuator))
        ActuatorsChanged();
    AddEventTo(actuator, dialogs);
    ActuatorsChanged();
}

bool ProjectSession::AddEventTo(TVessaroActuator& actuator, EventDialogs& dialogs)
{
    ProjectDocument::EditScope edit(*m_doc);
    return AddEventWith(actuator, [&dialogs](TVessaroEvent& event) { return dialogs.EditEvent(event); });
}

void ProjectSession::AddEvent(const EventSummaryObject& selected, EventDialogs& dialogs)
{
    ProjectDocument::EditScope edit(*m_doc);
    TVessaroActuator* actuator = ActuatorOf(selected);
    if (!actuator) {
        showError(NoSelectionForNewEvent);
        return;
    }
    AddEventTo(*actuator, dialogs);
    m_doc->ActuatorListChanged = true;
}

void ProjectSession::EditItem(const EventSummaryObject& selected, EventDialogs& dialogs)
{
    ProjectDocument::EditScope edit(*m_doc);
    bool saved = false;
    if (auto* const* a = std::get_if<TVessaroActuator*>(&selected); a && *a)
        saved = dialogs.EditActuator(**a);
    else if (auto* const* e = std::get_if<TVessaroEvent*>(&selected); e && *e)
        saved = dialogs.EditEvent(**e);
    else {
        showError(NoSelectionForEdit);
        return;
    }
    if (saved)
        ActuatorsChanged();
}

void ProjectSession::DeleteItem(const EventSummaryObject& selected)
{
    ProjectDocument::EditScope edit(*m_doc);
    const std::string question = DeleteQuestion(selected);
    if (question.empty()) {
        showError(NoSelectionForDelete);
        return;
    }
    if (showMessage(MsgKind::Warning, MsgButtons::YesNo, question) != MsgAnswer::Yes)
        return;
    // The item shown in the row goes, even when its name cannot be looked up (a trailing
    // blank) or is shared with another (a hand-edited file).
    if (auto* const* a = std::get_if<TVessaroActuator*>(&selected)) {
        m_doc->ActuatorList.RemoveActuator(**a);
    } else if (auto* const* e = std::get_if<TVessaroEvent*>(&selected)) {
        if (TVessaroActuator* owner = (*e)->MyActuator)
            owner->RemoveEvent(**e);
    }
    ActuatorsChanged();
}

} // namespace vessaro
