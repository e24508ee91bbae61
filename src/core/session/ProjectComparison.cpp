#include "core/session/ProjectComparison.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <variant>

#include "core/app/FormDescription.h"
#include "core/events/ActuatorEvents.h"
#include "core/events/EventSummary.h"
#include "core/session/ProjectSession.h"
#include "core/support/Messages.h"
#include "core/units/TextTools.h"

namespace vessaro {

namespace {

/** Keeps every message; questions are answered No, as vessaro-cli calc answers them without --yes. */
class CollectingSink : public MessageSink
{
public:
    MsgAnswer message(MsgKind, MsgButtons buttons, const std::string& text) override
    {
        messages.push_back(text);
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
    }

    std::vector<std::string> messages;
};

/** Visible, and so is every group around it. */
bool Shown(const ProjectDocument& doc, const Control& control)
{
    if (!control.Visible())
        return false;
    for (const FormEntry* e = control.Form(); e && *e->parent;) {
        const Control* group = doc.Find(e->parent);
        if (!group || !group->Visible())
            return false;
        e = group->Form();
    }
    return true;
}

/** The text a control shows as an input of the project in its mode, or nothing when it is none. */
std::optional<std::string> InputText(ProjectDocument& doc, Control& control)
{
    const FormEntry* e = control.Form();
    if (!e || e->saveOrder == 0 || e->readOnly || !control.Enabled())
        return std::nullopt;
    // Of the Options window only the compatibility check boxes change a calculation.
    if (e->page == PageId::Options ? control.Kind() != ControlKind::CheckBox
                                   : !doc.TabVisible(e->page) || !Shown(doc, control))
        return std::nullopt;
    switch (control.Kind()) {
    case ControlKind::Number: {
        EngrValue& value = static_cast<NumberControl&>(control).Value();
        if (value.ReadOnly())
            return std::nullopt;
        return Trim(value.AsText());
    }
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: return static_cast<CheckControl&>(control).Checked() ? "Yes" : "No";
    case ControlKind::ComboBox:
    case ControlKind::PipeBox: return Trim(static_cast<ComboControl&>(control).Text());
    default: return std::nullopt;
    }
}

/** The form entry before a field that has no caption of its own, which then names it; null otherwise. */
const FormEntry* CaptionSource(const Control& control)
{
    const FormEntry* e = control.Form();
    if (!e || *e->caption || *e->labelName)
        return nullptr;
    const std::ptrdiff_t index = FormEntryIndex(e->name);
    return index > 0 ? &FormDescription()[static_cast<size_t>(index) - 1] : nullptr;
}

/**
 * The saved inputs shown in the project's mode, each under the caption a person reads beside it. A field
 * led by a check box or radio button ("Use my precharge pressure of") is one input with it: its value
 * while the button is checked, "No" while not.
 */
std::vector<ComparedValue> ReadInputs(ProjectDocument& doc)
{
    std::vector<ComparedValue> inputs;
    for (Control* control : doc.Controls()) {
        const auto text = InputText(doc, *control);
        if (!text)
            continue;
        const FormEntry* source = CaptionSource(*control);
        if (source && (source->kind == ControlKind::CheckBox || source->kind == ControlKind::RadioButton)) {
            if (!inputs.empty() && inputs.back().name == source->name && inputs.back().text == "Yes")
                inputs.back().text = *text;
            continue;
        }
        std::string caption = source && source->kind == ControlKind::Label ? doc.Find(source->name)->Caption()
                              : control->Caption().empty() && !*control->Form()->labelName && !control->Hint().empty()
                                  ? control->Hint()
                                  : CaptionOf(doc, *control);
        inputs.push_back({control->Name(), Trim(caption), *text});
    }
    return inputs;
}

/**
 * The actuators and events of the multiple-events mode as the page's grid shows them, one input each:
 * "Actuator Clamp" and "Clamp: Close", with the grid's columns that have a value, at the grid's place.
 */
void AppendActuatorInputs(ProjectDocument& doc, std::vector<ComparedValue>& inputs)
{
    if (doc.ApplicationMode() != ApplicationModeType::amtSuppMult)
        return;
    EventSummaryGrid grid;
    FillEventSummaryGrid(doc.ActuatorList, grid);
    std::string actuator;
    for (const EventSummaryGrid::Row& row : grid.Rows()) {
        const bool isActuator = std::holds_alternative<TVessaroActuator*>(row.Object);
        if (!isActuator && !std::holds_alternative<TVessaroEvent*>(row.Object))
            continue;
        if (isActuator)
            actuator = Trim(row.Cells[0]);
        std::string text;
        for (int c = 1; c < EventSummaryGrid::ColCount; ++c) {
            const std::string cell = Trim(row.Cells[static_cast<size_t>(c)]);
            if (c == 1 && !isActuator)
                continue; // the event's name is in the caption
            if (!cell.empty() && cell != "-----")
                text += (text.empty() ? "" : ", ") +
                        (c == 1 ? cell : std::string(EventSummaryGrid::Headers[static_cast<size_t>(c)]) + " " + cell);
        }
        inputs.push_back({"gbEventSummary",
                          isActuator ? "Actuator " + actuator : actuator + ": " + Trim(row.Cells[1]), text});
    }
}

const char* StatusText(const ComparedProject& p)
{
    return p.calculated ? "Calculated" : p.read ? "Stopped by a check" : "Not read";
}

std::string MessagesText(const ComparedProject& p)
{
    std::string text;
    for (const std::string& m : p.messages)
        text += (text.empty() ? "" : "\n") + WithLineBreaks(m, "\n");
    return text;
}

/** A row made of one text a project; differs when two projects give different texts. */
ComparisonRow RowOf(ComparisonRowKind kind, std::string caption, const std::vector<ComparedProject>& projects,
                    const auto& textOf)
{
    ComparisonRow row{kind, {}, std::move(caption), {}, false};
    for (const ComparedProject& p : projects)
        row.cells.push_back(textOf(p));
    return row;
}

bool AnyCell(const ComparisonRow& row)
{
    return std::any_of(row.cells.begin(), row.cells.end(), [](const std::string& c) { return !c.empty(); });
}

/** Texts differ between the projects that have the row. */
bool CellsDiffer(const ComparisonRow& row)
{
    std::set<std::string> texts;
    for (const std::string& c : row.cells)
        if (!c.empty())
            texts.insert(c);
    return texts.size() > 1;
}

/** One row per control any project has, in form order; cells empty where a project lacks it. */
void AppendValueRows(std::vector<ComparisonRow>& rows, ComparisonRowKind kind,
                     const std::vector<ComparedProject>& projects,
                     std::vector<ComparedValue> ComparedProject::*values)
{
    std::vector<ComparisonRow> added;
    for (size_t column = 0; column < projects.size(); ++column)
        for (const ComparedValue& v : projects[column].*values) {
            auto row =
                std::find_if(added.begin(), added.end(), [&](const ComparisonRow& r) { return r.caption == v.caption; });
            if (row == added.end()) {
                added.push_back({kind, v.name, v.caption, std::vector<std::string>(projects.size()), false});
                row = added.end() - 1;
            }
            row->cells[column] = v.text;
        }
    std::stable_sort(added.begin(), added.end(), [](const ComparisonRow& a, const ComparisonRow& b) {
        return FormEntryIndex(a.name) < FormEntryIndex(b.name);
    });
    for (ComparisonRow& row : added) {
        row.differs = kind == ComparisonRowKind::Input && CellsDiffer(row);
        rows.push_back(std::move(row));
    }
}

const char* SectionOf(ComparisonRowKind kind)
{
    switch (kind) {
    case ComparisonRowKind::Input: return "Input";
    case ComparisonRowKind::Result: return "Result";
    default: return "Project";
    }
}

} // namespace

ComparedProject ReadComparedProject(const std::string& file)
{
    ComparedProject project;
    project.file = file;
    CollectingSink sink;
    ScopedMessageSink scope(sink);
    ProjectSession session;
    project.read = session.Open(file);
    if (project.read) {
        ProjectDocument& doc = session.Document();
        project.mode = ApplicationModeMenuCaptions[static_cast<size_t>(doc.ApplicationMode())];
        // The inputs as the project was saved, before the calculation brings derived fields up to date.
        std::vector<ComparedValue> inputs = ReadInputs(doc);
        AppendActuatorInputs(doc, inputs);
        const CalculationReport report = session.Calculate();
        project.calculated = report.outcome.calculated;
        if (project.calculated) {
            for (const WrittenField& f : report.results)
                project.results.push_back({f.name, Trim(f.label), Trim(f.text)});
            // The verdict only: no design sized for the temperature range.
            CheckScope verdictOnly;
            verdictOnly.rangeSizing = false;
            if (const auto checks = session.DesignChecks(verdictOnly).report)
                project.checksPass = checks->AllPass();
        }
        // A field the calculation wrote is a result, not an input.
        for (ComparedValue& v : inputs)
            if (std::none_of(report.results.begin(), report.results.end(),
                             [&](const WrittenField& f) { return f.name == v.name; }))
                project.inputs.push_back(std::move(v));
    }
    project.messages = std::move(sink.messages);
    return project;
}

std::vector<ComparisonRow> ComparisonRows(const std::vector<ComparedProject>& projects)
{
    std::vector<ComparisonRow> rows;
    ComparisonRow mode = RowOf(ComparisonRowKind::Mode, "Application mode", projects,
                               [](const ComparedProject& p) { return p.mode; });
    mode.differs = CellsDiffer(mode);
    rows.push_back(std::move(mode));
    rows.push_back(RowOf(ComparisonRowKind::Status, "Status", projects,
                         [](const ComparedProject& p) { return std::string(StatusText(p)); }));
    ComparisonRow checks = RowOf(ComparisonRowKind::Checks, "Design checks", projects, [](const ComparedProject& p) {
        return std::string(!p.checksPass ? "" : *p.checksPass ? "Passes" : "Fails");
    });
    if (AnyCell(checks))
        rows.push_back(std::move(checks));
    ComparisonRow messages = RowOf(ComparisonRowKind::Messages, "Messages", projects, MessagesText);
    if (AnyCell(messages))
        rows.push_back(std::move(messages));
    AppendValueRows(rows, ComparisonRowKind::Input, projects, &ComparedProject::inputs);
    AppendValueRows(rows, ComparisonRowKind::Result, projects, &ComparedProject::results);
    return rows;
}

std::string ComparisonCsv(const std::vector<ComparedProject>& projects, const std::vector<ComparisonRow>& rows)
{
    std::string csv = "Section,Row";
    for (const ComparedProject& p : projects)
        csv += "," + CsvField(ProjectFileName(p.file));
    csv += ",Differs\n";
    for (const ComparisonRow& row : rows) {
        csv += std::string(SectionOf(row.kind)) + "," + CsvField(row.caption);
        for (const std::string& cell : row.cells)
            csv += "," + CsvField(cell);
        csv += row.differs ? ",yes\n" : ",\n";
    }
    return csv;
}

std::string TooManyProjects(std::size_t open, std::size_t adding)
{
    if (open + adding <= MaxComparedProjects)
        return {};
    return "At most " + std::to_string(MaxComparedProjects) + " projects can be compared at once.\r" +
           (open == 0 ? std::to_string(adding) + " were chosen."
                      : "The comparison holds " + std::to_string(open) + "; " + std::to_string(adding) +
                            (adding == 1 ? " more was chosen." : " more were chosen."));
}

std::string ProjectFileName(const std::string& file) { return std::filesystem::path(file).filename().string(); }

} // namespace vessaro
