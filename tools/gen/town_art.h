// Pieces of the town picture: brick walls and buildings with their doors and neon signs.
#pragma once

#include "canvas.h"
#include "town_geometry.h"
#include "town_layout.h"

namespace gen {

void PaintBrickWall(Canvas& c, const Box& box);
void PaintBuilding(Canvas& c, const Building& building);

}  // namespace gen
