// vessaro-cli report: a project's sizing report written as PDF without a display.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vessaro::cli {

/** report FILE.Vessaro -o OUT.pdf [--yes]; exit status as calc's, 2 also when the PDF cannot be written. */
int runReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace vessaro::cli
