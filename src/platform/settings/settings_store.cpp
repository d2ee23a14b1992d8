/*
 * Loads and saves the machine's settings, falling back to the defaults and reporting each problem
 * on stderr instead of to the caller.
 */
#include "platform/settings/settings_store.h"

#include <cstdio>

#include "platform/settings/settings_file.h"

namespace platform {

MachineSettings LoadSettings() {
  MachineSettings settings;
  const std::filesystem::path file = SettingsFile();
  // Preset because ReadSettingsFile never runs, and never fills `why`, when there is no file path.
  std::string why = "there is no folder for settings (no home folder)";
  if (file.empty() || !ReadSettingsFile(file, settings, why)) {
    // Reset so a failed read always yields exactly the defaults.
    settings = MachineSettings();
    std::fprintf(stderr, "corvellan: settings %s: %s; using the defaults\n", file.string().c_str(),
                 why.c_str());
  }
  return settings;
}

// False after the report on stderr; the settings in memory stay as they are.
bool SaveSettings(const MachineSettings& settings) {
  const std::filesystem::path file = SettingsFile();
  std::string why = "there is no folder for settings (no home folder)";
  if (file.empty() || !WriteSettingsFile(file, settings, why)) {
    std::fprintf(stderr, "corvellan: settings %s cannot be saved: %s\n", file.string().c_str(),
                 why.c_str());
    return false;
  }
  return true;
}

}  // namespace platform
