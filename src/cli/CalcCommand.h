// vessaro-cli calc and new: projects sized and written without a display.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vessaro::cli {

/** calc FILE... [--json] [--yes]; answers the worst exit status of the files. */
int runCalc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
/** new MODE -o FILE.Vessaro */
int runNew(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace vessaro::cli
