/*
 * Turns the live game (records, status line, position, random state and each hoe's outing time
 * left) into a KeptGame and puts one back at start-up. The kept_* fields hold the last kept state,
 * and each town frame is compared against them. A change in the records is written at once, and a
 * failure is reported. A change in position alone is handed to the idle writer, at most every
 * 10000 ms. AllowKeeping must come before BeginKeeping, which takes the first snapshot without
 * writing. KeepGameOnLeaving writes whether or not anything changed.
 */
#include "town/keeping.h"

#include <cstdint>
#include <cstdio>

#include "engine/frame_clock.h"
#include "engine/sprite.h"
#include "model/records.h"
#include "platform/platform.h"
#include "town/main_frame.h"
#include "town/town_map.h"
#include "town/town_sprites.h"

bool game_continued = false;

namespace {

constexpr uint32_t WALKING_KEPT_EVERY_MS = 10000;
constexpr int32_t START_TOWN_X = -770;
constexpr int32_t START_TOWN_Y = 50;

bool allowed = false;
bool underway = false;
bool told_cannot_keep = false;
bool last_write_failed = false;

// How the game stood when it was last kept.
Pimp kept_pimp;
std::string kept_status;
uint32_t kept_rand = 0;
int kept_x = 0;
int kept_y = 0;
int kept_facing = 0;
uint32_t kept_at_ms = 0;

// Only updates the comparison snapshot and writes nothing; now_ms restarts the 10-second walking
// interval.
void Remember(const KeptGame& game, uint32_t now_ms) {
  kept_pimp = game.pimp;
  kept_status = game.status_message;
  kept_rand = game.rand_state;
  kept_x = game.town_x;
  kept_y = game.town_y;
  kept_facing = game.player_facing;
  kept_at_ms = now_ms;
}

bool RecordsChanged() {
  return pimp != kept_pimp || status_message != kept_status || platform::RandState() != kept_rand;
}

bool PositionChanged() {
  return town_x != kept_x || town_y != kept_y || player_facing != kept_facing;
}

}  // namespace

KeptGame CurrentGame() {
  KeptGame game;
  game.pimp = pimp;
  game.status_message = status_message;
  game.town_x = town_x;
  game.town_y = town_y;
  game.player_facing = player_facing;
  game.rand_state = platform::RandState();
  game.saved_at = platform::CalendarNow();
  for (int32_t i = 0; i < ROSTER_SIZE; ++i) {
    const Hoe& hoe = pimp.hoes[static_cast<size_t>(i)];
    if (!hoe.is_out) continue;
    const int64_t outing = int64_t{hoe.outing_minutes} * 60;
    // Example: a 30-minute outing (1800 s) begun 600 s before saved_at leaves 1200 s.
    int64_t left = outing - (game.saved_at - hoe.out_since);
    if (left < 0) left = 0;
    if (left > outing) left = outing;  // the clock was set back while she was out
    game.seconds_left[static_cast<size_t>(i)] = static_cast<int32_t>(left);
  }
  return game;
}

void ContinueGame(const KeptGame& game, int64_t seconds_away) {
  pimp = game.pimp;
  status_message = game.status_message;
  platform::SetRandState(game.rand_state);
  const int64_t now = platform::Time64();
  for (int32_t i = 0; i < ROSTER_SIZE; ++i) {
    Hoe& hoe = pimp.hoes[static_cast<size_t>(i)];
    if (!hoe.is_out) continue;
    // Example: 1200 s left and 300 s away gives 900, so out_since is set 1800 - 900 = 900 s before
    // now.
    int64_t left = game.seconds_left[static_cast<size_t>(i)] - seconds_away;
    if (left < 0) left = 0;
    hoe.out_since = now - (int64_t{hoe.outing_minutes} * 60 - left);
  }
  // The town was loaded for the start: it moves under the player to where he stood.
  ShiftTownX(game.town_x - START_TOWN_X);
  ShiftTownY(game.town_y - START_TOWN_Y);
  town_x = game.town_x;
  town_y = game.town_y;
  player_facing = game.player_facing;
  SetSpritePosition(&town_sprite, town_x, town_y);
  SetSpriteAnimation(&player_sprite, player_facing);
  game_continued = true;
}

void AllowKeeping(bool allow) {
  allowed = allow;
  underway = false;
  told_cannot_keep = false;
  last_write_failed = false;
}

bool GameKeptNow() {
  return allowed && !last_write_failed;
}

bool KeepingAllowed() {
  return allowed;
}

void BeginKeeping() {
  underway = allowed;
  // Without this snapshot, the unchanged starting game would count as changed on the first frame.
  if (underway) Remember(CurrentGame(), clock_start);
}

void KeepGameIfDue() {
  if (!underway || crown_bought) return;
  std::string why;
  if (platform::TakeKeepFailure(why)) TellCannotKeep(why);
  // The snapshot is taken before the write, so a failed write is not tried again every frame; it
  // is tried at the next change.
  if (RecordsChanged()) {
    const KeptGame game = CurrentGame();
    Remember(game, clock_start);
    // last_write_failed feeds GameKeptNow, which picks the quit question's wording.
    last_write_failed = !platform::KeepGameNow(FormatKeptGame(game), why);
    if (last_write_failed) TellCannotKeep(why);
  } else if (PositionChanged() && clock_start - kept_at_ms >= WALKING_KEPT_EVERY_MS) {
    const KeptGame game = CurrentGame();
    Remember(game, clock_start);
    platform::KeepGameWhenIdle(FormatKeptGame(game));
  }
}

void KeepGameOnLeaving() {
  if (!underway) return;
  std::string why;
  const KeptGame game = CurrentGame();
  last_write_failed = !platform::KeepGameNow(FormatKeptGame(game), why);
  if (last_write_failed) {
    TellCannotKeep(why);
    return;
  }
  // Passing kept_at_ms keeps the walking interval running from the last kept time.
  Remember(game, kept_at_ms);
  if (!crown_bought) return;
  // The won game stays as the previous save: the next start is a new game, and a start made by
  // mistake destroys nothing. Nothing is kept after it.
  underway = false;
  if (!platform::RetireKeptGame(why)) TellCannotKeep(why);
}

void TellCannotKeep(const std::string& why) {
  // Every failure is recorded, but only AllowKeeping resets told_cannot_keep, so the notice is
  // shown once.
  last_write_failed = true;
  if (told_cannot_keep) return;
  told_cannot_keep = true;
  std::fprintf(stderr, "corvellan: the game cannot be kept: %s\n", why.c_str());
  platform::ShowNotice("Your game cannot be kept: " + why);
}
