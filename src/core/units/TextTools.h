// Small text helpers shared by the unit engine and everything above it.
#pragma once

#include <string>
#include <string_view>

namespace vessaro {

/** S without any blank (character 32). */
std::string NoSpaces(std::string_view s);
/** Removes every character with code 0..32 from both ends. */
std::string Trim(std::string_view s);
/** Trim without copying. */
std::string_view TrimmedView(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
/** Upper-cases the letters a..z only. */
std::string UpperCase(std::string_view s);
/** Equality after upper-casing a..z. */
bool SameText(std::string_view a, std::string_view b);
/** A field of comma-separated values: quoted (quotes doubled) when it holds a comma, quote or line break. */
std::string CsvField(std::string_view text);

} // namespace vessaro
