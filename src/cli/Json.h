// JSON output of the command-line program, in the one-line form of its contract.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace vessaro::cli {

/** Objects keep the order their keys were added in. */
using Json = nlohmann::ordered_json;

/**
 * The value on one line with ", " between items and ": " after keys; numbers in their
 * shortest round-trip form (null when not finite), strings escaped as JSON requires
 * (bytes that are not UTF-8 become U+FFFD).
 */
std::string JsonText(const Json& value);

} // namespace vessaro::cli
