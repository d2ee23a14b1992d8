// What lies around the town: the generator's picture of more park, roofs and harbour around the
// town picture, at its scale. The window shows it wherever the view reaches past the edges of the
// town picture (the game's own surfaces keep the black it leaves there), so the world goes on
// beyond where the player can walk.
#pragma once

constexpr const char* TOWN_SURROUNDINGS_FILE = "TownSurround.BMP";

// Hands the picture to the window, once the town picture is loaded. Without it the window shows
// the black as the game draws it; a line on stderr says so.
void LoadTownSurroundings();
// Tells the window where the town picture was drawn in the frame being made.
void NoteTownDrawn();
