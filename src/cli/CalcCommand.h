// Running a project's calculation as the desktop program's Calculate button does, and
// reporting it: the calc and new commands, and the pieces the sweep shares with calc.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/Json.h"
#include "core/session/ProjectSession.h"
#include "core/support/CollectingSink.h"
#include "core/support/Messages.h"

namespace vessaro::cli {

const char* MessageKindName(MsgKind kind);
/** A message's lines (carriage returns) as lines of text indented by four blanks. */
std::string IndentLines(const std::string& text);
/** Writes the messages from the one at from on, one a line (IndentLines): how commands report on stderr. */
void PrintMessages(std::ostream& err, const std::vector<CollectingSink::Message>& messages, size_t from = 0);

struct CalcResult
{
    std::string file;
    int status = 2;
    std::string mode; ///< empty when the file was not read
    using Field = WrittenField;
    std::vector<Field> results;
    std::vector<CollectingSink::Message> messages;
    std::string checks;  ///< design checks as text, when asked for
    Json checksJson;     ///< design checks as JSON, when asked for
    bool checksRefused = false; ///< an input of the checks cannot be used (exit status 3)
};

/**
 * Runs the calculation of an opened project's mode and fills the status, mode and every
 * result field the calculation wrote (messages are the caller's sink's).
 */
void CalculateDocument(ProjectSession& session, CalcResult& result);
/** The calc object of the JSON output: mode, ok, results, messages. */
Json CalcJson(const CalcResult& r);

} // namespace vessaro::cli
