// The command-line program: parses arguments and runs one command.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vessaro::cli {

/** Runs the command in args (without the program name); answers the exit status. */
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace vessaro::cli
