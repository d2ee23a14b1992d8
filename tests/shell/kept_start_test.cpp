// The start of a run with a kept game on the headless backend: what the save folder holds
// decides what is offered, what is set aside and what is said.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/current_screen.h"
#include "model/kept_game.h"
#include "platform/input/input_map.h"
#include "platform/platform.h"
#include "shell/game.h"
#include "support/replay_tool.h"
#include "support/test_support.h"
#include "town/keeping.h"

namespace {

namespace fs = std::filesystem;

// Each case tells which save was offered by its money alone: 4000 for the current save and 3500
// for the one before. A fixed saved_at keeps the formatted text the same on every call.
KeptGame GameWithMoney(int32_t money) {
  KeptGame game;
  game.pimp.money = money;
  game.saved_at = 1'800'000'100;
  return game;
}

// Drops the text's last line and appends a new "crc32=" line computed over what is left, so edited
// content passes the check sum. Searching back from size - 2 skips the final newline. For
// "a=1\ncrc32=x\n" (size 12), rfind finds the newline at index 3, so last is 4 and "a=1\n" is
// kept. With no earlier newline, npos + 1 wraps to 0 and the whole text is dropped.
std::string Resigned(std::string text) {
  const size_t last = text.rfind('\n', text.size() - 2) + 1;
  text.resize(last);
  char crc[32];
  std::snprintf(crc, sizeof crc, "crc32=%08x\n", KeptGameCrc32(text));
  return text + crc;
}

// Searching for "\nkey=" matches the key only at the start of a line, so the key must be on a line
// after the first. The text is kept up to and including that newline, the new line is written, and
// the rest is resumed at the old line's own newline. Re-signing the result leaves only the field's
// content wrong, not the check sum.
std::string WithField(const std::string& text, const std::string& key, const std::string& value) {
  const size_t at = text.find("\n" + key + "=");
  const size_t end = text.find('\n', at + 1);
  return Resigned(text.substr(0, at + 1) + key + "=" + value + text.substr(end));
}

// Each test reads from a save folder of its own, because the environment is pointed at fresh
// folders. TearDown turns keeping off so that a test which allowed it does not leave it on for the
// next one.
class KeptStartTest : public testing::Test {
 protected:
  void SetUp() override {
    saves_ = UseOwnGameFolders().saves;
    backend_ = &FreshHeadless();
    backend_->keep_games = true;
  }
  void TearDown() override { AllowKeeping(false); }

  // Writing in binary puts the "\n" line ends on disk exactly as given, so damaged texts stay byte
  // for byte what the case names.
  void Put(const char* name, const std::string& text) {
    std::ofstream(saves_ + "/" + name, std::ios::binary) << text;
  }
  bool Exists(const std::string& name) const { return fs::exists(saves_ + "/" + name); }
  std::string Read(const std::string& name) const { return ReadWholeFile(saves_ + "/" + name); }

  // PrepareKeeping, with what it wrote on stderr.
  KeptOffer Prepare(std::string& said) {
    // The capture covers only PrepareKeeping, so `said` holds its lines and nothing else.
    testing::internal::CaptureStderr();
    KeptOffer offer = PrepareKeeping();
    said = testing::internal::GetCapturedStderr();
    return offer;
  }

