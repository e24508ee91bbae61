// Standard accumulator sizes: the built-in list of common nominal gas volumes, and the
// user's catalogue "Vessaro-catalogue.csv" in the settings folder, which replaces the
// built-in sizes of the types it lists.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/app/DesignCheckInputs.h"

namespace vessaro {

/** One size of accumulator; pressures gauge (Pa), volumes m^3, temperatures K. */
struct CatalogueEntry
{
    std::string name;
    AccumulatorType type = AccumulatorType::Bladder;
    double volume = 0;   ///< nominal gas volume
    double pressure = 0; ///< maximum working pressure
    std::optional<double> ratio;      ///< the largest compression ratio, when it differs from the type's
    std::optional<double> tmin, tmax; ///< the gas temperatures it tolerates, when they differ from the type's
};

/** A catalogue read from text: its entries and a message for each line that could not be used. */
struct Catalogue
{
    std::vector<CatalogueEntry> entries;
    std::vector<std::string> messages;
};

inline constexpr char CatalogueFileName[] = "Vessaro-catalogue.csv";

/** Common bladder sizes from 0.2 L to 15 gal; the built-in list has no piston or diaphragm sizes. */
const std::vector<CatalogueEntry>& BuiltInCatalogue();
/**
 * Reads CSV text with the header row name,type,volume,pressure and the optional columns ratio,tmin,tmax (any
 * order, any letter case). type is bladder, piston or diaphragm; volume, pressure and the temperatures are
 * quantity text such as "10 L", "350 barg", "-20 C" (a pressure in a gauge or a plain pressure unit), ratio a
 * number above 1. Blank lines are skipped; fields may be quoted. Each message names source and the line.
 */
Catalogue ReadCatalogue(const std::string& text, const std::string& source);
/** The file read as a catalogue; none when it does not exist. */
std::optional<Catalogue> ReadCatalogueFile(const std::string& path);
/** The sizes in force: the user's, and the built-in ones of the types the user's catalogue does not list. */
std::vector<CatalogueEntry> EntriesInForce(const std::optional<Catalogue>& user);

} // namespace vessaro
