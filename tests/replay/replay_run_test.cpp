// The replay tool run as a player would run it: a script through the intro pictures and a walk,
// its state dumps and screenshots checked against what the moves must give.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "support/test_system.h"

namespace {

const std::string kReplay = std::string(CORVELLAN_BINARY_DIR) + "/corvellan-replay";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream whole;
  whole << in.rdbuf();
  return whole.str();
}

int RunReplay(const std::string& script_text, const std::string& out_dir) {
  const std::string script = MakeTempDir("script") + "/script.replay";
  std::ofstream(script) << script_text;
  return RunProgram(kReplay, script + " " + out_dir, "", "");
}

// The integer after "name": in a flat JSON text (the first occurrence).
long JsonNumber(const std::string& json, const std::string& name) {
  const size_t at = json.find("\"" + name + "\": ");
  if (at == std::string::npos) return -999999;
  return std::strtol(json.c_str() + at + name.size() + 4, nullptr, 10);
}

std::string JsonString(const std::string& json, const std::string& name) {
  const size_t at = json.find("\"" + name + "\": \"");
  if (at == std::string::npos) return "<missing>";
  const size_t start = at + name.size() + 5;
  return json.substr(start, json.find('"', start) - start);
}

// Decodes the replay tool's own PNGs: 8-bit RGB, one IDAT, the Sub filter on every row.
std::vector<uint32_t> DecodePng(const std::string& bytes, int* width, int* height) {
  auto be32 = [&bytes](size_t at) {
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
  };
  *width = static_cast<int>(be32(16));
  *height = static_cast<int>(be32(20));
  size_t at = 8;
  std::string packed;
  while (at + 8 <= bytes.size()) {
    const uint32_t length = be32(at);
    if (bytes.compare(at + 4, 4, "IDAT") == 0) packed += bytes.substr(at + 8, length);
    at += 12 + length;
  }
  const size_t row_bytes = static_cast<size_t>(*width) * 3 + 1;
  std::vector<uint8_t> raw(row_bytes * *height);
  uLongf raw_size = raw.size();
  if (uncompress(raw.data(), &raw_size, reinterpret_cast<const Bytef*>(packed.data()),
                 packed.size()) != Z_OK) {
    return {};
  }
  std::vector<uint32_t> pixels;
  for (int y = 0; y < *height; ++y) {
    const uint8_t* row = &raw[row_bytes * y];
    uint8_t previous[3] = {0, 0, 0};
    for (int x = 0; x < *width; ++x) {
      uint8_t rgb[3];
      for (int c = 0; c < 3; ++c) rgb[c] = previous[c] = uint8_t(row[1 + x * 3 + c] + previous[c]);
      pixels.push_back((uint32_t(rgb[0]) << 16) | (uint32_t(rgb[1]) << 8) | rgb[2]);
    }
  }
  return pixels;
}

const char* kWalkScript =
    "# through the five intro pictures: Enter, Space, Enter, Space, Enter\n"
    "100 down RETURN\n200 up RETURN\n"
    "300 down SPACE\n400 up SPACE\n"
    "500 down RETURN\n600 up RETURN\n"
    "700 down SPACE\n800 up SPACE\n"
    "900 down RETURN\n1000 up RETURN\n"
    "1200 state start\n"
    "# out of the corner he starts in: one step left (the other four frames push against the\n"
    "# wall), ten frames of 20 ms down, then fifty to the left\n"
    "1300 down LEFT\n1400 up LEFT\n"
    "1500 down DOWN\n1700 up DOWN\n"
    "1800 down LEFT\n2800 up LEFT\n"
    "2900 state walked\n"
    "2900 shot walked\n";

