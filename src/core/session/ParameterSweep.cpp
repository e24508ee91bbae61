/*
 * Reads a varied input's quantity texts into evenly spaced values, each kept as the text typed
 * into the field in FROM's unit, and calculates the points of the resulting grid. Calculate opens
 * a fresh session from the shared project text for each point, types that point's texts, and
 * calculates only when every field accepted its text. Run either calculates points in order on the
 * calling thread or spreads them over worker threads. Those threads share a mutex-guarded map of
 * finished points, and whichever thread completes the next point in order hands the run of ready
 * points to take, one call at a time. Workers may start at most a window of points beyond the last
 * one handed on.
 */
#include "core/session/ParameterSweep.h"

#include <charconv>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include "core/app/ControlText.h"
#include "core/storage/ExtendedIniFile.h"
#include "core/units/TextTools.h"
#include "core/units/UnitTable.h"

namespace vessaro {

namespace {

/** The shortest text without an exponent that reads back as v, for typing into a field. */
std::string typedText(double v, char decimalPoint)
{
    // Fixed notation of the largest finite double runs past 300 digits, so 400 characters hold any
    // finite value's text.
    char buf[400];
    // Without a precision, to_chars gives the shortest text that reads back as v, and fixed keeps
    // it free of an exponent: 0.1 gives "0.1".
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::string text(buf, res.ptr);
    // The field parses with the configured separators, so with a comma as decimal point 2.5
    // becomes "2,5".
    for (char& c : text)
        if (c == '.')
            c = decimalPoint;
    return text;
}

// The number of quantity text in its own unit, as typed (not through MKS, which could
// round 2,500 psig to 2,500.0000000000005 psig).
double typedNumber(const std::string& text, std::string& unit, fppSeparatorType separators)
{
    std::string numberPart;
    // Splits the number expression from its unit text, which goes to the caller's unit.
    EngrGetNumericExpressionPart(text, numberPart, unit, separators);
    TFloatingPointParser parser;
    parser.SetPunctuationToUse(separators);
    // Lets an end be written as an expression such as "2*pi".
    parser.PUT_SYMBOL("pi", 3.14159265358979323846264338327950288L);
    return parser.Evaluate(numberPart);
}

std::vector<std::string> splitAt(const std::string& text, char separator)
{
    // Starts with one empty part, so "1:2:" gives "1", "2" and "", and text without a separator
    // gives one part.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

/** A quantity text of the field's kind: its MKS value, its number as typed and its unit. */
std::optional<SweepError> readEnd(const std::string& text, const EngrValue& value, SweepProblem problem,
                                  fppSeparatorType separators, double& mks, double& number, std::string& unit)
{
    try {
        // Throws for text of the wrong kind; the caught message becomes the error's detail.
        mks = MKSfromText(text, value.ExampleUnits(), separators);
        number = typedNumber(text, unit, separators);
    } catch (const std::exception& e) {
        return SweepError{problem, e.what()};
    }
    return std::nullopt;
}

} // namespace

std::optional<SweepError> ReadSweepInput(ProjectDocument& doc, const std::string& name, const std::string& from,
                                         const std::string& to, const std::string& count, const SweepLimits& limits,
                                         SweepInput& input)
{
    // Cleared first, so values from an earlier call never survive a refused definition.
    input = SweepInput{};
    input.name = Trim(name);
    Control* control = doc.Find(input.name);
    if (!control)
        return SweepError{SweepProblem::UnknownControl, {}};
    if (control->Kind() != ControlKind::Number)
        return SweepError{SweepProblem::NotANumber, {}};
    const EngrValue& value = static_cast<NumberControl*>(control)->Value();
    if (value.ReadOnly())
        return SweepError{SweepProblem::Result, {}};

    const std::string countText = Trim(count);
    long points = 0;
    // The whole trimmed text must be the number: "5x" stops before its end and is refused, and so
    // are "1" and any count above the limit.
    const auto res = std::from_chars(countText.data(), countText.data() + countText.size(), points);
    if (countText.empty() || res.ec != std::errc() || res.ptr != countText.data() + countText.size() || points < 2 ||
        points > limits.maxCount)
        return SweepError{SweepProblem::Count, {}};

    double fromMKS = 0, toMKS = 0, first = 0, last = 0;
    std::string toUnit;
    // FROM's unit becomes input.unit, the unit every typed text is written in.
    if (auto error = readEnd(Trim(from), value, SweepProblem::From, limits.separators, fromMKS, first, input.unit))
        return error;
    if (auto error = readEnd(Trim(to), value, SweepProblem::To, limits.separators, toMKS, last, toUnit))
        return error;
    // When TO uses another unit, its MKS value is converted into FROM's unit, so from "100 psi" to
    // "10 bar" runs to about 145.04 psi.
    try {
        if (engGetUnit(toUnit) != engGetUnit(input.unit))
            last = ConvertFromMKS(toMKS, input.unit);
    } catch (const std::exception& e) {
        return SweepError{SweepProblem::To, e.what()};
    }
    // Either the typed numbers or the MKS values being equal counts as the same ends.
    if (limits.distinctEnds && (first == last || fromMKS == toMKS))
        return SweepError{SweepProblem::SameEnds, {}};

    const char decimalPoint = fppGetDeciSep(limits.separators);
    // The last point takes `last` itself rather than the interpolated value, so the sweep ends
    // exactly on TO; with 0, 10 and 3 points this gives 0, 5 and 10.
    for (long i = 0; i < points; ++i) {
        const double x =
            i == points - 1 ? last : first + (last - first) * static_cast<double>(i) / static_cast<double>(points - 1);
        input.numbers.push_back(x);
        input.texts.push_back(typedText(x, decimalPoint) + (input.unit.empty() ? "" : " " + input.unit));
    }
    return std::nullopt;
}

std::optional<SweepError> ReadSweepDefinition(ProjectDocument& doc, const std::string& definition,
                                              const SweepLimits& limits, SweepInput& input)
{
    // Without '=' there are no parts, and anything other than exactly three ':'-separated parts
    // after it is a Form error: "p=1:2" is refused.
    const size_t eq = definition.find('=');
    const std::vector<std::string> parts =
        eq == std::string::npos ? std::vector<std::string>() : splitAt(definition.substr(eq + 1), ':');
    if (parts.size() != 3)
        return SweepError{SweepProblem::Form, {}};
    return ReadSweepInput(doc, definition.substr(0, eq), parts[0], parts[1], parts[2], limits, input);
}

std::string MessagesOnOneLine(const std::vector<CollectingSink::Message>& messages)
{
    std::string text;
    for (const auto& m : messages) {
        // " / " goes between messages, never before the first.
        text += text.empty() ? "" : " / ";
        text += WithLineBreaks(m.text, " ");
    }
    return text;
}

ParameterSweep::ParameterSweep(std::string fileName, std::shared_ptr<const TExtendedIniFile> ini,
                               std::vector<SweepInput> inputs, bool answerYes)
    : m_fileName(std::move(fileName)), m_ini(std::move(ini)), m_inputs(std::move(inputs)), m_answerYes(answerYes)
{}

size_t ParameterSweep::PointCount() const
{
    // No inputs give no points; otherwise the count is the product of each input's value count.
    size_t count = m_inputs.empty() ? 0 : 1;
    for (const SweepInput& input : m_inputs)
        count *= input.texts.size();
    return count;
}

std::vector<size_t> SweepIndexOf(const std::vector<SweepInput>& inputs, size_t point)
{
    std::vector<size_t> index(inputs.size(), 0);
    // Mixed-radix digits, last input fastest: for sizes 2 and 3, point 4 gives index[1] = 4 % 3 =
    // 1, then point 1 gives index[0] = 1.
    for (size_t v = inputs.size(); v-- > 0; point /= inputs[v].texts.size())
        index[v] = point % inputs[v].texts.size();
    return index;
}

SweepPoint ParameterSweep::Calculate(size_t point) const
{
    const std::vector<size_t> index = SweepIndexOf(m_inputs, point);
    SweepPoint result;
    // The sink is in scope for opening, typing and calculating, so every message of the point ends
    // up in result.messages.
    CollectingSink sink(m_answerYes);
    ScopedMessageSink scope(sink);
    ProjectSession session;
    // Each point gets its own document, opened from the shared read-only project text, so points
    // never share state.
    session.Open(m_fileName, *m_ini);
    ProjectDocument& doc = session.Document();
    bool typed = true;
    // A non-empty answer means the field refused the text; typing continues so every input still
    // records what its field ends up holding.
    for (size_t v = 0; v < m_inputs.size(); ++v)
        if (!SetControlText(doc, m_inputs[v].name, m_inputs[v].texts[index[v]]).empty())
            typed = false;
    // Recorded after all typing, as the field's MKS value and its shown text.
    for (const SweepInput& input : m_inputs) {
        EngrValue& value = doc.Num(input.name);
        result.inputs.push_back({input.name, value.AsMKS(), value.EditText()});
    }
    result.mode = ApplicationModeStrings[static_cast<size_t>(doc.ApplicationMode())];
    // A value the field refused stops the point as a check would.
    if (typed) {
        CalculationReport report = session.Calculate();
        result.calculated = report.outcome.calculated;
        result.results = std::move(report.results);
    }
    result.messages = std::move(sink.messages);
    return result;
}

size_t ParameterSweep::Run(unsigned jobs, const TakePoint& take, const std::atomic<bool>* cancel) const
{
    const size_t count = PointCount();
    // cancel may be null, which means never cancelled.
    const auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
    // The sequential path returns how many points it handed on, fewer than count once cancelled.
    if (jobs <= 1 || count <= 1) {
        size_t i = 0;
        for (; i < count && !cancelled(); ++i)
            take(i, Calculate(i));
        return i;
    }
    // Never more threads than points.
    jobs = static_cast<unsigned>(std::min<size_t>(jobs, count));

    struct Slot
    {
        std::optional<SweepPoint> point;
        std::exception_ptr error;
    };
    // The threads stay at most this many points ahead of the last point handed on.
    const size_t window = 16 * size_t{jobs};
    std::mutex mutex;
    std::condition_variable room;
    std::map<size_t, Slot> ready;
    size_t next = 0;      // the next point to start
    size_t taken = 0;     // points handed on
    bool handing = false; // a thread is handing points on
    std::exception_ptr failure;

    // The thread that completes the next point in order hands it on, with every point ready after
    // it, outside the lock; the others leave theirs for it, so no thread wakes for every point.
    const auto work = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            room.wait(lock, [&] { return failure || cancelled() || next >= count || next < taken + window; });
            if (failure || cancelled() || next >= count)
                return;
            // The index is claimed under the lock; the calculation itself runs unlocked.
            const size_t i = next++;
            lock.unlock();
            Slot slot;
            try {
                slot.point = Calculate(i);
            } catch (...) {
                slot.error = std::current_exception();
            }
            lock.lock();
            ready.emplace(i, std::move(slot));
            // The thread already handing on will find this slot, since its next lookup happens
            // under the same lock.
            if (handing)
                continue;
            handing = true;
            const size_t before = taken;
            // Hands on consecutive points from taken and stops at the first one not yet ready.
            for (auto it = ready.find(taken); it != ready.end() && !failure && !cancelled(); it = ready.find(taken)) {
                Slot done = std::move(it->second);
                ready.erase(it);
                const size_t index = taken;
                // take runs unlocked so others can store results meanwhile; the handing flag keeps
                // take calls one at a time.
                lock.unlock();
                std::exception_ptr error = done.error;
                if (!error) {
                    try {
                        take(index, std::move(*done.point));
                    } catch (...) {
                        error = std::current_exception();
                    }
                }
                lock.lock();
                // A failure leaves taken at the failing point, so the count returned covers only
                // the points before it.
                if (error)
                    failure = error;
                else
                    ++taken;
            }
            handing = false;
            // Waiting threads are woken only when the window moved or the run must stop.
            if (taken != before || failure || cancelled())
                room.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < jobs; ++t)
        threads.emplace_back(work);
    for (std::thread& thread : threads)
        thread.join();
    // Rethrown only after all threads have joined.
    if (failure)
        std::rethrow_exception(failure);
    return taken;
}

} // namespace vessaro
