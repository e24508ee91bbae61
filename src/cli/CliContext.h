// What every command's handler writes to, and the exit statuses it answers.
#pragma once

#include <iosfwd>

namespace CLI {
class App;
}

namespace vessaro::cli {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;   ///< unusable arguments or unreadable file
constexpr int kExitStopped = 3; ///< a check stopped the calculation

struct CliContext
{
    std::ostream& out;
    std::ostream& err;
    int status = kExitOk;
};

/** The worse of two exit statuses: unusable before stopped before done. */
int WorseStatus(int a, int b);

// Each command registers its options and handler on the program's parser.
void AddCalcCommand(CLI::App& app, CliContext& cli);
void AddNewCommand(CLI::App& app, CliContext& cli);
void AddUnitsCommand(CLI::App& app, CliContext& cli);
void AddConvertCommand(CLI::App& app, CliContext& cli);
void AddSweepCommand(CLI::App& app, CliContext& cli);
void AddReportCommand(CLI::App& app, CliContext& cli);
void AddCheckCommand(CLI::App& app, CliContext& cli);

} // namespace vessaro::cli
