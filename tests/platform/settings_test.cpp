// The machine's settings: their text, the file they are kept in, and what the game does when
// that file is missing, damaged or cannot be written.
#include "platform/settings/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/settings/settings_file.h"
#include "platform/settings/settings_store.h"
#include "support/test_support.h"
#include "support/test_system.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as written; a missing file reads as an empty string.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Equal only when all four fields these tests set are equal.
bool Same(const platform::MachineSettings& a, const platform::MachineSettings& b) {
  return a.music == b.music && a.fullscreen == b.fullscreen && a.window_width == b.window_width &&
         a.window_height == b.window_height;
}

TEST(Settings, TextReadsBackAndToleratesWhatAPersonMightWrite) {
  platform::MachineSettings changed;
  changed.music = false;
  changed.fullscreen = false;
  changed.window_width = 1024;
  changed.window_height = 700;
  platform::MachineSettings read;
  std::string why;
  // FormatSettings output must parse back to the same values; why holds the parser's complaint on
  // failure.
  ASSERT_TRUE(platform::ParseSettings(platform::FormatSettings(changed), read, why)) << why;
  EXPECT_TRUE(Same(read, changed));

  // Comments, a section, blanks around the '=', Windows line ends and keys of a later version.
  read = platform::MachineSettings();
  // Keys the text leaves out keep their earlier values, so window_width stays at the default 800;
  // the unknown volume key is passed over rather than refused.
  ASSERT_TRUE(platform::ParseSettings(
      "; mine\r\n[corvellan]\r\n  music = off \r\n\r\nvolume=7\r\nfullscreen=0\r\n", read, why))
      << why;
  EXPECT_FALSE(read.music);
  EXPECT_FALSE(read.fullscreen);
  EXPECT_EQ(read.window_width, 800);
}

TEST(Settings, DamagedTextChangesNothingAndSaysWhere) {
  for (const char* text :
       {"music=loud\n", "fullscreen=2\n", "window_width=99999\n", "window_height=-5\n",
        "window_width=12x\n", "music\n", "\x89PNG\r\n\x1a\n\x01\x02"}) {
    platform::MachineSettings settings;
    settings.music = false;
    std::string why;
    // Parsing is all or nothing: on any bad line ParseSettings returns false, leaves the given
    // settings unchanged (checked through music) and names the line in why.
    EXPECT_FALSE(platform::ParseSettings(text, settings, why)) << text;
    EXPECT_FALSE(settings.music) << "untouched after " << text;
    EXPECT_NE(why.find("line"), std::string::npos) << why;
  }
}

TEST(Settings, FileIsWrittenWholeAndReadBack) {
  // The deeper folder does not exist yet, so writing must create the missing parent folders.
  const fs::path file = fs::path(MakeTempDir("settings")) / "deeper" / "settings.ini";
  platform::MachineSettings settings;
  settings.music = false;
  settings.window_width = 640;
  std::string why;
  ASSERT_TRUE(platform::WriteSettingsFile(file, settings, why)) << why;
  settings.fullscreen = false;
  ASSERT_TRUE(platform::WriteSettingsFile(file, settings, why)) << why;  // over the old one
  platform::MachineSettings read;
  ASSERT_TRUE(platform::ReadSettingsFile(file, read, why)) << why;
  EXPECT_TRUE(Same(read, settings));
  // Nothing of the write is left beside the file.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
  // Music is written as the word off, a form the parser accepts.
  EXPECT_NE(ReadText(file).find("music=off"), std::string::npos);
}

TEST(Settings, UnreadableFilesGiveTheDefaultsWithOneLine) {
  const fs::path folder = MakeTempDir("settings-bad");
  // CORVELLAN_CONFIG_DIR points SettingsFile at settings.ini inside this folder.
  const EnvironmentGuard own_folder("CORVELLAN_CONFIG_DIR", folder.string().c_str());
  EXPECT_EQ(platform::SettingsFile(), folder / "settings.ini");
  struct Case {
    const char* name;
    bool directory;
    std::string text;
  };
  // The garbage text starts with a NUL, so its length, 15, is given explicitly; built from the
  // pointer alone the string would be empty.
  const Case cases[] = {
      {"missing", false, ""},
      {"garbage", false, std::string("\0\xff\xfe garbage\n=\n", 15)},
      {"directory", true, ""},
  };
  for (const Case& c : cases) {
    // remove_all clears a file or a folder left at the path by the case before.
    fs::remove_all(folder / "settings.ini");
    if (c.directory) fs::create_directories(folder / "settings.ini");
    if (!c.text.empty()) WriteText(folder / "settings.ini", c.text);
    testing::internal::CaptureStderr();
    const platform::MachineSettings read = platform::LoadSettings();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Same(read, platform::MachineSettings())) << c.name;
    // Whatever is wrong, LoadSettings gives the defaults and writes exactly one line to stderr
    // that mentions settings.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.name << ": " << said;
    EXPECT_NE(said.find("settings"), std::string::npos) << said;
  }
  // A file that is a folder cannot be written over either: one line, and the folder stays.
  testing::internal::CaptureStderr();
  // The last case left a folder at the settings path, so SaveSettings fails with one line and
  // replaces nothing.
  EXPECT_FALSE(platform::SaveSettings(platform::MachineSettings()));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_TRUE(fs::is_directory(folder / "settings.ini"));
}

TEST(Settings, AFolderThatCannotBeWrittenKeepsTheOldFile) {
  const fs::path folder = MakeTempDir("settings-locked");
  const fs::path file = folder / "settings.ini";
  platform::MachineSettings old;
  old.music = false;
  std::string why;
  ASSERT_TRUE(platform::WriteSettingsFile(file, old, why)) << why;
  const std::string before = ReadText(file);
  // Leaving the owner only read and enter rights stops new files from being made in the folder.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  const bool locked = !std::ofstream(folder / "probe");  // an administrator writes anyway
  platform::MachineSettings changed;
  // Checked only when the probe write really failed; the old file must stay byte for byte, so
  // nothing of the failed write may reach it.
  if (locked) {
    EXPECT_FALSE(platform::WriteSettingsFile(file, changed, why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(ReadText(file), before);
  }
  // Full rights are given back so the folder and file can be removed after the test.
  fs::permissions(folder, fs::perms::owner_all);
  // Where no one may write, whoever runs the test: a folder below a plain file.
  EXPECT_FALSE(platform::WriteSettingsFile(file / "below" / "settings.ini", changed, why));
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(ReadText(file), before);
#ifdef __linux__
  // On Linux, /proc refuses new files even to an administrator.
  EXPECT_FALSE(platform::WriteSettingsFile("/proc/settings.ini", changed, why));
#endif
}

}  // namespace
