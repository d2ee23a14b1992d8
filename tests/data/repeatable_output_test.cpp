// The generator makes the same bytes every time it runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Generate(const std::string& folder) {
  const std::string command = std::string(CORVELLAN_BINARY_DIR "/tools/gen/corvellan-gen") +
                              " --data " + folder + " --music " + folder + "/music.wav --sheet " +
                              folder + "/sheet.png --font " + DataDir() +
                              "/DejaVuSans-Bold.ttf > /dev/null";
  return std::system(command.c_str()) == 0;
}

TEST(RepeatableOutput, TwoRunsWriteIdenticalFiles) {
  const std::string first = MakeTempDir("gen-a"), second = MakeTempDir("gen-b");
  ASSERT_TRUE(Generate(first));
  ASSERT_TRUE(Generate(second));
  size_t files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(first)) {
    const fs::path twin = fs::path(second) / entry.path().filename();
    ASSERT_TRUE(fs::exists(twin)) << twin;
    EXPECT_TRUE(Contents(entry.path()) == Contents(twin)) << entry.path().filename();
    ++files;
  }
  // 35 pictures, the palette, the world file, the key caps, the pictures' words, the music and
  // the contact sheet.
  EXPECT_EQ(files, 41u);
  // The game's own data folder holds the same pictures.
  for (const char* name :
       {"TOWN18BIT.BMP", "Hoe9.BMP", "world1.txt", "PALDATA2.PAL", "keycaps.txt", "prompts.txt"})
    EXPECT_TRUE(Contents(fs::path(first) / name) == Contents(fs::path(DataDir()) / name)) << name;
  fs::remove_all(first);
  fs::remove_all(second);
}

}  // namespace
