/*
 * Owns the display's two 8-bit surfaces, the clippers handed out for them and the 256-entry
 * palette, and does the fills, locks and flips on them. InitDisplay builds all of this and gives
 * display_source to the platform layer, which reads the primary surface's pixels and palette
 * through it; ShutDownDisplay takes it back before anything is freed. Every write that does not go
 * through a deferred draw calls BeforeSurfaceWrite first. Every change to the visible surface
 * records a picture name in display_source.
 */
#include "engine/display.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstring>

#include "engine/composition.h"
#include "engine/picture_name.h"
#include "platform/platform.h"

Surface* primary_surface = nullptr;
Surface* back_surface = nullptr;
Clipper* back_clipper = nullptr;
bool display_palette = false;
int32_t pixel_format_bits = 0;
// primary_pixels and primary_pitch are set only while the primary surface is locked.
uint8_t* primary_pixels = nullptr;
int32_t primary_pitch = 0;
PaletteEntry palette_entries[256] = {};
BltFx fill_effects = {};
FILE* log_stream = nullptr;

namespace {

std::unique_ptr<Surface> owned_primary;
std::unique_ptr<Surface> owned_back;
// Every clipper handed out lives until the display is shut down.
std::vector<std::unique_ptr<Clipper>> owned_clippers;
platform::DisplaySource display_source;
uint64_t surface_serials = 0;

// Width, height and palette address stay fixed until the next InitDisplay, so a flip only needs to
// re-point the pixels.
void PointSourceAtPrimary() {
  display_source.pixels = primary_surface->pixels.data();
  display_source.pitch = primary_surface->pitch;
  display_source.width = primary_surface->width;
  display_source.height = primary_surface->height;
  display_source.palette_rgbx = reinterpret_cast<const uint8_t*>(palette_entries);
}

// Fills `rect` (clipped to the surface) with one byte.
void FillClipped(Surface* surface, const Rect& rect, uint8_t value) {
  int32_t left = std::max(rect.left, 0);
  int32_t top = std::max(rect.top, 0);
  int32_t right = std::min(rect.right, surface->width);
  int32_t bottom = std::min(rect.bottom, surface->height);
  // A rectangle that clipping has emptied or inverted, such as the intersection of an area with a
  // disjoint clip, writes nothing.
  if (left >= right || top >= bottom) return;
  for (int32_t row = top; row < bottom; ++row) {
    std::memset(surface->pixels.data() + static_cast<size_t>(row) * surface->pitch + left, value,
                static_cast<size_t>(right - left));
  }
}

}  // namespace

std::unique_ptr<Surface> CreateSurface(int32_t width, int32_t height) {
  constexpr int32_t kMaxSide = 16384;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  auto surface = std::make_unique<Surface>();
  surface->width = width;
  surface->height = height;
  // Serials start at 1, so 0 never belongs to a surface made here; DeferBlit treats 0 as a source
  // of unknown identity.
  surface->serial = ++surface_serials;
  // Example: width 801 gives pitch 804. The 3 bytes past each row start at zero and lie outside
  // every clip to width.
  surface->pitch = (width + 3) & ~3;  // rows start on 4-byte boundaries, as video memory does
  surface->pixels.assign(static_cast<size_t>(surface->pitch) * height, 0);
  return surface;
}

void NoteVisiblePicture(uint64_t name) {
  // drawn moves on with every call, even when the same name repeats.
  display_source.generation = name;
  ++display_source.drawn;
}

void NoteDisplayChanged() {
  NoteVisiblePicture(NameUnknownPicture());
}

int32_t InitDisplay(int32_t width, int32_t height, int32_t bits_per_pixel) {
  // Shutting down first releases any earlier display. A failure below returns 0 and leaves
  // whatever was created so far in place.
  ShutDownDisplay();
  ResetComposition();
  // Our surfaces hold palette indices only.
  if (bits_per_pixel != 8) return 0;
  owned_primary = CreateSurface(width, height);
  if (!owned_primary) return 0;
  primary_surface = owned_primary.get();

  pixel_format_bits = bits_per_pixel;
  WriteLog("\npixel format = %d", pixel_format_bits);
  WriteLog(pixel_format_bits == 15 ? "\npixel format = 5.5.5" : "\npixel format = 5.6.5");

  owned_back = CreateSurface(width, height);
  if (!owned_back) return 0;
  back_surface = owned_back.get();

  std::memset(palette_entries, 0, sizeof(palette_entries));
  // The result is not checked. Because the table was zeroed first, a missing file leaves every
  // entry all zero.
  LoadPaletteFile("PALDATA2.PAL", palette_entries);
  display_palette = true;

  // The composition was just reset, so these fills are made at once. No clipper is attached yet,
  // so each fill covers its whole surface.
  FillSurface(primary_surface, 0, nullptr);
  FillSurface(back_surface, 0, nullptr);

  Rect whole{0, 0, width, height};
  // A single rectangle the size of the surface lets SingleClip accept draws onto the back surface
  // for deferral.
  back_clipper = AttachClipper(back_surface, 1, &whole);

  PointSourceAtPrimary();
  NoteDisplayChanged();
  platform::SetDisplaySource(&display_source);
  return 1;
}

