// The kept game as the replay tool keeps it with CORVELLAN_SAVE_DIR, exactly as the game does:
// a game cut in pieces is the game in one piece, time away brings hoes back, a write stopped
// halfway loses nothing, a second copy keeps nothing, a won game is not offered again, and a
// folder that cannot be written never stops play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/kept_game.h"
#include "support/replay_tool.h"
#include "support/test_support.h"
#include "support/test_system.h"

namespace {

namespace fs = std::filesystem;

// One session: the intro, a hoe sent out, a fight, a crack sale, an upgrade, a hoe bought, and
// the wait until the first hoe is back. Every walk lasts a whole number of 20-ms frames, so it
// takes the same steps whenever the town's frames begin.
const std::vector<std::pair<uint64_t, std::string>> kSession = {
    {100, "down RETURN"}, {150, "up RETURN"},   {200, "down SPACE"},  {250, "up SPACE"},
    {300, "down RETURN"}, {350, "up RETURN"},   {400, "down SPACE"},  {450, "up SPACE"},
    {500, "down RETURN"}, {550, "up RETURN"},
    // down into Lorissa's place; Enter sends her out
    {1000, "down DOWN"}, {1700, "up DOWN"}, {1800, "down RETURN"}, {1850, "up RETURN"},
    // to the fight door and into it; the hobo, with his five-second banner
    {2100, "down LEFT"}, {2700, "up LEFT"}, {2800, "down DOWN"}, {4200, "up DOWN"},
    {4300, "down RIGHT"}, {4800, "up RIGHT"}, {4900, "down UP"}, {5400, "up UP"},
    {5600, "down F1"}, {5660, "up F1"},
    // to the crack market; one rock sold
    {11300, "down LEFT"}, {12700, "up LEFT"}, {12800, "down UP"}, {13000, "up UP"},
    {13100, "down RETURN"}, {13150, "up RETURN"},
    // to the upgrades; Lorissa's resistance
    {13400, "down RIGHT"}, {13720, "up RIGHT"}, {13800, "down UP"}, {14920, "up UP"},
    {15300, "down LEFT"}, {15620, "up LEFT"}, {15700, "down UP"}, {15900, "up UP"},
    {16000, "down F1"}, {16050, "up F1"}, {16100, "down NUMPAD4"}, {16150, "up NUMPAD4"},
    // back to the start and into BUY HOES; Tamberly bought
    {16300, "down RIGHT"}, {17800, "up RIGHT"}, {17900, "down UP"}, {18000, "up UP"},
    {18100, "down RETURN"}, {18150, "up RETURN"},
};
// Moments in the town between the actions, the last while Lorissa is out.
const uint64_t kCuts[] = {2000, 11250, 13300, 16250, 40000};
// Long after every outing of the session is over.
constexpr uint64_t kSessionEnd = 200000;
// A continued run answers the question, then the session goes on from here.
constexpr uint64_t kContinueAt = 1000;
const char* kContinue = "50 down RETURN\n100 up RETURN\n200 state continued\n";

struct RunResult {
  int code = 0;
  std::string said;  // stderr
};

// The replay tool on `script`, keeping its game in `saves`.
RunResult RunKept(const std::string& script, const std::string& out, const std::string& saves,
            int64_t away = 0, const std::vector<std::pair<std::string, std::string>>& env = {}) {
  const std::string folder = MakeTempDir("kept-run");
  const std::string script_file = folder + "/script.replay";
  std::ofstream(script_file, std::ios::binary) << script;
  EnvironmentGuard save_dir("CORVELLAN_SAVE_DIR", saves.c_str());
  std::vector<std::unique_ptr<EnvironmentGuard>> guards;
  for (const auto& [name, value] : env) {
    guards.push_back(std::make_unique<EnvironmentGuard>(name, value.c_str()));
  }
  const std::string away_words = away ? "--away " + std::to_string(away) + " " : "";
  RunResult run;
  run.code = RunProgram(ReplayToolPath(), away_words + script_file + " " + out, "",
                        folder + "/stderr.txt");
  run.said = ReadWholeFile(folder + "/stderr.txt");
  return run;
}

// The session's lines after `from` and up to `to`, shifted to start at `start`.
std::string Piece(uint64_t from, uint64_t to, uint64_t start) {
  std::string script;
  for (const auto& [time, line] : kSession) {
    if (time > from && time <= to) script += std::to_string(time - from + start) + " " + line + "\n";
  }
  return script;
}

// The state's figures, from the player's name to its end (not the time, nor whether continued).
std::string Figures(const std::string& json) {
  const size_t at = json.find("\"pimp_name\"");
  return at == std::string::npos ? "<no state>" : json.substr(at);
}

// The save without its time and check sum, which differ between runs on their own.
std::string SaveBody(const std::string& text) {
  std::istringstream lines(text);
  std::string body;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("saved_at=", 0) != 0 && line.rfind("crc32=", 0) != 0) body += line + "\n";
  }
  return body;
}

