/*
 * Draws figures given in design coordinates (design_w by design_h) onto a target canvas, with
 * every coordinate and size passed through X, Y and Size. Ellipse, Poly, Rect and Thick add to a
 * mask the size of the target, and CutEllipse removes from it. Shade or Fill then paints the mask
 * into the target and clears it, so each shape group must end with one of them before the next
 * begins. Dot, Oval and Stroke paint the target directly. OutlineFigure edges a key colour on any
 * canvas.
 */
#include "figure_pen.h"

#include <algorithm>

namespace gen {

FigurePen::FigurePen(Canvas& target, int design_w, int design_h)
    : target_(target),
      mask_(target.width, target.height, 0),
      design_w_(design_w),
      design_h_(design_h) {}

void FigurePen::Ellipse(int cx, int cy, int rx, int ry) {
  FillEllipse(mask_, X(cx), Y(cy), std::max(0, X(rx)), std::max(0, Y(ry)), 1);
}

void FigurePen::Poly(std::vector<Point> points) {
  for (Point& p : points) p = {X(p.x), Y(p.y)};
  FillPolygon(mask_, points, 1);
}

void FigurePen::Rect(int x, int y, int w, int h) {
  const int x0 = X(x), y0 = Y(y);
  // Width and height come from the scaled far corner minus the near one, at least 1, so thin parts
  // never vanish.
  FillRect(mask_, x0, y0, std::max(1, X(x + w) - x0), std::max(1, Y(y + h) - y0), 1);
}

void FigurePen::Thick(int x0, int y0, int x1, int y1, int thickness) {
  ThickLine(mask_, X(x0), Y(y0), X(x1), Y(y1), Size(thickness), 1);
}

void FigurePen::CutEllipse(int cx, int cy, int rx, int ry) {
  FillEllipse(mask_, X(cx), Y(cy), std::max(0, X(rx)), std::max(0, Y(ry)), 0);
}

void FigurePen::Shade(const Ramp& ramp, int base) {
  for (int y = 0; y < mask_.height; ++y) {
    int x = 0;
    while (x < mask_.width) {
      if (!mask_.Get(x, y)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < mask_.width && mask_.Get(end, y)) ++end;
      const int len = end - x;
      for (int k = x; k < end; ++k) {
        const int t = len > 2 ? (k - x) * 100 / len : 50;
        // In a run of 10, offsets 0-2 (t 0 to 20) get base + 1, offsets 3-7 get base, and offsets
        // 8-9 (t 80, 90) get base - 1. Runs of one or two pixels take base.
        const int shade = t < 22 ? base + 1 : t > 70 ? base - 1 : base;
        target_.Set(k, y, ramp.at(shade));
      }
      x = end;
    }
  }
  // Clearing the mask starts the next shape group empty.
  std::fill(mask_.pixels.begin(), mask_.pixels.end(), 0);
}

void FigurePen::Fill(uint8_t color) {
  for (size_t i = 0; i < mask_.pixels.size(); ++i)
    if (mask_.pixels[i]) target_.pixels[i] = color;
  std::fill(mask_.pixels.begin(), mask_.pixels.end(), 0);
}

void FigurePen::Dot(int x, int y, int w, int h, uint8_t color) {
  const int x0 = X(x), y0 = Y(y);
  // Uses the same scaling and minimum size as Rect, but paints the target at once.
  FillRect(target_, x0, y0, std::max(1, X(x + w) - x0), std::max(1, Y(y + h) - y0), color);
}

void FigurePen::Oval(int cx, int cy, int rx, int ry, uint8_t color) {
  FillEllipse(target_, X(cx), Y(cy), std::max(0, X(rx)), std::max(0, Y(ry)), color);
}

void FigurePen::Stroke(int x0, int y0, int x1, int y1, uint8_t color) {
  ThickLine(target_, X(x0), Y(y0), X(x1), Y(y1), Size(1), color);
}

void OutlineFigure(Canvas& c, uint8_t key, uint8_t color) {
  // Tests read a copy, so outline pixels set during the pass do not spread the outline inwards.
  const Canvas before = c;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      if (before.Get(x, y) != key) continue;
      // A key pixel is marked when one of its four neighbours differs. The picture's edge does not
      // count as a different neighbour.
      const bool touches = (x > 0 && before.Get(x - 1, y) != key) ||
                           (x + 1 < c.width && before.Get(x + 1, y) != key) ||
                           (y > 0 && before.Get(x, y - 1) != key) ||
                           (y + 1 < c.height && before.Get(x, y + 1) != key);
      if (touches) c.Set(x, y, color);
    }
}

}  // namespace gen
