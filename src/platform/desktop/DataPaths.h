// Where the desktop game keeps its files. Each lookup reads the environment
// afresh, so tests and launchers can redirect it.
#pragma once

#include <string>

namespace hexpop {

// The player's writable data folder: $XDG_DATA_HOME/hexpop, else
// $HOME/.local/share/hexpop. Empty when neither variable is set (a relative
// XDG_DATA_HOME is ignored, as the XDG rules ask). The folder may not exist yet.
std::string UserDataDir();

// The read-only game data folder: $HEXPOP_DATA_DIR when set, else the folder
// of the bundle built with the program.
std::string AppDataDir();

// The level bundle: $HEXPOP_BUNDLE when set, else the bundle built with the
// program.
std::string DefaultBundlePath();

}  // namespace hexpop
