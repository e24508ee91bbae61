#include "core/session/ParameterStudy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "core/app/FormDescription.h"
#include "core/app/ModeInputs.h"
#include "core/app/ProjectFile.h"
#include "core/physics/CycleSizing.h"
#include "core/storage/ExtendedIniFile.h"
#include "core/units/TextTools.h"
#include "core/units/UnitTable.h"

namespace vessaro {

namespace {

bool OnModePage(const Control& c, const std::vector<PageId>& pages)
{
    const FormEntry* e = c.Form();
    return e && std::find(pages.begin(), pages.end(), e->page) != pages.end();
}

/** Shown and enabled, in a group that is shown too. */
bool Offered(const ProjectDocument& doc, const Control& c)
{
    if (!c.Visible() || !c.Enabled())
        return false;
    const FormEntry* e = c.Form();
    const Control* group = e && *e->parent ? doc.Find(e->parent) : nullptr;
    return !group || group->Visible();
}

/** A caption that occurs twice carries its page's caption, so that each item of a list says which field it is. */
void MakeCaptionsUnique(const ProjectDocument& doc, std::vector<StudyField>& fields)
{
    std::map<std::string, int> uses;
    for (const StudyField& f : fields)
        ++uses[f.caption];
    for (StudyField& f : fields)
        if (uses[f.caption] > 1)
            f.caption += std::string(" (") + PageCaption(doc.Find(f.name)->Form()->page) + ")";
}

/** v rounded to three significant digits, up or down, as text with decimalPoint. */
std::string RoundedText(double v, bool up, char decimalPoint)
{
    const int decimals = std::max(0, 2 - static_cast<int>(std::floor(std::log10(std::fabs(v)))));
    const double scale = std::pow(10.0, decimals);
    const double rounded = (up ? std::ceil(v * scale - 1e-9) : std::floor(v * scale + 1e-9)) / scale;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
    std::string text(buf);
    for (char& c : text)
        if (c == '.')
            c = decimalPoint;
    return text;
}

std::optional<PumpTradeOff> TradeOffOf(const ProjectDocument& doc, fppSeparatorType separators)
{
    double peak = 0;
    switch (doc.ApplicationMode()) {
    case ApplicationModeType::amtSupplemental: {
        const SupplementalPumpInputs in = ReadSupplementalPump(doc);
        if (in.actuationTime > 0)
            peak = ActuatorVolume(in.actuator) / in.actuationTime;
        break;
    }
    case ApplicationModeType::amtSuppMult: peak = ReadMultipleEvents(doc).peakFlow; break;
    default: return std::nullopt;
    }
    const EngrValue& actual = doc.Num("enPumpFlowActual");
    const std::string& unit = actual.DisplayUnit();
    const double minimum = doc.Num("enPumpFlowMinPump").AsMKS();
    if (!(minimum > 0) || !(peak > minimum))
        return std::nullopt;
    const char decimalPoint = fppGetDeciSep(separators);
    // Just above the minimum, where the accumulator is largest, up to the peak, where it is not needed.
    PumpTradeOff t{"enPumpFlowActual", RoundedText(ConvertFromMKS(minimum * 1.01, unit), true, decimalPoint),
                   RoundedText(ConvertFromMKS(peak, unit), false, decimalPoint), "enResultsAccumulatorCapacity"};
    if (t.from == t.to)
        return std::nullopt;
    const std::string suffix = unit.empty() ? "" : " " + unit;
    t.from += suffix;
    t.to += suffix;
    return t;
}

/** The unit part of a result as shown. */
std::string UnitOf(const std::string& text, fppSeparatorType separators)
{
    std::string number, unit;
    EngrGetNumericExpressionPart(Trim(text), number, unit, separators);
    return unit;
}

} // namespace

std::vector<StudyField> StudyInputFields(const ProjectDocument& doc)
{
    const std::vector<PageId> pages = ModePages(doc.ApplicationMode());
    std::vector<StudyField> fields;
    for (const Control* c : doc.Controls()) {
        if (c->Kind() != ControlKind::Number || !Offered(doc, *c) || !OnModePage(*c, pages))
            continue;
        const auto* field = static_cast<const NumberControl*>(c);
        if (!field->Value().ReadOnly())
            fields.push_back({c->Name(), Trim(CaptionOf(doc, *field))});
    }
    MakeCaptionsUnique(doc, fields);
    return fields;
}

std::shared_ptr<const TExtendedIniFile> ProjectCopy(ProjectDocument& doc)
{
    auto ini = std::make_shared<TExtendedIniFile>(TExtendedIniFile::FromBytes({}, doc.MyFileName()));
    WriteProjectTo(doc, *ini);
    return ini;
}

StudyProbe ProbeStudy(const std::string& fileName, const TExtendedIniFile& project, fppSeparatorType separators)
{
    StudyProbe probe;
    CollectingSink sink(false);
    ScopedMessageSink scope(sink);
    ProjectSession session;
    session.Open(fileName, project);
    const CalculationReport report = session.Calculate();
    const ProjectDocument& doc = session.Document();
    if (report.outcome.calculated) {
        for (const WrittenField& f : report.results)
            if (doc.Num(f.name).ReadOnly())
                probe.results.push_back({f.name, Trim(f.label)});
    } else {
        const std::vector<PageId> pages = ModePages(doc.ApplicationMode());
        for (const Control* c : doc.Controls())
            if (c->Kind() == ControlKind::Number && OnModePage(*c, pages) &&
                static_cast<const NumberControl*>(c)->Value().ReadOnly())
                probe.results.push_back({c->Name(), Trim(CaptionOf(doc, *static_cast<const NumberControl*>(c)))});
    }
    MakeCaptionsUnique(doc, probe.results);
    probe.tradeOff = TradeOffOf(doc, separators);
    return probe;
}

StudyTable::StudyTable(std::vector<SweepInput> inputs, std::vector<StudyField> inputFields,
                       std::vector<StudyField> results, fppSeparatorType separators)
    : m_inputs(std::move(inputs)), m_inputFields(std::move(inputFields)), m_results(std::move(results)),
      m_separators(separators), m_resultUnits(m_results.size())
{}

void StudyTable::Add(const SweepPoint& point)
{
    std::vector<std::string> row;
    for (const SweepPointInput& in : point.inputs)
        row.push_back(Trim(in.text));
    std::vector<std::optional<double>> values(m_results.size());
    for (size_t r = 0; r < m_results.size(); ++r) {
        const auto f = std::find_if(point.results.begin(), point.results.end(),
                                    [&](const WrittenField& w) { return w.name == m_results[r].name; });
        if (!point.calculated || f == point.results.end()) {
            row.emplace_back();
            continue;
        }
        row.push_back(Trim(f->text));
        if (m_resultUnits[r].empty())
            m_resultUnits[r] = UnitOf(f->text, m_separators);
        values[r] = m_resultUnits[r].empty() ? f->mks : ConvertFromMKS(f->mks, m_resultUnits[r]);
    }
    row.push_back(MessagesOnOneLine(point.messages));
    if (!point.calculated)
        ++m_stopped;
    m_rows.push_back(std::move(row));
    m_values.push_back(std::move(values));
}

std::vector<std::string> StudyTable::Header() const
{
    std::vector<std::string> header;
    for (const StudyField& f : m_inputFields)
        header.push_back(f.caption);
    for (const StudyField& f : m_results)
        header.push_back(f.caption);
    header.emplace_back("Message");
    return header;
}

std::string StudyTable::Csv() const
{
    const auto line = [](const std::vector<std::string>& cells) {
        std::string text;
        for (size_t i = 0; i < cells.size(); ++i)
            text += (i ? "," : "") + CsvField(cells[i]);
        return text + "\n";
    };
    std::string csv = line(Header());
    for (const auto& row : m_rows)
        csv += line(row);
    return csv;
}

std::vector<StudyTable::Curve> StudyTable::Curves(size_t r) const
{
    const size_t curves = m_inputs.size() > 1 ? m_inputs[1].texts.size() : 1;
    std::vector<Curve> result(curves);
    if (m_inputs.size() > 1)
        for (size_t c = 0; c < curves; ++c)
            result[c].name = Trim(m_inputs[1].texts[c]);
    for (size_t p = 0; p < m_values.size(); ++p) {
        const std::vector<size_t> index = SweepIndexOf(m_inputs, p);
        Curve& curve = result[m_inputs.size() > 1 ? index[1] : 0];
        if (m_inputs.size() > 1)
            curve.name = m_rows[p][1]; // the value as the field shows it
        if (!m_values[p][r])
            continue;
        curve.x.push_back(m_inputs[0].numbers[index[0]]);
        curve.y.push_back(*m_values[p][r]);
    }
    return result;
}

std::string StudyTable::InputAxisTitle() const
{
    const std::string& unit = m_inputs.front().unit;
    return m_inputFields.front().caption + (unit.empty() ? "" : " (" + unit + ")");
}

std::string StudyTable::ResultAxisTitle(size_t r) const
{
    return m_results[r].caption + (m_resultUnits[r].empty() ? "" : " (" + m_resultUnits[r] + ")");
}

} // namespace vessaro
