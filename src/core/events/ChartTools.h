// Axis scaling for charts: a label step of 1, 2 or 5 times a power of ten, limits on
// whole steps, minor ticks and a label format. The result is a plain description
// that a chart widget applies to one of its axes.
#pragma once

#include <string>

namespace vessaro {

struct AxisScale
{
    double Minimum = 0.0;
    double Maximum = 0.0;
    double Increment = 0.0;  ///< desired distance between labels
    int MinorTickCount = 0;  ///< ticks between two labels
    std::string LabelFormat; ///< e.g. "#,##0.0###": mandatory decimals as 0, optional as #
    bool Automatic = false;
    int LabelSeparation = 0;
};

/** Major about 1, 2 or 5 times the largest power of ten not above |Span|, Minor 0.2, 1 or 1 times
    that power. A span that is zero, subnormal, NaN or infinite, or whose steps would leave the normal
    range, gives the steps of a span of 1 (Major 1, Minor about 0.2). */
void SetIncrementOfSpan(double Span, double& Major, double& Minor);
/** SetIncrementOfSpan of (Max - Min) / QtyLab, QtyLab being the labels there is room for (at least 1). */
void SetIncrement(int QtyLab, double Min, double Max, double& Major, double& Minor);
/** |Lim| rounded away from zero to whole steps of Major, unless within 0.0001 step above a whole step. */
double NormalizeLimit(double Lim, double Major);
/** "#,##0." + one "0" per decade of Major below 1 + "###". */
std::string AxisLabelFormat(double Major);
/**
 * Value as an axis label in Format ("#,##0.0###" style: a "," asks for thousands separators,
 * each "0" after the "." is a decimal always shown, each "#" one shown when not a trailing zero).
 * A value that rounds to zero is shown without a minus sign.
 */
std::string FormatAxisLabel(double Value, const std::string& Format, char DeciSep = '.', char ThouSep = ',');
/** Round(Major / Minor) - 1, rounding half to even. */
int MinorTickCountOf(double Major, double Minor);

/** Labels a vertical axis has room for: (ChartHeight - 40) / 50, truncated. */
int VerticalLabelRoom(int ChartHeight);
/** Labels a horizontal axis has room for: (ChartWidth - LegendWidth) / 100, truncated. */
int HorizontalLabelRoom(int ChartWidth, int LegendWidth);

/** Scale of an axis from Min to Max with room for QtyLab labels. Equal limits become Min..Min+1;
    a NaN or infinite limit gives the axis 0..1. */
AxisScale SetAscaleForLabels(int QtyLab, double Min, double Max);
/** Scale of the vertical (Vert) or horizontal axis of a chart of the given size. */
AxisScale SetAscale(bool Vert, int ChartWidth, int ChartHeight, int LegendWidth, double Min, double Max);
inline AxisScale SetVerticalScale(int ChartWidth, int ChartHeight, int LegendWidth, double Min, double Max)
{
    return SetAscale(true, ChartWidth, ChartHeight, LegendWidth, Min, Max);
}
inline AxisScale SetHorizontalScale(int ChartWidth, int ChartHeight, int LegendWidth, double Min, double Max)
{
    return SetAscale(false, ChartWidth, ChartHeight, LegendWidth, Min, Max);
}

} // namespace vessaro
