// vessaro-cli design checks: the checks object of calc --checks and the check command.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vessaro {
class ProjectDocument;
}

namespace vessaro::cli {

/** The checks of a calculated project as a JSON object in SI units, or null when there is nothing to check. */
std::string ChecksJson(ProjectDocument& doc);
/** The checks as readable lines, or the reason there are none. */
std::string ChecksPlain(ProjectDocument& doc);
/** check FILE [--charging-table] [--csv] [--json] [--yes] */
int runCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace vessaro::cli
