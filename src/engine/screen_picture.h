// The full-screen picture a screen opens on.
#pragma once

// Loads `file` into shared_picture and shows it as ShowPicture does. A picture that can no longer
// be read (damaged or removed while the game runs; start-up checked it) must not leave the old
// picture standing in front of a screen that waits for keys: the screen is cleared to black for
// the screen's own panel and texts, and one line on stderr names the file.
void ShowScreenPicture(const char* file);
