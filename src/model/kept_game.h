// A game kept between runs, as one small text file a person can read: a first line with the
// format's name and version, one key=value line per field (numbers in decimal, floats written so
// that they read back to the same bits, texts with \\ and \xHH escapes for anything but plain
// printable ASCII), and a last line with the CRC-32 of every byte before it. A text that is cut
// short, fails its check sum, holds a field out of the range the game's rules keep it in, or has
// a line the format does not know is refused whole.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/records.h"

// The version this build writes. Every later version reads every earlier one.
constexpr int32_t KEPT_GAME_VERSION = 1;

struct KeptGame {
  Pimp pimp;
  std::string status_message = " ";
  // Where the player stands: the town picture's corner and the way he faces (checked against
  // the town by the town's own rules, not here, beyond lying on the 10-pixel steps from the start).
  int32_t town_x = -770;
  int32_t town_y = 50;
  int32_t player_facing = 0;
  uint32_t rand_state = 1;
  // Calendar seconds at which it was kept.
  int64_t saved_at = 0;
  // Seconds each hoe who is out still has of her outing (0 for one at home). A hoe's out_since is
  // a moment of the machine that kept the game; the time left is what carries over.
  std::array<int32_t, ROSTER_SIZE> seconds_left{};
};

enum class KeptGameRead { Whole, Damaged, Newer };

std::string FormatKeptGame(const KeptGame& game);
// Reads a text of FormatKeptGame. Damaged, with the reason in `why`, for anything but a whole
// text whose every field is within its range; Newer for a text a later version wrote. `game` is
// set only when Whole.
KeptGameRead ParseKeptGame(const std::string& text, KeptGame& game, std::string& why);

// CRC-32 as zlib and PNG compute it (the reflected polynomial 0xEDB88320).
uint32_t KeptGameCrc32(const std::string& bytes);

// Set once the Big Pimp Crown is bought: the game is over and is not kept as a game to continue.
extern bool crown_bought;
