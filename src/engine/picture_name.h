// A name for the picture on the visible surface, handed to the platform as the display's
// generation: a picture made exactly as the one before it (the same composition, then the same
// panel fills and texts) gets the same name again, so the platform sees that nothing changed
// without comparing a screen of pixels. Any other change gets a name never given before.
#pragma once

#include <cstdint>
#include <string>

#include "engine/display.h"

// After a flip that showed composition number `composition` (FinishComposition).
uint64_t NamePictureAfterFlip(uint64_t composition);
// After a fill of `area` with `value` on the visible surface.
uint64_t NamePictureAfterFill(const Rect& area, uint8_t value);
// After `text` was drawn at (x, y) in palette index `index`, `width` by `height` pixels, its
// glyphs' coverage summed up in `glyphs` (another font draws the same text differently).
uint64_t NamePictureAfterText(const std::string& text, int32_t x, int32_t y, uint8_t index,
                              int32_t width, int32_t height, uint64_t glyphs);
// After any other change: a picture nobody can name again.
uint64_t NameUnknownPicture();

// Whether the visible picture is known to be composition `composition` with panel fills and texts
// over it; if so, `area` is set to a rectangle holding everything they drew (empty when none).
bool VisiblePictureIsComposition(uint64_t composition, Rect& area);
