// Pieces of the town picture: brick walls and buildings with their doors and neon signs, and the
// scenery beyond the town's walls (the harbour, the fenced park, the kiosk).
#pragma once

#include "canvas.h"
#include "town_geometry.h"
#include "town_layout.h"

namespace gen {

void PaintBrickWall(Canvas& c, const Box& box);
void PaintBuilding(Canvas& c, const Building& building);
// A plain building behind the town, seen as the town's are: its roof, and under it the brick
// front with a row of windows, without a door or a sign.
void PaintPlainBuilding(Canvas& c, const Box& roof, const Box& front, uint32_t seed);
void PaintTree(Canvas& c, int cx, int cy, int r, uint32_t seed);
// A motor boat moored with its bow to the right, its hull `length` by `beam` pixels.
void PaintBoat(Canvas& c, int x0, int cy, int length, int beam, uint32_t seed);

// Ripples on the harbour's water and the boats moored in it.
void PaintHarbour(Canvas& c);
// Trees, a pond, a path and benches in the park behind its fence.
void PaintFencedPark(Canvas& c);
void PaintKiosks(Canvas& c);
// The broken streak a lamp standing at (x, y) throws on the water below it, if there is any.
void PaintLampReflection(Canvas& c, int x, int y);
// Where the streets end: a railing along the quay and an iron fence with a hedge along the park.
void PaintTownEdges(Canvas& c);

}  // namespace gen
