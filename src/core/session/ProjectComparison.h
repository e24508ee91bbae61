// Projects side by side: each project opened and calculated in a session of its own, then one
// row per input and per result across them, which inputs differ, the design-check verdict of
// the cycle modes, and the comparison as CSV. The desktop program's window only shows the rows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vessaro {

inline constexpr std::size_t MinComparedProjects = 2;
inline constexpr std::size_t MaxComparedProjects = 6;

/** One input or result of a project, by control name, with its caption and the text it shows. */
struct ComparedValue
{
    std::string name;
    std::string caption;
    std::string text; ///< in the field's own unit and format, as `vessaro-cli calc --json` gives it
};

/** A project as the comparison read it. */
struct ComparedProject
{
    std::string file;
    bool read = false;       ///< opened as a project
    bool calculated = false; ///< the mode's calculation wrote its results
    std::string mode;        ///< the Application menu's caption; empty when not read
    std::optional<bool> checksPass; ///< the design checks' verdict; none outside the cycle modes or when not calculated
    std::vector<std::string> messages; ///< of opening and calculating, in order; line breaks are carriage returns
    std::vector<ComparedValue> inputs;  ///< the saved inputs shown in the project's mode, in form order
    std::vector<ComparedValue> results; ///< the result fields the calculation wrote, in form order
};

/**
 * Opens file in a session of its own, as vessaro-cli calc does (Yes/No questions answered No), presses
 * the mode's Calculate and reads the design checks. Every message goes into the answer; none is shown.
 */
ComparedProject ReadComparedProject(const std::string& file);

enum class ComparisonRowKind { Mode, Status, Checks, Messages, Input, Result };

struct ComparisonRow
{
    ComparisonRowKind kind = ComparisonRowKind::Input;
    std::string name;    ///< the control's name for inputs and results, empty otherwise
    std::string caption; ///< what the row is called on screen and in the CSV
    std::vector<std::string> cells; ///< one a project; empty where the project has no such row
    bool differs = false; ///< an input (or the mode) whose texts differ between the projects that have it
};

/**
 * The rows over the projects, in order: the mode, the status, the design checks, the messages, the
 * inputs, the results. Rows come from every project: one a project of another mode lacks stays empty
 * in its column. A row of design checks or messages only appears when some project has one.
 */
std::vector<ComparisonRow> ComparisonRows(const std::vector<ComparedProject>& projects);

/** The rows as CSV: "Section", "Row", one column a project headed by its file name, and "Differs". */
std::string ComparisonCsv(const std::vector<ComparedProject>& projects, const std::vector<ComparisonRow>& rows);

/** The refusal when `adding` more projects would make more than can be compared; empty when they fit. */
std::string TooManyProjects(std::size_t open, std::size_t adding);

/** The file name part of a path, as column headers show it. */
std::string ProjectFileName(const std::string& file);

} // namespace vessaro
