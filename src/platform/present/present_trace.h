// Opt-in timing of the pictures the window shows, read by the benchmark script and off unless
// asked for: CORVELLAN_TRACE_PRESENT prints the wall-clock time of the first picture to stderr;
// CORVELLAN_TRACE_FRAMES=FILE writes the milliseconds between pictures there when the game ends,
// each with the longest delay by which the system overslept a frame wait in that interval, so
// that a late picture can be told apart from a late wake-up.
#pragma once

#include <cstdint>

namespace platform {

void NotePresent();
void NoteLateWake(int64_t late_ns);
void WritePresentTrace();

}  // namespace platform
