// The "Compare Projects" window: two to six project files side by side, one column each, with
// the rows, the differing inputs, the verdicts and the CSV of the core's ProjectComparison.
// Modeless; it keeps its projects to itself and writes nothing to any project.
#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "core/session/ProjectComparison.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace vessaro::ui {

/** The files the window asks for; the desktop shows file dialogs, tests answer from a queue. */
class CompareDialogs
{
public:
    virtual ~CompareDialogs() = default;
    /** Project files to add (several may be chosen); empty when cancelled. */
    virtual QStringList chooseProjects() = 0;
    /** The CSV file to write, or nothing when cancelled. */
    virtual std::optional<QString> chooseCsvFile() = 0;
};

class CompareProjectsWindow : public QWidget
{
    Q_OBJECT

public:
    explicit CompareProjectsWindow(QWidget* parent = nullptr);
    ~CompareProjectsWindow() override;

    void setDialogs(std::unique_ptr<CompareDialogs> dialogs);

    /** Reads, calculates and adds the files as columns; refused as a whole, with a message, when they
        would make more than six. False when refused. */
    bool addProjects(const QStringList& files);
    /** Takes out the project of a column. */
    void removeProject(int column);
    /** Ctrl+O and "Add Projects...": the file dialog, then addProjects. */
    void chooseAndAddProjects();
    /** Delete and "Remove Project": takes out the column of the current cell. */
    void removeCurrentProject();
    /** Writes the comparison as CSV; false when the file could not be written. */
    bool exportCsv(const QString& fileName);
    /** "Export CSV...": the file dialog, then exportCsv, with an error box when it fails. */
    void askAndExportCsv();

    const std::vector<vessaro::ComparedProject>& projects() const { return m_projects; }
    const std::vector<vessaro::ComparisonRow>& rows() const { return m_rows; }
    /** The table row of rows()[i]; the table also has a heading row before the inputs and the results. */
    int tableRow(size_t i) const { return m_tableRows.at(i); }
    QTableWidget* table() const { return m_table; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /** Rows and table again from m_projects. */
    void rebuild();
    void addHeading(const QString& text);
    /** Shortens the headers to the columns' widths and the captions to their share of the window. */
    void fitHeaders();

    std::vector<vessaro::ComparedProject> m_projects;
    std::vector<vessaro::ComparisonRow> m_rows;
    std::vector<int> m_tableRows;
    std::unique_ptr<CompareDialogs> m_dialogs;
    QTableWidget* m_table = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_export = nullptr;
};

} // namespace vessaro::ui
