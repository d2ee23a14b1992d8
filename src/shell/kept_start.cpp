// The start of a run with a kept game: the lock that lets one copy keep it, the save read and
// checked (a damaged one set aside, the one before it offered instead), and the question over the
// title whether to continue it.
#include <cstdint>
#include <cstdio>
#include <string>

#include "model/current_screen.h"
#include "model/kept_game.h"
#include "platform/platform.h"
#include "screens/key_down.h"
#include "shell/game.h"
#include "town/keeping.h"
#include "town/standing_places.h"
#include "town/town_map.h"

namespace {

// A notice over the first picture, and the same words on stderr.
void Tell(const std::string& text) {
  std::fprintf(stderr, "corvellan: %s\n", text.c_str());
  platform::ShowNotice(text);
}

// The text of a save, checked as the game must have written it: a whole text, every field in
// range, and the player on a spot of the town his steps reach.
KeptGameRead ReadSave(const platform::KeptText& save, KeptGame& game, std::string& why) {
  if (!save.why.empty()) {
    why = save.why;
    return KeptGameRead::Damaged;
  }
  const KeptGameRead read = ParseKeptGame(save.text, game, why);
  if (read == KeptGameRead::Whole && !PlayerCanStandAt(game.town_x, game.town_y)) {
    why = "the player stands off the map or inside a wall";
    return KeptGameRead::Damaged;
  }
  return read;
}

// $12,345 as a person writes money.
std::string Dollars(int32_t money) {
  std::string digits = std::to_string(money < 0 ? -int64_t{money} : int64_t{money});
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, ",");
  return (money < 0 ? "-$" : "$") + digits;
}

std::string Counted(int32_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Shown for as long as the wait lasts, even when a close request breaks out of it.
struct QuestionShown {
  explicit QuestionShown(const platform::EndQuestion* question) {
    platform::ShowEndQuestion(question);
    current_screen = ScreenId::Question;
  }
  ~QuestionShown() {
    platform::ShowEndQuestion(nullptr);
    current_screen = ScreenId::Intro;
  }
  QuestionShown(const QuestionShown&) = delete;
  QuestionShown& operator=(const QuestionShown&) = delete;
};

}  // namespace

KeptOffer PrepareKeeping() {
  KeptOffer offer;
  game_continued = false;
  crown_bought = false;
  AllowKeeping(false);
  if (!platform::KeepsGames()) return offer;
  if (platform::LockKeptGame() == platform::KeptLock::InUse) {
    Tell(std::string("The game is open in another ") + platform::OtherCopyPlace() +
         ": this one will not be kept");
    return offer;
  }
  const platform::KeptText current = platform::ReadKeptGame(platform::KeptSlot::Current);
  if (!current.found) {
    AllowKeeping(true);
    return offer;
  }
  LoadTownMap();  // the position is checked against the town
  std::string why;
  const KeptGameRead read = ReadSave(current, offer.game, why);
  if (read == KeptGameRead::Whole) {
    AllowKeeping(true);
    offer.found = true;
    return offer;
  }
  if (read == KeptGameRead::Newer) {
    std::fprintf(stderr, "corvellan: %s: %s; it is left as it is\n", current.name.c_str(),
                 why.c_str());
    platform::ShowNotice(
        "Your game was kept by a newer version of Corvellan: this one will not "
        "keep it");
    return offer;
  }

  // Damaged: never used, never deleted.
  std::string aside_why;
  const std::string aside = platform::SetAsideDamagedGame(aside_why);
  if (aside.empty()) {
    std::fprintf(stderr,
                 "corvellan: the kept game %s is damaged (%s) and cannot be set aside: %s\n",
                 current.name.c_str(), why.c_str(), aside_why.c_str());
    Tell("Your kept game is damaged and cannot be set aside: this game will not be kept");
    return offer;
  }
  std::fprintf(stderr, "corvellan: the kept game %s is damaged (%s); it is now %s\n",
               current.name.c_str(), why.c_str(), aside.c_str());
  AllowKeeping(true);
  const platform::KeptText previous = platform::ReadKeptGame(platform::KeptSlot::Previous);
  std::string previous_why;
  if (previous.found && ReadSave(previous, offer.game, previous_why) == KeptGameRead::Whole) {
    offer.found = true;
    offer.note = "The last save was damaged; this is the one before it";
    return offer;
  }
  platform::ShowNotice("Your kept game was damaged: a new game starts");
  return offer;
}

bool AskToContinue(const KeptOffer& offer) {
  const Pimp& kept = offer.game.pimp;
  std::string text = offer.note.empty() ? "" : offer.note + "\n";
  text += "Continue your game? " + Dollars(kept.money) + ", " +
          Counted(kept.hoe_count, "hoe", "hoes") + ", " +
          Counted(kept.crack_rocks, "rock", "rocks");
  // The window's buttons name what answers for the device in use: "Enter: continue" and
  // "N: new game" on the keyboard.
  const platform::EndQuestion question = {text, platform::VK_RETURN, platform::VK_N,
                                          0,    "Continue",          "New game"};
  QuestionShown shown(&question);
  for (;;) {
    if (KeyDown(platform::VK_RETURN)) return true;
    if (KeyDown(platform::VK_N)) {
      while (KeyDown(platform::VK_N)) {
        // Waited out, as the end question waits out the key that says no.
      }
      return false;
    }
  }
}