TEST(ReplayRun, WalksTheTownAndReportsItsState) {
  const std::string out = MakeTempDir("replay");
  ASSERT_EQ(RunReplay(kWalkScript, out), 0);

  const std::string start = ReadFile(out + "/start.json");
  EXPECT_EQ(JsonString(start, "screen"), "town");
  EXPECT_EQ(JsonNumber(start, "town_x"), -770);
  EXPECT_EQ(JsonNumber(start, "town_y"), 50);
  EXPECT_EQ(JsonNumber(start, "money"), 3000);
  EXPECT_EQ(JsonString(start, "status_message"), " ");

  // Each frame lasts 20 ms and steps 10 pixels; a held key is seen at a frame's poll, so a
  // hold of 1000 ms spans 50 frames and 200 ms spans 10.
  const std::string walked = ReadFile(out + "/walked.json");
  EXPECT_EQ(JsonNumber(walked, "town_x"), -770 + 10 + 500);
  EXPECT_EQ(JsonNumber(walked, "town_y"), 50 - 100);
  EXPECT_EQ(JsonNumber(walked, "player_facing"), 1);
  EXPECT_EQ(JsonNumber(walked, "t_ms"), 2900);
  EXPECT_EQ(JsonString(walked, "name"), "Lorissa");

  int width = 0;
  int height = 0;
  const std::vector<uint32_t> shot = DecodePng(ReadFile(out + "/walked.png"), &width, &height);
  ASSERT_EQ(width, 800);
  ASSERT_EQ(height, 600);
  ASSERT_EQ(shot.size(), 800u * 600u);
  // The panel: rows 484-485 colour 255, 486-489 colour 130 (purple), black below, and the
  // divider at x 400-405; the status tab's frame at row 465.
  const uint32_t white = shot[484 * 800 + 10];
  const uint32_t purple = shot[487 * 800 + 10];
  EXPECT_EQ(shot[485 * 800 + 700], white);
  EXPECT_EQ(purple, 0x820082u);
  EXPECT_EQ(shot[495 * 800 + 10], 0x000000u);
  EXPECT_EQ(shot[520 * 800 + 400], white);
  EXPECT_EQ(shot[520 * 800 + 402], purple);
  EXPECT_EQ(shot[520 * 800 + 405], white);
  EXPECT_EQ(shot[466 * 800 + 300], purple);
  // The stats text is drawn in purple over a white shadow inside the right half.
  int purple_in_stats = 0;
  for (int y = 505; y < 590; ++y) {
    for (int x = 450; x < 600; ++x) purple_in_stats += shot[y * 800 + x] == purple;
  }
  EXPECT_GT(purple_in_stats, 200);
}

// The intro with a controller, then Back in the town: the question, B says no and nothing
// changes; Back twice more ends the game before the script's last line.
TEST(ReplayRun, AControllerPlaysTheIntroAndBackAsksBeforeItEnds) {
  const std::string out = MakeTempDir("replay-pad");
  ASSERT_EQ(RunReplay("100 down PAD_A\n150 up PAD_A\n200 down PAD_B\n250 up PAD_B\n"
                      "300 down PAD_START\n350 up PAD_START\n400 down PAD_B\n450 up PAD_B\n"
                      "500 down PAD_A\n550 up PAD_A\n"
                      "700 state town\n"
                      "800 down PAD_BACK\n850 up PAD_BACK\n"
                      "900 state asked\n900 shot asked-shot\n900 view asked-view\n"
                      "1000 down PAD_B\n1050 up PAD_B\n"
                      "1200 state goes-on\n"
                      "1300 down PAD_BACK\n1350 up PAD_BACK\n1500 down PAD_BACK\n1550 up PAD_BACK\n"
                      "5000 state too-late\n",
                      out),
            0);
  const std::string town = ReadFile(out + "/town.json");
  EXPECT_EQ(JsonString(town, "screen"), "town");
  EXPECT_EQ(JsonString(town, "input"), "pad");
  EXPECT_NE(town.find("\"targets\": []"), std::string::npos) << "a click in the town does nothing";
  EXPECT_NE(town.find("\"focus\": null"), std::string::npos);

  const std::string asked = ReadFile(out + "/asked.json");
  EXPECT_EQ(JsonString(asked, "screen"), "question");
  EXPECT_NE(asked.find("{\"key\": \"RETURN\""), std::string::npos) << asked;
  EXPECT_NE(asked.find("{\"key\": \"SPACE\""), std::string::npos) << asked;
  // The question is laid over the picture the player sees, never into the game's surface.
  EXPECT_NE(ReadFile(out + "/asked-shot.png"), ReadFile(out + "/asked-view.png"));

  const std::string goes_on = ReadFile(out + "/goes-on.json");
  EXPECT_EQ(JsonString(goes_on, "screen"), "town");
  EXPECT_EQ(JsonNumber(goes_on, "town_x"), JsonNumber(town, "town_x"));
  EXPECT_EQ(JsonNumber(goes_on, "money"), 3000);
  EXPECT_EQ(ReadFile(out + "/too-late.json"), "") << "the game did not end";
}

TEST(ReplayRun, SameScriptGivesIdenticalFiles) {
  const std::string first = MakeTempDir("replay-a");
  const std::string second = MakeTempDir("replay-b");
  ASSERT_EQ(RunReplay(kWalkScript, first), 0);
  ASSERT_EQ(RunReplay(kWalkScript, second), 0);
  for (const char* name : {"/start.json", "/walked.json", "/walked.png"}) {
    EXPECT_EQ(ReadFile(first + name), ReadFile(second + name)) << name;
  }
}

TEST(ReplayRun, MalformedScriptExitsWithTwo) {
  EXPECT_EQ(RunReplay("100 down RETURN\n200 jump\n", MakeTempDir("replay-bad")), 2);
}

TEST(ReplayRun, AScriptThatStopsEarlyStillEnds) {
  // No key ever ends the first intro picture; the run ends after the last line all the same.
  EXPECT_EQ(RunReplay("5000 state waiting\n", MakeTempDir("replay-short")), 0);
}

}  // namespace
