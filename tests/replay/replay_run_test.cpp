// The replay tool run as a player would run it: a script through the intro pictures and a walk,
// its state dumps and screenshots checked against what the moves must give.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/replay_tool.h"
#include "support/test_support.h"

namespace {

// Through the five intro pictures, then out of the start along the sidewalk: five frames of
// 20 ms left, ten down, then fifty to the left.
std::string WalkScript() {
  return IntroReplay() +
         "1200 state start\n"
         "1300 down LEFT\n1400 up LEFT\n"
         "1500 down DOWN\n1700 up DOWN\n"
         "1800 down LEFT\n2800 up LEFT\n"
         "2900 state walked\n"
         "2900 shot walked\n";
}

TEST(ReplayRun, WalksTheTownAndReportsItsState) {
  const std::string out = MakeTempDir("replay");
  ASSERT_EQ(RunReplay(WalkScript(), out), 0);

  const std::string start = ReadWholeFile(out + "/start.json");
  EXPECT_EQ(JsonString(start, "screen"), "town");
  EXPECT_EQ(JsonNumber(start, "town_x"), -770);
  EXPECT_EQ(JsonNumber(start, "town_y"), 50);
  EXPECT_EQ(JsonNumber(start, "money"), 3000);
  EXPECT_EQ(JsonString(start, "status_message"), " ");

  // Each frame lasts 20 ms and steps 10 pixels; a held key is seen at a frame's poll, so a
  // hold of 1000 ms spans 50 frames and 200 ms spans 10.
  const std::string walked = ReadWholeFile(out + "/walked.json");
  EXPECT_EQ(JsonNumber(walked, "town_x"), -770 + 50 + 500);
  EXPECT_EQ(JsonNumber(walked, "town_y"), 50 - 100);
  EXPECT_EQ(JsonNumber(walked, "player_facing"), 1);
  EXPECT_EQ(JsonNumber(walked, "t_ms"), 2900);
  EXPECT_EQ(JsonString(walked, "name"), "Lorissa");

  int width = 0;
  int height = 0;
  const std::vector<uint32_t> shot =
      DecodeReplayPng(ReadWholeFile(out + "/walked.png"), &width, &height);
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
// changes; Back again asks, and while the box says "A: yes   B: no" Back and Start do not
// answer; A ends the game before the script's last line.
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
                      "1600 down PAD_START\n1650 up PAD_START\n1700 state still-asked\n"
                      "1800 down PAD_A\n1850 up PAD_A\n"
                      "5000 state too-late\n",
                      out),
            0);
  const std::string town = ReadWholeFile(out + "/town.json");
  EXPECT_EQ(JsonString(town, "screen"), "town");
  EXPECT_EQ(JsonString(town, "input"), "pad");
  EXPECT_NE(town.find("\"targets\": []"), std::string::npos) << "a click in the town does nothing";
  EXPECT_NE(town.find("\"focus\": null"), std::string::npos);

  const std::string asked = ReadWholeFile(out + "/asked.json");
  EXPECT_EQ(JsonString(asked, "screen"), "question");
  EXPECT_NE(asked.find("{\"key\": \"RETURN\""), std::string::npos) << asked;
  EXPECT_NE(asked.find("{\"key\": \"SPACE\""), std::string::npos) << asked;
  // The question is laid over the picture the player sees, never into the game's surface.
  EXPECT_NE(ReadWholeFile(out + "/asked-shot.png"), ReadWholeFile(out + "/asked-view.png"));

  const std::string goes_on = ReadWholeFile(out + "/goes-on.json");
  EXPECT_EQ(JsonString(goes_on, "screen"), "town");
  EXPECT_EQ(JsonNumber(goes_on, "town_x"), JsonNumber(town, "town_x"));
  EXPECT_EQ(JsonNumber(goes_on, "money"), 3000);
  EXPECT_EQ(JsonString(ReadWholeFile(out + "/still-asked.json"), "screen"), "question");
  EXPECT_EQ(ReadWholeFile(out + "/too-late.json"), "") << "the game did not end";
}

