/*
 * Renders pictures to PNG through the game palette. A single picture can be written at a
 * whole-number scale. A review sheet lays out tiles of 280x230 in six columns below a 50-pixel
 * title band. Each tile has a label of file name and size, with the picture fitted below it.
 */
#include "contact_sheet.h"

#include <algorithm>

#include "platform/platform.h"
#include "text_painter.h"

namespace gen {
namespace {

constexpr int kTileWidth = 280;
constexpr int kTileHeight = 230;
constexpr int kPictureArea = 196;  // height left for the picture under its label
constexpr int kColumns = 6;

uint32_t Argb(uint8_t index) {
  const Rgb c = GamePalette()[index];
  // A palette index becomes an opaque 0xAARRGGBB colour.
  return 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

// Fits the picture into the tile keeping its proportions; small sprites are enlarged by whole
// steps so their pixels stay crisp.
void PlaceThumbnail(Canvas& sheet, const Canvas& pic, int x, int y) {
  const int max_w = kTileWidth - 16, max_h = kPictureArea;
  int w, h;
  // A picture at most half the area in both directions is enlarged by a whole factor: 40x30 gives
  // min(264 / 40, 196 / 30) = 6, so 240x180.
  if (pic.width <= max_w / 2 && pic.height <= max_h / 2) {
    const int k = std::min(max_w / pic.width, max_h / pic.height);
    w = pic.width * k, h = pic.height * k;
  } else if (pic.width * max_h > pic.height * max_w) {
    w = max_w, h = pic.height * max_w / pic.width;
  } else {
    h = max_h, w = pic.width * max_h / pic.height;
  }
  // Centred across the tile and within the picture area under the 26-pixel label strip.
  const int px = x + (kTileWidth - w) / 2, py = y + 26 + (max_h - h) / 2;
  // The one-pixel frame sits just outside the thumbnail.
  FrameRect(sheet, px - 1, py - 1, w + 2, h + 2, kGray.at(6));
  BlitScaled(sheet, pic, px, py, w, h);
}

}  // namespace

bool WritePicturePng(const std::string& path, const Canvas& canvas, int scale) {
  // Each output pixel takes source pixel (x / scale, y / scale), so scale 2 turns each pixel into
  // a 2x2 block.
  std::vector<uint32_t> rgba(size_t(canvas.width) * scale * canvas.height * scale);
  for (int y = 0; y < canvas.height * scale; ++y)
    for (int x = 0; x < canvas.width * scale; ++x)
      rgba[size_t(y) * canvas.width * scale + x] = Argb(canvas.Get(x / scale, y / scale));
  return platform::WritePng(path, canvas.width * scale, canvas.height * scale, rgba);
}

bool WriteContactSheet(const std::string& path, const PictureList& pictures) {
  // Rows are rounded up: 13 pictures need 3 rows.
  const int rows = (int(pictures.size()) + kColumns - 1) / kColumns;
  Canvas sheet(kColumns * kTileWidth, rows * kTileHeight + 50, kGray.at(1));
  DrawShadowText(sheet, "Corvellan - every picture of the game", 16, 12, 20, kWhite, kBlack, 2);
  for (size_t i = 0; i < pictures.size(); ++i) {
    // Tiles fill left to right, then downwards.
    const int x = int(i % kColumns) * kTileWidth, y = 50 + int(i / kColumns) * kTileHeight;
    const Canvas& pic = pictures[i].canvas;
    const std::string label =
        pictures[i].file + "  " + std::to_string(pic.width) + "x" + std::to_string(pic.height);
    DrawText(sheet, label, x + 8, y + 4, 12, kWhite);
    PlaceThumbnail(sheet, pic, x, y);
  }
  return WritePicturePng(path, sheet);
}

}  // namespace gen
