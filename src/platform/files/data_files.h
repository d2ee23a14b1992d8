// Data files that reach the game after it has started. The browser downloads the first picture,
// the palette, the town layout and the font before the game starts, and the other pictures while
// the title waits; on every other system all the data is there from the start.
#pragma once

namespace platform {

// Whether the file `name` is still on its way: it will be there, but is not yet.
bool DataFileComing(const char* name);
// Returns once the file `name` is there, or at once when nothing more is coming for it. While it
// waits, the last picture stays on the screen with a progress bar over it.
void WaitForDataFile(const char* name);

}  // namespace platform
