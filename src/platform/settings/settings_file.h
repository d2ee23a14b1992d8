// The machine's settings as a file on a desktop: settings.ini in the user's configuration folder
// (ConfigFolder, config_folder.h). The reading and the writing are apart from LoadSettings and
// SaveSettings so that tests can drive them with files of their own.
#pragma once

#include <filesystem>
#include <string>

#include "platform/settings/settings.h"

namespace platform {

// The file behind the settings on the desktop; empty when there is no folder for it.
std::filesystem::path SettingsFile();
bool ReadSettingsFile(const std::filesystem::path& file, MachineSettings& settings,
                      std::string& why);
bool WriteSettingsFile(const std::filesystem::path& file, const MachineSettings& settings,
                       std::string& why);

}  // namespace platform
