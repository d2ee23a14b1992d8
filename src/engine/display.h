// The display: the visible surface, its back buffer, the 256-colour palette, colour fills, the
// lock of the visible surface, the page flip and the engine's debug log. Surfaces are plain
// 8-bit buffers of ours; the platform only presents the visible one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

struct PaletteEntry {
  uint8_t peRed;
  uint8_t peGreen;
  uint8_t peBlue;
  uint8_t peFlags;
};

constexpr uint8_t PC_NOCOLLAPSE = 4;

// Left and top inclusive, right and bottom exclusive.
struct Rect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

struct RegionHeader {
  uint32_t dwSize;
  uint32_t iType;
  uint32_t nCount;
  uint32_t nRgnSize;
  Rect rcBound;
};
constexpr uint32_t RDH_RECTANGLES = 1;

struct Clipper {
  RegionHeader header;
  std::vector<Rect> rects;
};

// One 8-bit surface. `pitch` may exceed `width`.
struct Surface {
  int32_t width = 0;
  int32_t height = 0;
  int32_t pitch = 0;
  std::vector<uint8_t> pixels;
  Clipper* clipper = nullptr;  // not owned
  bool has_color_key = false;
  uint16_t color_key = 0;  // source colour key: pixels of this value are see-through
  bool locked = false;
  uint64_t serial = 0;   // unique to this surface among all the process makes
  uint64_t version = 0;  // moves on whenever an engine operation writes the pixels
};

struct BltFx {
  uint32_t dwSize;
  uint32_t dwFillColor;
};

extern Surface* primary_surface;
extern Surface* back_surface;
extern Clipper* back_clipper;
extern bool display_palette;  // true once the 8-bit display palette exists
extern int32_t pixel_format_bits;
extern uint8_t* primary_pixels;
extern int32_t primary_pitch;
extern PaletteEntry palette_entries[256];
extern BltFx fill_effects;
extern FILE* log_stream;

int32_t InitDisplay(int32_t width, int32_t height, int32_t bits_per_pixel);
int32_t FillSurface(Surface* surface, uint16_t colour, const Rect* rect);
int32_t FillArea(int32_t left, int32_t right, int32_t top, int32_t bottom, int32_t colour);
Clipper* AttachClipper(Surface* surface, int32_t count, const Rect* rects);
uint8_t* LockPrimarySurface();
int32_t UnlockPrimarySurface();
int32_t FlipDisplay();
int32_t ShutDownDisplay();
int32_t LoadPaletteFile(const char* name, PaletteEntry* table);
int32_t SetDisplayPalette(const PaletteEntry* table);
int32_t WriteLog(const char* format, ...);

// Surface services the other engine units build on.
std::unique_ptr<Surface> CreateSurface(int32_t width, int32_t height);
// Copies `src_rect` of `src` stretched (nearest pixel) onto `dst_rect` of `dst`, cut to the
// destination's clip list (or its bounds when it has none); with `keyed`, source pixels equal to
// the source's colour key leave the destination unchanged. Returns 1, or 0 when either rectangle
// is empty or the source rectangle reaches outside the source.
int32_t BlitSurface(Surface* dst, const Rect& dst_rect, const Surface& src, const Rect& src_rect,
                    bool keyed);
// Tells the presenter that the visible pixels or the palette changed.
void NoteDisplayChanged();
// Tells the presenter that the visible picture is now the one called `name` (picture_name.h).
void NoteVisiblePicture(uint64_t name);
