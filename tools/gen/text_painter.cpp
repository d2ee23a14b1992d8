/*
 * Wraps the platform font calls to paint text into a Canvas. Only one font size is open at a time,
 * and switching sizes reopens the font. Each Draw function renders a TextMask, passes the ink box
 * of everything it will paint to CheckFits, then paints its layers back to front. CheckFits only
 * records problems in the canvas; painting goes ahead regardless. UseFontFile must come first, and
 * boxes given to AddTextBox apply to every later draw on that canvas.
 */
#include "text_painter.h"

#include <algorithm>
#include <climits>

#include "platform/platform.h"

namespace gen {
namespace {

std::string font_path;
int open_size = 0;

// platform::OpenFont holds one font at a time, so switching sizes reopens it.
bool SelectSize(int size) {
  if (size == open_size) return true;
  // Cleared before reopening, so a failed open leaves no size marked as open and the next call
  // tries again.
  open_size = 0;
  if (!platform::OpenFont(font_path, size)) return false;
  open_size = size;
  return true;
}

platform::TextMask Render(const std::string& text, int size) {
  platform::TextMask mask;
  // If the size cannot be opened, the mask stays default-constructed.
  if (SelectSize(size)) platform::RenderText(text, mask);
  return mask;
}

bool Covered(const platform::TextMask& m, int x, int y) {
  // Pixels outside the mask count as uncovered, so the edge tests can look at neighbours freely.
  return x >= 0 && y >= 0 && x < m.width && y < m.height && m.bits[size_t(y) * m.width + x];
}

void Paint(Canvas& c, const platform::TextMask& m, int x, int y, uint8_t color) {
  for (int yy = 0; yy < m.height; ++yy)
    for (int xx = 0; xx < m.width; ++xx)
      if (m.bits[size_t(yy) * m.width + xx]) c.Set(x + xx, y + yy, color);
}

// Every pixel within `radius` (a round brush) of a covered pixel.
platform::TextMask Grow(const platform::TextMask& m, int radius) {
  platform::TextMask out;
  // The output is grown by `radius` on every side. Mask pixel (x, y) lands at (x + radius, y +
  // radius), so the brush never writes outside.
  out.width = m.width + 2 * radius;
  out.height = m.height + 2 * radius;
  out.bits.assign(size_t(out.width) * out.height, 0);
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) {
      if (!m.bits[size_t(y) * m.width + x]) continue;
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
          if (dx * dx + dy * dy <= radius * radius + radius)
            out.bits[size_t(y + radius + dy) * out.width + (x + radius + dx)] = 1;
    }
  return out;
}

// The pixels a mask placed at (x, y) covers, as a box; an empty box when it covers none.
Box InkBox(const platform::TextMask& m, int x, int y) {
  // Starts inverted, so the first covered pixel sets all four sides. x1 and y1 are exclusive.
  Box ink{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int yy = 0; yy < m.height; ++yy)
    for (int xx = 0; xx < m.width; ++xx)
      if (m.bits[size_t(yy) * m.width + xx]) {
        ink.x0 = std::min(ink.x0, x + xx), ink.x1 = std::max(ink.x1, x + xx + 1);
        ink.y0 = std::min(ink.y0, y + yy), ink.y1 = std::max(ink.y1, y + yy + 1);
      }
  return ink.x0 < ink.x1 ? ink : Box{0, 0, 0, 0};
}

Box Union(const Box& a, const Box& b) {
  // Empty boxes are skipped, so they never pull the union toward the origin.
  if (a.x0 >= a.x1) return b;
  if (b.x0 >= b.x1) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Prints inclusive ranges, so the last column shown is x1 - 1.
std::string Describe(const Box& b) {
  return "x " + std::to_string(b.x0) + "-" + std::to_string(b.x1 - 1) + ", y " +
         std::to_string(b.y0) + "-" + std::to_string(b.y1 - 1);
}

// The height of a capital letter at `size`, in pixels of ink.
int CapHeight(int size) {
  // Measures the ink of "H" rather than the mask, because the mask's height includes blank space
  // above and below.
  const platform::TextMask m = Render("H", size);
  return InkBox(m, 0, 0).height();
}

// A text must fit the picture and every box it is drawn over, clear of the box's rim, and its
// capitals must stay legible where the picture is shown.
void CheckFits(Canvas& c, const std::string& text, int size, const Box& ink) {
  if (ink.x0 >= ink.x1) return;
  const std::string what = "\"" + text + "\" at " + Describe(ink);
  const int cap = CapHeight(size);
  // A smallest_cap of 0 means no text has been measured yet.
  if (c.smallest_cap == 0 || cap < c.smallest_cap) {
    c.smallest_cap = cap;
    c.smallest_text = text;
  }
  if (cap * c.shown_scale < kSmallestCap)
    c.text_problems.push_back(what + " has capitals " + std::to_string(cap) +
                              " pixels tall, too small to read");
  if (ink.x0 < 0 || ink.y0 < 0 || ink.x1 > c.width || ink.y1 > c.height)
    c.text_problems.push_back(what + " runs off the picture");
  for (const Box& b : c.text_boxes) {
    const bool over = ink.x0 < b.x1 && b.x0 < ink.x1 && ink.y0 < b.y1 && b.y0 < ink.y1;
    // Strict comparisons mean ink that touches the rim counts as spilling. For a box with x0 = 10,
    // ink starting at x 10 is not inside.
    const bool inside = ink.x0 > b.x0 && ink.x1 < b.x1 && ink.y0 > b.y0 && ink.y1 < b.y1;
    if (over && !inside)
      c.text_problems.push_back(what + " spills out of its box at " + Describe(b));
  }
}

}  // namespace

void AddTextBox(Canvas& c, const Box& box) {
  c.text_boxes.push_back(box);
}

bool UseFontFile(const std::string& path) {
  font_path = path;
  open_size = 0;
  // Opening at size 20 tests whether the file loads; the result is reported back to the caller.
  return SelectSize(20);
}

int TextWidth(const std::string& text, int size) {
  return SelectSize(size) ? platform::TextWidth(text) : 0;
}

int TextHeight(int size) {
  return Render("Hg", size).height;
}

void DrawText(Canvas& c, const std::string& text, int x, int y, int size, uint8_t color) {
  const platform::TextMask m = Render(text, size);
  // The check comes first, but the text is painted even if problems are noted.
  CheckFits(c, text, size, InkBox(m, x, y));
  Paint(c, m, x, y, color);
}

void DrawShadowText(Canvas& c, const std::string& text, int x, int y, int size, uint8_t color,
                    uint8_t shadow, int offset) {
  const platform::TextMask m = Render(text, size);
  // The checked box covers both the text and its shifted copy.
  CheckFits(c, text, size, Union(InkBox(m, x, y), InkBox(m, x + offset, y + offset)));
  Paint(c, m, x + offset, y + offset, shadow);
  Paint(c, m, x, y, color);
}

void DrawOutlinedText(Canvas& c, const std::string& text, int x, int y, int size, uint8_t color,
                      uint8_t outline, int thickness, int shadow_offset, uint8_t shadow) {
  const platform::TextMask m = Render(text, size);
  const platform::TextMask ring = Grow(m, thickness);
  CheckFits(c, text, size,
            Union(InkBox(ring, x - thickness, y - thickness),
                  InkBox(ring, x - thickness + shadow_offset, y - thickness + shadow_offset)));
  // Painted as shadow, then ring, then letters, so each later layer covers the earlier ones.
  if (shadow_offset > 0)
    Paint(c, ring, x - thickness + shadow_offset, y - thickness + shadow_offset, shadow);
  Paint(c, ring, x - thickness, y - thickness, outline);
  Paint(c, m, x, y, color);
}

void DrawGradientText(Canvas& c, const std::string& text, int x, int y, int size, const Ramp& ramp,
                      int from, int to, uint8_t outline, int thickness, int shadow_offset) {
  const platform::TextMask m = Render(text, size);
  const platform::TextMask ring = Grow(m, thickness);
  CheckFits(c, text, size,
            Union(InkBox(ring, x - thickness, y - thickness),
                  InkBox(ring, x - thickness + shadow_offset, y - thickness + shadow_offset)));
  if (shadow_offset > 0)
    Paint(c, ring, x - thickness + shadow_offset, y - thickness + shadow_offset, kBlack);
  Paint(c, ring, x - thickness, y - thickness, outline);
  // The gradient runs over the inked rows only, not the font's blank ascent and descent.
  int top = m.height, bottom = 0;
  for (int yy = 0; yy < m.height; ++yy)
    for (int xx = 0; xx < m.width; ++xx)
      if (m.bits[size_t(yy) * m.width + xx]) top = std::min(top, yy), bottom = std::max(bottom, yy);
  // Kept at least 1, so a text inked on a single row does not divide by zero.
  const int span = std::max(bottom - top, 1);
  for (int yy = 0; yy < m.height; ++yy)
    for (int xx = 0; xx < m.width; ++xx)
      if (m.bits[size_t(yy) * m.width + xx]) {
        // For example, from 0 to 4 with inked rows 2 to 12 gives span 10, and row 7 gets 0 + 4 * 5
        // / 10 = 2 by integer division.
        const int level = from + (to - from) * (yy - top) / span;
        c.Set(x + xx, y + yy, DitherRamp(ramp, level, x + xx, y + yy));
      }
  // A thin bright edge along the tops of the strokes.
  for (int yy = 1; yy < m.height; ++yy)
    for (int xx = 0; xx < m.width; ++xx)
      if (Covered(m, xx, yy) && !Covered(m, xx, yy - 1)) c.Set(x + xx, y + yy, ramp.lightest());
}

void DrawNeonText(Canvas& c, const std::string& text, int x, int y, int size, int neon_color,
                  int glow_radius) {
  const Ramp ramp = NeonRamp(neon_color);
  const platform::TextMask m = Render(text, size);
  // Glow: rings of falling brightness, sparser with distance.
  for (int r = glow_radius; r >= 1; --r) {
    const platform::TextMask ring = Grow(m, r);
    // The outer third of the rings uses shade 0, the rest shade 1. With glow_radius 6, radii 5 and
    // 6 get shade 0.
    const int shade = r > glow_radius * 2 / 3 ? 0 : 1;
    for (int yy = 0; yy < ring.height; ++yy)
      for (int xx = 0; xx < ring.width; ++xx) {
        if (!ring.bits[size_t(yy) * ring.width + xx]) continue;
        // Skips a pixel when Bayer4 is below 16 * (r - glow_radius / 2) / (glow_radius + 1), which
        // is 6 for r = 6 and glow_radius 6. Rings at or inside half the radius are never skipped.
        const int px = x - r + xx, py = y - r + yy;
        // The outer rings are dithered so the glow fades into the background.
        if (r > glow_radius / 2 && Bayer4(px, py) < 16 * (r - glow_radius / 2) / (glow_radius + 1))
          continue;
        c.Set(px, py, ramp.at(shade));
      }
  }
  const platform::TextMask tube = Grow(m, 1);
  Paint(c, tube, x - 1, y - 1, ramp.at(2));
  // Only the tube's extent is checked, so the glow may reach past a box without being noted.
  CheckFits(c, text, size, InkBox(tube, x - 1, y - 1));
  Paint(c, m, x, y, ramp.at(3));
  // White-hot centre where the stroke is thick enough to have one.
  for (int yy = 1; yy + 1 < m.height; ++yy)
    for (int xx = 1; xx + 1 < m.width; ++xx)
      if (Covered(m, xx, yy) && Covered(m, xx - 1, yy) && Covered(m, xx + 1, yy) &&
          Covered(m, xx, yy - 1) && Covered(m, xx, yy + 1))
        c.Set(x + xx, y + yy, ramp.at(4));
}

}  // namespace gen
