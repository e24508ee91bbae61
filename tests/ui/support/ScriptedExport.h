// Export dialogs answered from a list: each question takes the next file, and an empty list cancels.
#pragma once

#include <QString>

#include <deque>
#include <optional>

#include "ui/checks/DesignChecksWindow.h"

namespace vessaro::test {

class ScriptedExport : public ui::ExportDialogs
{
public:
    explicit ScriptedExport(std::deque<QString>& answers) : m_answers(answers) {}
    std::optional<QString> chooseExportFile(const QString&, const QString&) override
    {
        if (m_answers.empty())
            return std::nullopt;
        QString a = m_answers.front();
        m_answers.pop_front();
        return a;
    }

private:
    std::deque<QString>& m_answers;
};

} // namespace vessaro::test
