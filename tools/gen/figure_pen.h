// Drawing figures in a fixed design space that scales to any size, with cartoon shading: each
// part is drawn as a silhouette and then coloured light on the left, dark on the right.
#pragma once

#include <vector>

#include "canvas.h"

namespace gen {

class FigurePen {
 public:
  // Design space of `design_w` x `design_h` units mapped onto the whole canvas.
  FigurePen(Canvas& target, int design_w, int design_h);

  int X(int dx) const { return dx * target_.width / design_w_; }
  int Y(int dy) const { return dy * target_.height / design_h_; }
  int Size(int d) const { return std::max(1, d * target_.width / design_w_); }

  // Silhouette shapes of the part being drawn (units of the design space, tenths allowed via
  // the *10 variants for fine features).
  void Ellipse(int cx, int cy, int rx, int ry);
  void Poly(std::vector<Point> points);
  void Rect(int x, int y, int w, int h);
  void Thick(int x0, int y0, int x1, int y1, int thickness);
  // Cuts a shape out of the part (for gaps such as between legs).
  void CutEllipse(int cx, int cy, int rx, int ry);
  // Colours the part with `ramp`, entry `base` in the middle, base + 1 on the lit left side and
  // base - 1 on the shaded right side, then starts a new part.
  void Shade(const Ramp& ramp, int base);
  // Colours the part in one colour.
  void Fill(uint8_t color);

  // Direct drawing in design units, for small details.
  void Dot(int x, int y, int w, int h, uint8_t color);
  void Oval(int cx, int cy, int rx, int ry, uint8_t color);
  void Stroke(int x0, int y0, int x1, int y1, uint8_t color);

  Canvas& canvas() { return target_; }

 private:
  Canvas& target_;
  Canvas mask_;
  int design_w_, design_h_;
};

// Rings every figure pixel that touches the see-through background with `color`.
void OutlineFigure(Canvas& c, uint8_t key, uint8_t color);

}  // namespace gen