int32_t FillSurface(Surface* surface, uint16_t colour, const Rect* rect) {
  if (!surface) return 1;
  Rect area = rect ? *rect : Rect{0, 0, surface->width, surface->height};
  // Only the low byte of colour is used, so 0x1FF fills with 0xFF.
  uint8_t value = static_cast<uint8_t>(colour & 0xFF);
  if (DeferFill(surface, area, value)) return 1;
  BeforeSurfaceWrite(surface);
  // Each clip rectangle is intersected with the area and filled on its own.
  if (surface->clipper) {
    for (const Rect& clip : surface->clipper->rects) {
      FillClipped(surface,
                  Rect{std::max(area.left, clip.left), std::max(area.top, clip.top),
                       std::min(area.right, clip.right), std::min(area.bottom, clip.bottom)},
                  value);
    }
  } else {
    FillClipped(surface, area, value);
  }
  if (surface == primary_surface) NoteDisplayChanged();
  return 1;
}

int32_t FillArea(int32_t left, int32_t right, int32_t top, int32_t bottom, int32_t colour) {
  // The colour is stored in fill_effects even when the area is refused.
  fill_effects.dwFillColor = static_cast<uint32_t>(colour);
  if (!primary_surface || left >= right || top >= bottom) return 0;
  const Rect area{left, top, right, bottom};
  const auto value = static_cast<uint8_t>(fill_effects.dwFillColor & 0xFF);
  // The primary surface is written directly, with no deferral and no clipper. The resulting
  // picture is named from the area and the value.
  BeforeSurfaceWrite(primary_surface);
  FillClipped(primary_surface, area, value);
  NoteVisiblePicture(NamePictureAfterFill(area, value));
  platform::NoteAreaFilled(left, top, right, bottom);  // the lines written there are gone
  return 1;
}

Clipper* AttachClipper(Surface* surface, int32_t count, const Rect* rects) {
  if (!surface || count <= 0 || !rects) return nullptr;
  // Pending draws onto this surface are made first, because replaying them later would clip them
  // to the new rectangles.
  BeforeSurfaceUse(surface);
  auto clipper = std::make_unique<Clipper>();
  clipper->rects.assign(rects, rects + count);
  RegionHeader& header = clipper->header;
  header.dwSize = sizeof(RegionHeader);
  header.iType = RDH_RECTANGLES;
  header.nCount = static_cast<uint32_t>(count);
  header.nRgnSize = static_cast<uint32_t>(sizeof(Rect)) * static_cast<uint32_t>(count);
  // The bound starts at +64000 and -64000 so that the first rectangle sets all four edges.
  // Example: {0,0,800,600} and {100,50,900,200} give {0,0,900,600}.
  header.rcBound = Rect{64000, 64000, -64000, -64000};
  for (const Rect& rect : clipper->rects) {
    header.rcBound.left = std::min(header.rcBound.left, rect.left);
    header.rcBound.top = std::min(header.rcBound.top, rect.top);
    header.rcBound.right = std::max(header.rcBound.right, rect.right);
    header.rcBound.bottom = std::max(header.rcBound.bottom, rect.bottom);
  }
  // Any earlier clipper of the surface stays in owned_clippers until shutdown.
  surface->clipper = clipper.get();
  owned_clippers.push_back(std::move(clipper));
  return surface->clipper;
}

uint8_t* LockPrimarySurface() {
  // Locking twice returns the same pointer, and a single unlock ends both locks.
  if (primary_pixels) return primary_pixels;
  if (!primary_surface) return nullptr;
  BeforeSurfaceWrite(primary_surface);
  primary_surface->locked = true;
  primary_pixels = primary_surface->pixels.data();
  primary_pitch = primary_surface->pitch;
  return primary_pixels;
}

int32_t UnlockPrimarySurface() {
  if (!primary_pixels) return 0;
  primary_surface->locked = false;
  primary_pixels = nullptr;
  primary_pitch = 0;
  NoteDisplayChanged();
  return 1;
}

