#include "town_art.h"

#include <algorithm>

#include "picture_set.h"
#include "text_painter.h"

namespace gen {
namespace {

// Staggered bricks of 8 x 4 pixels with dark mortar joints.
void Bricks(Canvas& c, const Box& box, int base_level, uint32_t seed) {
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      const int row = (y - box.y0) / 4;
      const int shifted = x - box.x0 + (row % 2) * 4;
      const bool mortar = (y - box.y0) % 4 == 3 || shifted % 8 == 7;
      const int brick_shade = int(Hash(shifted / 8, row, seed) % 160);
      c.Set(x, y, mortar ? kBrick.at(1) : DitherRamp(kBrick, base_level + brick_shade, x, y));
    }
}

void Window(Canvas& c, int x, int y, int w, int h, uint32_t h_seed) {
  const uint32_t kind = h_seed % 10;
  FillRect(c, x - 1, y - 1, w + 2, h + 2, kBrick.at(0));
  if (kind < 6) {
    // Lit, warmer at the bottom, sometimes with a curtain.
    VerticalGradient(c, x, y, w, h, kWindow, 850, 550);
    if (kind == 1) FillRect(c, x, y, w / 2, h, ClothRamp(kClothPink).at(1));
    if (kind == 2) FillRect(c, x, y, w, h / 3, ClothRamp(kClothPurple).at(2));
    if (kind == 3) FillRect(c, x, y, w, h, NeonRamp(kNeonCyan).at(1));  // a television's glow
  } else {
    VerticalGradient(c, x, y, w, h, kSky, 250, 80);
    c.Set(x, y, kSky.at(8));
  }
  // Window bars.
  FillRect(c, x + w / 2, y, 1, h, kBrick.at(0));
  FillRect(c, x - 1, y + h, w + 2, 1, kConcrete.at(6));
}

void Roof(Canvas& c, const Box& r, uint32_t seed) {
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x)
      c.Set(x, y, DitherRamp(kGray, 120 + int(Hash(x, y, seed) % 60), x, y));
  // Parapet: a lit rim on the top and sides, a dark lip at the front edge.
  FillRect(c, r.x0, r.y0, r.width(), 2, kGray.at(5));
  FillRect(c, r.x0, r.y0, 2, r.height(), kGray.at(4));
  FillRect(c, r.x1 - 2, r.y0, 2, r.height(), kGray.at(3));
  FillRect(c, r.x0, r.y1 - 3, r.width(), 3, kGray.at(6));
  // Air conditioners and a vent.
  const int units = std::max(1, r.width() / 40);
  for (int k = 0; k < units; ++k) {
    const int ux = r.x0 + 8 + int(Hash(k, 1, seed) % std::max(1, r.width() - 26));
    const int uy = r.y0 + 5 + int(Hash(k, 2, seed) % std::max(1, r.height() - 16));
    FillRect(c, ux + 1, uy + 1, 10, 7, kGray.at(0));
    FillRect(c, ux, uy, 10, 7, kSteel.at(1));
    FillRect(c, ux, uy, 10, 1, kSteel.at(3));
    FillCircle(c, ux + 5, uy + 3, 2, kSteel.at(0));
  }
  FillCircle(c, r.x1 - 10, r.y0 + 9, 3, kGray.at(2));
  FillCircle(c, r.x1 - 10, r.y0 + 8, 2, kGray.at(7));
}

// A shop's entrance across its door cells: an awning in the shop's neon colour over a lit glass
// double door between two lit display windows, and the light spilling onto the sidewalk, so the
// whole width that opens the shop reads as its front.
void Entrance(Canvas& c, const Box& door, int facade_bottom, int neon_color) {
  const Ramp neon = NeonRamp(neon_color);
  const int h = 18, y = facade_bottom - h;
  const int x0 = door.x0 + 2, x1 = door.x1 - 2;
  FillRect(c, x0 - 1, y - 1, x1 - x0 + 2, h + 1, kConcrete.at(7));
  // Display windows on either side.
  VerticalGradient(c, x0, y + 2, x1 - x0, h - 6, kWindow, 900, 600);
  for (int x = x0 + 2; x < x1 - 2; x += 5) FillRect(c, x, y + h - 8, 3, 4, neon.at(2));
  // The double door, glass in wooden frames, with its handles.
  const int dw = 14, dx = door.cx() - dw / 2;
  FillRect(c, dx - 1, y, dw + 2, h, kWood.at(0));
  FillRect(c, dx, y + 1, dw / 2 - 1, h - 1, kWood.at(3));
  FillRect(c, dx + dw / 2 + 1, y + 1, dw / 2 - 1, h - 1, kWood.at(3));
  FillRect(c, dx + 1, y + 3, dw / 2 - 3, h - 7, kWindow.at(7));
  FillRect(c, dx + dw / 2 + 2, y + 3, dw / 2 - 3, h - 7, kWindow.at(7));
  c.Set(dx + dw / 2 - 2, y + h / 2 + 2, kGold.at(9));
  c.Set(dx + dw / 2 + 2, y + h / 2 + 2, kGold.at(9));
  // The striped awning over the whole front.
  for (int k = 0; k < x1 - x0 + 4; ++k) {
    const uint8_t stripe = (k / 3) % 2 ? neon.at(2) : ClothRamp(kClothWhite).at(2);
    FillRect(c, x0 - 2 + k, y - 6, 1, 5, stripe);
  }
  for (int k = 0; k < x1 - x0 + 4; k += 3) FillRect(c, x0 - 2 + k, y - 1, 2, 1, neon.at(1));
  Glow(c, door.cx(), facade_bottom + 4, (x1 - x0) / 2 + 4, 5, kWindow, 520);
}

}  // namespace

