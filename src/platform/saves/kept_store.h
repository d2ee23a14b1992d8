// Where the kept game is stored and how it is written: the file game.sav in the save folder
// (save_folder.h), the save before it as game.sav.prev, a damaged one set aside as
// game.sav.damaged, and a lock that lets one copy of the game at a time keep it. On a desktop
// each write goes to a temporary file that is put on the disk and then renamed over the old one,
// so a crash or a power cut at any moment leaves a whole file; the browser keeps the same texts
// in the page's storage. One file per system (kept_store*.cpp).
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// A save is a few kilobytes; anything much larger is no save of ours and is read no further.
inline constexpr size_t kLargestKeptGame = 64 * 1024;

enum class KeptSlot { Current, Previous };

struct KeptText {
  bool found = false;  // there is such a save (it may still be unreadable: see `why`)
  std::string text;    // its bytes, at most kLargestKeptGame + 1 of them
  std::string name;    // where it is, for messages: a file's path, or a storage key
  std::string why;     // found but not read: the reason
};
KeptText ReadKeptGame(KeptSlot slot);

// Writes `text` as the current save; the current save before it becomes the previous one. False,
// with the reason in `why`, when it cannot; the saves are then as they were.
bool WriteKeptGame(const std::string& text, std::string& why);

// Puts the current save aside under a name of its own (game.sav.damaged, or game.sav.damaged.2
// and on when that is taken), never deleting anything. Returns the new name, or "" with the
// reason in `why`.
std::string SetAsideDamagedGame(std::string& why);

// A game that has ended: the current save becomes the previous one, and no current save is left,
// so the next start begins a new game.
bool RetireKeptGame(std::string& why);

enum class KeptLock { Ours, InUse };
// Takes the lock that one copy of the game at a time holds, for as long as the process lives;
// the system drops it with the process, even one that crashed. InUse when another copy holds it.
// Where no lock can be taken (the folder cannot be written), this copy counts as the only one.
KeptLock LockKeptGame();
// What another copy of the game is to the player here: "window", or "tab" in a browser.
const char* OtherCopyPlace();

}  // namespace platform
