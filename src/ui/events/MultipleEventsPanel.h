// The summary part of the Multiple Events page: the grid of actuators and events,
// the Add Actuator / Add Event / Edit / Delete buttons with their flows, and the
// "View Volume Graph" button with the graph window it shows. Everything it changes
// is the document's actuator list; every change refreshes the page through the
// document.
#pragma once

#include <QWidget>

#include <functional>

#include "events/EventSummary.h"

class QPushButton;

namespace vessaro {
class MessageSink;
class ProjectDocument;
class TVessaroActuator;
} // namespace vessaro

namespace vessaro::ui {

class EventDialogs;
class EventSummaryModel;
class EventSummaryView;
class TfrmMultipleEventGraph;

class MultipleEventsPanel : public QWidget
{
    Q_OBJECT

public:
    /** Doc, sink and dialogs are not owned and must outlive the panel. */
    MultipleEventsPanel(vessaro::ProjectDocument& Doc, vessaro::MessageSink& Sink, EventDialogs& Dialogs,
                        QWidget* parent = nullptr);
    ~MultipleEventsPanel() override;

    EventSummaryView* grid() const { return m_view; }
    EventSummaryModel* gridModel() const { return m_model; }
    TfrmMultipleEventGraph* graphWindow() const { return m_graph; }

    void cmdAddActuatorClick();
    void cmdAddEventClick();
    void cmdEditEventClick();
    void cmdDeleteEventClick();
    void cmdShowMultipleGraphClick();
    /** Adds an event to Actuator through the event editor; a cancelled editor leaves no event. */
    void AddANewEventTo(vessaro::TVessaroActuator& Actuator);

private:
    void Refresh();

    vessaro::ProjectDocument& m_doc;
    vessaro::MessageSink& m_sink;
    EventDialogs& m_dialogs;
    EventSummaryModel* m_model;
    EventSummaryView* m_view;
    TfrmMultipleEventGraph* m_graph;
    std::function<void()> m_previousSummaryChanged;
    std::function<void()> m_previousGraphChanged;
};

} // namespace vessaro::ui