void PaintBrickWall(Canvas& c, const Box& box) {
  Bricks(c, box, 200, 11);
}

void PaintPlainBuilding(Canvas& c, const Box& roof, const Box& front, uint32_t seed) {
  Roof(c, roof, seed);
  Bricks(c, front, 180 + int(seed % 5) * 15, seed);
  FillRect(c, front.x0, front.y1 - 2, front.width(), 2, kConcrete.at(3));
  for (int x = front.x0 + 5; x + 7 <= front.x1 - 4; x += 12)
    Window(c, x, front.y0 + (front.height() - 9) / 2, 7, 9, Hash(x, front.y0, seed));
}

void PaintBuilding(Canvas& c, const Building& b) {
  const Box all = CellsBox(b.top, b.left, b.bottom, b.right);
  const uint32_t seed = uint32_t(b.top * 40 + b.left);
  // The front keeps room for its sign, a row of windows and the door; the roof takes the rest.
  const int facade_height = std::max(46, all.height() * 3 / 5);
  const Box roof{all.x0, all.y0, all.x1, all.y1 - facade_height};
  const Box facade{all.x0, roof.y1, all.x1, all.y1};

  // A shadow thrown onto the ground right and below, not onto a building next door.
  const bool neighbour =
      b.right + 1 < kTownColumns && TileAt(b.bottom, b.right + 1).ground == Ground::Building;
  if (!neighbour) FillRect(c, all.x1, all.y0 + 4, 3, all.height() - 2, kAsphalt.at(0));
  FillRect(c, all.x0 + 3, all.y1, all.width(), 2, kAsphalt.at(0));

  MarkUnderfoot(c, all, kSolid);
  Roof(c, roof, seed);
  Bricks(c, facade, 200 + int(seed % 5) * 15, seed);
  FillRect(c, facade.x0, facade.y1 - 3, facade.width(), 3, kConcrete.at(3));

  // Sign board across the top of the front, with the name in neon.
  const int sign_size = 11;
  const int board_h = 15;
  const int text_w = TextWidth(b.sign, sign_size);
  const int board_w = std::min(facade.width() - 6, text_w + 12);
  const int board_x = facade.cx() - board_w / 2, board_y = facade.y0 + 2;
  FillRect(c, board_x, board_y, board_w, board_h, kBlack);
  FrameRect(c, board_x, board_y, board_w, board_h, NeonRamp(b.neon_color).at(1));
  AddTextBox(c, {board_x, board_y, board_x + board_w, board_y + board_h});
  DrawNeonText(c, b.sign, facade.cx() - text_w / 2, board_y + 1, sign_size, b.neon_color, 2);

  // Windows: rows of them between the sign and the street, the street-level row leaving room
  // for the entrance.
  const Box door = b.door_row >= 0 ? CellsBox(b.door_row, b.door_left, b.door_row, b.door_right)
                                   : Box{0, 0, 0, 0};
  const int street_y = facade.y1 - 16;
  for (int x = facade.x0 + 5; x + 7 <= facade.x1 - 4; x += 12) {
    for (int y = board_y + board_h + 5; y + 11 <= street_y - 3; y += 15)
      Window(c, x, y, 7, 9, Hash(x, y, seed));
    if (b.door_row >= 0 && x + 8 > door.x0 && x < door.x1) continue;
    Window(c, x, street_y, 7, 9, Hash(x, facade.y1, seed + 1));
  }
  if (b.door_row >= 0) Entrance(c, door, facade.y1 - 2, b.neon_color);
}

}  // namespace gen
