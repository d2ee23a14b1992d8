// The characters: the hoes (any size, from the town sprite to the full-screen portrait) and the
// player's walk frames. Drawn on the see-through colour, outlined.
#pragma once

#include "canvas.h"

namespace gen {

// Hoe number 1 to 10, drawn standing to fill a w x h canvas whose background is 255.
Canvas DrawHoe(int number, int w, int h);
// Player frame 15 x 23: facing 0 down, 1 left, 2 up, 3 right; pose 0 standing, 1 and 2 walking.
Canvas DrawPlayerFrame(int facing, int pose);
// The player, standing and facing the viewer, drawn to fill w x h (for the big pictures).
Canvas DrawPimp(int w, int h);

}  // namespace gen

namespace gen {

// The street fighters and the crack dealer, standing, fists at their sides.
enum class Thug { Hobo, Bouncer, Rudd, Tull, Dealer };
Canvas DrawThug(Thug who, int w, int h);

}  // namespace gen
