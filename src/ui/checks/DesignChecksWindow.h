// The "Design Checks" window: the checks' inputs, the checks with their margins, the
// charging window and table, and the gas during the discharge and recharge, over the
// project document. Modeless; it evaluates again whenever an input changes, when it
// is activated and when refresh() is called after a calculation.
#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/DesignCheckText.h"
#include "core/app/DesignChecks.h"

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QSplitter;
class QTabWidget;

namespace vessaro {
class ProjectDocument;
class EngrValue;
} // namespace vessaro

namespace vessaro::ui {

class NumberField;

/** The file names the window asks for; the desktop shows a save dialog, tests answer from a queue. */
class ExportDialogs
{
public:
    virtual ~ExportDialogs() = default;
    /** The file to write, or nothing when cancelled; filter as for QFileDialog. */
    virtual std::optional<QString> chooseExportFile(const QString& caption, const QString& filter) = 0;
};

/** Export dialogs that ask with the platform's save dialog over parent. */
std::unique_ptr<ExportDialogs> MakeQtExportDialogs(QWidget* parent);

class DesignChecksWindow : public QWidget
{
    Q_OBJECT

public:
    explicit DesignChecksWindow(vessaro::ProjectDocument& doc, QWidget* parent = nullptr);
    ~DesignChecksWindow() override;

    void setExportDialogs(std::unique_ptr<ExportDialogs> dialogs);

    /** Evaluates the checks again from the document's results and inputs. */
    void refresh();
    /** The last evaluation; none when there is nothing to check. */
    const std::optional<vessaro::DesignCheckReport>& report() const { return m_report; }

    // The parts, for tests and for the screenshots in the manual.
    QComboBox* typeBox() const { return m_type; }
    NumberField* field(const char* name) const;
    QTableWidget* checksTable() const { return m_checks; }
    QTableWidget* chargingTable() const { return m_charging; }
    QLabel* windowLabel() const { return m_window; }
    QLabel* reasonLabel() const { return m_reason; }
    QLabel* warningsLabel() const { return m_warnings; }
    QLabel* verdictLabel() const { return m_verdict; }
    QLabel* rangeSizingLabel() const { return m_rangeSizing; }
    QTableWidget* rangeChecksTable() const { return m_rangeChecks; }
    QLabel* selectionLabel() const { return m_selection; }
    QTableWidget* selectionChecksTable() const { return m_selectionChecks; }
    QLabel* catalogueLabel() const { return m_catalogueNote; }

    /** The user's catalogue of standard sizes (read at every refresh; it need not exist). */
    void setCatalogueFile(std::string path)
    {
        m_catalogueFile = std::move(path);
        refresh();
    }
    QTabWidget* tabs() const { return m_tabs; }
    QChartView* pressureChart() const { return m_pressureChart; }
    QChartView* temperatureChart() const { return m_temperatureChart; }
    QPushButton* button(const char* name) const;

    /** Writes the charging table, a chart as PNG or SVG; false when the file could not be written. */
    bool exportChargingTable(const QString& fileName);
    static bool exportChart(QChartView* view, const QString& fileName);

signals:
    /** The user changed the checks' inputs, which are saved with the project. */
    void inputsChanged();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildInputs(QWidget* panel);
    void buildResults();
    QTableWidget* makeChecksTable(QWidget* parent, const QString& name);
    static void fillChecksTable(QTableWidget* table, const std::vector<vessaro::CheckRow>& rows);
    /** Widths of the text columns in proportion to the table's width, and the rows' heights to their text. */
    static void spreadColumns(QTableWidget* table);
    void showInputs();
    void showReport();
    void showCurves();
    void inputChanged(const char* name, vessaro::EngrValue& value);
    void typeChanged(int index);
    void restoreDefaults();
    void askAndExportTable();
    void askAndExportChart(QChartView* view);

    vessaro::ProjectDocument& m_doc;
    std::unique_ptr<ExportDialogs> m_dialogs;
    std::optional<vessaro::DesignCheckReport> m_report;
    std::optional<vessaro::DesignCheckSettings> m_settings;
    bool m_showing = false;
    bool m_unitsChosen = false;

    QComboBox* m_type = nullptr;
    QLabel* m_reason = nullptr;
    QTabWidget* m_tabs = nullptr;
    QSplitter* m_splitter = nullptr;
    QWidget* m_inputs = nullptr;
    QTableWidget* m_checks = nullptr;
    QLabel* m_precharge = nullptr;
    QLabel* m_window = nullptr;
    QLabel* m_governing = nullptr;
    QLabel* m_ped = nullptr;
    QLabel* m_energy = nullptr;
    QLabel* m_warnings = nullptr;
    QLabel* m_verdict = nullptr;
    QLabel* m_rangeSizing = nullptr;
    QTableWidget* m_rangeChecks = nullptr;
    QLabel* m_selection = nullptr;
    QTableWidget* m_selectionChecks = nullptr;
    QLabel* m_catalogueNote = nullptr;
    std::string m_catalogueFile;
    std::optional<vessaro::Catalogue> m_catalogue;
    std::vector<vessaro::CatalogueEntry> m_sizes;
    QLabel* m_chargingNote = nullptr;
    QTableWidget* m_charging = nullptr;
    QChartView* m_pressureChart = nullptr;
    QChartView* m_temperatureChart = nullptr;
    QLabel* m_curveNote = nullptr;
};

} // namespace vessaro::ui
