// Where the machine's settings are kept: a file settings.ini in the user's configuration folder
// (settings_store.cpp: $XDG_CONFIG_HOME/corvellan, else ~/.config/corvellan;
// settings_store_win32.cpp: %APPDATA%\Corvellan), or the page's localStorage in the browser
// (settings_store_web.cpp). CORVELLAN_CONFIG_DIR names another folder, so that tests never
// touch the player's own file.
#pragma once

#include <filesystem>
#include <string>

#include "platform/settings/settings.h"

namespace platform {

// Missing, unreadable or damaged settings give the defaults and one line on stderr.
MachineSettings LoadSettings();
// Written whole and then put in place of the old, so that a crash mid-write loses nothing. On
// failure, one line on stderr and false.
bool SaveSettings(const MachineSettings& settings);

// The file behind them on the desktop, and the two halves of their work, which tests drive
// with files of their own.
std::filesystem::path SettingsFile();
bool ReadSettingsFile(const std::filesystem::path& file, MachineSettings& settings,
                      std::string& why);
bool WriteSettingsFile(const std::filesystem::path& file, const MachineSettings& settings,
                       std::string& why);

}  // namespace platform