TEST(KeptRun, AGameCutInPiecesIsTheGameInOnePiece) {
  const std::string whole_saves = UseOwnGameFolders().saves;
  const std::string whole_out = MakeTempDir("kept-whole");
  RunResult whole = RunKept(Piece(0, kSessionEnd, 0) + std::to_string(kSessionEnd) + " state final\n" +
                          std::to_string(kSessionEnd + 100) + " end\n",
                      whole_out, whole_saves);
  ASSERT_EQ(whole.code, 0) << whole.said;

  const std::string saves = UseOwnGameFolders().saves;
  std::string out;
  uint64_t from = 0;
  for (size_t piece = 0; piece <= std::size(kCuts); ++piece) {
    const bool last = piece == std::size(kCuts);
    const uint64_t to = last ? kSessionEnd : kCuts[piece];
    const uint64_t start = piece == 0 ? 0 : kContinueAt;
    std::string script = piece == 0 ? "" : kContinue;
    script += Piece(from, to, start);
    if (last) script += std::to_string(to - from + start) + " state final\n";
    script += std::to_string(to - from + start + 100) + " end\n";
    out = MakeTempDir("kept-piece");
    const RunResult run = RunKept(script, out, saves);
    ASSERT_EQ(run.code, 0) << "piece " << piece << ": " << run.said;
    if (piece > 0) {
      const std::string state = ReadWholeFile(out + "/continued.json");
      EXPECT_NE(state.find("\"screen\": \"town\", \"continued\": true"), std::string::npos)
          << "piece " << piece << ": " << state;
    }
    from = to;
  }

  const std::string whole_final = ReadWholeFile(whole_out + "/final.json");
  EXPECT_EQ(JsonNumber(whole_final, "hoe_count"), 2);
  EXPECT_EQ(JsonNumber(whole_final, "crack_rocks"), 2);
  EXPECT_EQ(JsonString(whole_final, "status_message"), "Lorissa is back! +$74");
  EXPECT_EQ(Figures(ReadWholeFile(out + "/final.json")), Figures(whole_final));
  // The same random generator, and so the same draws after.
  const std::string whole_save = ReadWholeFile(whole_saves + "/game.sav");
  ASSERT_FALSE(whole_save.empty());
  EXPECT_EQ(SaveBody(ReadWholeFile(saves + "/game.sav")), SaveBody(whole_save));
}

// A hoe with two minutes of her outing left: an hour's minute away and she is back a minute
// after the start; ten minutes away and she is back at once.
TEST(KeptRun, TimeAwayCountsAgainstAnOuting) {
  // Sent out at 1.8 s for 3 minutes (the session's first draws), kept at 61.85 s: 120 s left.
  const std::string saves = UseOwnGameFolders().saves;
  const std::string out = MakeTempDir("kept-away");
  const RunResult first = RunKept(Piece(0, 1850, 0) + "61850 end\n", out, saves);
  ASSERT_EQ(first.code, 0) << first.said;
  const std::string kept = ReadWholeFile(saves + "/game.sav");
  ASSERT_NE(kept.find("\nhoe1.outing_minutes=3\n"), std::string::npos) << kept;
  ASSERT_NE(kept.find("\nhoe1.seconds_left=120\n"), std::string::npos) << kept;

  struct Case {
    int64_t away;
    uint64_t still_out_at;
    uint64_t back_at;
  };
  for (const Case& c : {Case{60, 59000, 61000}, Case{600, 0, 300}}) {
    const std::string copy = UseOwnGameFolders().saves;
    fs::copy_file(saves + "/game.sav", copy + "/game.sav");
    std::string script = kContinue;
    if (c.still_out_at) script += std::to_string(c.still_out_at) + " state out\n";
    script += std::to_string(c.back_at) + " state back\n" + std::to_string(c.back_at + 100) + " end\n";
    const std::string run_out = MakeTempDir("kept-away-run");
    const RunResult run = RunKept(script, run_out, copy, c.away);
    ASSERT_EQ(run.code, 0) << run.said;
    if (c.still_out_at) {
      const std::string out_state = ReadWholeFile(run_out + "/out.json");
      EXPECT_EQ(JsonNumber(out_state, "money"), 3000) << "away " << c.away;
      EXPECT_NE(out_state.find("\"is_out\": true"), std::string::npos) << "away " << c.away;
    }
    const std::string back = ReadWholeFile(run_out + "/back.json");
    EXPECT_EQ(JsonNumber(back, "money"), 3074) << "away " << c.away;
    EXPECT_EQ(JsonString(back, "status_message"), "Lorissa is back! +$74") << "away " << c.away;
  }
}

