/*
 * Turns a loaded picture record into opaque 0xAARRGGBB colours and reads the bit count stored in
 * the file's own header. Palette records go through their palette and two-byte records are
 * unpacked from 5.5.5. For 24-bit files the file is read again, and each stored BGR pixel must
 * pack to the loader's 5.5.5 pixel before its full colour is kept. Failures leave a reason in
 * `error` and return an empty vector.
 */
#include "picture_colours.h"

#include <fstream>
#include <iterator>

namespace {

constexpr size_t BIT_COUNT_AT = 28;  // file header 14 bytes, then biBitCount at 14 into the info
// Offset of the info header's signed height, 8 bytes into it. A negative height means the rows are
// stored top row first.
constexpr size_t HEIGHT_AT = 22;

// A file that cannot be opened gives an empty vector, which the size checks in FullColour then
// refuse.
std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The last byte is taken first, so it ends up highest: bytes 0x34 0x12 with count 2 give 0x1234.
// There is no bounds check, so callers check the size first.
uint32_t ReadLittle(const std::vector<uint8_t>& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
  return value;
}

uint32_t Opaque(uint32_t red, uint32_t green, uint32_t blue) {
  return 0xFF000000u | red << 16 | green << 8 | blue;
}

// Five bits widened to eight, so that 31 becomes 255.
uint32_t Widen5(uint32_t value) {
  // The top three bits repeat in the low three: 16 (10000) gives 10000100 = 132, and 0 stays 0.
  return value << 3 | value >> 2;
}

// Little-endian two-byte pixel, read byte by byte so no alignment is needed.
uint16_t Pixel555(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

std::vector<uint32_t> FullColour(const BitmapFile& record, const std::string& path,
                                 std::string& error) {
  const std::vector<uint8_t> file = ReadWholeFile(path);
  const int64_t width = record.pixels_width;
  const int64_t height = record.pixels_height;
  // The height field must be present before it is read.
  if (file.size() < HEIGHT_AT + 4) {
    error = "the file changed after loading";
    return {};
  }
  const bool top_down = static_cast<int32_t>(ReadLittle(file, HEIGHT_AT, 4)) < 0;
  const uint64_t start = record.file_header.bfOffBits;
  // Rows are padded to whole 4-byte words: width 5 gives (120 + 31) / 32 * 4 = 16 bytes.
  const int64_t stride = (width * 24 + 31) / 32 * 4;
  if (start + static_cast<uint64_t>(stride * height) > file.size()) {
    error = "the file changed after loading";
    return {};
  }
  std::vector<uint32_t> colours(static_cast<size_t>(width * height));
  for (int64_t r = 0; r < height; ++r) {
    // A bottom-up file stores the last picture row first, so output row r comes from stored row
    // height - 1 - r.
    const int64_t stored_row = top_down ? r : height - 1 - r;
    const uint8_t* row = file.data() + start + stored_row * stride;
    for (int64_t x = 0; x < width; ++x) {
      const uint8_t* bgr = row + x * 3;
      // Each channel keeps its top five bits, with blue in bits 0-4, green in 5-9 and red in
      // 10-14. BGR 0xFF, 0x00, 0x08 gives 31 | 1 << 10 = 0x041F.
      const uint16_t packed =
          static_cast<uint16_t>(bgr[0] >> 3 | (bgr[1] >> 3) << 5 | (bgr[2] >> 3) << 10);
      const uint8_t* loaded = record.pixels.get() + (r * width + x) * 2;
      if (packed != Pixel555(loaded)) {
        error = "pixel (" + std::to_string(x) + ", " + std::to_string(r) +
                ") differs from the loader's";
        return {};
      }
      // Stored bytes are blue, green, red, so they are passed in reverse.
      colours[static_cast<size_t>(r * width + x)] = Opaque(bgr[2], bgr[1], bgr[0]);
    }
  }
  return colours;
}

}  // namespace

int32_t StoredBitCount(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  uint8_t head[BIT_COUNT_AT + 2];
  // The 16-bit little-endian bit count sits at the end of the first 30 bytes. A shorter file gives
  // 0.
  if (!in.read(reinterpret_cast<char*>(head), sizeof(head))) return 0;
  return head[BIT_COUNT_AT] | head[BIT_COUNT_AT + 1] << 8;
}

std::vector<uint32_t> PictureColours(const BitmapFile& record, const std::string& path,
                                     int32_t stored_bits, std::string& error) {
  if (!record.pixels) {
    error = "no pixels were loaded";
    return {};
  }
  if (stored_bits == 24) return FullColour(record, path, error);
  const size_t count = static_cast<size_t>(record.pixels_width) * record.pixels_height;
  std::vector<uint32_t> colours(count);
  for (size_t i = 0; i < count; ++i) {
    // Depth 1 means one palette index per byte; any other depth is read as two bytes per pixel.
    if (record.pixels_depth == 1) {
      const PaletteEntry& entry = record.palette[record.pixels[i]];
      colours[i] = Opaque(entry.peRed, entry.peGreen, entry.peBlue);
    } else {
      const uint16_t pixel = Pixel555(record.pixels.get() + i * 2);
      colours[i] = Opaque(Widen5(pixel >> 10 & 31), Widen5(pixel >> 5 & 31), Widen5(pixel & 31));
    }
  }
  return colours;
}
