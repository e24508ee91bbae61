// The user's folders the program uses, as the system names them.
#pragma once

#include <string>

namespace vessaro::ui {

/** The user's documents folder without a trailing separator; empty when the system names none. */
std::string GetMyDocumentsDir();
/** The per-user data folder the settings go below (XDG_DATA_HOME, else ~/.local/share). */
std::string GetLocalAppDataDir();

} // namespace vessaro::ui
