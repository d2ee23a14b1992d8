// The sprite sheet template: cells of the frame size, framed and separated by one-pixel lines,
// on the see-through colour.
#include "game_tables.h"
#include "picture_set.h"

namespace gen {

Canvas SheetTemplate(int frame_width, int frame_height, int frames, uint8_t line_color) {
  Canvas sheet(frames * (frame_width + 1) + 1, frame_height + 2, kColorKey);
  FillRect(sheet, 0, 0, sheet.width, 1, line_color);
  FillRect(sheet, 0, sheet.height - 1, sheet.width, 1, line_color);
  for (int i = 0; i <= frames; ++i)
    FillRect(sheet, i * (frame_width + 1), 0, 1, sheet.height, line_color);
  return sheet;
}

void PlaceFrame(Canvas& sheet, const Canvas& frame, int index) {
  Blit(sheet, frame, index * (frame.width + 1) + 1, 1);
}

}  // namespace gen
