// The "Parameter Study" window: one or two inputs of the project's mode varied over a range,
// the points calculated in parallel on the core's ParameterSweep off the GUI thread, and the
// chosen results shown as a table and as one chart each. It works on a copy of the project as it
// stands when the window is shown or activated; the study never changes the project, and its
// entries are not saved with it.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/session/ParameterStudy.h"

class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QSplitter;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace vessaro {
class ProjectDocument;
class TExtendedIniFile;
} // namespace vessaro

namespace vessaro::ui {

class ExportDialogs;

class ParameterStudyWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ParameterStudyWindow(vessaro::ProjectDocument& doc, QWidget* parent = nullptr);
    ~ParameterStudyWindow() override;

    void setExportDialogs(std::unique_ptr<ExportDialogs> dialogs);
    /** Points calculated at once; by default one per core. */
    void setJobs(unsigned jobs) { m_jobs = jobs; }

    /** Takes a new copy of the project and the fields of its mode; the entries stay where they still apply. */
    void refresh();
    /** Checks the entries and starts the study; false, after a message naming the entry, when refused. */
    bool run();
    /** Stops a running study after the points under way; those handed on stay in the table. */
    void cancel();
    bool running() const { return m_worker.joinable(); }
    /** Fills in the pump / accumulator trade-off and runs it (the two supplemental modes). */
    void runTradeOff();

    /** The study's table and curves; null before the first run. */
    const vessaro::StudyTable* table() const { return m_table.get(); }
    /** Writes the table; false when the file could not be written. */
    bool exportTable(const QString& fileName) const;

    // The parts, for tests, the benchmark and the manual's pictures.
    QComboBox* inputBox() const { return m_input; }
    QComboBox* secondInputBox() const { return m_input2; }
    QLineEdit* fromEdit(int input = 0) const { return input == 0 ? m_from : m_from2; }
    QLineEdit* toEdit(int input = 0) const { return input == 0 ? m_to : m_to2; }
    QLineEdit* pointsEdit(int input = 0) const { return input == 0 ? m_points : m_points2; }
    QListWidget* resultsList() const { return m_results; }
    QPushButton* runButton() const { return m_run; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* tradeOffButton() const { return m_tradeOff; }
    QProgressBar* progress() const { return m_progress; }
    QTableWidget* tableWidget() const { return m_tableWidget; }
    QTabWidget* tabs() const { return m_tabs; }
    /** The chart of each chosen result, in the order of the Results list. */
    const std::vector<QChartView*>& charts() const { return m_charts; }
    /** The note under the charts: the points a check stopped. */
    QLabel* chartNote(size_t chart) const;

signals:
    /** A study ended: every point shown, or cancelled. */
    void finished();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildEntries();
    QWidget* buildResults();
    void fillInputBoxes();
    void fillResults();
    void setRunning(bool running);
    /** Shows the points the worker handed on since the last call. */
    void showArrived();
    void studyEnded(const QString& error);
    void showCharts();
    void askAndExportTable();
    void askAndExportChart(QChartView* view);
    /** The entries of one input as a sweep input; a message naming the entry, and false, when refused. */
    bool readInput(QComboBox* box, QLineEdit* from, QLineEdit* to, QLineEdit* points, const QString& which,
                   vessaro::SweepInput& input);

    vessaro::ProjectDocument& m_doc;
    std::unique_ptr<ExportDialogs> m_dialogs;
    unsigned m_jobs;

    std::shared_ptr<const vessaro::TExtendedIniFile> m_copy;
    std::string m_fileName;
    std::vector<vessaro::StudyField> m_inputFields;
    vessaro::StudyProbe m_probe;
    std::vector<vessaro::StudyField> m_chosen; ///< the results of the study in progress or shown

    std::unique_ptr<vessaro::StudyTable> m_table;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    std::thread m_worker;
    std::mutex m_arrivedMutex;
    std::vector<vessaro::SweepPoint> m_arrived; ///< handed on by the worker, not yet shown
    QTimer m_showTimer;
    size_t m_pointCount = 0;
    bool m_showChart = false; ///< the trade-off brings its chart to front when done

    QComboBox* m_input = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QLineEdit* m_points = nullptr;
    QComboBox* m_input2 = nullptr;
    QLineEdit* m_from2 = nullptr;
    QLineEdit* m_to2 = nullptr;
    QLineEdit* m_points2 = nullptr;
    QListWidget* m_results = nullptr;
    QPushButton* m_run = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_tradeOff = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QWidget* m_entries = nullptr;
    QSplitter* m_splitter = nullptr;
    QTabWidget* m_tabs = nullptr;
    QTableWidget* m_tableWidget = nullptr;
    std::vector<QChartView*> m_charts;
    std::vector<QLabel*> m_chartNotes;
};

} // namespace vessaro::ui