  // The looping tests re-point this at a fresh folder for each case.
  std::string saves_;
  platform::HeadlessBackend* backend_ = nullptr;
};

// With an empty save folder nothing is offered, keeping stays allowed, and nothing is said on
// stderr or in a notice.
TEST_F(KeptStartTest, NothingKeptStartsANewGameWithNoQuestion) {
  std::string said;
  const KeptOffer offer = Prepare(said);
  EXPECT_FALSE(offer.found);
  EXPECT_TRUE(KeepingAllowed());
  EXPECT_EQ(said, "");
  EXPECT_EQ(backend_->notice, "");
}

// A formatted save that is read back gives the same money (12345) and no note, which shows a whole
// save makes the round trip.
TEST_F(KeptStartTest, AWholeSaveIsOffered) {
  Put("game.sav", FormatKeptGame(GameWithMoney(12345)));
  std::string said;
  const KeptOffer offer = Prepare(said);
  ASSERT_TRUE(offer.found);
  EXPECT_EQ(offer.game.pimp.money, 12345);
  EXPECT_EQ(offer.note, "");
  EXPECT_TRUE(KeepingAllowed());
  EXPECT_EQ(said, "");
}

// Each damaged save is set aside under a name of its own, said in one line on stderr, and the
// save before it is offered with a line that says so.
TEST_F(KeptStartTest, ADamagedSaveIsSetAsideAndTheOneBeforeItOffered) {
  // The one whole save that every case below damages in its own way.
  const std::string good = FormatKeptGame(GameWithMoney(4000));
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  // Each case pairs one damage with a word the stderr line must contain. The cut at a line's end
  // keeps whole lines but loses the check sum. Replacing the third byte from the end hits a hex
  // digit of the "crc32=%08x\n" line. In the unknown-line case, substr(22) drops the 22-byte
  // header "corvellan kept game 1\n" so "level=2" goes right after it. The remaining cases are
  // re-signed, so only their content is wrong.
  const Case cases[] = {
      {"cut short", good.substr(0, 700), "middle of a line"},
      {"cut at a line's end", good.substr(0, good.find("\nhoe2.name") + 1), "check sum"},
      {"a wrong check sum", std::string(good).replace(good.size() - 3, 1, "x"), "check sum"},
      {"money past 32 bits", WithField(good, "money", "9999999999"), "money"},
      {"eleven hoes", WithField(good, "hoe_count", "11"), "hoe_count"},
      {"an unknown STD", WithField(good, "hoe1.std_code", "7"), "std_code"},
      {"an unknown line", Resigned("corvellan kept game 1\nlevel=2\n" + good.substr(22)), "level"},
      {"inside the door above the start", WithField(good, "town_y", "120"), "inside a wall"},
      {"off the map", WithField(good, "town_x", "-9770"), "off the map"},
  };
  // A fresh folder for each case keeps the last case's "game.sav.damaged" from pushing this one to
  // another name.
  for (const Case& c : cases) {
    saves_ = UseOwnGameFolders().saves;
    Put("game.sav", c.text);
    // A whole earlier save with different money, so the offer shows which file was taken.
    Put("game.sav.prev", FormatKeptGame(GameWithMoney(3500)));
    std::string said;
    const KeptOffer offer = Prepare(said);
    ASSERT_TRUE(offer.found) << c.name;
    EXPECT_EQ(offer.game.pimp.money, 3500) << c.name;
    EXPECT_EQ(offer.note, "The last save was damaged; this is the one before it") << c.name;
    EXPECT_TRUE(KeepingAllowed()) << c.name;
    EXPECT_FALSE(Exists("game.sav")) << c.name;
    // The damaged text is moved aside unchanged.
    EXPECT_EQ(Read("game.sav.damaged"), c.text) << c.name << ": never changed, never deleted";
    EXPECT_NE(said.find("is damaged ("), std::string::npos) << c.name << ": " << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << c.name << ": " << said;
    // The path is built with fs::path so its separator matches the one the game prints.
    const std::string aside = (fs::path(saves_) / "game.sav.damaged").string();
    EXPECT_NE(said.find(aside), std::string::npos) << c.name << ": " << said;
    // One newline means the damage is reported in a single line.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.name << ": " << said;
  }
}

TEST_F(KeptStartTest, WithNoWholeSaveBeforeItANewGameStartsWithANotice) {
  for (const bool previous_damaged : {false, true}) {
    saves_ = UseOwnGameFolders().saves;
    // The backend is not renewed between passes, so the last pass's notice has to be cleared.
    backend_->notice.clear();
    // A header and a field with no check-sum line: damaged. The earlier save is either absent or
    // only a header.
    Put("game.sav", "corvellan kept game 1\nmoney=5\n");
    if (previous_damaged) Put("game.sav.prev", "corvellan kept game 1\n");
    std::string said;
    const KeptOffer offer = Prepare(said);
    EXPECT_FALSE(offer.found);
    EXPECT_TRUE(KeepingAllowed());
    EXPECT_EQ(backend_->notice, "Your kept game was damaged: a new game starts");
    EXPECT_TRUE(Exists("game.sav.damaged"));
  }
  // A second damaged save does not take the first one's name.
  Put("game.sav", "not a save");
  // The last pass left "game.sav.damaged" in this folder, so a second damaged save has to take the
  // ".2" name.
  std::string said;
  Prepare(said);
  EXPECT_EQ(Read("game.sav.damaged"), "corvellan kept game 1\nmoney=5\n");
  EXPECT_EQ(Read("game.sav.damaged.2"), "not a save");
}

// A higher header number is neither read nor moved. Keeping is switched off, and the file stays
// exactly as written.
TEST_F(KeptStartTest, ASaveOfANewerVersionIsLeftAsItIsAndNotKept) {
  const std::string newer = "corvellan kept game 2\nsomething=new\n";
  Put("game.sav", newer);
  std::string said;
  const KeptOffer offer = Prepare(said);
  EXPECT_FALSE(offer.found);
  EXPECT_FALSE(KeepingAllowed());
  EXPECT_EQ(Read("game.sav"), newer);
  EXPECT_FALSE(Exists("game.sav.damaged"));
  EXPECT_NE(backend_->notice.find("newer version"), std::string::npos) << backend_->notice;
  EXPECT_NE(said.find("left as it is"), std::string::npos) << said;
}

// The question names the kept game's own figures; Enter continues, N starts anew, and every
// other key the game reads does nothing.
TEST_F(KeptStartTest, TheQuestionShowsTheKeptFiguresAndOnlyEnterOrNAnswer) {
  // The offer is built by hand, so only the question is under test here.
  KeptOffer offer;
  offer.found = true;
  offer.game = GameWithMoney(12345);
  offer.game.pimp.hoe_count = 3;
  offer.game.pimp.crack_rocks = 2;
  for (const int answer : {platform::VK_RETURN, platform::VK_N}) {
    backend_ = &FreshHeadless();
    std::string asked;
    uint64_t shown_at = 0;
    // The driver acts only while a question is shown. Releasing every key on each touch keeps one
    // key down at a time: Space for 100 ms, then Escape for 100 ms, then the answer.
    backend_->on_touch = [&](platform::HeadlessBackend& backend) {
      const platform::EndQuestion* question = platform::EndQuestionShown();
      if (!question) return;
      if (shown_at == 0) {
        shown_at = backend.now_ms;
        asked = question->text;
        EXPECT_EQ(current_screen, ScreenId::Question);
      }
      const uint64_t since = backend.now_ms - shown_at;
      backend.ReleaseAll();
      if (since < 100) {
        backend.Press(platform::VK_SPACE);
      } else if (since < 200) {
        backend.Press(platform::VK_ESCAPE);
      } else if (since < 300) {
        backend.Press(answer);
      }
    };
    // AskToContinue polls on its own, and it returns true only when the game is continued.
    const bool continued = AskToContinue(offer);
    backend_->on_touch = nullptr;
    EXPECT_EQ(continued, answer == platform::VK_RETURN);
    // Reaching 200 ms after the question appeared shows that neither Space nor Escape answered it.
    EXPECT_GE(backend_->now_ms, shown_at + 200) << "a key other than Enter or N answered";
    // Money is shown with a thousands comma, and hoes and rocks in the plural.
    EXPECT_EQ(asked, "Continue your game? $12,345, 3 hoes, 2 rocks");
    EXPECT_EQ(platform::EndQuestionShown(), nullptr);
  }
  // A note goes on its own line above the question, and a count of 1 takes the singular.
  offer.note = "The last save was damaged; this is the one before it";
  offer.game.pimp.hoe_count = 1;
  offer.game.pimp.crack_rocks = 1;
  offer.game.pimp.money = 0;
  std::string asked;
  backend_->on_touch = [&](platform::HeadlessBackend& backend) {
    if (const platform::EndQuestion* question = platform::EndQuestionShown()) {
      asked = question->text;
      backend.Press(platform::VK_RETURN);
    }
  };
  AskToContinue(offer);
  backend_->on_touch = nullptr;
  // Lets go of the Enter that was pressed, so it is not still held after this test.
  backend_->ReleaseAll();
  EXPECT_EQ(asked,
            "The last save was damaged; this is the one before it\n"
            "Continue your game? $0, 1 hoe, 1 rock");
}

}  // namespace
