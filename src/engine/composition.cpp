#include "engine/composition.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/picture_name.h"

namespace {

bool SameRect(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool Covers(const Rect& rect, const Surface& surface) {
  return rect.left <= 0 && rect.top <= 0 && rect.right >= surface.width &&
         rect.bottom >= surface.height;
}

// One fill or blit onto the composed surface, with everything its result depends on.
struct DrawStep {
  bool fill = false;
  Rect dst_rect{};
  Rect clip{};  // the destination's one clip rectangle, or its bounds
  uint8_t value = 0;
  const Surface* src = nullptr;
  uint64_t src_serial = 0;
  uint64_t src_version = 0;
  Rect src_rect{};
  bool keyed = false;
  bool src_keyed = false;  // the source's colour key, as the draw finds it
  uint16_t src_key = 0;
};

bool SameStep(const DrawStep& a, const DrawStep& b) {
  return a.fill == b.fill && SameRect(a.dst_rect, b.dst_rect) && SameRect(a.clip, b.clip) &&
         a.value == b.value && a.src == b.src && a.src_serial == b.src_serial &&
         a.src_version == b.src_version && SameRect(a.src_rect, b.src_rect) && a.keyed == b.keyed &&
         a.src_keyed == b.src_keyed && a.src_key == b.src_key;
}

bool SameSteps(const std::vector<DrawStep>& a, const std::vector<DrawStep>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!SameStep(a[i], b[i])) return false;
  }
  return true;
}

struct Composition {
  Surface* target = nullptr;  // the surface whose draws are written down, while they are
  std::vector<DrawStep> steps;
  // The last composition made: its draws and, once the same draws came twice running, its picture.
  std::vector<DrawStep> last_steps;
  std::vector<uint8_t> last_pixels;
  bool last_pixels_kept = false;
  uint64_t last_number = 0;
};

Composition composition;
uint64_t composition_numbers = 0;

// The clip rectangle a draw onto `surface` is cut to, or false when there are several.
bool SingleClip(const Surface& surface, Rect& clip) {
  if (surface.clipper && surface.clipper->rects.size() > 1) return false;
  clip = surface.clipper && !surface.clipper->rects.empty()
             ? surface.clipper->rects.front()
             : Rect{0, 0, surface.width, surface.height};
  return true;
}

bool InvolvesSource(const Surface* surface) {
  for (const DrawStep& step : composition.steps) {
    if (step.src == surface) return true;
  }
  return false;
}

// Makes the written-down draws on the target, which stops writing them down.
void Replay() {
  Surface* target = composition.target;
  composition.target = nullptr;
  if (!target) return;
  for (const DrawStep& step : composition.steps) {
    if (step.fill) {
      FillSurface(target, step.value, &step.dst_rect);
    } else {
      BlitSurface(target, step.dst_rect, *step.src, step.src_rect, step.keyed);
    }
  }
}

// Makes the pending draws at once and gives up this frame's memo.
void MakeNow() {
  Replay();
  composition.steps.clear();
  composition.last_steps.clear();
  composition.last_pixels_kept = false;
}

// The remembered picture can stand for a composition only when the composition does not depend on
// what the surface held before: its first draw fills all of it.
bool StartsFromBlank(const std::vector<DrawStep>& steps, const Surface& surface) {
  return !steps.empty() && steps.front().fill && Covers(steps.front().dst_rect, surface) &&
         Covers(steps.front().clip, surface);
}

// Puts the remembered picture `number` into the visible surface. Where that surface shows it
// already, under the panel drawn over it since, only the panel's area is put back.
void RestoreComposition(Surface& primary, uint64_t number, const std::vector<uint8_t>& pixels) {
  Rect area{0, 0, primary.width, primary.height};
  if (VisiblePictureIsComposition(number, area)) {
    area.left = std::max(area.left, 0);
    area.top = std::max(area.top, 0);
    area.right = std::min(area.right, primary.width);
    area.bottom = std::min(area.bottom, primary.height);
    if (area.left >= area.right || area.top >= area.bottom) return;
  }
  const size_t pitch = static_cast<size_t>(primary.pitch);
  for (int32_t row = area.top; row < area.bottom; ++row) {
    const size_t at = row * pitch + static_cast<size_t>(area.left);
    std::memcpy(primary.pixels.data() + at, pixels.data() + at,
                static_cast<size_t>(area.right - area.left));
  }
}

}  // namespace

void DeferDrawsUntilFlip(Surface* surface) {
  if (composition.target && composition.target != surface) MakeNow();
  if (composition.target == surface) return;
  composition.target = surface;
  composition.steps.clear();
}

bool DeferFill(Surface* surface, const Rect& area, uint8_t value) {
  if (!surface || surface != composition.target) return false;
  DrawStep step;
  if (!SingleClip(*surface, step.clip)) {
    MakeNow();
    return false;
  }
  step.fill = true;
  step.dst_rect = area;
  step.value = value;
  composition.steps.push_back(step);
  return true;
}

bool DeferBlit(Surface* dst, const Rect& dst_rect, const Surface& src, const Rect& src_rect,
               bool keyed) {
  if (!dst || dst != composition.target) return false;
  DrawStep step;
  // A source of no known identity could be another surface at the same address next time.
  if (&src == dst || src.serial == 0 || !SingleClip(*dst, step.clip)) {
    MakeNow();
    return false;
  }
  step.dst_rect = dst_rect;
  step.src = &src;
  step.src_serial = src.serial;
  step.src_version = src.version;
  step.src_rect = src_rect;
  step.keyed = keyed;
  step.src_keyed = src.has_color_key;
  step.src_key = src.color_key;
  composition.steps.push_back(step);
  return true;
}

void BeforeSurfaceUse(const Surface* surface) {
  if (!composition.target || !surface) return;
  if (surface == composition.target || InvolvesSource(surface)) MakeNow();
}

void BeforeSurfaceWrite(Surface* surface) {
  BeforeSurfaceUse(surface);
  if (surface) ++surface->version;
}

uint64_t FinishComposition(Surface* back, Surface* primary, bool& copied_into_primary) {
  copied_into_primary = false;
  Composition& c = composition;
  if (!c.target || c.target != back) {
    MakeNow();
    return ++composition_numbers;
  }
  const bool repeat = StartsFromBlank(c.steps, *back) && SameSteps(c.steps, c.last_steps);
  if (repeat && c.last_pixels_kept && primary && c.last_pixels.size() == primary->pixels.size() &&
      primary->pitch == back->pitch) {
    c.target = nullptr;
    BeforeSurfaceWrite(primary);
    RestoreComposition(*primary, c.last_number, c.last_pixels);
    copied_into_primary = true;
    return c.last_number;
  }
  Replay();
  if (repeat) {
    // The same picture twice running: standing still, most likely; keep it for the frames to come.
    c.last_pixels = back->pixels;
    c.last_pixels_kept = true;
  } else {
    std::swap(c.last_steps, c.steps);
    c.last_pixels_kept = false;
  }
  c.steps.clear();
  c.last_number = ++composition_numbers;
  return c.last_number;
}

void ResetComposition() {
  composition = Composition();
}
