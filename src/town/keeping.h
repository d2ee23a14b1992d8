// The game kept as it is played: written after every change of the records (a purchase, a sale,
// a fight, a hoe sent out or back, a cure, an upgrade) at the town frame after the screen, before
// that frame's picture is shown; while walking, the position at most every 10 seconds, written
// in the frame's rest once its picture is shown; and on every way out. A crash or a kill loses
// at most the last seconds of walking, never an action.
#pragma once

#include <cstdint>
#include <string>

#include "model/kept_game.h"

// True when this run continued a kept game.
extern bool game_continued;

// The game as it stands now, ready to keep: the records, the status line, the position, the
// random generator, and each hoe out's time left.
KeptGame CurrentGame();
// Puts a kept game in place of the current one, once the town is loaded: every hoe out has
// `seconds_away` less of her outing left.
void ContinueGame(const KeptGame& game, int64_t seconds_away);

// Whether this run keeps the game (its copy holds the lock and knows the kept format). Set before
// the town starts; false until then.
void AllowKeeping(bool allowed);
bool KeepingAllowed();
// Whether the game is kept on the way out now: this copy keeps it and its last write worked.
bool GameKeptNow();
// The town starts: from here on the game is kept, compared with how it stands now.
void BeginKeeping();
// At the end of every town frame, before its picture is shown.
void KeepGameIfDue();
// A way out (the window closed, a signal, Escape answered yes, the system's last warning):
// writes the game now, or, once the crown is bought, leaves it as the previous save only.
void KeepGameOnLeaving();
// Says once per run, in a notice and on stderr, that the game cannot be kept and why.
void TellCannotKeep(const std::string& why);
