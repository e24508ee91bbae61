// The project document: every input and result of the main window as named
// controls made from the form description, the application mode, the results
// state, the actuator list and the helpers the main window owns. It is the single
// source of truth; widgets bind to its controls and the command-line program
// drives it directly.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/app/ApplicationModes.h"
#include "core/app/ControlMask.h"
#include "core/app/DesignCheckInputs.h"
#include "core/app/Controls.h"
#include "core/events/ActuatorEvents.h"
#include "core/events/EventSummary.h"
#include "core/events/FlowGraphModel.h"
#include "core/app/AccumChoice.h"
#include "core/physics/CalcConstants.h"
#include "core/physics/ReferenceLists.h"
#include "core/physics/PipeBox.h"
#include "core/app/FieldMemory.h"
#include "core/storage/ReopenList.h"

namespace vessaro {

/** The pipe-size selector: a drop-down of sizes over a TPipeBox, paired with the schedule drop-down. */
class PipeBoxControl : public ComboControl
{
public:
    PipeBoxControl(const std::string& name, ComboControl& schedule);

    TPipeBox& Box() { return m_box; }
    const TPipeBox& Box() const { return m_box; }
    std::string GetText() const { return m_box.GetText(); }
    /** Sets size and schedule from a saved text, without change events. */
    void SetFromText(const std::string& text);
    /** Shows the box's selections in both drop-downs. */
    void Sync();

    void SetSelectedIndex(int i) override;

private:
    TPipeBox m_box;
    ComboControl& m_schedule;
};

/** Where a calculation left the user: results shown, or the page and field of a failed check. */
struct CalcOutcome
{
    bool calculated = false;
    std::optional<PageId> page;
    std::string focus;
};

class ProjectDocument
{
public:
    /** Builds every control from the form description and runs the main window's creation steps. */
    ProjectDocument();
    ~ProjectDocument();
    ProjectDocument(const ProjectDocument&) = delete;
    ProjectDocument& operator=(const ProjectDocument&) = delete;

    // Controls, in form-description order.
    const std::vector<Control*>& Controls() const { return m_order; }
    Control* Find(std::string_view name) const;
    NumberControl& NumberCtl(std::string_view name) const;
    EngrValue& Num(std::string_view name) const { return NumberCtl(name).Value(); }
    UnitControl& UnitCtl(std::string_view name) const;
    CheckControl& Check(std::string_view name) const;
    ComboControl& Combo(std::string_view name) const;
    PlainControl& Plain(std::string_view name) const;
    PipeBoxControl& PipeBox() const { return *m_pipeBox; }

    /** How many values the number fields have accepted so far. */
    std::uint64_t WriteCount() const { return m_writeCount; }
    /** The WriteCount at which a number field of the form last accepted a value; 0 when it never did. */
    std::uint64_t LastWrite(const Control& field) const;

    // Application mode and pages.
    ApplicationModeType ApplicationMode() const { return fApplicationMode; }
    void SetApplicationMode(ApplicationModeType How);
    bool TabVisible(PageId page) const { return m_tabVisible[static_cast<size_t>(page)]; }
    PageId ActivePage() const { return m_activePage; }
    /** Activates a page: the page left runs its exit handler, the page shown its show handler. */
    void SetActivePage(PageId page);
    /** Brings a page to the front; the Results page adapts itself to the mode even when already in front. */
    void BringToFront(PageId page);
    /** Asks the view to put the focus into a control. */
    void RequestFocus(const std::string& name);
    std::function<void()> OnPagesChanged;
    std::function<void(const std::string&)> OnFocusRequest;

    // File name and caption.
    const std::string& MyFileName() const { return fMyFileName; }
    void SetMyFileName(const std::string& Name);
    /** "Vessaro Rev. 4.17 - " and the file name part, or "Unnamed file". */
    std::string MyCaption() const;
    const std::string& Caption() const { return m_caption; }
    /** Inputs, actuators or design-check inputs changed since the project was opened, saved or made. */
    bool HasUnsavedChanges() const;
    void SetCaption(const std::string& caption);
    std::function<void()> OnCaptionChanged;

    // Edits of the inputs, as undo records them.
    /** Changes made while a scope lives are reported once, by OnInputsEdited when the outermost scope ends
        (not when it ends by an exception). Every input change is such a scope: with all it caused. */
    class EditScope
    {
    public:
        explicit EditScope(ProjectDocument& doc);
        ~EditScope() noexcept(false);
        EditScope(const EditScope&) = delete;
        EditScope& operator=(const EditScope&) = delete;

    private:
        ProjectDocument* m_doc;
        int m_exceptions;
    };
    /** A change of the inputs is complete: a control's change with what it caused, a number's format, a
        unit of the graph, an edit of the actuators and events. */
    std::function<void()> OnInputsEdited;
    /** A project was opened or made: the inputs are another project's. */
    std::function<void()> OnProjectReplaced;
    void ProjectReplaced();

    // Results state.
    bool CalculationNeeded = true;
    bool ShowChargePoly = true;
    TControlVisibilityMask MainControlMask;
    void AddCalculatedField(Control* Prompt, Control* Field);
    /** Hides the results, and with them the design checks' verdict. */
    void HideCalculatedFields();
    void ShowCalculatedFields();
    /** Runs when a calculation has shown its results, so a view can add what it shows with them. */
    std::function<void()> OnResultsShown;
    /** The Results page's "Design checks" button: enabled in the cycle modes while results are shown. */
    void UpdateDesignChecksButton();
    const std::vector<Control*>& CalculatedFields() const { return m_calculatedFields; }

