#include "ui/report/ReportActions.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>

#include "ui/report/PreviewWindow.h"
#include "ui/placement/ScreenPlacement.h"
#include "render/ReportPdf.h"
#include "core/app/ModeCalculations.h"
#include "core/app/ProjectDocument.h"
#include "core/report/DesignChecksReport.h"
#include "core/support/Messages.h"

namespace vessaro::ui {

bool QtPrintDialogs::ConfirmPrint(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QString QtPrintDialogs::PdfFileName(QWidget* parent, const QString& suggested)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Export PDF"), suggested,
                                        QStringLiteral("PDF files (*.pdf)"));
}

ReportActions::ReportActions(ProjectDocument& doc, MessageSink& sink, PrintDialogs& dialogs)
    : m_doc(doc), m_sink(sink), m_dialogs(dialogs), m_report(doc)
{
    m_report.DateTimeText = [] { return ReportDateTimeText().toStdString(); };
    // The layout places its own frame, well inside any printer's margins, on the whole sheet:
    // print, preview and PDF show the same page.
    m_printer.setFullPage(true);
}

bool ReportActions::Refresh()
{
    ScopedMessageSink scope(m_sink);
    return RefreshCalculations(m_doc);
}

bool ReportActions::Print(QWidget* mainWindow)
{
    if (!Refresh() || !m_dialogs.ConfirmPrint(m_printer, mainWindow))
        return false;
    QString name = m_printer.printerName();
    if (name.isEmpty() && m_printer.outputFormat() == QPrinter::PdfFormat)
        name = m_printer.outputFileName();
    m_notice.ShowOver(mainWindow, QStringLiteral("Printing the job on\n") + name);
    QPainter painter;
    if (!painter.begin(&m_printer)) {
        ScopedMessageSink scope(m_sink);
        showError("Could not start the print job on " + name.toStdString());
        return false;
    }
    // Pages as the printer gives them; the layout ends after one.
    while (!PaintReport(m_report, painter, m_printer.width(), m_printer.height()))
        m_printer.newPage();
    TDesignChecksReport checks(m_doc);
    if (PrepareChecks(checks)) {
        m_printer.newPage();
        PaintNextPage(m_report, checks, painter, m_printer.width(), m_printer.height());
    }
    return painter.end();
}

bool ReportActions::PrepareChecks(TDesignChecksReport& checks) const
{
    checks.SetCatalogue(EntriesInForce(m_catalogueFile.empty() ? std::nullopt : ReadCatalogueFile(m_catalogueFile)));
    return checks.Prepare();
}

PreviewWindow* ReportActions::Preview(QWidget* mainWindow)
{
    if (!Refresh())
        return nullptr;
    auto* window = new PreviewWindow(mainWindow, m_printer.width(), m_printer.height());
    window->OnPrint = [this, window] { Print(window); };
    window->OnExportPdf = [this, window] { ExportPdf(window); };
    TDesignChecksReport checks(m_doc);
    window->ShowReport(m_report, PrepareChecks(checks) ? &checks : nullptr);
    CenterOnHostMonitor(window, mainWindow);
    return window;
}

bool ReportActions::ExportPdf(QWidget* mainWindow)
{
    if (!Refresh())
        return false;
    QString suggested;
    if (!m_doc.MyFileName().empty()) {
        const QFileInfo project(QString::fromStdString(m_doc.MyFileName()));
        suggested = project.dir().filePath(project.completeBaseName() + QStringLiteral(".pdf"));
    }
    QString file = m_dialogs.PdfFileName(mainWindow, suggested);
    if (file.isEmpty())
        return false;
    if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    TDesignChecksReport checks(m_doc);
    const QString error = WriteReportPdf(m_report, file, PrepareChecks(checks) ? &checks : nullptr);
    if (!error.isEmpty()) {
        ScopedMessageSink scope(m_sink);
        showError(error.toStdString());
        return false;
    }
    return true;
}

} // namespace vessaro::ui
