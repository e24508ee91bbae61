#include "events/MultipleEventsPanel.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "events/EventDialogs.h"
#include "events/EventSummaryView.h"
#include "events/MultipleEventGraph.h"
#include "app/ProjectDocument.h"
#include "support/Messages.h"

namespace vessaro::ui {

namespace {

QPushButton* makeButton(const char* name, const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

MultipleEventsPanel::MultipleEventsPanel(vessaro::ProjectDocument& Doc, vessaro::MessageSink& Sink,
                                         EventDialogs& Dialogs, QWidget* parent)
    : QWidget(parent), m_doc(Doc), m_sink(Sink), m_dialogs(Dialogs),
      m_model(new EventSummaryModel(Doc.SummaryGrid, this)), m_view(new EventSummaryView(*m_model, this)),
      m_graph(new TfrmMultipleEventGraph(Doc.Graph, this))
{
    setObjectName(QStringLiteral("MultipleEventsPanel"));
    QPushButton* addActuator = makeButton("cmdAddActuator", "Add a new actuator", this);
    QPushButton* addEvent = makeButton("cmdAddEvent", "Add a new event", this);
    QPushButton* edit = makeButton("cmdEditEvent", "Edit selected item", this);
    QPushButton* remove = makeButton("cmdDeleteEvent", "Delete selected item", this);
    QPushButton* showGraph = makeButton("cmdShowMultipleGraph", "View Volume Graph", this);
    connect(addActuator, &QPushButton::clicked, this, &MultipleEventsPanel::cmdAddActuatorClick);
    connect(addEvent, &QPushButton::clicked, this, &MultipleEventsPanel::cmdAddEventClick);
    connect(edit, &QPushButton::clicked, this, &MultipleEventsPanel::cmdEditEventClick);
    connect(remove, &QPushButton::clicked, this, &MultipleEventsPanel::cmdDeleteEventClick);
    connect(showGraph, &QPushButton::clicked, this, &MultipleEventsPanel::cmdShowMultipleGraphClick);
    connect(m_view, &QAbstractItemView::doubleClicked, this, &MultipleEventsPanel::cmdEditEventClick);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {addActuator, addEvent, edit, remove})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(showGraph);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(m_view, 1);

    // Earlier listeners (the main window's) keep being called, and are restored when the panel goes.
    m_previousSummaryChanged = m_doc.OnSummaryChanged;
    m_previousGraphChanged = m_doc.OnGraphChanged;
    m_doc.OnSummaryChanged = [this] {
        m_model->Refill();
        if (m_previousSummaryChanged)
            m_previousSummaryChanged();
    };
    m_doc.OnGraphChanged = [this] {
        m_graph->Rebuild();
        if (m_previousGraphChanged)
            m_previousGraphChanged();
    };
    m_model->Refill();
    m_graph->Rebuild();
}

MultipleEventsPanel::~MultipleEventsPanel()
{
    m_doc.OnSummaryChanged = m_previousSummaryChanged;
    m_doc.OnGraphChanged = m_previousGraphChanged;
}

void MultipleEventsPanel::Refresh() { m_doc.UpdateMultipleEventDisplay(); }

void MultipleEventsPanel::cmdAddActuatorClick()
{
    std::string name;
    if (!m_dialogs.NewActuatorName(name))
        return;
    vessaro::TVessaroActuator& actuator = m_doc.ActuatorList.AddActuator(name);
    m_doc.ActuatorListChanged = true;
    Refresh();
    if (m_dialogs.EditActuator(actuator)) {
        m_doc.ActuatorListChanged = true;
        Refresh();
    }
    AddANewEventTo(actuator);
    m_doc.ActuatorListChanged = true;
    Refresh();
}

void MultipleEventsPanel::AddANewEventTo(vessaro::TVessaroActuator& Actuator)
{
    vessaro::TVessaroEvent& event = Actuator.AddEvent("");
    if (!m_dialogs.EditEvent(event)) {
        Actuator.SetQtyEvents(Actuator.QtyEvents() - 1);
        return;
    }
    m_doc.ActuatorListChanged = true;
    Refresh();
}

void MultipleEventsPanel::cmdAddEventClick()
{
    const vessaro::EventSummaryObject selected = m_view->SelectedGridObject();
    vessaro::TVessaroActuator* actuator = nullptr;
    if (auto* const* a = std::get_if<vessaro::TVessaroActuator*>(&selected))
        actuator = *a;
    else if (auto* const* e = std::get_if<vessaro::TVessaroEvent*>(&selected))
        actuator = (*e)->MyActuator;
    if (!actuator) {
        m_sink.message(vessaro::MsgKind::Error, vessaro::MsgButtons::Ok, vessaro::NoSelectionForNewEvent);
        return;
    }
    AddANewEventTo(*actuator);
    m_doc.ActuatorListChanged = true;
}

void MultipleEventsPanel::cmdEditEventClick()
{
    const vessaro::EventSummaryObject selected = m_view->SelectedGridObject();
    bool saved = false;
    if (auto* const* a = std::get_if<vessaro::TVessaroActuator*>(&selected); a && *a)
        saved = m_dialogs.EditActuator(**a);
    else if (auto* const* e = std::get_if<vessaro::TVessaroEvent*>(&selected); e && *e)
        saved = m_dialogs.EditEvent(**e);
    else {
        m_sink.message(vessaro::MsgKind::Error, vessaro::MsgButtons::Ok, vessaro::NoSelectionForEdit);
        return;
    }
    if (saved) {
        m_doc.ActuatorListChanged = true;
        Refresh();
    }
}

void MultipleEventsPanel::cmdDeleteEventClick()
{
    const vessaro::EventSummaryObject selected = m_view->SelectedGridObject();
    const std::string question = vessaro::DeleteQuestion(selected);
    if (question.empty()) {
        m_sink.message(vessaro::MsgKind::Error, vessaro::MsgButtons::Ok, vessaro::NoSelectionForDelete);
        return;
    }
    if (m_sink.message(vessaro::MsgKind::Warning, vessaro::MsgButtons::YesNo, question) != vessaro::MsgAnswer::Yes)
        return;
    // The item shown in the row goes, even when its name cannot be looked up (a trailing
    // blank) or is shared with another (a hand-edited file).
    if (auto* const* a = std::get_if<vessaro::TVessaroActuator*>(&selected)) {
        m_doc.ActuatorList.RemoveActuator(**a);
    } else if (auto* const* e = std::get_if<vessaro::TVessaroEvent*>(&selected)) {
        if (vessaro::TVessaroActuator* owner = (*e)->MyActuator)
            owner->RemoveEvent(**e);
    }
    Refresh();
    m_doc.ActuatorListChanged = true;
}

void MultipleEventsPanel::cmdShowMultipleGraphClick() { m_graph->ShowCentred(); }

} // namespace vessaro::ui
