// Drawing the sizing report with Qt Gui only (no widgets): on any painter, and as a
// one-page PDF whose text stays text. The command-line program uses this too.
#pragma once

#include <QString>

class QPainter;

namespace vessaro {
class TVessaroReport;
}

namespace vessaro::ui {

/** Date and time in the user's short date and long time format. */
QString ReportDateTimeText();

/** Lays out the report on a page of width x height device pixels; scale = height / 11, or
    width / 8.5 on a sheet narrower than Letter's proportions.
    Answers whether the report is finished (it always is after one page). */
bool PaintReport(TVessaroReport& report, QPainter& painter, int width, int height);

/** Writes the report as a one-page Letter PDF at 300 dpi. Answers an error text, empty on success. */
QString WriteReportPdf(TVessaroReport& report, const QString& fileName);

} // namespace vessaro::ui
