// Undo and redo of the project's inputs: a QUndoStack of commands that each put a part of the
// document's inputs back (core app/InputSnapshot). The history records where the document says
// that the user's change is complete (ProjectDocument::OnInputsEdited); widgets push nothing.
// Changes the program makes itself (calculations, page handlers, opening) are taken in without a
// command, and opening or making a project clears the history.
#pragma once

#include <QObject>
#include <QUndoStack>

#include "core/app/InputSnapshot.h"

namespace vessaro {
class ProjectDocument;
}

namespace vessaro::ui {

class UndoHistory : public QObject
{
    Q_OBJECT

public:
    explicit UndoHistory(vessaro::ProjectDocument& doc, QObject* parent = nullptr);
    ~UndoHistory() override;

    QUndoStack& stack() { return m_stack; }
    /** Records the inputs' change since the last record as one command; nothing when none changed. */
    void record();
    /** Another project: the history is emptied. */
    void reset();
    /** The project was saved: the present state is the unchanged one. */
    void markSaved();
    /** Runs what the program itself does to the inputs; its changes get no command. */
    template <typename Action>
    void withoutRecording(Action&& action)
    {
        ++m_paused;
        struct Resume
        {
            UndoHistory* history;
            ~Resume()
            {
                if (--history->m_paused == 0)
                    history->m_state = vessaro::CaptureInputs(history->m_doc);
            }
        } resume{this};
        action();
    }

signals:
    /** Undo or redo changed the inputs. */
    void applied();
    /** A change of the inputs is complete, also one that left nothing to record (an editor cancelled). */
    void edited();

private:
    class InputsCommand;
    void apply(const vessaro::InputChange& change);

    vessaro::ProjectDocument& m_doc;
    QUndoStack m_stack;
    vessaro::InputSnapshot m_state;     ///< the inputs as last recorded
    std::string m_savedActuators;       ///< the actuator list as opened or saved
    bool m_savedActuatorsChanged = false; ///< a new project keeps the actuators, and their changed mark
    int m_paused = 0;
    bool m_applying = false;
};

} // namespace vessaro::ui
