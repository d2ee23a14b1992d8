/*
 * Reads and writes settings.ini in the configuration folder. Reading checks that the file exists,
 * reads at most a little past 64 KiB and hands the text to ParseSettings, giving a short reason in
 * `why` for each failure. Writing makes the folder, then replaces the file with FormatSettings'
 * text.
 */
#include "platform/settings/settings_file.h"

#include <cstdio>
#include <system_error>

#include "platform/files/config_folder.h"
#include "platform/files/plain_file.h"

namespace platform {

std::filesystem::path SettingsFile() {
  const std::filesystem::path folder = ConfigFolder();
  // An empty folder gives an empty path, which the callers take as no place for settings.
  return folder.empty() ? folder : folder / "settings.ini";
}

bool ReadSettingsFile(const std::filesystem::path& file, MachineSettings& settings,
                      std::string& why) {
  std::error_code error;
  // The error_code form does not throw; an error counts as no file.
  if (!std::filesystem::exists(file, error)) {
    why = "there is none yet";
    return false;
  }
  std::FILE* in = OpenPlainFile(file.string().c_str());
  if (!in) {
    why = "it is no file that can be read";
    return false;
  }
  constexpr size_t kMostBytes = 64 * 1024;  // a few lines; anything bigger is not ours
  std::string text;
  char chunk[4096];
  size_t got = 0;
  // fread runs before the size check, so one chunk past the limit may be appended, which the check
  // below then rejects.
  while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0 && text.size() <= kMostBytes) {
    text.append(chunk, got);
  }
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed || text.size() > kMostBytes) {
    why = failed ? "it cannot be read" : "it is far too large";
    return false;
  }
  if (!ParseSettings(text, settings, why)) {
    // The parser's reason is kept inside the wider one.
    why = "it is damaged (" + why + ")";
    return false;
  }
  return true;
}

bool WriteSettingsFile(const std::filesystem::path& file, const MachineSettings& settings,
                       std::string& why) {
  std::error_code error;
  // An existing folder is no error.
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) {
    why = "the folder cannot be made (" + error.message() + ")";
    return false;
  }
  return ReplaceFileContents(file, FormatSettings(settings), why);
}

}  // namespace platform
