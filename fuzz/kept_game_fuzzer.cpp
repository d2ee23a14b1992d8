// A kept game as the start reads it: the text parsed and checked field by field, the player's
// spot checked against a town. Each input is tried as it is and again with its check sum made
// right, so that the fuzzer reaches the fields behind the check sum. Whatever is taken must be
// written back to a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_input_file.h"
#include "model/kept_game.h"
#include "platform/headless.h"
#include "town/standing_places.h"
#include "town/town_map.h"

namespace {

// Eight rows of thirty cells: walls around, doors in the second row, the start in the open.
std::string Town() {
  std::string town = "8 30\n";
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 30; ++column) {
      const bool edge = row == 0 || row == 7 || column == 0 || column == 29;
      town += edge ? "10 " : row == 1 && column % 7 == 3 ? "2 " : column == 12 ? "1 " : "0 ";
    }
    town += "\n";
  }
  return town;
}

// The text with its last line replaced by the right check sum.
std::string Signed(const std::string& text) {
  const size_t last = text.size() >= 2 ? text.rfind('\n', text.size() - 2) : std::string::npos;
  std::string body = last == std::string::npos ? text + "\n" : text.substr(0, last + 1);
  char crc[32];
  std::snprintf(crc, sizeof crc, "crc32=%08x\n", KeptGameCrc32(body));
  return body + crc;
}

void Check(const std::string& text) {
  KeptGame game;
  std::string why;
  const KeptGameRead read = ParseKeptGame(text, game, why);
  if (read != KeptGameRead::Whole) {
    if (why.empty()) __builtin_trap();  // a refusal always says why
    return;
  }
  PlayerCanStandAt(game.town_x, game.town_y);
  KeptGame again;
  if (ParseKeptGame(FormatKeptGame(game), again, why) != KeptGameRead::Whole ||
      !(again.pimp == game.pimp) || again.status_message != game.status_message ||
      again.seconds_left != game.seconds_left || again.rand_state != game.rand_state ||
      again.saved_at != game.saved_at || again.town_x != game.town_x ||
      again.town_y != game.town_y || again.player_facing != game.player_facing) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::UseHeadless();
  const std::string town = Town();
  LoadTownMapFile(WriteInputFile(reinterpret_cast<const uint8_t*>(town.data()), town.size(),
                                 "world1.txt")
                      .c_str());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Check(text);
  Check(Signed(text));
  return 0;
}