// The process ends in the middle of writing a save: the save before it is still whole and
// continues.
TEST(KeptRun, AWriteStoppedHalfwayLeavesTheSaveBeforeIt) {
  const std::string saves = UseOwnGameFolders().saves;
  const RunResult first = RunKept(Piece(0, 1850, 0) + "2000 end\n", MakeTempDir("kept-half"), saves);
  ASSERT_EQ(first.code, 0) << first.said;
  const std::string before = ReadWholeFile(saves + "/game.sav");
  ASSERT_FALSE(before.empty());

  // Continued, then into the hoe screen again (she is out: he walks through her place) and to
  // the fight: the first save after the continue stops halfway.
  const RunResult stopped =
      RunKept(std::string(kContinue) + "1000 down LEFT\n1600 up LEFT\n3000 end\n",
              MakeTempDir("kept-half-run"), saves, 0,
              {{"CORVELLAN_TEST_STOP_SAVE_AFTER", std::to_string(before.size() / 2)}});
  EXPECT_NE(stopped.code, 0) << "the save did not stop halfway";
  EXPECT_EQ(ReadWholeFile(saves + "/game.sav"), before);
  EXPECT_EQ(ReadWholeFile(saves + "/game.sav.new").size(), before.size() / 2);

  const std::string out = MakeTempDir("kept-half-after");
  const RunResult after = RunKept(std::string(kContinue) + "300 end\n", out, saves);
  ASSERT_EQ(after.code, 0) << after.said;
  const std::string state = ReadWholeFile(out + "/continued.json");
  EXPECT_NE(state.find("\"continued\": true"), std::string::npos) << state;
  EXPECT_EQ(JsonString(state, "status_message"), "Lorissa will be gone for 3 minutes.");
}

// A second copy finds the game in use: it says so, plays, and writes nothing.
TEST(KeptRun, ASecondCopyPlaysWithoutKeeping) {
  const std::string saves = UseOwnGameFolders().saves;
  ASSERT_TRUE(HoldFileLock(saves + "/game.lock"));
  const std::string out = MakeTempDir("kept-second");
  const RunResult run = RunKept(Piece(0, 1850, 0) + "2000 state played\n2100 end\n", out, saves);
  ASSERT_EQ(run.code, 0) << run.said;
  EXPECT_NE(run.said.find("The game is open in another window: this one will not be kept"),
            std::string::npos)
      << run.said;
  EXPECT_EQ(JsonString(ReadWholeFile(out + "/played.json"), "status_message"),
            "Lorissa will be gone for 3 minutes.");
  EXPECT_FALSE(fs::exists(saves + "/game.sav"));
}

// Buying the crown ends the game: the next start is a new game with no question, and the won
// game stays as the previous save.
TEST(KeptRun, AWonGameIsNotOfferedAgain) {
  KeptGame rich;
  rich.pimp.money = 1000000;
  rich.pimp.hoe_count = ROSTER_SIZE;
  rich.pimp.hoes[0].crack_worth = 1000 * ROSTER_SIZE;
  const std::string saves = UseOwnGameFolders().saves;
  std::ofstream(saves + "/game.sav", std::ios::binary) << FormatKeptGame(rich);
  // Up from the start into BUY HOES; Enter buys the crown; Space leaves the end picture.
  const RunResult won = RunKept(std::string(kContinue) +
                              "1000 down UP\n1100 up UP\n1300 down RETURN\n1350 up RETURN\n"
                              "1500 down SPACE\n1550 up SPACE\n3000 end\n",
                          MakeTempDir("kept-won"), saves);
  ASSERT_EQ(won.code, 0) << won.said;
  EXPECT_FALSE(fs::exists(saves + "/game.sav"));
  EXPECT_NE(ReadWholeFile(saves + "/game.sav.prev").find("\nhoe_count=10\n"), std::string::npos);

  const std::string out = MakeTempDir("kept-after-win");
  const RunResult next = RunKept("50 state title\n100 end\n", out, saves);
  ASSERT_EQ(next.code, 0) << next.said;
  const std::string title = ReadWholeFile(out + "/title.json");
  EXPECT_EQ(JsonString(title, "screen"), "intro") << title;
  EXPECT_EQ(JsonNumber(title, "money"), 3000);
}

// A folder that cannot be written: the game plays on, says so once, and tries again each time.
TEST(KeptRun, AFolderThatCannotBeWrittenNeverStopsPlay) {
  const std::string blocker = MakeTempDir("kept-blocked") + "/a-file";
  std::ofstream(blocker) << "not a folder";
  const std::string out = MakeTempDir("kept-blocked-run");
  const RunResult run = RunKept(Piece(0, 18150, 0) + "18500 state played\n18600 end\n", out,
                          blocker + "/saves");
  ASSERT_EQ(run.code, 0) << run.said;
  const std::string played = ReadWholeFile(out + "/played.json");
  EXPECT_EQ(JsonNumber(played, "hoe_count"), 2) << played;
  size_t told = 0;
  for (size_t at = run.said.find("cannot be kept"); at != std::string::npos;
       at = run.said.find("cannot be kept", at + 1)) {
    ++told;
  }
  EXPECT_EQ(told, 1u) << run.said;
}

}  // namespace
