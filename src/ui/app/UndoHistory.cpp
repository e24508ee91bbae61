#include "ui/app/UndoHistory.h"

#include <QUndoCommand>

#include "core/app/ProjectDocument.h"
#include "ui/fields/ShowErrors.h"

namespace vessaro::ui {

class UndoHistory::InputsCommand : public QUndoCommand
{
public:
    InputsCommand(UndoHistory& history, vessaro::InputChange before, vessaro::InputChange after)
        : m_history(history), m_before(std::move(before)), m_after(std::move(after))
    {}

    void undo() override { m_history.apply(m_before); }
    void redo() override
    {
        // Pushed after the change was made.
        if (m_done)
            m_history.apply(m_after);
        m_done = true;
    }

private:
    UndoHistory& m_history;
    vessaro::InputChange m_before, m_after;
    bool m_done = false;
};

UndoHistory::UndoHistory(vessaro::ProjectDocument& doc, QObject* parent) : QObject(parent), m_doc(doc)
{
    m_doc.OnInputsEdited = [this] {
        record();
        emit edited();
    };
    m_doc.OnProjectReplaced = [this] { reset(); };
    reset();
}

UndoHistory::~UndoHistory()
{
    m_doc.OnInputsEdited = nullptr;
    m_doc.OnProjectReplaced = nullptr;
}

void UndoHistory::record()
{
    if (m_paused || m_applying)
        return;
    vessaro::InputSnapshot now = vessaro::CaptureInputs(m_doc);
    vessaro::InputChange after = vessaro::ChangeTo(m_state, now);
    if (after.Empty())
        return;
    vessaro::InputChange before = vessaro::ChangeTo(now, m_state);
    m_state = std::move(now);
    m_stack.push(new InputsCommand(*this, std::move(before), std::move(after)));
}

void UndoHistory::reset()
{
    m_stack.clear();
    m_state = vessaro::CaptureInputs(m_doc);
    m_savedActuators = m_state.actuators;
    m_savedActuatorsChanged = m_doc.ActuatorListChanged;
}

void UndoHistory::markSaved()
{
    m_state = vessaro::CaptureInputs(m_doc);
    m_savedActuators = m_state.actuators;
    m_savedActuatorsChanged = false;
    m_stack.setClean();
}

void UndoHistory::apply(const vessaro::InputChange& change)
{
    m_applying = true;
    struct Done
    {
        UndoHistory* history;
        ~Done()
        {
            history->m_applying = false;
            history->m_state = vessaro::CaptureInputs(history->m_doc);
        }
    } done{this};
    {
        vessaro::ProjectDocument::EditScope scope(m_doc);
        ShowErrors([&] { vessaro::ApplyInputs(m_doc, change); });
    }
    // The input controls compare themselves with the saved texts; the actuator list with its saved form.
    if (change.actuators)
        m_doc.ActuatorListChanged = m_savedActuatorsChanged || *change.actuators != m_savedActuators;
    emit applied();
}

} // namespace vessaro::ui
