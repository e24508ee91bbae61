// Minimal JSON text helpers for the command-line program's output.
#pragma once

#include <string>

namespace vessaro::cli {

/** The string as a JSON string literal, quotes included. */
std::string jsonString(const std::string& s);
/** The shortest round-trip text of a finite number; null otherwise. */
std::string jsonNumber(double v);

} // namespace vessaro::cli
