// Escape in the town asks before it ends the run: in the browser Escape is also the key that
// leaves full screen, and a copy that cannot keep the game loses it.
#pragma once

// Called with Escape down at the start of a town frame. Shows "Quit?" over the picture
// and waits: Escape or Enter agrees, any other key the game reads declines (and is waited out,
// so it changes nothing). Once agreed, later calls agree at once, so that Escape held on posts
// the end in every frame as it always did.
bool EndOfGameAgreed();
// Forgets an earlier answer (a new game in the same process, tests).
void ForgetEndOfGameAnswer();
