/*
 * Defines the shared town sprites that its header declares extern.
 */
#include "town/town_sprites.h"

Sprite town_sprite;
Sprite player_sprite;
Sprite obstacle_sprite;
Sprite hoe_sprites[10];
