// Which keys the screen shown reads now, for a pad that offers only those. A key loop polls its
// keys pass after pass; what it polled before the screen changed (a picture shown, something
// drawn over it) describes the screen before. The town polls its keys and then draws its frame;
// a screen drawn over the town's last frame (a hoe's) polls the town's keys in the same frame
// before its own; the fight's banner polls nothing while it rests.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Every poll of the game's key loops.
void NoteScreenKeyPolled(int vk);
// The visible surface was drawn on: the keys polled so far were the screen's before.
void NoteScreenDrawn();
// A new picture: nothing read yet.
void NoteNewScreen();
// The game rests `ms` (the rest of a frame, a banner's wait): a rest longer than a frame with
// no poll since the last one means nothing is read.
void NoteGameRests(uint32_t ms);
// The keys of the pass under way, or of the last one while none is; in code order.
std::vector<int> ScreenKeys();
void ForgetScreenKeys();

}  // namespace platform
