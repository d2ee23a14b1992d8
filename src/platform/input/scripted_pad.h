// A controller that tests can plug in, press and pull out without any device: with
// CORVELLAN_TEST_PAD=FILE set, the window attaches SDL's virtual joystick and follows the command
// lines appended to FILE, one line each time it takes events, so that a press and its release
// written together still reach the game as two changes:
//   attach [xbox|ps4]      plug a pad in (an Xbox 360 pad unless ps4 is asked for)
//   detach                 pull it out
//   down BUTTON, up BUTTON SDL's controller button names: a, b, x, y, back, start, dpup, ...
//   axis AXIS VALUE        SDL's axis names (leftx, lefty, ...), VALUE from -32768 to 32767
// Up to four pads: a line starting with a pad's number (1 to 4) is for that pad, any other
// for pad 1, as in "2 attach ps4" or "2 down a".
// Controller events are written to stderr as "test pad: ..." lines, and so are refused lines.
#pragma once

namespace platform {

// Does nothing unless CORVELLAN_TEST_PAD is set.
void ServiceScriptedPad();

}  // namespace platform
