/*
 * Round-trip tests for the kept-game text. PlayedGame builds a game with every field away from its
 * start value, FormatKeptGame writes it, and ParseKeptGame must read it back as Whole, equal field
 * by field and formatting to the same text again. A file from version one must still be read.
 * Damaged texts are made by cutting, flipping or editing lines; Resigned and WithField write a
 * fresh crc32 line so that the field check, not the check sum, refuses them. A refused text must
 * leave its target untouched, and a higher version must come back as Newer, not Damaged.
 */
#include "model/kept_game.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "support/replay_tool.h"

namespace {

// A game played a long way: every field away from its start value, one hoe out with time left,
// one carrying an STD, one cured, every upgrade at a different level, texts that need escapes.
KeptGame PlayedGame() {
  KeptGame game;
  game.pimp.money = 1234567;
  game.pimp.crack_rocks = 17;
  game.pimp.hoe_count = 4;
  // The parser checks crack_worth against the hoe count; with four hoes, 5000 is refused, so this
  // value must stay one that the count allows.
  game.pimp.hoes[0].crack_worth = 4000;
  // A backslash, bytes above 0x7F and a tab. The format test below expects the backslash doubled
  // and the others written as \x escapes.
  game.status_message = "Zinnia has CHLAMYDIA! \\ caf\xC3\xA9\t=";
  // Negative, to carry the sign. It must also lie on the position steps, since -1235 is refused.
  game.town_x = -1230;
  game.town_y = 130;
  // The highest facing accepted; 4 is refused.
  game.player_facing = 3;
  // The top bit is set, so the unsigned value must survive the text.
  game.rand_state = 0xFEDCBA98u;
  game.saved_at = 1'800'123'456;

  // The upgrade counts are the most each shop sells. The outing of 10 minutes paying 81050 is the
  // one outings_test computes at these levels, so the parser's checks accept it.
  Hoe& best = game.pimp.hoes[0];
  for (int i = 0; i < 7; ++i) best.UpgradeTimeOut();
  for (int i = 0; i < 9; ++i) best.UpgradeRate();
  for (int i = 0; i < 6; ++i) best.UpgradeLoyalty();
  for (int i = 0; i < 5; ++i) best.UpgradeResist();
  best.is_out = true;
  best.outing_minutes = 10;
  best.outing_income = 81050;
  // Close to INT32_MAX, so a narrower or signed-overflowing write would show.
  best.total_income = 2147000000;
  // Just under the limit; the parser refuses 601 for this outing.
  game.seconds_left[0] = 599;

  Hoe& sick = game.pimp.hoes[1];
  // The code and its name must agree: the name "AIDS" or the code 6 is refused. She is at home, so
  // her seconds_left must stay 0.
  sick.std_code = 4;
  sick.std_name = sick.StdForCode(4);
  sick.UpgradeLoyalty();
  sick.outing_minutes = 2;
  sick.outing_income = 61;
  sick.total_income = 61;

  Hoe& cured = game.pimp.hoes[2];
  cured.std_code = 1;
  // Only the factor set here matters, and CureStd resets it while keeping the code. That saves the
  // state in which no infection is drawn again.
  cured.StdForCode(1);
  cured.CureStd();
  cured.UpgradeTimeOut();
  cured.is_out = true;
  cured.outing_minutes = 2;
  cured.outing_income = 64;
  game.seconds_left[2] = 0;  // due: back at the first frame

  // A non-ASCII byte in a hoe's name, so that the escapes are checked in the roster as well.
  game.pimp.hoes[3].name = "Op\xE4line";
  return game;
}

// The text with the check sum made right again, so that what is refused is the field itself.
std::string Resigned(std::string text) {
  // The search starts before the final '\n', so it finds the end of the line before the crc line;
  // +1 keeps that newline. The text must end in '\n' and hold an earlier one; otherwise npos + 1
  // wraps to 0 and everything is dropped.
  const size_t last = text.rfind('\n', text.size() - 2) + 1;
  text.resize(last);
  char crc[32];
  // The sum covers every byte before its own line, written as eight lowercase hex digits.
  std::snprintf(crc, sizeof crc, "crc32=%08x\n", KeptGameCrc32(text));
  return text + crc;
}

// The text with the line of `key` set to `value`, signed again.
std::string WithField(const std::string& text, const std::string& key, const std::string& value) {
  // The leading "\n" makes a key match only at a line's start, so "name" does not hit
  // "hoe4.name=".
  const size_t at = text.find("\n" + key + "=");
  EXPECT_NE(at, std::string::npos) << key;
  // The text is returned unchanged, so that a missing key fails here rather than in a strange
  // parse.
  if (at == std::string::npos) return text;
  // end is the newline closing the old line; substr(end) keeps it, so the new line ends the same
  // way.
  const size_t end = text.find('\n', at + 1);
  return Resigned(text.substr(0, at + 1) + key + "=" + value + text.substr(end));
}

TEST(KeptGameTest, EveryFieldComesBackAsItWas) {
  const KeptGame game = PlayedGame();
  const std::string text = FormatKeptGame(game);
  KeptGame read;
  std::string why;
  ASSERT_EQ(ParseKeptGame(text, read, why), KeptGameRead::Whole) << why;
  EXPECT_TRUE(read.pimp == game.pimp);
  for (int i = 0; i < ROSTER_SIZE; ++i) {
    // The floats are compared bit for bit, so a value that prints and reads back one step off is
    // caught.
    EXPECT_EQ(std::bit_cast<uint32_t>(read.pimp.hoes[i].loyalty),
              std::bit_cast<uint32_t>(game.pimp.hoes[i].loyalty));
    EXPECT_EQ(std::bit_cast<uint32_t>(read.pimp.hoes[i].std_factor),
              std::bit_cast<uint32_t>(game.pimp.hoes[i].std_factor));
  }
  EXPECT_EQ(read.status_message, game.status_message);
  EXPECT_EQ(read.town_x, game.town_x);
  EXPECT_EQ(read.town_y, game.town_y);
  EXPECT_EQ(read.player_facing, game.player_facing);
  EXPECT_EQ(read.rand_state, game.rand_state);
  EXPECT_EQ(read.saved_at, game.saved_at);
  EXPECT_EQ(read.seconds_left, game.seconds_left);
  // The format is canonical: reading and writing again gives the very same bytes.
  EXPECT_EQ(FormatKeptGame(read), text);

  // A person can read it: plain lines, the escapes where they are needed.
  EXPECT_EQ(text.rfind("corvellan kept game 1\n", 0), 0u);
  EXPECT_NE(text.find("\nmoney=1234567\n"), std::string::npos);
  EXPECT_NE(text.find("\nstatus_message=Zinnia has CHLAMYDIA! \\\\ caf\\xC3\\xA9\\x09=\n"),
            std::string::npos);
  // Nine significant digits are enough to bring any float back exactly, hence the long decimals.
  EXPECT_NE(text.find("\nhoe1.loyalty=0.900000095\n"), std::string::npos);
  EXPECT_NE(text.find("\nhoe2.std_factor=0.699999988\n"), std::string::npos);
}

// A file the first version wrote, at the end of a real session: every later version reads it.
TEST(KeptGameTest, AVersionOneFileIsRead) {
  // The golden file is read as it lies on disk, and every value below is fixed by it.
  const std::string text =
      ReadWholeFile(std::string(CORVELLAN_TEST_SOURCE_DIR) + "/golden/kept-game-version-1.sav");
  ASSERT_FALSE(text.empty());
  KeptGame read;
  std::string why;
  ASSERT_EQ(ParseKeptGame(text, read, why), KeptGameRead::Whole) << why;
  EXPECT_EQ(read.saved_at, 1800000018);
  EXPECT_EQ(read.pimp.money, 4435);
  EXPECT_EQ(read.pimp.crack_rocks, 2);
  EXPECT_EQ(read.pimp.hoe_count, 2);
  EXPECT_EQ(read.status_message, "Tamberly bought! Go find her!");
  EXPECT_EQ(read.town_x, -770);
  EXPECT_EQ(read.town_y, 30);
  EXPECT_EQ(read.player_facing, 2);
  EXPECT_EQ(read.rand_state, 3403800452u);
  EXPECT_EQ(read.pimp.hoes[0].std_resist, 60);
  EXPECT_EQ(read.pimp.hoes[0].resist_price, 200);
  EXPECT_EQ(read.pimp.hoes[0].crack_worth, 2000);
  EXPECT_TRUE(read.pimp.hoes[0].is_out);
  EXPECT_EQ(read.pimp.hoes[0].outing_minutes, 3);
  EXPECT_EQ(read.seconds_left[0], 163);
  EXPECT_EQ(read.pimp.hoes[1].name, "Tamberly");
  EXPECT_FALSE(read.pimp.hoes[1].is_out);
}

TEST(KeptGameTest, DamagedTextsAreRefusedWithTheirReason) {
  const std::string good = FormatKeptGame(PlayedGame());
  // The offset just past the header line, where the first field begins.
  const size_t first_line = good.find('\n') + 1;
  std::string flipped = good;
  // The first digit of money is changed without signing again, so only the check sum can refuse
  // it.
  flipped[good.find("money=") + 6] = '9';
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  // Each case names a piece that must appear in the reason. Several cuts end at a line's end and
  // so fail at the check sum; others end inside a line.
  const Case cases[] = {
      {"empty", "", "first line"},
      {"another file", "[settings]\nmusic=on\n", "first line"},
      {"cut after the first line", good.substr(0, first_line), "check sum"},
      {"cut in the middle", good.substr(0, good.size() / 2), "middle of a line"},
      {"cut at a line's end", good.substr(0, good.find("\nhoe4.name=") + 1), "check sum"},
      {"cut inside the check sum", good.substr(0, good.size() - 3) + "\n", "check sum"},
      {"no last line end", good.substr(0, good.size() - 1), "middle of a line"},
      {"a byte changed", flipped, "check sum does not match"},
      {"a version that is no number", Resigned("corvellan kept game x1\n" + good.substr(first_line)),
       "version"},
      {"money past 32 bits", WithField(good, "money", "2147483648"), "money"},
      {"money below 32 bits", WithField(good, "money", "-2147483649"), "money"},
      {"money not canonical", WithField(good, "money", "0012"), "money"},
      {"money not a number", WithField(good, "money", "12e3"), "money"},
      {"no hoes", WithField(good, "hoe_count", "0"), "hoe_count"},
      {"eleven hoes", WithField(good, "hoe_count", "11"), "hoe_count"},
      {"rocks below none", WithField(good, "crack_rocks", "-1"), "crack_rocks"},
      {"between two steps", WithField(good, "town_x", "-1235"), "position"},
      {"a fifth way to face", WithField(good, "player_facing", "4"), "player_facing"},
      {"a time before 0", WithField(good, "saved_at", "-1"), "saved_at"},
      {"an outing too long", WithField(good, "hoe1.seconds_left", "601"), "seconds_left"},
      {"time left while at home", WithField(good, "hoe2.seconds_left", "5"), "seconds_left"},
      {"an unknown STD", WithField(good, "hoe2.std_code", "6"), "std_code"},
      {"an STD of another code", WithField(good, "hoe2.std_name", "AIDS"), "std_name"},
      {"a loyalty no upgrade gives", WithField(good, "hoe1.loyalty", "0.35"), "loyalty"},
      {"a rate off its steps", WithField(good, "hoe2.rate", "4"), "rate"},
      {"a time out past its limit", WithField(good, "hoe2.min_time_out", "9"), "min_time_out"},
      {"a price its upgrades do not give", WithField(good, "hoe2.rate_price", "3000"), "price"},
      {"a hoe not owned out", WithField(good, "hoe5.is_out", "1"), "is_out"},
      {"a crack price of no hoe count", WithField(good, "hoe1.crack_worth", "5000"),
       "crack_worth"},
      {"a name too long", WithField(good, "hoe4.name", std::string(33, 'a')), "name"},
      {"an escape of nothing", WithField(good, "name", "Kasso\\q"), "escape"},
      {"an unknown line", Resigned(good.substr(0, first_line) + "cheat=1\n" + good.substr(first_line)),
       "cheat"},
      {"a line twice", Resigned(good.substr(0, first_line) + "money=5\n" + good.substr(first_line)),
       "repeats money"},
      {"a line that is no field",
       Resigned(good.substr(0, first_line) + "just words\n" + good.substr(first_line)),
       "key=value"},
      {"a field missing",
       Resigned(good.substr(0, good.find("\nmoney=") + 1) + good.substr(good.find("\ncrack_rocks=") + 1)),
       "money is missing"},
      {"too large", good + std::string(70000, '#'), "middle of a line"},
  };
  for (const Case& c : cases) {
    KeptGame read;
    // A sentinel value: if it changes, the parser wrote into the target before refusing.
    read.pimp.money = -7;
    std::string why;
    EXPECT_EQ(ParseKeptGame(c.text, read, why), KeptGameRead::Damaged) << c.name;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    EXPECT_EQ(read.pimp.money, -7) << c.name << ": a refused text changes nothing";
  }
}

TEST(KeptGameTest, ANewerVersionIsToldApart) {
  const std::string good = FormatKeptGame(PlayedGame());
  KeptGame read;
  std::string why;
  // Whatever a later version writes after its first line.
  EXPECT_EQ(ParseKeptGame("corvellan kept game 2\nwhatever=1\n", read, why), KeptGameRead::Newer);
  EXPECT_NE(why.find("newer"), std::string::npos);
  EXPECT_EQ(ParseKeptGame("corvellan kept game 0\n" + good.substr(good.find('\n') + 1), read, why),
            KeptGameRead::Damaged);
}

TEST(KeptGameTest, Crc32IsTheUsualOne) {
  // The empty text gives 0, and "123456789" gives the standard CRC-32 check value.
  EXPECT_EQ(KeptGameCrc32(""), 0u);
  EXPECT_EQ(KeptGameCrc32("123456789"), 0xCBF43926u);
}

}  // namespace