int32_t FlipDisplay() {
  // A flip is refused while the primary surface is locked.
  if (!primary_surface || !back_surface || primary_pixels) return 0;
  bool copied = false;
  const uint64_t composition = FinishComposition(back_surface, primary_surface, copied);
  // A repeated composition is copied straight into the visible surface; the back surface then
  // keeps what it held, which the next composition clears anyway.
  if (!copied) {
    // Swapping the vectors exchanges their buffers, so display_source.pixels is re-pointed below.
    // Both versions move on, so recorded draws that read either surface no longer match.
    std::swap(primary_surface->pixels, back_surface->pixels);
    ++primary_surface->version;
    ++back_surface->version;
  }
  display_source.pixels = primary_surface->pixels.data();
  NoteVisiblePicture(NamePictureAfterFlip(composition));
  platform::NoteShownPicture("");  // the town covers whatever picture was up
  return 1;
}

int32_t ShutDownDisplay() {
  // The platform stops reading display_source before the surfaces it points into are freed.
  if (platform::GetDisplaySource() == &display_source) platform::SetDisplaySource(nullptr);
  // The composition holds pointers to these surfaces, so it is cleared before they go.
  ResetComposition();
  // The back surface's clipper pointer is cleared before the clippers it points to are freed.
  if (back_surface) back_surface->clipper = nullptr;
  owned_clippers.clear();
  back_clipper = nullptr;
  display_palette = false;
  owned_back.reset();
  back_surface = nullptr;
  owned_primary.reset();
  primary_surface = nullptr;
  primary_pixels = nullptr;
  primary_pitch = 0;
  display_source = platform::DisplaySource();
  return 1;
}

namespace {

// Reads the next whitespace-separated decimal number as "%d" would, keeping its low 8 bits.
// Returns false at the end of the file or at anything that is not a number.
bool ScanNumber(std::FILE* file, uint8_t& value) {
  int c = std::fgetc(file);
  while (c != EOF && std::isspace(c)) c = std::fgetc(file);
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = std::fgetc(file);
  }
  // A sign with no digit after it returns false, and the sign stays consumed.
  if (c == EOF || !std::isdigit(c)) return false;
  uint32_t number = 0;  // wraps: only the low 8 bits are kept
  while (c != EOF && std::isdigit(c)) {
    number = number * 10 + static_cast<uint32_t>(c - '0');
    c = std::fgetc(file);
  }
  // The character that ended the number is pushed back, so the next call starts at it.
  if (c != EOF) std::ungetc(c, file);
  // Examples: "300" gives 44 and "-1" gives 255.
  if (negative) number = 0u - number;
  value = static_cast<uint8_t>(number & 0xFF);
  return true;
}

}  // namespace

int32_t LoadPaletteFile(const char* name, PaletteEntry* table) {
  if (!name || !table) return 0;
  std::FILE* file = std::fopen(name, "r");
  if (!file) return 0;
  // A short or damaged file keeps the entries from its first unreadable number on.
  bool reading = true;
  // Each entry takes four numbers: red, green, blue, flags. A failure partway through an entry
  // leaves that entry's earlier fields already updated.
  for (int entry = 0; entry < 256 && reading; ++entry) {
    uint8_t* fields[4] = {&table[entry].peRed, &table[entry].peGreen, &table[entry].peBlue,
                          &table[entry].peFlags};
    for (uint8_t* field : fields) {
      if (!ScanNumber(file, *field)) {
        reading = false;
        break;
      }
    }
  }
  std::fclose(file);
  // The call returns 1 whenever the file opened, however few numbers it held.
  return 1;
}

int32_t SetDisplayPalette(const PaletteEntry* table) {
  if (!table) return 1;
  // Copying the table onto itself is skipped; memmove handles any other overlap.
  if (table != palette_entries) std::memmove(palette_entries, table, sizeof(palette_entries));
  NoteDisplayChanged();
  return 1;
}

int32_t WriteLog(const char* format, ...) {
  // Without a log stream nothing is written and 0 is returned.
  if (!format || !log_stream) return 0;
  char line[80];
  va_list arguments;
  va_start(arguments, format);
  // Output longer than 79 characters is cut short by vsnprintf. Each line is flushed so that it
  // reaches the stream at once.
  std::vsnprintf(line, sizeof(line), format, arguments);
  va_end(arguments);
  std::fputs(line, log_stream);
  std::fflush(log_stream);
  return 1;
}
