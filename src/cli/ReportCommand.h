// vessaro-cli report: a project's sizing report written as PDF without a display.
#pragma once

#include <iosfwd>
#include <string>

namespace vessaro::cli {

/** Writes the report of a project as PDF; exit status as calc's, 2 also when the PDF cannot be written. */
int runReport(const std::string& file, const std::string& pdf, bool yes, std::ostream& out, std::ostream& err);

} // namespace vessaro::cli
