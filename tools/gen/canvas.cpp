/*
 * Drawing primitives on a canvas of palette indices: rectangles, lines, ellipses, polygons,
 * dithered gradients and glows, copies and recolouring. Drawing clips at the picture edges,
 * through Canvas::Set or explicit bounds, so shapes may extend past the picture. Shading is
 * ordered dithering: DitherRamp chooses between two neighbouring ramp entries by comparing a
 * level's fraction with a 4x4 threshold matrix. RingEllipse works through a temporary mask canvas.
 */
#include "canvas.h"

#include <algorithm>
#include <cstdlib>

namespace gen {

int Bayer4(int x, int y) {
  static const int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The threshold pattern repeats every four pixels in each direction.
  return kMatrix[y & 3][x & 3];
}

uint8_t DitherRamp(const Ramp& ramp, int level, int x, int y) {
  level = std::clamp(level, 0, 1000);
  // For a 5-entry ramp, level 600 gives span 2400, base 2 and frac16 6. Pixels whose threshold is
  // below 6 (6 of 16) take entry 3. Level 1000 lands exactly on the last entry.
  const int span = (ramp.count - 1) * level;  // in 1/1000 entries
  const int base = span / 1000;
  const int frac16 = (span % 1000) * 16 / 1000;
  return ramp.at(base + (frac16 > Bayer4(x, y) ? 1 : 0));
}

void FillRect(Canvas& c, int x, int y, int w, int h, uint8_t color) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // A rectangle wholly outside or with w <= 0 fills nothing, since the end is never taken before
  // the start.
  const int x1 = std::min(x + w, c.width), y1 = std::min(y + h, c.height);
  for (int yy = y0; yy < y1; ++yy)
    std::fill(c.pixels.begin() + size_t(yy) * c.width + x0,
              c.pixels.begin() + size_t(yy) * c.width + std::max(x0, x1), color);
}

void FrameRect(Canvas& c, int x, int y, int w, int h, uint8_t color) {
  // The four one-pixel edges overlap at the corners, and when w or h is 1 they overlap entirely.
  FillRect(c, x, y, w, 1, color);
  FillRect(c, x, y + h - 1, w, 1, color);
  FillRect(c, x, y, 1, h, color);
  FillRect(c, x + w - 1, y, 1, h, color);
}

void Line(Canvas& c, int x0, int y0, int x1, int y1, uint8_t color) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  // Integer Bresenham stepping with dy held negative. The error decides, per step, whether x, y or
  // both advance. Both end points are drawn.
  int err = dx + dy;
  for (;;) {
    c.Set(x0, y0, color);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void ThickLine(Canvas& c, int x0, int y0, int x1, int y1, int thickness, uint8_t color) {
  if (thickness <= 1) return Line(c, x0, y0, x1, y1, color);
  const int r = thickness / 2;
  // At least one step, so a zero-length line still stamps one dot and the divisions below never
  // divide by zero.
  const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
  for (int i = 0; i <= steps; ++i) {
    const int x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
    // Thickness 2 stamps a 2x2 square, because a circle of radius 1 is already 3 pixels wide.
    if (thickness == 2)
      FillRect(c, x, y, 2, 2, color);
    else
      FillCircle(c, x, y, r, color);
  }
}

void FillEllipse(Canvas& c, int cx, int cy, int rx, int ry, uint8_t color) {
  // A zero or negative radius draws a plain strip: rx 0 and ry 3 give a 1x7 column.
  if (rx <= 0 || ry <= 0) {
    FillRect(c, cx - std::max(rx, 0), cy - std::max(ry, 0), 2 * std::max(rx, 0) + 1,
             2 * std::max(ry, 0) + 1, color);
    return;
  }
  const int64_t rx2 = int64_t(rx) * rx, ry2 = int64_t(ry) * ry;
  for (int dy = -ry; dy <= ry; ++dy) {
    // Widest dx with dx^2/rx^2 + dy^2/ry^2 <= 1 (half-pixel inset keeps the rim round).
    int64_t lim = rx2 * ry2 - int64_t(dy) * dy * rx2 + rx2 * ry2 / (4 * std::max<int64_t>(ry, 1));
    // For rx = ry = 2: at dy 0, lim is 18 and dx stays 2. At dy 1, lim is 14 and dx becomes 1. At
    // dy 2, lim is 2 and dx falls to 0.
    int dx = rx;
    while (dx > 0 && int64_t(dx) * dx * ry2 > lim) --dx;
    FillRect(c, cx - dx, cy + dy, 2 * dx + 1, 1, color);
  }
}

void FillCircle(Canvas& c, int cx, int cy, int r, uint8_t color) {
  FillEllipse(c, cx, cy, r, r, color);
}

void RingEllipse(Canvas& c, int cx, int cy, int rx, int ry, int thickness, uint8_t color) {
  // The mask has a one-pixel margin round the ellipse. What stays set after the inner ellipse is
  // cut out is the ring, and mask value 0 is never copied.
  Canvas mask(2 * rx + 3, 2 * ry + 3, 0);
  FillEllipse(mask, rx + 1, ry + 1, rx, ry, 1);
  FillEllipse(mask, rx + 1, ry + 1, rx - thickness, ry - thickness, 0);
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x)
      if (mask.Get(x, y)) c.Set(cx - rx - 1 + x, cy - ry - 1 + y, color);
}

