// Where the machine's settings are kept: a file settings.ini in the user's configuration folder
// on a desktop (settings_store.cpp, through settings_file.h: $XDG_CONFIG_HOME/corvellan, else
// ~/.config/corvellan, or %APPDATA%\Corvellan on Windows), or the page's localStorage in the
// browser (settings_store_web.cpp). CORVELLAN_CONFIG_DIR names another folder, so that tests
// never touch the player's own file.
#pragma once

#include "platform/settings/settings.h"

namespace platform {

// Missing, unreadable or damaged settings give the defaults and one line on stderr.
MachineSettings LoadSettings();
// Written whole and then put in place of the old, so that a crash mid-write loses nothing. On
// failure, one line on stderr and false.
bool SaveSettings(const MachineSettings& settings);

}  // namespace platform
