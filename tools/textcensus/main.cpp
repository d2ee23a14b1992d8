// corvellan-text-census FONT
// Renders, with the game's text renderer at the game's size, every text of one or two characters
// a byte string can make and a set of the game's own texts, and prints one line per text:
// "NUMBER WIDTH HEIGHT DIGEST" (DIGEST a 64-bit FNV-1a of the pixels). Built natively and as
// WebAssembly for node, it shows that the browser's renderer with the browser's font draws every
// text as the desktop's renderer draws it with the whole font: the two listings are the same.
// Exits 1 when the font cannot be opened, 2 on a wrong command line.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/text.h"
#include "platform/platform.h"

namespace {

// Texts the game writes, whole: names, figures, messages and prompts.
const char* const kGameTexts[] = {
    "STATUS: Lorissa is back! +$1250",
    "Money: 1000000",
    "Hoe Name: Marquette",
    "STD Resist (50-100): 75",
    "Loyalty (30% - 90%): 90",
    "Rate ($3 - $30): 30",
    "Current Number of Crack Rocks: 3",
    "Press Numpad 0 to Increase Time ($200)",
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
    "Bettany will be gone for 7 minutes.",
    "Fighting Rudd Malvern",
    "Kasso-J",
    "-2147483648 0123456789",
};

std::vector<std::string> CensusTexts() {
  std::vector<std::string> texts;
  for (int code = 1; code <= 0xFF; ++code) texts.emplace_back(1, static_cast<char>(code));
  std::vector<char> printable;
  for (int code = 0x20; code <= 0xFF; ++code) {
    if (code < 0x7F || code >= 0xA0) printable.push_back(static_cast<char>(code));
  }
  for (char first : printable) {
    for (char second : printable) texts.push_back(std::string{first, second});
  }
  for (const char* text : kGameTexts) texts.emplace_back(text);
  return texts;
}

uint64_t Digest(const platform::TextMask& mask) {
  uint64_t hash = 14695981039346656037ull;
  for (uint8_t bit : mask.bits) {
    hash ^= bit;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: corvellan-text-census FONT\n");
    return 2;
  }
  if (!platform::OpenFont(argv[1], TEXT_POINT_SIZE)) return 1;
  const std::vector<std::string> texts = CensusTexts();
  for (size_t i = 0; i < texts.size(); ++i) {
    platform::TextMask mask;
    platform::RenderText(texts[i], mask);
    std::printf("%zu %d %d %016llx\n", i, mask.width, mask.height,
                static_cast<unsigned long long>(Digest(mask)));
  }
  platform::CloseFont();
  return 0;
}
