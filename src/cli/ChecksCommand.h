// vessaro-cli design checks: the checks object of calc --checks and the check command.
#pragma once

#include <optional>
#include <string>

#include "core/app/AccumulatorCatalogue.h"

#include "cli/Json.h"

namespace vessaro {
class ProjectDocument;
struct DesignCheckOutcome;
} // namespace vessaro

namespace vessaro::cli {

/**
 * The user's catalogue of standard sizes: the file given, or Vessaro-catalogue.csv in the settings folder
 * ($XDG_DATA_HOME, else ~/.local/share, then "Dravik Lumenhal/Vessaro"); none when there is none. A file given
 * that cannot be found is an error, answered in error.
 */
std::optional<Catalogue> UserCatalogue(const std::string& file, std::string& error);

/** The checks as a JSON object in SI units, or {"error": reason} when there are none. */
Json ChecksJson(ProjectDocument& doc, const DesignCheckOutcome& outcome);
/** The checks as readable lines, or the reason there are none. */
std::string ChecksPlain(ProjectDocument& doc, const DesignCheckOutcome& outcome);

} // namespace vessaro::cli
