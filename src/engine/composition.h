// The town is composed afresh on the back surface every frame, and while nothing moves it is the
// very same picture as the frame before: clearing and stretching a whole screen of pixels again
// would be most of what standing still costs. A frame that asks for it has its fills and blits
// onto the back surface written down instead of made; the flip then makes them, or, when they are
// the same draws of the same unchanged sources as last time, copies last time's picture.
//
// While draws are written down, the back surface's pixels are not to be read directly; every
// engine operation that reads or writes a surface involved makes the pending draws first, so the
// engine's own results are those of drawing at once.
#pragma once

#include <cstdint>

#include "engine/display.h"

// Until the next flip, fills and blits onto `surface` are written down (one frame's composition).
void DeferDrawsUntilFlip(Surface* surface);

// Called by FillSurface and BlitSurface: true when the draw was written down, not made.
bool DeferFill(Surface* surface, const Rect& area, uint8_t value);
bool DeferBlit(Surface* dst, const Rect& dst_rect, const Surface& src, const Rect& src_rect,
               bool keyed);

// Called before `surface` is read, written or released by anything but a deferred draw: makes
// the pending draws now when they involve it.
void BeforeSurfaceUse(const Surface* surface);

// Called by the flip, before the buffers change places. Makes the written-down picture on `back`
// or, when it repeats the last one, copies that into `primary`. Returns the picture's composition
// number, the same for the same picture made twice; sets `copied_into_primary` when the picture
// is in `primary` already and the buffers must stay where they are.
uint64_t FinishComposition(Surface* back, Surface* primary, bool& copied_into_primary);

// Forgets the pending draws and the remembered picture (the display is being set up anew).
void ResetComposition();

// Called before an engine operation writes `surface`'s pixels other than by a deferred draw
// (BeforeSurfaceUse, and the surface's version moves on).
void BeforeSurfaceWrite(Surface* surface);
