// The town's sprites: the town itself, the player, the obstacle marker and the ten hoes. The
// shell makes them at start-up and releases them at shut-down; the town moves and draws them.
#pragma once

#include "engine/sprite.h"

extern Sprite town_sprite;
extern Sprite player_sprite;
extern Sprite obstacle_sprite;
extern Sprite hoe_sprites[10];
