// Opt-in timing of the pictures the window shows, read by the benchmark script and off unless
// asked for: CORVELLAN_TRACE_PRESENT prints the wall-clock time of the first picture to stderr;
// CORVELLAN_TRACE_FRAMES=FILE writes the milliseconds between pictures there when the game ends.
#pragma once

namespace platform {

void NotePresent();
void WritePresentTrace();

}  // namespace platform