    // Options.
    bool UseOldVessaroValues() const;
    bool UseOldVessaroFudgeFactor() const;
    /** The calculation constants of the Options check boxes, as every calculation of this document uses them. */
    CalcConstants Constants() const;
    /** Selected index of the field colour option: 0 "No color" .. 3 "Strong color". */
    int FieldColorIndex() const;

    // Page handlers.
    void ShowTemperatureResult(bool How);
    void ReformatTemperatureFields();
    /** The volume page's actuator volume (m^3). */
    double ActuatorVolume() const;
    void UpdateVolumePageVisibility();
    /** In the supplemental mode the minimum pump follows the volume page, its times and the pump's running
        during actuation: on their changes, on leaving the page and for a project read or made. */
    void UpdateMinimumPumpFromVolume();
    /** The inputs the program derives from others on the mode's pages (the minimum pump, the rule-of-thumb
        precharges) brought up to date: for a project read or made, and after inputs are put back. */
    void UpdateDerivedInputs();
    void SetPumpDampDisplacementVisibility();
    void SetRecommendedMaxShockPressure();
    void SetShockPipeVisibility();
    double GetIDtoUseForShock();
    void SetPolyVisibility();
    void AdaptResultsPage();

    // Multiple events.
    TVessaroActuatorList ActuatorList;
    bool ActuatorListChanged = false;
    double MultPumpOnTime = 0;
    double MultActuationTime = 0;
    double MultTotalTime = 0;
    FlowGraphModel Graph;
    EventSummaryGrid SummaryGrid;
    /** Refills the grid and the graph, recomputes the cycle timing and the minimum pump, hides the results.
        Inside a RefreshBatch it is only noted, and done once when the outermost batch ends. */
    void UpdateMultipleEventDisplay();

    /** Edits of many actuators and events refresh the page once: while a batch lives, refreshes wait; the
        outermost batch refreshes at its end when one was asked for (not when it ends by an exception). */
    class RefreshBatch
    {
    public:
        explicit RefreshBatch(ProjectDocument& doc);
        ~RefreshBatch() noexcept(false);
        RefreshBatch(const RefreshBatch&) = delete;
        RefreshBatch& operator=(const RefreshBatch&) = delete;
        /** Ends the batch now; the destructor then does nothing. */
        void End();

    private:
        ProjectDocument* m_doc;
        int m_exceptions;
    };
    /** Called after the graph was rebuilt, so a view can rescale and repaint it. */
    std::function<void()> OnGraphChanged;
    std::function<void()> OnSummaryChanged;

    // Helpers the main window owns.
    TVessaroAccChoice SuppPumpPcg;
    TVessaroAccChoice PresTempPcg;
    const TTubeDiameterList& tdTubeDiameters = TubeDiameters();
    const TFLuidSgList& flFLuidList = FluidList();
    /** The design checks' inputs, saved with the project; a change asks to save like any input. */
    DesignCheckInputs DesignChecks;
    bool DesignChecksChanged = false;
    FieldMemory MyInputMemory;
    FieldMemory MyDefaultMemory;
    ReopenList Reopen;
    std::string MyInitialApplicationDir;

private:
    void CreateControls();
    void WireHandlers();
    /** Every input control reports its changes here: a written value is counted, a control whose form entry
        says so hides the results, then the control's own handler runs. */
    void InputChanged(size_t formIndex);
    // The handler of a control beyond hiding the results: a number's new value, a click, a choice.
    void OnNewValue(const std::string& name, std::function<void()> handler);
    void OnClick(const std::string& name, std::function<void()> handler);
    void OnChoose(const std::string& name, std::function<void()> handler);
    void SetHandler(const std::string& name, std::function<void()> handler);
    /** The page left runs its exit handler, the page shown its show handler. */
    void ShowPage(PageId page);
    void RunShowHandler(PageId page);

    std::vector<std::unique_ptr<Control>> m_controls;
    std::vector<Control*> m_order;
    std::vector<Control*> m_byForm; ///< the control of each form-description entry, by position
    std::vector<std::function<void()>> m_handlers; ///< each input's own handler, by form position
    std::vector<std::uint64_t> m_lastWrite;        ///< WriteCount of each number's last value, by form position
    std::uint64_t m_writeCount = 0;
    int m_refreshBatches = 0;
    int m_editScopes = 0;
    bool m_refreshPending = false;
    std::vector<std::unique_ptr<RadioGroup>> m_radioGroups;
    PipeBoxControl* m_pipeBox = nullptr;

    ApplicationModeType fApplicationMode = ApplicationModeType::amtTemperature;
    bool m_modeSet = false;
    bool m_actuatorListCreated = false;
    std::vector<bool> m_tabVisible = std::vector<bool>(PageCount, false);
    PageId m_activePage = PageId::tsTemperature;
    std::string fMyFileName;
    std::string m_caption;

    std::vector<Control*> m_calculatedFields;
    std::vector<Control*> m_calculatedFieldLabels;
};

} // namespace vessaro
