/*
 * Builds the whole input form as named controls from FormDescription, wires their change events,
 * and keeps the project's mode, page, caption and results state. Each control is owned by
 * m_controls, found by form-entry position through m_byForm, and kept in description order in
 * m_order; name lookups go through FormEntryIndex and are checked by kind. Every input change
 * passes through InputChanged inside an EditScope, which may hide stale results and then runs the
 * one handler stored for that entry; OnInputsEdited fires when the outermost scope closes. The UI
 * follows through the On… callbacks, RefreshBatch defers the multiple-event refresh, and
 * PipeBoxControl keeps a pipe-size combo, its schedule combo and a pipe box model in step.
 */
#include "core/app/ProjectDocument.h"

#include <cmath>
#include <exception>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "core/app/FormDescription.h"
#include "config.h"
#include "core/events/FlowCurve.h"
#include "core/events/MultipleEventPage.h"
#include "core/app/GaugeFields.h"
#include "core/app/ModeInputs.h"
#include "core/physics/CycleSizing.h"
#include "core/app/ProjectFile.h"
#include "core/units/UnitTable.h"

namespace vessaro {

namespace {

// Reason values passed to MainControlMask: one for results not yet calculated, one for a charge
// exponent that is not positive, so each reason is shown or hidden on its own.
constexpr std::uint32_t kNotCalculated = 1;
constexpr std::uint32_t kNoChargeExponent = 2;

// Four items; CreateControls selects index 2 until the settings file says otherwise.
const char* const kFieldColorItems[] = {"No color", "Pale color", "Mild color", "Strong color"};

// Splits on either separator, so "dir\\proj.x" gives "proj.x"; a path with no separator is
// returned whole.
std::string FileNamePart(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// The schedule combo is held by reference, so it must outlive this control; the list shows the
// box's size captions.
PipeBoxControl::PipeBoxControl(const std::string& name, ComboControl& schedule)
    : ComboControl(name, ControlKind::PipeBox), m_schedule(schedule)
{
    SetItems(m_box.SizeCaptions());
    Sync();
}

void PipeBoxControl::SetFromText(const std::string& text)
{
    m_box.SetFromText(text);
    Sync();
}

// The schedule list is compared first, so an unchanged list is not set again; the selection of
// both combos is then copied from the box.
void PipeBoxControl::Sync()
{
    ComboControl::SetSelectedIndex(m_box.SizeIndex());
    if (m_schedule.Items() != m_box.ScheduleCaptions())
        m_schedule.SetItems(m_box.ScheduleCaptions());
    m_schedule.SetSelectedIndex(m_box.ScheduleIndex());
}

void PipeBoxControl::SetSelectedIndex(int i)
{
    // Selecting a size always offers its schedules with none chosen.
    if (i != m_box.SizeIndex()) {
        // The box's OnChange, wired in WireHandlers, is detached during SelectSize so that
        // selecting through this control does not run it. When the index is unchanged, only Sync
        // runs.
        const auto onChange = std::move(m_box.OnChange);
        m_box.OnChange = nullptr;
        m_box.SelectSize(i);
        m_box.OnChange = onChange;
    }
    Sync();
}

ProjectDocument::ProjectDocument()
{
    // Order matters: WireHandlers reads m_byForm, which CreateControls fills, and the fields need
    // the unit list while they load.
    ReadUnitList();
    CreateControls();
    WireHandlers();

    // The form is loaded: each field parses its design-time text once.
    for (Control* c : m_order) {
        // Ends the loading that CreateControls started; only Number and UnitSelector controls
        // parse their text, and the pipe box is skipped.
        if (c->Kind() == ControlKind::Number)
            static_cast<NumberControl*>(c)->Value().Loaded();
        else if (c->Kind() == ControlKind::UnitSelector)
            static_cast<UnitControl*>(c)->Value().Loaded();
    }

    // The main window's creation.
    m_actuatorListCreated = true;
    // SetMyFileName writes its own caption, which the next line replaces at once with the revision
    // form, so OnCaptionChanged can fire twice.
    SetMyFileName("");
    SetCaption(MyCaption());
    // The mode is set before cbApplication has items; the block below fills the list and selects
    // item 0.
    SetApplicationMode(ApplicationModeType::amtTemperature);
    {
        std::vector<std::string> modes(ApplicationModeStrings.begin(), ApplicationModeStrings.end());
        ComboControl& app = Combo("cbApplication");
        app.SetItems(modes);
        app.SetSelectedIndex(0);
    }
    // The four result fields are registered, made read-only where they are Number fields, and then
    // masked, so no result shows until ShowCalculatedFields. A name that Find cannot resolve
    // arrives as null and is skipped.
    m_calculatedFields.clear();
    m_calculatedFieldLabels.clear();
    CalculationNeeded = true;
    AddCalculatedField(Find("lblResultsAccumulatorCapacity"), Find("enResultsAccumulatorCapacity"));
    AddCalculatedField(Find("lblResultsPrechargePres"), Find("enResultsPrechargePres"));
    AddCalculatedField(Find("lblResultDischargeExp"), Find("enResultsDischargeExp"));
    AddCalculatedField(Find("lblResultChargeExp"), Find("enResultsChargeExp"));
    HideCalculatedFields();

    // Ties an accumulator choice to its controls by a naming pattern: part "PumpFlow" gives
    // "rbxPumpFlowUseMyPrecharge", "enxPumpFlowCustomPrecharge" and so on. A missing name throws
    // logic_error. Once bound, MinPress is non-null, which the handlers in WireHandlers test.
    auto bind = [this](TVessaroAccChoice& pcg, const std::string& minPress, const std::string& part) {
        pcg.MinPress = &Num(minPress);
        pcg.UseMyPrecharge = &Check("rbx" + part + "UseMyPrecharge");
        pcg.MyPrecharge = &Num("enx" + part + "CustomPrecharge");
        pcg.UsePiston = &Check("rbx" + part + "UsePistonPrecharge");
        pcg.PistonPrecharge = &Num("enx" + part + "PistonPrecharge");
        pcg.UseBladder = &Check("rbx" + part + "UseBladderPrecharge");
        pcg.BladderPrecharge = &Num("enx" + part + "BladderPrecharge");
    };
    bind(SuppPumpPcg, "enPumpFlowMinPress", "PumpFlow");
    bind(PresTempPcg, "enAuxPowerMinPress", "AuxPower");

    Combo("cbShockTubeSize").SetItems(tdTubeDiameters.Captions());
    Combo("cbShockTubeSize").SetSelectedIndex(0);
    Combo("cbShockFluid").SetItems(flFLuidList.Captions());
    Combo("cbShockFluid").SetSelectedIndex(0);
}

ProjectDocument::~ProjectDocument() = default;

// Makes one control per FormDescription entry. The pipe box is made last because its constructor
// needs cbShockPipeSchedule, which may come later in the description; it is then put back at its
// own place in m_order. The description must hold a PipeBox entry.
void ProjectDocument::CreateControls()
{
    std::map<std::string, RadioGroup*> groups;
    const FormEntry* pipeEntry = nullptr;
    size_t pipePosition = 0;
    m_byForm.assign(FormDescription().size(), nullptr);
    m_order.reserve(FormDescription().size());
    m_controls.reserve(FormDescription().size());
    for (const FormEntry& e : FormDescription()) {
        std::unique_ptr<Control> control;
        switch (e.kind) {
        case ControlKind::Number: {
            auto number = std::make_unique<NumberControl>(e.name);
            LoadDesign(number->Value(), {.exampleUnits = e.exampleUnits,
                                         .displayUnit = e.displayUnit,
                                         .format = e.format,
                                         .rangeLo = e.rangeLo,
                                         .rangeHi = e.rangeHi,
                                         .text = e.text,
                                         .desiredUnit = e.desiredUnit,
                                         .readOnly = e.readOnly});
            control = std::move(number);
            break;
        }
        case ControlKind::UnitSelector: {
            auto unit = std::make_unique<UnitControl>(e.name);
            unit->Value().BeginLoading();
            unit->Value().SetExampleUnits(e.exampleUnits);
            unit->Value().SetDisplayUnit(e.displayUnit);
            control = std::move(unit);
            break;
        }
        case ControlKind::CheckBox:
        case ControlKind::RadioButton: {
            auto check = std::make_unique<CheckControl>(e.name, e.kind == ControlKind::RadioButton);
            check->InitChecked(e.checked);
            if (e.kind == ControlKind::RadioButton) {
                // Radio buttons with the same group name share one RadioGroup, made at the first
                // button and owned by m_radioGroups.
                RadioGroup*& group = groups[e.radioGroup];
                if (!group) {
                    m_radioGroups.push_back(std::make_unique<RadioGroup>(e.radioGroup));
                    group = m_radioGroups.back().get();
                }
                group->Add(check.get());
                check->SetGroup(group);
            }
            control = std::move(check);
            break;
        }
        case ControlKind::ComboBox: control = std::make_unique<ComboControl>(e.name); break;
        case ControlKind::PipeBox:
            pipeEntry = &e;
            pipePosition = m_order.size();
            continue;
        case ControlKind::Label:
        case ControlKind::Group:
        case ControlKind::Page:
        case ControlKind::Button: control = std::make_unique<PlainControl>(e.name, e.kind); break;
        }
        control->SetForm(&e);
        control->SetCaption(e.caption);
        control->SetHint(e.hint);
        control->SetVisible(e.visible);
        // The index is the entry's position in FormDescription, worked out by pointer difference,
        // the same key that m_handlers and m_lastWrite use.
        m_byForm[static_cast<size_t>(&e - FormDescription().data())] = control.get();
        m_order.push_back(control.get());
        m_controls.push_back(std::move(control));
    }

    auto pipe = std::make_unique<PipeBoxControl>(pipeEntry->name, Combo("cbShockPipeSchedule"));
    pipe->SetForm(pipeEntry);
    m_pipeBox = pipe.get();
    m_byForm[static_cast<size_t>(pipeEntry - FormDescription().data())] = pipe.get();
    // pipePosition counted the controls placed before the pipe entry, so inserting there restores
    // description order.
    m_order.insert(m_order.begin() + static_cast<std::ptrdiff_t>(pipePosition), pipe.get());
    m_controls.push_back(std::move(pipe));

    std::vector<std::string> colors(std::begin(kFieldColorItems), std::end(kFieldColorItems));
    Combo("cbFieldColors").SetItems(colors);
    Combo("cbFieldColors").SetSelectedIndex(2);
}

void ProjectDocument::SetHandler(const std::string& name, std::function<void()> handler)
{
    // Each form entry holds one handler; a second call for the same name replaces the first.
    const std::ptrdiff_t i = FormEntryIndex(name);
    if (i < 0)
        throw std::logic_error("No control " + name);
    m_handlers[static_cast<size_t>(i)] = std::move(handler);
}

void ProjectDocument::OnNewValue(const std::string& name, std::function<void()> handler)
{
    // The lookup only checks that the name is a Number control, throwing logic_error otherwise;
    // its result is not used. OnClick and OnChoose do the same for check and combo controls.
    NumberCtl(name);
    SetHandler(name, std::move(handler));
}

void ProjectDocument::OnClick(const std::string& name, std::function<void()> handler)
{
    Check(name);
    SetHandler(name, std::move(handler));
}

void ProjectDocument::OnChoose(const std::string& name, std::function<void()> handler)
{
    Combo(name);
    SetHandler(name, std::move(handler));
}

// Scopes nest through a counter. For example, a handler that writes another Number field runs a
// nested InputChanged: the inner scope takes the count from 2 to 1 without notifying, and the
// outer scope takes it to 0 and fires OnInputsEdited once.
ProjectDocument::EditScope::EditScope(ProjectDocument& doc) : m_doc(&doc), m_exceptions(std::uncaught_exceptions())
{
    ++m_doc->m_editScopes;
}

ProjectDocument::EditScope::~EditScope() noexcept(false)
{
    // Nothing is fired while an exception raised inside the scope is unwinding; noexcept(false)
    // lets an exception from OnInputsEdited itself propagate.
    if (--m_doc->m_editScopes == 0 && std::uncaught_exceptions() == m_exceptions && m_doc->OnInputsEdited)
        m_doc->OnInputsEdited();
}

void ProjectDocument::ProjectReplaced()
{
    if (OnProjectReplaced)
        OnProjectReplaced();
}

void ProjectDocument::InputChanged(size_t formIndex)
{
    EditScope scope(*this);
    // Results are hidden before the handler runs, so a handler that shows results again is not
    // undone.
    if (FormDescription()[formIndex].staleResults)
        HideCalculatedFields();
    if (m_handlers[formIndex])
        m_handlers[formIndex]();
}

// Gives the order in which Number fields were last written: if A is written and then B, A gives 1
// and B gives 2. It gives 0 for a field never written or one without a form entry.
std::uint64_t ProjectDocument::LastWrite(const Control& field) const
{
    const FormEntry* e = field.Form();
    return e ? m_lastWrite[static_cast<size_t>(e - FormDescription().data())] : 0;
}

void ProjectDocument::WireHandlers()
{
    // Every entry gets a slot even without a handler; the loop dereferences each m_byForm entry,
    // so CreateControls must have filled them all.
    m_handlers.resize(m_byForm.size());
    m_lastWrite.assign(m_byForm.size(), 0);
    for (size_t i = 0; i < m_byForm.size(); ++i) {
        Control* c = m_byForm[i];
        switch (c->Kind()) {
        case ControlKind::Number:
            static_cast<NumberControl*>(c)->Value().OnNewValue = [this, i](EngrValue&) {
                m_lastWrite[i] = ++m_writeCount;
                InputChanged(i);
            };
            // A format change only opens and closes a scope, so OnInputsEdited fires without
            // hiding results or running a handler.
            static_cast<NumberControl*>(c)->Value().OnNewFormat = [this](EngrValue&) { EditScope scope(*this); };
            break;
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
            static_cast<CheckControl*>(c)->OnClick = [this, i](CheckControl&) { InputChanged(i); };
            break;
        case ControlKind::ComboBox:
        case ControlKind::PipeBox:
            static_cast<ComboControl*>(c)->OnChange = [this, i](ComboControl&) { InputChanged(i); };
            break;
        default: break;
        }
    }

    // Beyond hiding the results (the form description's staleResults), some inputs change others.
    OnNewValue("enPumpFlowMinPress", [this] {
        // The guard skips the rule-of-thumb update for a choice that has not been bound.
        if (SuppPumpPcg.MinPress)
            SuppPumpPcg.UpdateRuleOfThumb();
    });
    OnNewValue("enAuxPowerMinPress", [this] {
        if (PresTempPcg.MinPress)
            PresTempPcg.UpdateRuleOfThumb();
    });
    // The supplemental mode's minimum pump follows what it is computed from, also while the volume page
    // is not in front (the box beside it, an undo, a project made or read).
    for (const char* name : {"rbActuatorVolumeDisplacement", "rbCylinderDimensions"})
        OnClick(name, [this] {
            UpdateVolumePageVisibility();
            UpdateMinimumPumpFromVolume();
        });
    for (const char* name : {"cbIncludeExtend", "cbIncludeRetract", "cbPumpFlowRunDuringActuation"})
        OnClick(name, [this] { UpdateMinimumPumpFromVolume(); });
    for (const char* name : {"enActuatorVolume", "enBoreDiameter", "enRodDiameter", "enStrokeLength",
                             "enNumberOfCylinders", "enActuationTime", "enDwellTime"})
        OnNewValue(name, [this] { UpdateMinimumPumpFromVolume(); });
    for (const char* name : {"rbPulseEnterDisplacement", "rbPulseCalculateDisplacement"})
        OnClick(name, [this] { SetPumpDampDisplacementVisibility(); });
    OnNewValue("enShockSystemPressure", [this] { SetRecommendedMaxShockPressure(); });
    for (const char* name : {"rbStandardShockPipe", "rbStandardShockTube", "rbSpecifyShockID"})
        OnClick(name, [this] { SetShockPipeVisibility(); });
    for (const char* name : {"cbShockFluid", "cbShockTubeSize"})
        OnChoose(name, [this] { SetShockPipeVisibility(); });
    // The schedule and size combos only pass their selection to the box. The box's OnChange below
    // then syncs both combos, updates the pipe ID and hides the results.
    OnChoose("cbShockPipeSchedule",
             [this] { m_pipeBox->Box().SelectSchedule(Combo("cbShockPipeSchedule").SelectedIndex()); });
    OnChoose(m_pipeBox->Name(), [this] { m_pipeBox->Box().SelectSize(m_pipeBox->SelectedIndex()); });
    m_pipeBox->Box().OnChange = [this] {
        m_pipeBox->Sync();
        SetShockPipeVisibility();
        HideCalculatedFields();
    };

    for (const char* name : {"en_teBeginningTemperature", "en_teFinalTemperature", "en_teKnownPressure"})
        OnNewValue(name, [this] { ShowTemperatureResult(false); });
    // Pressure unit changes use the one-atmosphere value of the current constants, which depend on
    // the two old-value check boxes.
    for (const char* name : {"en_teKnownPressure", "en_teResultPressure"})
        Num(name).OnNewUnit = [this](EngrValue& v) { HandlePressureUnitChanges(v, Constants().oneAtm); };
    for (const char* name : {"rb_teCalculateBeginning", "rb_teCalculateFinal", "rb_teRealGas", "rb_teIdealGas"})
        OnClick(name, [this] { ReformatTemperatureFields(); });

    for (const char* name : {"cbCheckToOverrideN", "cbCheckToOverrideF"})
        OnClick(name, [this] { SetPolyVisibility(); });

    OnNewValue("enMultPumpDwellTime", [this] { UpdateMultipleEventDisplay(); });
    // Graph unit selectors are not routed through InputChanged, so they open their own scope to
    // report the edit.
    for (const char* name : {"euMultpleGraphTimeUnit", "euMultpleGraphFlowUnit"})
        UnitCtl(name).Value().OnNewUnit = [this](EngrUnitValue&) {
            EditScope scope(*this);
            UpdateMultipleEventDisplay();
        };
}

// Returns null for an unknown name, while the typed accessors below throw logic_error instead.
Control* ProjectDocument::Find(std::string_view name) const
{
    const std::ptrdiff_t i = FormEntryIndex(name);
    return i < 0 ? nullptr : m_byForm[static_cast<size_t>(i)];
}

namespace {
template <class T>
T& controlAs(Control* c, std::string_view name, ControlKind kind, ControlKind alt = ControlKind::Page)
{
    // kind and alt name the accepted kinds, so Check accepts check boxes and radio buttons, and
    // Combo accepts plain combos and the pipe box.
    if (!c || (c->Kind() != kind && c->Kind() != alt))
        throw std::logic_error("No control " + std::string(name) + " of the requested kind");
    return static_cast<T&>(*c);
}
} // namespace

NumberControl& ProjectDocument::NumberCtl(std::string_view name) const
{
    return controlAs<NumberControl>(Find(name), name, ControlKind::Number);
}

UnitControl& ProjectDocument::UnitCtl(std::string_view name) const
{
    return controlAs<UnitControl>(Find(name), name, ControlKind::UnitSelector);
}

CheckControl& ProjectDocument::Check(std::string_view name) const
{
    return controlAs<CheckControl>(Find(name), name, ControlKind::CheckBox, ControlKind::RadioButton);
}

ComboControl& ProjectDocument::Combo(std::string_view name) const
{
    return controlAs<ComboControl>(Find(name), name, ControlKind::ComboBox, ControlKind::PipeBox);
}

PlainControl& ProjectDocument::Plain(std::string_view name) const
{
    Control* c = Find(name);
    // Buttons are also PlainControl, but this accessor does not accept them.
    if (!c || (c->Kind() != ControlKind::Label && c->Kind() != ControlKind::Group && c->Kind() != ControlKind::Page))
        throw std::logic_error("No label, group or page " + std::string(name));
    return static_cast<PlainControl&>(*c);
}

void ProjectDocument::SetApplicationMode(ApplicationModeType How)
{
    // Results are hidden only for a real change of mode after the first one.
    if (m_modeSet && How != fApplicationMode)
        HideCalculatedFields();
    m_modeSet = true;
    fApplicationMode = How;
    if (Control* app = Find("cbApplication"))
        static_cast<ComboControl*>(app)->SetSelectedIndex(static_cast<int>(How));
    // Tab visibility is rebuilt from scratch: Results plus the mode's own pages, with Results left
    // out in temperature mode.
    std::fill(m_tabVisible.begin(), m_tabVisible.end(), false);
    m_tabVisible[static_cast<size_t>(PageId::tsResults)] = true;
    // A charge exponent of -1 makes AdaptResultsPage hide that result until a calculation writes a
    // positive value. Line-shock mode also turns off the charge-exponent override in
    // SetPolyVisibility.
    Num("enResultsChargeExp").SetAsMKS(-1);
    ShowChargePoly = true;
    for (PageId page : ModePages(How))
        m_tabVisible[static_cast<size_t>(page)] = true;
    if (How == ApplicationModeType::amtTemperature)
        m_tabVisible[static_cast<size_t>(PageId::tsResults)] = false;
    if (How == ApplicationModeType::amtLineShock)
        ShowChargePoly = false;
    // The first page is shown afresh, even when it was already in front.
    ShowPage(ModeFirstPage(How));
}

void ProjectDocument::SetActivePage(PageId page)
{
    if (page != m_activePage)
        ShowPage(page);
}

void ProjectDocument::ShowPage(PageId page)
{
    // Leaving the volume page recomputes the minimum pump from the volume inputs.
    if (m_activePage == PageId::tsVolDisp && page != PageId::tsVolDisp)
        UpdateMinimumPumpFromVolume();
    m_activePage = page;
    RunShowHandler(page);
    if (OnPagesChanged)
        OnPagesChanged();
}

void ProjectDocument::BringToFront(PageId page)
{
    // For the page already in front, only Results is refreshed, since its captions depend on the
    // mode; other pages are left as they are.
    if (page == m_activePage) {
        if (page == PageId::tsResults)
            AdaptResultsPage();
        return;
    }
    SetActivePage(page);
}

void ProjectDocument::RequestFocus(const std::string& name)
{
    if (OnFocusRequest)
        OnFocusRequest(name);
}

void ProjectDocument::RunShowHandler(PageId page)
{
    // Each page refreshes the visibility and derived values it depends on each time it is shown.
    switch (page) {
    case PageId::tsVolDisp: UpdateVolumePageVisibility(); break;
    case PageId::tsSuppMult: UpdateMultipleEventDisplay(); break;
    case PageId::tsSuppPumpFlow:
        Check("cbPumpFlowRunDuringActuation").SetVisible(fApplicationMode == ApplicationModeType::amtSupplemental);
        SuppPumpPcg.UpdateRuleOfThumb();
        break;
    case PageId::tsAuxPower: PresTempPcg.UpdateRuleOfThumb(); break;
    case PageId::tsPulse: SetPumpDampDisplacementVisibility(); break;
    case PageId::tsHydraulicShock: SetShockPipeVisibility(); break;
    case PageId::tsPolyExp: SetPolyVisibility(); break;
    case PageId::tsResults: AdaptResultsPage(); break;
    default: break;
    }
}

void ProjectDocument::SetMyFileName(const std::string& Name)
{
    fMyFileName = Name;
    // This caption carries the full path, while MyCaption uses only the file name part.
    SetCaption(Name.empty() ? std::string("Vessaro - No application file name") : "Vessaro - " + Name);
}

std::string ProjectDocument::MyCaption() const
{
    const std::string prefix = std::string("Vessaro Rev. ") + RevisionNumber + " - ";
    // For "C:\\p\\a.x" this gives "Vessaro Rev. " + RevisionNumber + " - a.x".
    return fMyFileName.empty() ? prefix + "Unnamed file" : prefix + FileNamePart(fMyFileName);
}

void ProjectDocument::SetCaption(const std::string& caption)
{
    m_caption = caption;
    if (OnCaptionChanged)
        OnCaptionChanged();
}

void ProjectDocument::AddCalculatedField(Control* Prompt, Control* Field)
{
    if (Prompt)
        m_calculatedFieldLabels.push_back(Prompt);
    if (Field) {
        if (Field->Kind() == ControlKind::Number)
            static_cast<NumberControl*>(Field)->Value().SetReadOnly(true);
        m_calculatedFields.push_back(Field);
    }
}

void ProjectDocument::HideCalculatedFields()
{
    // Hides through the kNotCalculated reason, so the charge-exponent reason set in
    // AdaptResultsPage stays in force on its own.
    for (Control* field : m_calculatedFields)
        MainControlMask.Hide(field, kNotCalculated);
    for (Control* label : m_calculatedFieldLabels)
        label->SetEnabled(false);
    CalculationNeeded = true;
    UpdateDesignChecksButton();
    if (Control* verdict = Find("lblChecksVerdict"))
        verdict->SetVisible(false);
}

void ProjectDocument::ShowCalculatedFields()
{
    // The checks verdict hidden by HideCalculatedFields is not shown again here.
    for (Control* field : m_calculatedFields)
        MainControlMask.Show(field, kNotCalculated);
    for (Control* label : m_calculatedFieldLabels)
        label->SetEnabled(true);
    CalculationNeeded = false;
    UpdateDesignChecksButton();
    if (OnResultsShown)
        OnResultsShown();
}

void ProjectDocument::UpdateDesignChecksButton()
{
    const ApplicationModeType m = ApplicationMode();
    // Design checks are enabled only in the four cycle modes, and only while the results are
    // current.
    const bool cycle = m == ApplicationModeType::amtSupplemental || m == ApplicationModeType::amtSuppMult ||
                       m == ApplicationModeType::amtAuxPower || m == ApplicationModeType::amtExisting;
    if (Control* button = Find("cmdDesignChecks"))
        button->SetEnabled(cycle && !CalculationNeeded);
}

bool ProjectDocument::HasUnsavedChanges() const
{
    return MyInputMemory.SomethingChanged() || ActuatorListChanged || DesignChecksChanged;
}

bool ProjectDocument::UseOldVessaroValues() const { return Check("cbOldVessaro").Checked(); }

bool ProjectDocument::UseOldVessaroFudgeFactor() const { return Check("cbUseFudgeFactor").Checked(); }

// Rebuilt on each call from the two check boxes, so it always follows their current state.
CalcConstants ProjectDocument::Constants() const
{
    return MakeCalcConstants(UseOldVessaroValues(), UseOldVessaroFudgeFactor());
}

int ProjectDocument::FieldColorIndex() const { return Combo("cbFieldColors").SelectedIndex(); }

void ProjectDocument::ShowTemperatureResult(bool How)
{
    NumberCtl("en_teResultPressure").SetVisible(How);
    Plain("lbl_teResultPressure").SetEnabled(How);
}

void ProjectDocument::ReformatTemperatureFields()
{
    ShowTemperatureResult(false);
    const bool beginning = Check("rb_teCalculateBeginning").Checked();
    // The labels swap: when the beginning pressure is calculated, the known value is the final
    // pressure.
    Plain("lbl_teKnownPressure").SetCaption(beginning ? "Final Pressure" : "Beginning Pressure");
    Plain("lbl_teResultPressure").SetCaption(beginning ? "Beginning Pressure" : "Final Pressure");
}

double ProjectDocument::ActuatorVolume() const { return vessaro::ActuatorVolume(ReadActuatorVolume(*this)); }

void ProjectDocument::UpdateVolumePageVisibility()
{
    Plain("gbActuatorVolume").SetVisible(Check("rbActuatorVolumeDisplacement").Checked());
    Plain("gbCylinderParameters").SetVisible(Check("rbCylinderDimensions").Checked());
}

void ProjectDocument::UpdateMinimumPumpFromVolume()
{
    // Only supplemental mode derives the minimum pump from the volume; the multiple-event display
    // writes the same field in its mode.
    if (fApplicationMode != ApplicationModeType::amtSupplemental)
        return;
    Num("enPumpFlowMinPump")
        .SetAsMKS(MinimumSupplementalPump(ActuatorVolume(), Num("enActuationTime").AsMKS(), Num("enDwellTime").AsMKS(),
                                          Check("cbPumpFlowRunDuringActuation").Checked()));
}

void ProjectDocument::UpdateDerivedInputs()
{
    UpdateMinimumPumpFromVolume();
    // The rule of thumb is refreshed only for pages in use whose choice has been bound.
    if (TabVisible(PageId::tsSuppPumpFlow) && SuppPumpPcg.MinPress)
        SuppPumpPcg.UpdateRuleOfThumb();
    if (TabVisible(PageId::tsAuxPower) && PresTempPcg.MinPress)
        PresTempPcg.UpdateRuleOfThumb();
}

void ProjectDocument::SetPumpDampDisplacementVisibility()
{
    const bool direct = Check("rbPulseEnterDisplacement").Checked();
    const bool calculate = Check("rbPulseCalculateDisplacement").Checked();
    NumberCtl("enPulseVolPerRev").SetVisible(direct);
    Plain("lblPulsePerRevolution").SetEnabled(direct);
    NumberCtl("enPulseFlowRate").SetVisible(calculate);
    Plain("lblPulseFlowRate").SetEnabled(calculate);
    NumberCtl("enPulsePumpRPM").SetVisible(calculate);
    Plain("lblPulsePumpRPM").SetEnabled(calculate);
}

void ProjectDocument::SetRecommendedMaxShockPressure()
{
    const double system = Num("enShockSystemPressure").AsMKS();
    // Five percent of the system pressure, capped at 689476 MKS units: 10,000,000 gives
    // 10,500,000, while 20,000,000 gives 20,689,476.
    double dP = 0.05 * system;
    if (dP > 689476)
        dP = 689476;
    Num("enRecommendedMaxShock").SetAsMKS(system + dP);
}

void ProjectDocument::SetShockPipeVisibility()
{
    ComboControl& tube = Combo("cbShockTubeSize");
    ComboControl& schedule = Combo("cbShockPipeSchedule");
    NumberControl& pipeID = NumberCtl("enShockPipeID");
    NumberControl& userID = NumberCtl("enShockID");
    // If none of the three buttons is checked, visibility is left as it was, but the schedule
    // label and the specific gravity below are still updated.
    if (Check("rbStandardShockPipe").Checked()) {
        Plain("lblShockNominalSize").SetEnabled(true);
        tube.SetVisible(false);
        m_pipeBox->SetVisible(true);
        schedule.SetVisible(true);
        pipeID.SetVisible(true);
        userID.SetVisible(false);
        pipeID.Value().SetAsMKS(m_pipeBox->Box().GetID());
    } else if (Check("rbStandardShockTube").Checked()) {
        Plain("lblShockNominalSize").SetEnabled(true);
        tube.SetVisible(true);
        m_pipeBox->SetVisible(false);
        schedule.SetVisible(false);
        pipeID.SetVisible(true);
        userID.SetVisible(false);
        const double dia = tdTubeDiameters.GetDia(tube.SelectedIndex());
        // A tube size without a known diameter gives NaN, which is stored as 0.
        pipeID.Value().SetAsMKS(std::isnan(dia) ? 0.0 : dia);
    } else if (Check("rbSpecifyShockID").Checked()) {
        Plain("lblShockNominalSize").SetEnabled(false);
        tube.SetVisible(false);
        m_pipeBox->SetVisible(false);
        schedule.SetVisible(false);
        pipeID.SetVisible(false);
        userID.SetVisible(true);
    }
    Plain("lblShockSchedule").SetEnabled(schedule.Visible());
    Num("enShockSpGrav").SetAsMKS(flFLuidList.GetSG(Combo("cbShockFluid").SelectedIndex()));
}

double ProjectDocument::GetIDtoUseForShock()
{
    // Refreshes first, so enShockPipeID holds the ID of the current pipe or tube selection before
    // it is read.
    SetShockPipeVisibility();
    if (Check("rbSpecifyShockID").Checked())
        return Num("enShockID").AsMKS();
    return Num("enShockPipeID").AsMKS();
}

void ProjectDocument::SetPolyVisibility()
{
    const bool overrideN = Check("cbCheckToOverrideN").Checked();
    const bool overrideF = Check("cbCheckToOverrideF").Checked() && ShowChargePoly;
    NumberCtl("enPolyDischargeExp").SetVisible(overrideN);
    Plain("lblPolyExpDisch").SetEnabled(overrideN);
    NumberCtl("enPolyChargeExp").SetVisible(overrideF);
    Plain("lblPolyExpCharge").SetEnabled(overrideF);
}

void ProjectDocument::AdaptResultsPage()
{
    // The critical-result group appears only in multiple-event mode and only when the capacity
    // result is not hidden.
    const bool existing = fApplicationMode == ApplicationModeType::amtExisting;
    Plain("lblResultsAccumulatorCapacity")
        .SetCaption(existing ? "Resulting Accumulator Output" : "Required Accumulator Capacity");
    NumberCtl("enResultsAccumulatorCapacity")
        .SetHint(existing ? "Fluid delivered during discharge" : "Total volume of the accumulator bank");
    Plain("gbCriticalResult")
        .SetVisible(fApplicationMode == ApplicationModeType::amtSuppMult &&
                    NumberCtl("enResultsAccumulatorCapacity").Visible());
    Control* charge = Find("enResultsChargeExp");
    Control* chargeLabel = Find("lblResultChargeExp");
    // A charge exponent that is not positive is hidden through its own reason value, independent
    // of kNotCalculated.
    if (Num("enResultsChargeExp").AsMKS() > 0) {
        MainControlMask.Show(charge, kNoChargeExponent);
        MainControlMask.Show(chargeLabel, kNoChargeExponent);
    } else {
        MainControlMask.Hide(charge, kNoChargeExponent);
        MainControlMask.Hide(chargeLabel, kNoChargeExponent);
    }
}

ProjectDocument::RefreshBatch::RefreshBatch(ProjectDocument& doc)
    : m_doc(&doc), m_exceptions(std::uncaught_exceptions())
{
    ++m_doc->m_refreshBatches;
}

// While the batch's own exception unwinds, only the counter is restored; the pending flag stays
// set, so a later outermost End still refreshes.
ProjectDocument::RefreshBatch::~RefreshBatch() noexcept(false)
{
    if (!m_doc)
        return;
    if (std::uncaught_exceptions() > m_exceptions) {
        --m_doc->m_refreshBatches;
        return;
    }
    End();
}

void ProjectDocument::RefreshBatch::End()
{
    // Clearing m_doc makes End run once, so a destructor after an explicit End does nothing. Two
    // nested batches with three refresh requests give a single refresh, at the outermost End.
    ProjectDocument* doc = std::exchange(m_doc, nullptr);
    if (!doc || --doc->m_refreshBatches > 0 || !doc->m_refreshPending)
        return;
    doc->UpdateMultipleEventDisplay();
}

void ProjectDocument::UpdateMultipleEventDisplay()
{
    // Does nothing until the constructor marks the actuator list as created; inside a batch it
    // only marks a refresh as pending.
    if (!m_actuatorListCreated)
        return;
    if (m_refreshBatches > 0) {
        m_refreshPending = true;
        return;
    }
    m_refreshPending = false;
    FillEventSummaryGrid(ActuatorList, SummaryGrid);
    if (OnSummaryChanged)
        OnSummaryChanged();
    Graph.Clear(UnitCtl("euMultpleGraphTimeUnit").Value().DisplayUnit(),
                UnitCtl("euMultpleGraphFlowUnit").Value().DisplayUnit());
    BuildFlowCurve(ActuatorList, [this](double time, double flow) { Graph.AddVol(time, flow); });
    const double dwell = Num("enMultPumpDwellTime").AsMKS();
    const MultipleEventPageValues values = ComputeMultipleEventPage(ActuatorList, dwell);
    MultPumpOnTime = values.PumpOnTime;
    MultActuationTime = values.ActuationTime;
    MultTotalTime = values.TotalTime;
    Num("enMultTotalCycleTime").SetAsMKS(values.TotalCycleTime);
    Num("enMultActuationTime").SetAsMKS(values.ActuationTime);
    Num("enPumpFlowMinPump").SetAsMKS(values.MinimumPump);
    // The minimum-pump line is drawn from the field after it was written, in the value the field
    // holds.
    Graph.ShowMinPump(Num("enPumpFlowMinPump").AsMKS());
    if (OnGraphChanged)
        OnGraphChanged();
    // Refreshing means the inputs changed, so earlier results are hidden.
    HideCalculatedFields();
}

} // namespace vessaro
