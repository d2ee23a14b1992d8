// What a screen says in words: the picture's own prompts (prompts.txt), the texts the game
// writes over it, what covers them, and where a written prompt names a key that a tap presses.
#include "platform/input/screen_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/codes.h"
#include "platform/input/input_map.h"
#include "platform/platform.h"

namespace {

using platform::PicturePrompt;

class ScreenWordsTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::ResetInput();
    platform::UsePicturePromptsForTests(&prompts_);
    platform::ForgetWrittenTexts();
  }
  void TearDown() override {
    platform::UsePicturePromptsForTests(nullptr);
    platform::ForgetWrittenTexts();
    platform::ResetInput();
  }

  std::vector<PicturePrompt> prompts_ = {
      {"FightThugs.BMP", "F1: Hobo, needs $100"},
      {"FightThugs.BMP", "Press Space to leave"},
      {"INTRO1.BMP", "Press Enter to start"},
  };
};

TEST(PicturePrompts, ParsesLinesAndRefusesADamagedList) {
  struct Case {
    std::string text;
    bool ok;
    size_t count;
    const char* error;
  };
  const Case cases[] = {
      {"# made by the generator\nINTRO1.BMP Press Enter to start\r\n\nHoe1.BMP New in town: "
       "Tamberly, $500\n",
       true, 2, ""},
      {"INTRO1.BMP Press Enter\nINTRO1.BMP\n", false, 0, "line 2: expected PICTURE TEXT"},
      {"INTRO1.BMP " + std::string(2000, 'x') + "\n", false, 0, "line 1: the line is too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    std::istringstream input(c.text);
    std::vector<PicturePrompt> prompts = {{"stale", "stale"}};
    std::string error;
    EXPECT_EQ(platform::ParsePicturePrompts(input, prompts, error), c.ok);
    EXPECT_EQ(prompts.size(), c.count);
    if (!c.ok) {
      EXPECT_EQ(error, c.error);
    }
  }
  std::istringstream input("Hoe1.BMP   New in town: Tamberly, $500\n");
  std::vector<PicturePrompt> prompts;
  std::string error;
  ASSERT_TRUE(platform::ParsePicturePrompts(input, prompts, error));
  EXPECT_EQ(prompts[0].picture, "Hoe1.BMP");
  EXPECT_EQ(prompts[0].text, "New in town: Tamberly, $500");
}

TEST_F(ScreenWordsTest, TheWrittenTextsInReadingOrderThenThePicturesPrompts) {
  // Written as the shops write them: each text twice, its shadow a pixel right and down first.
  for (auto [text, x, y] : {std::tuple{"Press Space", 361, 576},
                            {"Press Space", 360, 575},
                            {"Money: 3000", 651, 531},
                            {"Money: 3000", 650, 530},
                            {"Pimp Name: Kasso-J", 650, 510}}) {
    platform::NoteTextWritten(text, x, y, 90, 12);
  }
  EXPECT_EQ(platform::ScreenLines("fightthugs.bmp"),
            (std::vector<std::string>{"Pimp Name: Kasso-J", "Money: 3000", "Press Space",
                                      "F1: Hobo, needs $100", "Press Space to leave"}));

  // A fill takes the texts under it; one over the whole picture takes its prompts too (the fight
  // banner), until the next picture.
  platform::NoteAreaFilled(600, 500, 200, 40);
  EXPECT_EQ(
      platform::ScreenLines("FightThugs.BMP"),
      (std::vector<std::string>{"Press Space", "F1: Hobo, needs $100", "Press Space to leave"}));
  platform::NoteAreaFilled(0, 0, 800, 600);
  platform::NoteTextWritten("Fighting a Hobo...", 370, 295, 120, 12);
  EXPECT_EQ(platform::ScreenLines("FightThugs.BMP"),
            std::vector<std::string>{"Fighting a Hobo..."});
  platform::NoteShownPicture("INTRO1.BMP");
  EXPECT_EQ(platform::ScreenLines("INTRO1.BMP"), std::vector<std::string>{"Press Enter to start"});
}

TEST_F(ScreenWordsTest, AWrittenPromptGivesTheKeysItNamesThatTheScreenReads) {
  platform::NoteTextWritten("Press ENTER to go out, SPACE to quit", 100, 580, 360, 12);
  platform::NoteTextWritten("Press Numpad 3 to Cure STD ($1000)", 300, 560, 240, 12);
  platform::NoteTextWritten("STATUS: entered nothing", 200, 467, 200, 12);
  const auto reads = [](std::vector<int> keys) {
    return [keys](int vk) { return std::find(keys.begin(), keys.end(), vk) != keys.end(); };
  };

  std::vector<platform::KeyArea> areas =
      platform::WrittenKeyAreas(reads({platform::VK_RETURN, platform::VK_SPACE}));
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_EQ(areas[0].vk, platform::VK_RETURN);
  EXPECT_EQ(areas[1].vk, platform::VK_SPACE);
  // Enter from the start of the line to "SPACE", Space from there to its end.
  EXPECT_EQ(areas[0].x, 100);
  EXPECT_GT(areas[1].x, areas[0].x + areas[0].w / 2);
  EXPECT_EQ(areas[0].x + areas[0].w, areas[1].x);
  EXPECT_EQ(areas[1].x + areas[1].w, 460);
  EXPECT_EQ(areas[0].y, 580);

  areas = platform::WrittenKeyAreas(reads({platform::VK_NUMPAD3}));
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0], (platform::KeyArea{platform::VK_NUMPAD3, 300, 560, 240, 12}));
  EXPECT_TRUE(platform::WrittenKeyAreas(reads({platform::VK_F1})).empty())
      << "no text names F1; \"entered\" is no key";
}

}  // namespace
