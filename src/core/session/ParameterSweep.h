// A parameter sweep: one project calculated at every point of a grid of input values, each
// point on its own document, so that points can be calculated in parallel. Holds what varies
// (read from the texts of `sweep --vary` and the study window's entries), the calculation of a
// point exactly as the Calculate button does it, and the calculation of every point on worker
// threads with the points handed on in grid order. Printing and showing are the front ends'.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/session/ProjectSession.h"
#include "core/support/CollectingSink.h"
#include "core/units/FloatExpressionParser.h"

namespace vessaro {

class TExtendedIniFile;

/** One varied input: a number field and the texts typed at its points, from FROM to TO in FROM's unit. */
struct SweepInput
{
    std::string name;
    std::string unit;            ///< FROM's unit, in which every value is typed; empty for a plain number
    std::vector<double> numbers; ///< the values typed, in unit
    std::vector<std::string> texts;
};

/** What is wrong with a varied input's definition. */
enum class SweepProblem {
    Form,           ///< not NAME=FROM:TO:COUNT
    UnknownControl, ///< no control of that name
    NotANumber,     ///< a control that is not a number field
    Result,         ///< a read-only number field
    Count,          ///< COUNT not a whole number within the limits
    From,           ///< FROM not quantity text of the field's kind (detail: the message)
    To,             ///< TO likewise
    SameEnds        ///< FROM and TO the same value
};

struct SweepError
{
    SweepProblem problem;
    std::string detail; ///< the unit or expression message, for From and To
};

struct SweepLimits
{
    long maxCount = 100000;                                           ///< most points of one input
    bool distinctEnds = false;                                        ///< FROM = TO is refused
    fppSeparatorType separators = fppSeparatorType::fppUSASeparators; ///< of FROM, TO and the typed texts
};

/**
 * Reads an input to vary over doc (the project the points start from): the field named name, count
 * evenly spaced values from `from` to `to` (quantity text in any unit of the field's kind), typed in
 * the unit of `from`. Fills input, or answers what is wrong.
 */
std::optional<SweepError> ReadSweepInput(ProjectDocument& doc, const std::string& name, const std::string& from,
                                         const std::string& to, const std::string& count, const SweepLimits& limits,
                                         SweepInput& input);
/** The same from NAME=FROM:TO:COUNT, as `sweep --vary` takes it. */
std::optional<SweepError> ReadSweepDefinition(ProjectDocument& doc, const std::string& definition,
                                              const SweepLimits& limits, SweepInput& input);

/** The value index of each input at a point of the grid: the last input varies fastest. */
std::vector<size_t> SweepIndexOf(const std::vector<SweepInput>& inputs, size_t point);

/** A varied input of a point after the typing: its value and the text the field shows. */
struct SweepPointInput
{
    std::string name;
    double mks = 0;
    std::string text;
};

/** One calculated point. */
struct SweepPoint
{
    std::vector<SweepPointInput> inputs;
    std::string mode; ///< the application mode's enumerator name
    bool calculated = false;
    std::vector<WrittenField> results; ///< what the calculation wrote, as calc reports it
    std::vector<CollectingSink::Message> messages;
};

/** Messages on one line: a message's line breaks as blanks, messages separated by " / ". */
std::string MessagesOnOneLine(const std::vector<CollectingSink::Message>& messages);

class ParameterSweep
{
public:
    /**
     * Every point starts from the project text ini, opened as the file fileName, and answers
     * Yes/No questions Yes when answerYes, else No.
     */
    ParameterSweep(std::string fileName, std::shared_ptr<const TExtendedIniFile> ini, std::vector<SweepInput> inputs,
                   bool answerYes);

    const std::vector<SweepInput>& Inputs() const { return m_inputs; }
    size_t PointCount() const;
    /** Opens the project on a document of its own, types the point's inputs and runs the calculation. */
    SweepPoint Calculate(size_t point) const;

    /** Called with each point, in grid order, one call at a time (on any thread): also the progress. */
    using TakePoint = std::function<void(size_t index, SweepPoint&& point)>;
    /**
     * Calculates every point, jobs at once (1: one after the other on the calling thread), and hands
     * them to take in their order as soon as they and those before them are ready. Stops starting
     * points once cancel is set; answers how many points were handed on. An exception of a point or
     * of take is thrown on the calling thread after the points before it were handed on.
     */
    size_t Run(unsigned jobs, const TakePoint& take, const std::atomic<bool>* cancel = nullptr) const;

private:
    std::string m_fileName;
    std::shared_ptr<const TExtendedIniFile> m_ini;
    std::vector<SweepInput> m_inputs;
    bool m_answerYes;
};

} // namespace vessaro
