// The sprite sheets: the player's walk frames, the obstacle marker and the ten hoes.
#include "figures.h"
#include "game_tables.h"
#include "picture_set.h"

namespace gen {
namespace {

// Sheet lines in a dark purple, never the see-through colour.
constexpr uint8_t kSheetLine = 128;

Canvas PlayerSheet() {
  Canvas sheet = SheetTemplate(kPlayerSheet.frame_width, kPlayerSheet.frame_height,
                               kPlayerSheet.frames, kSheetLine);
  // Per direction (down, left, up, right): standing, then two walking poses. The second half
  // of the sheet repeats the first.
  for (int i = 0; i < kPlayerSheet.frames; ++i)
    PlaceFrame(sheet, DrawPlayerFrame((i % 12) / 3, i % 3), i);
  return sheet;
}

Canvas ObstacleSheet() {
  // A traffic cone.
  Canvas cone(kObstacleSheet.frame_width, kObstacleSheet.frame_height, kColorKey);
  FillPolygon(cone, {{7, 1}, {8, 1}, {12, 12}, {3, 12}}, ClothRamp(kClothOrange).at(2));
  FillRect(cone, 5, 6, 6, 2, ClothRamp(kClothWhite).at(3));
  FillRect(cone, 1, 12, 14, 2, ClothRamp(kClothOrange).at(1));
  Canvas sheet = SheetTemplate(cone.width, cone.height, 1, kSheetLine);
  PlaceFrame(sheet, cone, 0);
  return sheet;
}

// She stands a little right of the middle of her frame: her number sign on the ground at the top
// left of her place stays in view beside her head.
Canvas HoeSheet(int number) {
  const SheetSize& size = number == 1 ? kFirstHoeSheet : kHoeSheet;
  const int inset = size.frame_width / 4;
  Canvas frame(size.frame_width, size.frame_height, kColorKey);
  Blit(frame, DrawHoe(number, size.frame_width - inset, size.frame_height), inset, 0);
  Canvas sheet = SheetTemplate(size.frame_width, size.frame_height, 1, kSheetLine);
  PlaceFrame(sheet, frame, 0);
  return sheet;
}

}  // namespace

void AddSprites(PictureList& out) {
  out.push_back({"ASHWALK83.BMP", PlayerSheet()});
  out.push_back({"OBSTACLE.BMP", ObstacleSheet()});
  for (int n = 1; n <= kRosterSize; ++n)
    out.push_back({"HoeSprite" + std::to_string(n) + ".BMP", HoeSheet(n)});
}

}  // namespace gen
