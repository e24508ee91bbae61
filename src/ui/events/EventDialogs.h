// The three editors of the Multiple Events page behind one small interface, so the
// page's flows can be driven with scripted answers. ModalEventDialogs runs the real
// dialogs modally.
#pragma once

#include <QPointer>

#include <string>

namespace vessaro {
class MessageSink;
class TVessaroActuator;
class TVessaroActuatorList;
class TVessaroEvent;
} // namespace vessaro

class QWidget;

namespace vessaro::ui {

class TfrmActuatorEditor;
class TfrmEventEditor;
class TfrmNewActuatorName;

class EventDialogs
{
public:
    virtual ~EventDialogs() = default;
    /** The new-actuator name dialog; true with the accepted name in Name on OK. */
    virtual bool NewActuatorName(std::string& Name) = 0;
    /** The actuator editor loaded from Actuator; on OK it is saved into Actuator and true answered. */
    virtual bool EditActuator(vessaro::TVessaroActuator& Actuator) = 0;
    /** The event editor loaded from Event; on OK it is saved into Event and true answered. */
    virtual bool EditEvent(vessaro::TVessaroEvent& Event) = 0;
};

/** The real dialogs, created once over the main window's actuator list and reused. */
class ModalEventDialogs : public EventDialogs
{
public:
    /** Parent is the window the dialogs are centred over. */
    ModalEventDialogs(const vessaro::TVessaroActuatorList& List, vessaro::MessageSink& sink, QWidget* parent);
    ~ModalEventDialogs() override;

    bool NewActuatorName(std::string& Name) override;
    bool EditActuator(vessaro::TVessaroActuator& Actuator) override;
    bool EditEvent(vessaro::TVessaroEvent& Event) override;

    TfrmNewActuatorName& NameDialog();
    TfrmActuatorEditor& ActuatorEditor();
    TfrmEventEditor& EventEditor();

private:
    // Children of the parent window; guarded, since that window may go first.
    QPointer<TfrmNewActuatorName> m_name;
    QPointer<TfrmActuatorEditor> m_actuator;
    QPointer<TfrmEventEditor> m_event;
};

} // namespace vessaro::ui