// The web page writes an open hoe's panel from the state: it names whose screen is open.
TEST(ReplayRun, StateNamesTheOpenHoeScreen) {
  const std::string out = MakeTempDir("replay-hoe");
  const std::string script = IntroReplay() +
                             "1300 down LEFT\n1360 up LEFT\n"
                             "1500 down DOWN\n2200 up DOWN\n"
                             "2300 state hoe\n"
                             "2400 down SPACE\n2500 up SPACE\n"
                             "2600 state town\n";
  ASSERT_EQ(RunReplay(script, out), 0);
  const std::string hoe = ReadWholeFile(out + "/hoe.json");
  EXPECT_EQ(JsonString(hoe, "screen"), "hoe");
  EXPECT_EQ(JsonNumber(hoe, "hoe_screen"), 1);
  EXPECT_EQ(JsonString(hoe, "pimp_name"), "Kasso-J");
  const std::string town = ReadWholeFile(out + "/town.json");
  EXPECT_EQ(JsonString(town, "screen"), "town");
  EXPECT_EQ(JsonNumber(town, "hoe_screen"), 0);
}

TEST(ReplayRun, SameScriptGivesIdenticalFiles) {
  const std::string first = MakeTempDir("replay-a");
  const std::string second = MakeTempDir("replay-b");
  ASSERT_EQ(RunReplay(WalkScript(), first), 0);
  ASSERT_EQ(RunReplay(WalkScript(), second), 0);
  for (const char* name : {"/start.json", "/walked.json", "/walked.png"}) {
    EXPECT_EQ(ReadWholeFile(first + name), ReadWholeFile(second + name)) << name;
  }
}

// Started from a folder of the player's own, the program moves into its data folder before it
// writes anything: the progress marker and the empty debug.txt land there, and nothing where it
// was started.
TEST(ReplayRun, StartedElsewhereWritesItsFilesInItsDataFolder) {
  namespace fs = std::filesystem;
  const std::string installed = MakeTempDir("replay-installed");
  // A copy, not a link: the program looks for its data beside the file it really is.
  for (const std::string suffix : {"", ".exe"}) {
    if (fs::exists(ReplayToolPath() + suffix)) {
      fs::copy_file(ReplayToolPath() + suffix, installed + "/corvellan-replay" + suffix);
    }
  }
  const std::string data = installed + "/data";
  fs::rename(LinkedDataCopy("replay-installed-data"), data);
  const std::string started_in = MakeTempDir("replay-started-in");
  {
    WorkingDirectoryGuard inside(started_in);
    ASSERT_EQ(
        RunReplay(WalkScript(), MakeTempDir("replay-elsewhere"), installed + "/corvellan-replay"),
        0);
  }
  EXPECT_TRUE(fs::is_empty(started_in));
  EXPECT_EQ(ReadWholeFile(data + "/ErrorReport.txt"), "You've reached here! 11");
  ASSERT_TRUE(fs::exists(data + "/debug.txt"));
  EXPECT_EQ(fs::file_size(data + "/debug.txt"), 0u);
}

TEST(ReplayRun, MalformedScriptExitsWithTwo) {
  EXPECT_EQ(RunReplay("100 down RETURN\n200 jump\n", MakeTempDir("replay-bad")), 2);
}

TEST(ReplayRun, AScriptThatStopsEarlyStillEnds) {
  // No key ever ends the first intro picture; the run ends after the last line all the same,
  // which it reached on that picture.
  const std::string out = MakeTempDir("replay-short");
  EXPECT_EQ(RunReplay("5000 state waiting\n", out), 0);
  const std::string waiting = ReadWholeFile(out + "/waiting.json");
  EXPECT_EQ(JsonString(waiting, "screen"), "intro") << waiting;
  EXPECT_EQ(JsonNumber(waiting, "t_ms"), 5000) << waiting;
}

}  // namespace

// M switches the music off and on wherever the game is: on an intro picture and in the town.
TEST(ReplayRun, MSwitchesTheMusicOnEveryScreen) {
  const std::string out = MakeTempDir("replay-music");
  ASSERT_EQ(RunReplay("50 state first\n"
                      "60 down M\n90 up M\n100 state intro_off\n"
                      "100 down RETURN\n200 up RETURN\n300 down SPACE\n400 up SPACE\n"
                      "500 down RETURN\n600 up RETURN\n700 down SPACE\n800 up SPACE\n"
                      "900 down RETURN\n1000 up RETURN\n"
                      "1100 down M\n1150 up M\n1200 state town_on\n",
                      out),
            0);
  EXPECT_NE(ReadWholeFile(out + "/first.json").find("\"music\": true"), std::string::npos);
  EXPECT_NE(ReadWholeFile(out + "/intro_off.json").find("\"music\": false"), std::string::npos);
  const std::string town = ReadWholeFile(out + "/town_on.json");
  EXPECT_EQ(JsonString(town, "screen"), "town");
  EXPECT_NE(town.find("\"music\": true"), std::string::npos);
}
