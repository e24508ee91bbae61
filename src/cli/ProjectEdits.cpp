#include "ProjectEdits.h"

#include <vector>

#include "app/ControlText.h"
#include "app/ProjectDocument.h"
#include "events/EventSummary.h"
#include "units/ToolStuf.h"

namespace vessaro::cli {

namespace {

std::vector<std::string> split(const std::string& definition, char sep)
{
    std::vector<std::string> parts;
    std::string rest = definition;
    for (;;) {
        const size_t p = rest.find(sep);
        parts.push_back(Trim(rest.substr(0, p)));
        if (p == std::string::npos)
            return parts;
        rest = rest.substr(p + 1);
    }
}

// Splits "key=value" (value may be empty for flags).
std::pair<std::string, std::string> keyValue(const std::string& part)
{
    const size_t eq = part.find('=');
    if (eq == std::string::npos)
        return {UpperCase(Trim(part)), {}};
    return {UpperCase(Trim(part.substr(0, eq))), Trim(part.substr(eq + 1))};
}

bool setNumber(EngrValue& value, const std::string& text, std::string& error, const std::string& what)
{
    if (value.SetAsText(text))
        return true;
    error = "The " + what + " " + text + " was not accepted";
    return false;
}

} // namespace

std::string ApplySet(ProjectDocument& doc, const std::string& definition)
{
    const size_t eq = definition.find('=');
    if (eq == std::string::npos)
        return "--set needs NAME=TEXT, not " + definition;
    return SetControlText(doc, Trim(definition.substr(0, eq)), definition.substr(eq + 1));
}

std::string ApplyActuator(ProjectDocument& doc, const std::string& definition)
{
    const std::vector<std::string> parts = split(definition, ';');
    std::string name = parts[0];
    const EventDialogCheck check = CheckNewActuatorName(name, doc.ActuatorList);
    if (!check.Ok())
        return check.Message;
    TVessaroActuatorList& list = doc.ActuatorList;
    TVessaroActuator& a = list.AddActuator(name);
    std::string error;
    bool flow = false, volume = false, cylinder = false;
    for (size_t i = 1; i < parts.size() && error.empty(); ++i) {
        const auto [key, value] = keyValue(parts[i]);
        if (key == "FLOW")
            flow = setNumber(*a.KnownFlowRate, value, error, "flow rate");
        else if (key == "VOLUME")
            volume = setNumber(*a.KnownVolume, value, error, "volume");
        else if (key == "BORE")
            cylinder = setNumber(*a.BoreDiameter, value, error, "bore diameter");
        else if (key == "ROD")
            cylinder = setNumber(*a.RodDiameter, value, error, "rod diameter") || cylinder;
        else
            error = "Unknown actuator setting " + parts[i];
    }
    if (error.empty() && flow + volume + cylinder != 1)
        error = "Give an actuator one of flow=, volume= or bore= and rod=: " + definition;
    if (error.empty()) {
        a.IKnowMyFlowRate = flow;
        a.IKnowMyVolume = volume;
        a.IKnowMyCylinder = cylinder;
        const EventDialogCheck editor =
            CheckActuatorEditor(name, cylinder, a.BoreDiameter->AsMKS(), a.RodDiameter->AsMKS(), list, &a);
        error = editor.Message;
    }
    if (!error.empty()) {
        list.SetQtyActuators(list.QtyActuators() - 1);
        return error;
    }
    doc.ActuatorListChanged = true;
    doc.UpdateMultipleEventDisplay();
    return {};
}

std::string ApplyEvent(ProjectDocument& doc, const std::string& definition)
{
    const std::vector<std::string> parts = split(definition, ';');
    if (parts.size() < 2)
        return "--event needs ACTUATOR;NAME;start=...;duration=..., not " + definition;
    TVessaroActuator* a = doc.ActuatorList.FindActuator(parts[0]);
    if (!a)
        return "Actuator " + parts[0] + " not found";
    TVessaroEvent& e = a->AddEvent("");
    std::string name = parts[1];
    std::string error;
    for (size_t i = 2; i < parts.size() && error.empty(); ++i) {
        const auto [key, value] = keyValue(parts[i]);
        if (key == "START")
            setNumber(*e.StartTime, value, error, "start time");
        else if (key == "DURATION")
            setNumber(*e.EventDuration, value, error, "duration");
        else if (key == "STROKE")
            setNumber(*e.StrokeLength, value, error, "stroke");
        else if (key == "PUMP")
            e.PumpOn = true;
        else if (key == "EXTEND")
            e.UseExtend = true;
        else if (key == "RETRACT")
            e.UseRetract = true;
        else
            error = "Unknown event setting " + parts[i];
    }
    if (error.empty()) {
        const EventDialogCheck check =
            CheckEventEditor(name, e.StartTime->AsMKS(), e.EventDuration->AsMKS(), doc.ActuatorList, e);
        error = check.Message;
    }
    if (!error.empty()) {
        a->SetQtyEvents(a->QtyEvents() - 1);
        return error;
    }
    e.Alias = name;
    doc.ActuatorListChanged = true;
    doc.UpdateMultipleEventDisplay();
    return {};
}

} // namespace vessaro::cli
