// Whether the player plays by a touch screen's pad of keys: the web page shows one on a phone or
// a tablet. The controls picture then shows that pad rather than the keyboard.
#pragma once

namespace platform {

bool TouchPadShown();
// Where no page shows a pad (the desktop, the headless backend), scripts and tests say so.
void SetTouchPadShown(bool shown);

}  // namespace platform
