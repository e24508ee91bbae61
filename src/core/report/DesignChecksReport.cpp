#include "core/report/DesignChecksReport.h"

#include <algorithm>

#include "core/app/DesignCheckText.h"
#include "core/app/ProjectDocument.h"
#include "core/units/UnitTable.h"

namespace vessaro {

namespace {

constexpr int MinimumDetailFontSize = 7;

} // namespace

TDesignChecksReport::TDesignChecksReport(ProjectDocument& doc) : m_doc(doc) {}

bool TDesignChecksReport::Prepare()
{
    CheckScope scope;
    scope.catalogue = m_catalogue ? &*m_catalogue : nullptr;
    m_outcome = EvaluateDesignChecks(m_doc, m_doc.DesignChecks, scope);
    return m_outcome.report || m_outcome.refused;
}

void TDesignChecksReport::SetupTitles()
{
    ProjectName = "Vessaro Accumulator Sizing Program";
    ReportTitle = Title;
}

void TDesignChecksReport::Heading(const std::string& text)
{
    NextLine();
    Y -= Font().height / 2;
    BoldFont();
    WriteCaptionXnofont(text, false);
    NormalFont();
}

void TDesignChecksReport::WriteWrapped(const std::string& text, int indent)
{
    const int x = Left + indent;
    const int limit = Border.Right - Space - x;
    std::string rest = text;
    while (!rest.empty() && Y < Border.Bottom) {
        size_t cut = rest.size();
        while (cut > 0 && TextWidth(rest.substr(0, cut)) > limit) {
            const size_t blank = rest.rfind(' ', cut - 1);
            if (blank == std::string::npos || blank == 0)
                break; // one word wider than the line stays whole
            cut = blank;
        }
        TextOut(x, Border.Top + Y, rest.substr(0, cut));
        NextLine();
        rest = rest.substr(std::min(rest.size(), cut));
        rest.erase(0, rest.find_first_not_of(' ') == std::string::npos ? rest.size() : rest.find_first_not_of(' '));
    }
}

void TDesignChecksReport::ReportBody()
{
    Left = Border.Left + 2 * Space;
    // The verdict in the report's body size, the rest two points smaller: the page holds much more than page 1.
    SetFontSize(BodyFontSize);
    Y += Font().height / 2;
    BoldFont();
    WriteWrapped(VerdictText(m_outcome));
    NormalFont();
    SetFontSize(std::max(MinimumDetailFontSize, BodyFontSize - 2));
    if (!m_outcome.report)
        return;
    const DesignCheckReport& r = *m_outcome.report;
    const CheckUnits u = UnitsOf(m_doc, r);
    const DesignCheckSettings& s = r.settings;
    const SizedDesign& d = r.design;

    Heading("Sized design");
    WriteWrapped(std::string(AccumulatorTypeName(s.type)) + " accumulator of " +
                 QuantityText(d.V0, u.volume, u.punctuation) + ", precharge " +
                 QuantityText(d.p0, u.pressure, u.punctuation) + " at " +
                 TemperatureText(s.chargingTemperature, u) + ", between " +
                 QuantityText(d.p2, u.pressure, u.punctuation) + " and " +
                 QuantityText(d.p1, u.pressure, u.punctuation) + "; " +
                 QuantityText(d.requiredVolume, u.volume, u.punctuation) + " in " +
                 QuantityText(d.dischargeTime, "sec", u.punctuation) + ", recharged in " +
                 QuantityText(d.chargeTime, "sec", u.punctuation) + ". Gas from " +
                 TemperatureText(s.minTemperature, u) + " to " + TemperatureText(s.maxTemperature, u) + ".");
    WriteWrapped(PrechargeText(r, u));

    Heading("Checks");
    for (const CheckRow& row : CheckRows(r, u)) {
        BoldFont();
        WriteWrapped(row.name + "  " + row.ResultText() + "  " + row.rule);
        NormalFont();
        WriteWrapped(row.formula + ": " + row.Outcome(), 2 * Space);
        if (!row.fix.empty())
            WriteWrapped("Fix: " + row.fix, 2 * Space);
        Y += Font().height / 4;
    }

    if (!r.warnings.empty()) {
        Heading("Warnings");
        for (const ModelRangeWarning& w : r.warnings)
            WriteWrapped(WarningText(w, u));
    }

    if (r.rangeSizing) {
        Heading("Size for the temperature range");
        const bool sized = r.rangeSizing->failure == RangeSizing::Failure::None;
        if (sized)
            BoldFont();
        WriteWrapped(RangeSizingText(r, u));
        NormalFont();
        if (r.rangeSizing->checks)
            for (const CheckRow& row : CheckRows(*r.rangeSizing->checks, u))
                WriteWrapped(row.name + "  " + row.ResultText() + ": " + row.Outcome(), 2 * Space);
    }

    if (r.selection) {
        Heading("Standard size");
        WriteWrapped(SelectionText(r, u));
        if (r.selection->checks)
            for (const CheckRow& row : CheckRows(*r.selection->checks, u))
                WriteWrapped(row.name + "  " + row.ResultText() + ": " + row.Outcome(), 2 * Space);
    }

    Heading("Charging window");
    BoldFont();
    WriteWrapped(WindowText(r, u));
    NormalFont();
    WriteWrapped(GoverningText(r, u));

    Heading("Charging table");
    WriteWrapped("At each charging temperature the precharge to set and, in brackets, the charging window, in " +
                 u.pressure + (r.window && r.chargingTable.front().outside
                                   ? "; * marks the design's precharge outside the window."
                                   : "."));
    // Rows in as many columns as fit; the charging temperature in bold.
    auto pressure = [&](double v) { return NumberText(ConvertFromMKS(v, u.pressure), u.punctuation); };
    std::vector<std::string> cells;
    int widest = 0;
    for (const ChargingRow& row : r.chargingTable) {
        std::string cell = TemperatureText(row.temperature, u) + ":  " + pressure(row.precharge) +
                           (row.outside && r.window ? "*" : "");
        if (row.low && row.high)
            cell += "  (" + pressure(*row.low) + " – " + pressure(*row.high) + ")";
        cells.push_back(cell);
        widest = std::max(widest, TextWidth(cells.back()));
    }
    const int column = widest + 4 * Space;
    const int columns = std::max(1, (Border.Right - Space - Left) / std::max(1, column));
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    for (int i = 0; i < rows && Y < Border.Bottom; ++i) {
        for (int c = 0; c < columns; ++c) {
            const size_t k = static_cast<size_t>(c * rows + i);
            if (k >= cells.size())
                continue;
            if (r.chargingTable[k].charging)
                BoldFont();
            TextOut(Left + c * column, Border.Top + Y, cells[k]);
            NormalFont();
        }
        NextLine();
    }

    Heading("Pressure equipment and stored energy");
    WriteWrapped(PressureEquipmentText(r, u));
    WriteWrapped(StoredEnergyText(r));
    if (r.timeAtP1)
        WriteWrapped("During the discharge the gas pressure first reaches p1 at " +
                     QuantityText(*r.timeAtP1, "sec", u.punctuation) + ".");
}

} // namespace vessaro
