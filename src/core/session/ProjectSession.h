// One project as every front end drives it: the desktop program's main window, each command of
// vessaro-cli and the tests. The session owns the project document and holds the flows that no
// front end writes for itself: opening (with the checks of the file), setting inputs by control
// name, calculating (and telling which result fields the calculation wrote), the design checks,
// adding, editing and deleting actuators and events (with the editors' checks), saving and
// closing. Messages and questions go through the message sink in force, which each front end
// installs: message boxes, the command line's collection, a test's recording.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/DesignChecks.h"
#include "core/app/ProjectDocument.h"
#include "core/events/EventEditors.h"
#include "core/events/EventSummary.h"
#include "core/support/Messages.h"

namespace vessaro {

class FileDialogs;
class TExtendedIniFile;

/** A number field that a calculation wrote, as the front ends report it. */
struct WrittenField
{
    std::string name;
    std::string label; ///< the caption the field is shown with
    double mks = 0;
    std::string text; ///< in the field's own unit and format
    bool shown = false; ///< visible on its page after the calculation
};

/** The caption a control is shown with: its own, or that of the label that carries it; its name when it has none. */
std::string CaptionOf(const ProjectDocument& doc, const Control& control);

/** What a calculation did: where it left the user, and the results it wrote in form order. */
struct CalculationReport
{
    CalcOutcome outcome;
    std::vector<WrittenField> results;
};

class ProjectSession
{
public:
    /** When the inputs and defaults are first remembered: at once, or when the window is first shown. */
    enum class Start { Now, WhenShown };

    explicit ProjectSession(Start start = Start::Now);
    ~ProjectSession();
    ProjectSession(const ProjectSession&) = delete;
    ProjectSession& operator=(const ProjectSession&) = delete;

    ProjectDocument& Document() { return *m_doc; }
    const ProjectDocument& Document() const { return *m_doc; }
    /** What the main window does when it is shown: remembers the inputs (and, the first time, the defaults). */
    void Shown(bool firstShow);

    // Files.
    /** Opens a project file after the checks of the file; false, after the refusal's message, when not. */
    bool Open(const std::string& file);
    /** Opens a checked project file already read into ini (each point of a sweep). */
    void Open(const std::string& file, const TExtendedIniFile& ini);
    /** Asks to save changes first, unless the file is no project (refused, the project stays); false when
        cancelled or when the file was refused. */
    bool CloseAndOpen(const std::string& file, FileDialogs& dialogs);
    /** Writes the project to file; false (after an error box) when it could not be written. */
    bool SaveAs(const std::string& file);
    // The File menu.
    void FileOpen(FileDialogs& dialogs);
    void FileSave(FileDialogs& dialogs);
    void FileSaveAs(FileDialogs& dialogs);
    void FileClose(FileDialogs& dialogs);
    /** The close question; Yes, No or Cancel. Unless cancelled, a new project follows. */
    MsgAnswer Close(FileDialogs& dialogs);

    // Inputs.
    /** Sets a control by name from text, as a user would (see SetControlText); an error text, empty on success. */
    std::string SetInput(const std::string& name, const std::string& text);

    // Calculations.
    /** What the Calculate button of page does. */
    CalcOutcome PressCalculate(PageId page);
    /** The Calculate button of the mode's first page, with every result field it wrote: the read-only
        fields, and inputs it changed that are shown. */
    CalculationReport Calculate();
    /** The design checks over the last calculation with the project's check inputs; without a report, the
        reason (an input the checks refuse is named in it). */
    DesignCheckOutcome DesignChecks(const CheckScope& scope = {});

    // Actuators and events.
    /** While the batch lives, the Multiple Events page is refreshed only once, at its end. */
    ProjectDocument::RefreshBatch BatchEdits() { return ProjectDocument::RefreshBatch(*m_doc); }
    /** Adds an actuator as the new-actuator dialog and the actuator editor would with input typed in;
        why not (nothing added), empty when added. */
    std::string AddActuator(const ActuatorEditorInput& input);
    /** Adds an event to the named actuator as the event editor would with input typed in; why not, or empty. */
    std::string AddEvent(const std::string& actuator, const EventEditorInput& input);

    // The buttons of the Multiple Events page, over the item selected in the grid.
    /** "Add a new actuator": its name, the actuator editor and a first event; the actuator stays whatever
        the editors answer. */
    void AddActuator(EventDialogs& dialogs);
    /** "Add a new event", to the selected actuator or the actuator of the selected event. */
    void AddEvent(const EventSummaryObject& selected, EventDialogs& dialogs);
    /** Adds an event through the event editor; a cancelled editor leaves no event. True when added. */
    bool AddEventTo(TVessaroActuator& actuator, EventDialogs& dialogs);
    /** "Edit selected item": the editor of the selected actuator or event. */
    void EditItem(const EventSummaryObject& selected, EventDialogs& dialogs);
    /** "Delete selected item", after the question. */
    void DeleteItem(const EventSummaryObject& selected);

private:
    /** Adds an event to actuator and hands it to fill; kept when fill answers true, taken out otherwise. */
    template <typename Fill>
    bool AddEventWith(TVessaroActuator& actuator, Fill&& fill);
    /** The actuator list changed: the project asks to be saved and the page is refreshed. */
    void ActuatorsChanged();

    std::unique_ptr<ProjectDocument> m_doc;
};

} // namespace vessaro
