// The browser carries a subset of the game's font (the characters U+0000 to U+00FF, made by the
// data build). Its texts must come out the same pixels as through the whole font, and no
// character the game can write may fall back to the font's box.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/text.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace {

// Made by every native data build; a cross build names the native build's.
const std::string kSubsetFont = CORVELLAN_WEB_FONT_FILE;

std::string WholeFont() {
  return DataDir() + "/" + TEXT_FONT_FILE;
}

// The renderer reads each byte of a text as one Latin-1 character; 0 ends the text.
std::string Character(uint32_t code) {
  return std::string(1, static_cast<char>(code));
}

// Every text a byte string can make is built of these: printable ASCII and Latin-1.
std::vector<uint32_t> PrintableLatin1() {
  std::vector<uint32_t> codes;
  for (uint32_t code = 0x20; code <= 0xFF; ++code) {
    if (code < 0x7F || code >= 0xA0) codes.push_back(code);
  }
  return codes;
}

// Texts the game writes, whole: names, figures, messages and prompts, where kerning and
// contextual forms act over more than two characters.
const char* const kGameTexts[] = {
    "STATUS: Lorissa is back! +$1250",
    "Money: 1000000",
    "Hoe Name: Marquette",
    "STD Resist (50-100): 75",
    "Loyalty (30% - 90%): 90",
    "Rate ($3 - $30): 30",
    "Press Numpad 4 for Resist STD + 10 ($12800)",
    "Press ENTER to go out, SPACE to quit",
    "Knocked out THA CHAMP! +$14999. Scored 1 crack rock.",
    "Really? Lost to a hobo? -$50",
    "Juuust a bit outside... -$2999",
    "Quit? Your game is kept.  Esc or Enter: yes   any other key: no",
    "Continue your game? $12,345, 3 hoes, 2 rocks",
    "Enter: continue   N: new game",
    "The last save was damaged; this is the one before it",
    "The game is open in another tab: this one will not be kept",
    "Not enough to buy the Big Pimp Crown...",
    "Solenne is now clean! No more STD's!",
    "Screenshot saved: /home/J\xC3\xA9r\xC3\xB4me/Pictures/corvellan-20240101-000000.png",
    "Fighting Rudd Malvern",
    "Kasso-J",
    "-2147483648 0123456789",
};

// The masks of `texts` through the font in `path` at the game's size.
std::vector<platform::TextMask> Render(const std::string& path,
                                       const std::vector<std::string>& texts) {
  std::vector<platform::TextMask> masks(texts.size());
  if (!platform::OpenFont(path, TEXT_POINT_SIZE)) return {};
  for (size_t i = 0; i < texts.size(); ++i) platform::RenderText(texts[i], masks[i]);
  platform::CloseFont();
  return masks;
}

class FontSubsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshHeadless();
    ASSERT_TRUE(std::filesystem::exists(kSubsetFont)) << kSubsetFont << " is not built";
  }
  void TearDown() override { platform::CloseFont(); }
};

TEST_F(FontSubsetTest, EveryCharacterTheRendererCanBeAskedForHasItsOwnGlyph) {
  ASSERT_TRUE(platform::OpenFont(WholeFont(), TEXT_POINT_SIZE));
  std::vector<bool> whole(256);
  for (uint32_t code = 1; code <= 0xFF; ++code) whole[code] = platform::FontHasGlyph(code);
  ASSERT_TRUE(platform::OpenFont(kSubsetFont, TEXT_POINT_SIZE));
  for (uint32_t code = 1; code <= 0xFF; ++code) {
    EXPECT_EQ(platform::FontHasGlyph(code), whole[code]) << "U+" << std::hex << code;
  }
  for (uint32_t code : PrintableLatin1()) {
    EXPECT_TRUE(platform::FontHasGlyph(code)) << "no glyph for U+" << std::hex << code;
  }
  // A character outside the subset really is reported missing.
  EXPECT_FALSE(platform::FontHasGlyph(0x20AC));
}

TEST_F(FontSubsetTest, EveryCharacterAndEveryPairRendersAsThroughTheWholeFont) {
  // Pairs bring every kerning and ligature between two characters; single characters include
  // the control characters, which both fonts draw as the same box.
  std::vector<std::string> texts;
  for (uint32_t code = 1; code <= 0xFF; ++code) texts.push_back(Character(code));
  const std::vector<uint32_t> codes = PrintableLatin1();
  for (uint32_t first : codes) {
    for (uint32_t second : codes) texts.push_back(Character(first) + Character(second));
  }
  for (const char* text : kGameTexts) texts.push_back(text);

  const std::vector<platform::TextMask> whole = Render(WholeFont(), texts);
  const std::vector<platform::TextMask> subset = Render(kSubsetFont, texts);
  ASSERT_EQ(whole.size(), texts.size());
  ASSERT_EQ(subset.size(), texts.size());
  int differences = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    const bool same = whole[i].width == subset[i].width && whole[i].height == subset[i].height &&
                      whole[i].bits == subset[i].bits;
    if (!same && ++differences <= 10) ADD_FAILURE() << "\"" << texts[i] << "\" differs";
  }
  EXPECT_EQ(differences, 0);
}

}  // namespace
