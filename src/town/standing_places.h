// Where the player can stand: every spot his 10-pixel steps reach from the start without running
// into a wall, a door or an obstacle of the town grid. A kept game's position is checked against
// it, so that no damaged or edited file puts him off the map or inside a wall.
#pragma once

#include <cstdint>

// Whether the town picture's corner at (town_x, town_y) puts the player on such a spot of the
// grid loaded now. Hoe places are passed as open (a hoe out, or one not yet bought, leaves hers
// open); a town his steps can leave does not bound where he stands.
bool PlayerCanStandAt(int32_t town_x, int32_t town_y);
