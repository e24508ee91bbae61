// What the desktop program's parameter study needs besides the sweep: the fields it offers
// (the inputs and results of the project's mode, by caption), the project as it stands as the
// text every point starts from, the pump / accumulator trade-off range of the supplemental
// modes, and the study's table and curves built as its points arrive. The window shows them.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/session/ParameterSweep.h"

namespace vessaro {

class ProjectDocument;
class TExtendedIniFile;

/** A number field offered by the study, by the caption it is shown with. */
struct StudyField
{
    std::string name;
    std::string caption;
};

/** The inputs a study can vary: the number fields shown and enabled on the pages of the document's mode, in form
    order; a caption that occurs twice carries its page's caption. */
std::vector<StudyField> StudyInputFields(const ProjectDocument& doc);

/** The project as it stands, as project text: what every point of a study starts from. */
std::shared_ptr<const TExtendedIniFile> ProjectCopy(ProjectDocument& doc);

/** The actual pump flow from just above the minimum pump flow to the peak demand, as quantity text. */
struct PumpTradeOff
{
    std::string input; ///< the actual pump flow's control name
    std::string from;
    std::string to;
    std::string result; ///< the required capacity's control name
};

/** What the study learns from calculating the project once before it starts. */
struct StudyProbe
{
    /** The result fields of the mode: those the calculation writes, or, when a check stops it, the
        read-only fields of the mode's pages. */
    std::vector<StudyField> results;
    /** In the two supplemental modes, when the minimum pump flow lies below the peak demand. */
    std::optional<PumpTradeOff> tradeOff;
};

/** Calculates the project text on a document of its own (questions answered No) and reads the probe;
    the trade-off's texts are written with separators' decimal point. */
StudyProbe ProbeStudy(const std::string& fileName, const TExtendedIniFile& project, fppSeparatorType separators);

/** The table and the curves of a study, built from its points in grid order. */
class StudyTable
{
public:
    StudyTable(std::vector<SweepInput> inputs, std::vector<StudyField> inputFields, std::vector<StudyField> results,
               fppSeparatorType separators);

    /** Adds the next point as a row: the inputs as shown, each result as shown (only when the point
        calculated), and the point's messages. */
    void Add(const SweepPoint& point);
    std::vector<std::string> Header() const;
    const std::vector<std::vector<std::string>>& Rows() const { return m_rows; }
    /** The points a check stopped. */
    size_t StoppedCount() const { return m_stopped; }
    /** The header and the rows as comma-separated values, one line each. */
    std::string Csv() const;

    struct Curve
    {
        std::string name;      ///< the second input's value, empty with one input
        std::vector<double> x; ///< the first input, in its typed unit
        std::vector<double> y; ///< the result, in the unit it is shown in
    };
    /** Result number r against the first input: one curve, or one per value of the second input.
        Points a check stopped are left out. */
    std::vector<Curve> Curves(size_t r) const;
    /** The axis titles: the first input's, and result r's, each with its unit. */
    std::string InputAxisTitle() const;
    std::string ResultAxisTitle(size_t r) const;

private:
    std::vector<SweepInput> m_inputs;
    std::vector<StudyField> m_inputFields;
    std::vector<StudyField> m_results;
    fppSeparatorType m_separators;
    std::vector<std::vector<std::string>> m_rows;
    std::vector<std::vector<std::optional<double>>> m_values; ///< per row and result, in its unit
    std::vector<std::string> m_resultUnits;
    size_t m_stopped = 0;
};

} // namespace vessaro
