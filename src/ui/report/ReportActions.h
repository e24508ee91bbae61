// The File menu's report commands over the project document.
//
// Entry API (the main window owns one ReportActions for its lifetime):
//   ReportActions actions(doc, sink, dialogs);    // dialogs: QtPrintDialogs, or a scripted one in tests
//   actions.Print(mainWindow);      // File > Print
//   actions.Preview(mainWindow);    // File > Print Preview (a new window each time)
//   actions.ExportPdf(mainWindow);  // File > Export PDF…
// Each first brings the results up to date (RefreshCalculations: the temperature mode
// always recalculates, the others only when stale) with messages going to sink. When a
// check fails nothing is printed or written; the document has already brought the check's
// page to the front and asked for the field's focus (OnPagesChanged / OnFocusRequest), as
// the Calculate buttons do. The report's printer font is set through Report().SetPrinterFont.
#pragma once

#include <QPrinter>
#include <QString>

#include <string>

#include "ui/report/PrintNotice.h"
#include "core/report/DesignChecksReport.h"
#include "core/report/VessaroReport.h"

class QWidget;

namespace vessaro {
class MessageSink;
class ProjectDocument;
} // namespace vessaro

namespace vessaro::ui {

class PreviewWindow;

/** The dialogs of the report commands, scripted by tests. */
class PrintDialogs
{
public:
    virtual ~PrintDialogs() = default;
    /** Lets the user choose and set up the printer; true when confirmed. */
    virtual bool ConfirmPrint(QPrinter& printer, QWidget* parent) = 0;
    /** Asks for the name of a PDF file to write; empty when cancelled. */
    virtual QString PdfFileName(QWidget* parent, const QString& suggested) = 0;
};

/** QPrintDialog and a save-file dialog. */
class QtPrintDialogs : public PrintDialogs
{
public:
    bool ConfirmPrint(QPrinter& printer, QWidget* parent) override;
    QString PdfFileName(QWidget* parent, const QString& suggested) override;
};

class ReportActions
{
public:
    ReportActions(ProjectDocument& doc, MessageSink& sink, PrintDialogs& dialogs);

    /** Refreshes, asks the print dialog, shows the print notice and prints one page. */
    bool Print(QWidget* mainWindow);
    /** Refreshes and opens a new preview window (null when a check failed). */
    PreviewWindow* Preview(QWidget* mainWindow);
    /** Refreshes, asks for a file name (".pdf" added when missing) and writes the page. */
    bool ExportPdf(QWidget* mainWindow);

    /** The user's catalogue of standard sizes, for the design checks' page. */
    void SetCatalogueFile(std::string path) { m_catalogueFile = std::move(path); }

    TVessaroReport& Report() { return m_report; }
    QPrinter& Printer() { return m_printer; }
    PrintNotice& Notice() { return m_notice; }

private:
    bool Refresh();
    /** The design checks' page over the standard sizes in force; false when there is none. */
    bool PrepareChecks(TDesignChecksReport& checks) const;

    ProjectDocument& m_doc;
    MessageSink& m_sink;
    PrintDialogs& m_dialogs;
    TVessaroReport m_report;
    QPrinter m_printer{QPrinter::HighResolution};
    PrintNotice m_notice;
    std::string m_catalogueFile;
};

} // namespace vessaro::ui