void FillPolygon(Canvas& c, const std::vector<Point>& pts, uint8_t color) {
  if (pts.size() < 3) return;
  int ymin = pts[0].y, ymax = pts[0].y;
  for (const Point& p : pts) ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
  std::vector<int> xs;
  for (int y = ymin; y <= ymax; ++y) {
    xs.clear();
    // Sample each row at its middle (2y + 1) / 2 in doubled units.
    const int sy = 2 * y + 1;
    for (size_t i = 0; i < pts.size(); ++i) {
      const Point a = pts[i], b = pts[(i + 1) % pts.size()];
      const int ay = 2 * a.y, by = 2 * b.y;
      // The half-open test counts a vertex shared by two edges only once. Horizontal edges never
      // match.
      if ((ay <= sy && by > sy) || (by <= sy && ay > sy)) {
        // x at the crossing, rounded to the nearest pixel centre.
        const int num = (sy - ay) * (b.x - a.x);
        const int den = by - ay;
        // Rounds num / den to the nearest whole number: num 5 and den 2 give (10 + 2) / 4 = 3.
        xs.push_back(a.x + (2 * num + den) / (2 * den));
      }
    }
    std::sort(xs.begin(), xs.end());
    // Sorted crossings pair up as inside spans (even-odd rule), both ends included.
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      FillRect(c, xs[i], y, xs[i + 1] - xs[i] + 1, 1, color);
  }
}

void VerticalGradient(Canvas& c, int x, int y, int w, int h, const Ramp& ramp, int from, int to) {
  for (int yy = 0; yy < h; ++yy) {
    // The first row gets `from` and the last gets `to`; a one-row band uses `from`.
    const int level = h > 1 ? from + (to - from) * yy / (h - 1) : from;
    for (int xx = 0; xx < w; ++xx) c.Set(x + xx, y + yy, DitherRamp(ramp, level, x + xx, y + yy));
  }
}

void HorizontalGradient(Canvas& c, int x, int y, int w, int h, const Ramp& ramp, int from, int to) {
  for (int xx = 0; xx < w; ++xx) {
    const int level = w > 1 ? from + (to - from) * xx / (w - 1) : from;
    for (int yy = 0; yy < h; ++yy) c.Set(x + xx, y + yy, DitherRamp(ramp, level, x + xx, y + yy));
  }
}

void Glow(Canvas& c, int cx, int cy, int rx, int ry, const Ramp& ramp, int peak) {
  if (rx <= 0 || ry <= 0) return;
  for (int dy = -ry; dy <= ry; ++dy)
    for (int dx = -rx; dx <= rx; ++dx) {
      // Squared normalised distance, in 1/1000.
      const int64_t d = (int64_t(dx) * dx * 1000) / (int64_t(rx) * rx) +
                        (int64_t(dy) * dy * 1000) / (int64_t(ry) * ry);
      // Values of 1000 or more lie outside the ellipse. Half the radius along one axis gives 250.
      if (d >= 1000) continue;
      const int x = cx + dx, y = cy + dy;
      if (!c.Inside(x, y)) continue;
      // Ever sparser dots towards the rim, so the light fades into whatever lies below.
      const int strength = int(1000 - d);
      // A pixel stays lit only when its threshold is below strength * 24 / 1000. Full strength
      // lights all 16 thresholds, while strength 400 (9.6) lights 10 of 16.
      if (Bayer4(x, y) * 1000 >= strength * 16 * 3 / 2) continue;
      const uint8_t lit = DitherRamp(ramp, peak * strength / 1000, x, y);
      const uint8_t old = c.Get(x, y);
      // A pixel already from this ramp at the same or a higher index is kept.
      if (old >= ramp.first && old < ramp.first + ramp.count && old >= lit) continue;
      c.Set(x, y, lit);
    }
}

void Blit(Canvas& dst, const Canvas& src, int x, int y, int key) {
  for (int yy = 0; yy < src.height; ++yy)
    for (int xx = 0; xx < src.width; ++xx) {
      const uint8_t v = src.pixels[size_t(yy) * src.width + xx];
      // `key` is an int so that -1 can match no pixel byte and copy everything.
      if (key < 0 || v != key) dst.Set(x + xx, y + yy, v);
    }
}

void BlitScaled(Canvas& dst, const Canvas& src, int x, int y, int w, int h, int key) {
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) {
      const uint8_t v = src.Get(xx * src.width / w, yy * src.height / h);
      if (key < 0 || v != key) dst.Set(x + xx, y + yy, v);
    }
}

void Recolor(Canvas& c, int x, int y, int w, int h, uint8_t from, uint8_t to) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx)
      if (c.Inside(xx, yy) && c.Get(xx, yy) == from) c.Set(xx, yy, to);
}

void MarkUnderfoot(Canvas& c, const Box& box, Underfoot what) {
  // Only a canvas with an underfoot map records this. The box is clipped, with its right and
  // bottom edges exclusive.
  if (c.underfoot.empty()) return;
  for (int y = std::max(0, box.y0); y < std::min(c.height, box.y1); ++y)
    for (int x = std::max(0, box.x0); x < std::min(c.width, box.x1); ++x)
      c.underfoot[size_t(y) * c.width + x] = what;
}

}  // namespace gen
