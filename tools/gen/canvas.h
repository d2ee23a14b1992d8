// An 8-bit picture of palette indices and the drawing operations the art is made with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "palette.h"

namespace gen {

struct Point {
  int x, y;
};

struct Box {
  int x0, y0, x1, y1;  // right and bottom exclusive
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  int cx() const { return (x0 + x1) / 2; }
};

// A key cap drawn on a picture: the key it stands for, spelled as replay scripts spell it
// (RETURN, SPACE, F1, NUMPAD0...), and the box of its frame.
struct KeyCapMark {
  std::string key;
  Box box;
};

enum Underfoot : uint8_t { kUnpainted, kOpenGround, kSolid };

struct Canvas {
  Canvas() = default;
  Canvas(int w, int h, uint8_t fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}

  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // row-major, top row first
  // Boxes that frame texts (panels, key caps, sign boards): a text drawn over one must fit in it,
  // and every text must fit the picture. The texts that did not, as the text painter found them.
  std::vector<Box> text_boxes;
  std::vector<std::string> text_problems;
  // Every key cap drawn, in drawing order.
  std::vector<KeyCapMark> key_caps;
  // What the picture asks of the player and offers, in words, a line for each prompt or choice
  // ("Press Enter to start"), for readers who cannot make out the picture.
  std::vector<std::string> prompts;
  // How many game pixels one picture pixel is tall where the picture is shown (the town is drawn
  // stretched), and the smallest capital letter drawn so far, in picture pixels.
  double shown_scale = 1.0;
  int smallest_cap = 0;
  std::string smallest_text;
  // The town picture only: what each pixel shows underfoot, one Underfoot value per pixel, as the
  // painters mark it beside their colours.
  std::vector<uint8_t> underfoot;

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  uint8_t Get(int x, int y) const { return Inside(x, y) ? pixels[size_t(y) * width + x] : 0; }
  void Set(int x, int y, uint8_t c) {
    if (Inside(x, y)) pixels[size_t(y) * width + x] = c;
  }
};

// Marks what the box shows underfoot, where the canvas keeps track of it.
void MarkUnderfoot(Canvas& c, const Box& box, Underfoot what);

// Ordered-dither threshold of pixel (x, y), 0 to 15.
int Bayer4(int x, int y);
// Picks between neighbouring ramp entries so that `level` (0 to 1000 across the ramp) comes out
// as an even pattern.
uint8_t DitherRamp(const Ramp& ramp, int level, int x, int y);

void FillRect(Canvas& c, int x, int y, int w, int h, uint8_t color);
void FrameRect(Canvas& c, int x, int y, int w, int h, uint8_t color);
void Line(Canvas& c, int x0, int y0, int x1, int y1, uint8_t color);
void ThickLine(Canvas& c, int x0, int y0, int x1, int y1, int thickness, uint8_t color);
void FillEllipse(Canvas& c, int cx, int cy, int rx, int ry, uint8_t color);
void FillCircle(Canvas& c, int cx, int cy, int r, uint8_t color);
void RingEllipse(Canvas& c, int cx, int cy, int rx, int ry, int thickness, uint8_t color);
void FillPolygon(Canvas& c, const std::vector<Point>& points, uint8_t color);
// Top-to-bottom gradient from `from` to `to` (0 to 1000 along the ramp), dithered.
void VerticalGradient(Canvas& c, int x, int y, int w, int h, const Ramp& ramp, int from, int to);
void HorizontalGradient(Canvas& c, int x, int y, int w, int h, const Ramp& ramp, int from, int to);
// A soft dithered glow, brightest (`peak`, 0 to 1000 along the ramp) at the centre and thinning
// out towards the rim; it never darkens pixels of the same ramp.
void Glow(Canvas& c, int cx, int cy, int rx, int ry, const Ramp& ramp, int peak);
// Copies `src` at (x, y), leaving out pixels equal to `key` (use -1 to copy all).
void Blit(Canvas& dst, const Canvas& src, int x, int y, int key = -1);
// Nearest-neighbour copy of `src` stretched into the w by h rectangle at (x, y).
void BlitScaled(Canvas& dst, const Canvas& src, int x, int y, int w, int h, int key = -1);
// Replaces every pixel of colour `from` inside the rectangle.
void Recolor(Canvas& c, int x, int y, int w, int h, uint8_t from, uint8_t to);

}  // namespace gen
