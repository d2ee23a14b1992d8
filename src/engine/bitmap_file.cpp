/*
 * Reads an uncompressed or run-length BMP picture into a BitmapFile record: its headers, a
 * 256-entry palette for 8-bit pictures, and its pixels as unpadded rows, top row first.
 * LoadBitmapFile checks the headers against fixed limits and against the file's length before
 * reading any pixel data. It then either decodes run-length data through DecodeRle8 or unpacks
 * padded rows, packing 24-bit pixels into 16 bits of the display's format. ViewPicture hands out
 * the loaded pixels with their size, UnloadBitmapFile releases them, and shared_picture is a
 * global record other code loads into.
 */
#include "engine/bitmap_file.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "engine/bitmap_rle.h"
#include "platform/platform.h"

BitmapFile shared_picture;

namespace {

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;
constexpr uint32_t FILE_HEADER_BYTES = 14;
constexpr uint32_t INFO_HEADER_BYTES = 40;
constexpr uint32_t V4_HEADER_BYTES = 108;
constexpr uint32_t V5_HEADER_BYTES = 124;

// Multi-byte header fields are little-endian, lowest byte first, whatever the host order.
uint16_t ReadU16(const uint8_t* at) {
  return static_cast<uint16_t>(at[0] | at[1] << 8);
}
uint32_t ReadU32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
         static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}
int32_t ReadI32(const uint8_t* at) {
  return static_cast<int32_t>(ReadU32(at));
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Pictures are plain files: a pipe or a device under a picture's name is refused unread.
FileHandle OpenPlainFile(const char* name) {
  return FileHandle(platform::OpenPlainFile(name));
}

bool ReadExactly(std::FILE* file, void* into, size_t bytes) {
  return std::fread(into, 1, bytes, file) == bytes;
}

// Clears pixels and size together; pixels_depth 0 is what makes ViewPicture fall back to the info
// header.
void ReleasePixels(BitmapFile& record) {
  record.pixels.reset();
  record.pixels_width = 0;
  record.pixels_height = 0;
  record.pixels_depth = 0;
}

// Field offsets follow the 40-byte info header; the larger V4 and V5 headers begin with the same
// layout.
BitmapInfoHeader ParseInfoHeader(const uint8_t* at) {
  BitmapInfoHeader header;
  header.biSize = ReadU32(at);
  header.biWidth = ReadI32(at + 4);
  header.biHeight = ReadI32(at + 8);
  header.biPlanes = ReadU16(at + 12);
  header.biBitCount = ReadU16(at + 14);
  header.biCompression = ReadU32(at + 16);
  header.biSizeImage = ReadU32(at + 20);
  header.biXPelsPerMeter = ReadI32(at + 24);
  header.biYPelsPerMeter = ReadI32(at + 28);
  header.biClrUsed = ReadU32(at + 32);
  header.biClrImportant = ReadU32(at + 36);
  return header;
}

// Only the plain 5.5.5 layout may be spelt out as bit fields: the pixels are kept as stored.
bool IsPlain555(const uint8_t* masks) {
  return ReadU32(masks) == 0x7C00 && ReadU32(masks + 4) == 0x03E0 && ReadU32(masks + 8) == 0x001F;
}

// One 24-bit pixel (blue, green, red) as a 16-bit pixel of the display's format.
uint16_t PackPixel(const uint8_t* bgr) {
  // Each channel keeps its top bits: with a 16-bit display format green keeps six bits for 5.6.5,
  // otherwise 5.5.5, so white (255,255,255) becomes 0xFFFF or 0x7FFF.
  uint32_t blue = bgr[0], green = bgr[1], red = bgr[2];
  if (pixel_format_bits == 16)
    return static_cast<uint16_t>(blue >> 3 | (green >> 2) << 5 | (red >> 3) << 11);
  return static_cast<uint16_t>(blue >> 3 | (green >> 3) << 5 | (red >> 3) << 10);
}

// Uncompressed rows, padded to whole 4-byte words, into unpadded rows top row first.
void UnpackRows(const uint8_t* stored, int64_t row_bytes, uint8_t* pixels, int64_t width,
                int64_t height, int32_t bits, bool top_down) {
  const int64_t out_row_bytes = width * (bits == 8 ? 1 : 2);
  for (int64_t r = 0; r < height; ++r) {
    const uint8_t* from = stored + r * row_bytes;
    // Bottom-up files store their last picture row first, so stored row r goes to output row
    // height-1-r.
    uint8_t* to = pixels + (top_down ? r : height - 1 - r) * out_row_bytes;
    if (bits == 24) {
      for (int64_t x = 0; x < width; ++x) {
        const uint16_t pixel = PackPixel(from + x * 3);
        to[x * 2] = static_cast<uint8_t>(pixel & 0xFF);
        to[x * 2 + 1] = static_cast<uint8_t>(pixel >> 8);
      }
    } else {
      // For 8 and 16 bits only the padding is dropped: width 15 at 8 bits copies 15 of the 16
      // stored bytes.
      std::memcpy(to, from, static_cast<size_t>(out_row_bytes));
    }
  }
}

}  // namespace

PictureView ViewPicture(const BitmapFile& record) {
  PictureView view;
  if (!record.pixels) return view;
  // A successful load sets pixels_depth, so this branch describes exactly what LoadBitmapFile
  // produced.
  if (record.pixels_depth > 0) {
    view.width = record.pixels_width;
    view.height = record.pixels_height;
    view.bytes_per_pixel = record.pixels_depth;
  } else {
    const BitmapInfoHeader& info = record.info_header;
    // Without a depth the header is used only when its size and bit count make sense; otherwise
    // the view stays empty.
    if (info.biWidth <= 0 || info.biHeight == 0 || info.biHeight < -BITMAP_MAX_SIDE ||
        info.biBitCount < 8) {
      return view;
    }
    view.width = info.biWidth;
    view.height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
    view.bytes_per_pixel = info.biBitCount / 8;
  }
  view.pixels = record.pixels.get();
  return view;
}

int32_t LoadBitmapFile(BitmapFile& record, const char* name) {
  if (!name) return 0;
  FileHandle file = OpenPlainFile(name);
  if (!file) return 0;
  // The file's length, taken first, bounds the pixel data later so a header cannot point past the
  // end.
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return 0;
  const long file_bytes = std::ftell(file.get());
  if (file_bytes < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return 0;

  uint8_t head[FILE_HEADER_BYTES];
  if (!ReadExactly(file.get(), head, sizeof(head))) return 0;
  record.file_header = BitmapFileHeader{ReadU16(head), ReadU32(head + 2), ReadU16(head + 6),
                                        ReadU16(head + 8), ReadU32(head + 10)};
  if (record.file_header.bfType != BITMAP_MAGIC) return 0;

  uint8_t info[V5_HEADER_BYTES];
  if (!ReadExactly(file.get(), info, 4)) return 0;
  // Only the 40-, 108- and 124-byte info headers are accepted; the info buffer is sized for the
  // largest.
  const uint32_t info_bytes = ReadU32(info);
  if (info_bytes != INFO_HEADER_BYTES && info_bytes != V4_HEADER_BYTES &&
      info_bytes != V5_HEADER_BYTES) {
    return 0;
  }
  if (!ReadExactly(file.get(), info + 4, info_bytes - 4)) return 0;
  record.info_header = ParseInfoHeader(info);
  const BitmapInfoHeader& header = record.info_header;

  const int32_t bits = header.biBitCount;
  if (bits != 8 && bits != 16 && bits != 24) return 0;
  if (header.biWidth <= 0 || header.biWidth > BITMAP_MAX_SIDE) return 0;
  if (header.biHeight == 0 || header.biHeight > BITMAP_MAX_SIDE ||
      header.biHeight < -BITMAP_MAX_SIDE) {
    return 0;
  }
  const int64_t width = header.biWidth;
  const bool top_down = header.biHeight < 0;
  const int64_t height = top_down ? -static_cast<int64_t>(header.biHeight) : header.biHeight;

  uint64_t headers_end = FILE_HEADER_BYTES + info_bytes;
  if (header.biCompression == BI_BITFIELDS && bits == 16) {
    uint8_t masks[12];
    // A 40-byte header is followed by the three masks in the file, while V4 and V5 headers carry
    // them at offset 40 inside themselves, so only the first case moves headers_end.
    if (info_bytes == INFO_HEADER_BYTES) {
      if (!ReadExactly(file.get(), masks, sizeof(masks))) return 0;
      headers_end += sizeof(masks);
    } else {
      std::memcpy(masks, info + INFO_HEADER_BYTES, sizeof(masks));
    }
    if (!IsPlain555(masks)) return 0;
  } else if (header.biCompression == BI_RLE8) {
    // Run-length data holds 8-bit pixels, bottom row first.
    if (bits != 8 || top_down) return 0;
  } else if (header.biCompression != BI_RGB) {
    return 0;
  }

  if (bits == 8) {
    // biClrUsed 0 means a full table of 256; 16 stored colours, say, fill entries 0 to 15 and
    // leave the rest black.
    const uint32_t colours = header.biClrUsed == 0 ? 256 : header.biClrUsed;
    if (colours > 256) return 0;
    uint8_t quads[256 * 4];
    if (!ReadExactly(file.get(), quads, colours * 4)) return 0;
    for (uint32_t i = 0; i < 256; ++i) {
      PaletteEntry& entry = record.palette[i];
      const bool stored = i < colours;
      entry.peRed = stored ? quads[i * 4 + 2] : 0;
      entry.peGreen = stored ? quads[i * 4 + 1] : 0;
      entry.peBlue = stored ? quads[i * 4] : 0;
      entry.peFlags = PC_NOCOLLAPSE;
    }
    headers_end += colours * 4;
  }

  // Uncompressed rows are stored padded to whole 4-byte words; run-length data is as long as
  // biSizeImage says.
  const bool run_length = header.biCompression == BI_RLE8;
  // Rows round up to whole 4-byte words: width 15 at 24 bits is 45 bytes, stored as (360+31)/32*4
  // = 48.
  const int64_t row_bytes = (width * bits + 31) / 32 * 4;
  const int64_t data_bytes = run_length ? header.biSizeImage : row_bytes * height;
  if (data_bytes == 0) return 0;
  const uint64_t data_start = record.file_header.bfOffBits;
  // Pixel data may not start inside the headers or palette, and must end inside the file.
  if (data_start < headers_end) return 0;
  if (data_start + static_cast<uint64_t>(data_bytes) > static_cast<uint64_t>(file_bytes)) return 0;
  // An uncompressed picture's size is recorded as at least what its rows occupy.
  if (header.biSizeImage < data_bytes)
    record.info_header.biSizeImage = static_cast<uint32_t>(data_bytes);

  // From here on any refusal leaves the record without pixels, since the old ones are already
  // released.
  ReleasePixels(record);
  const int32_t depth = bits == 8 ? 1 : 2;
  std::unique_ptr<uint8_t[]> stored(new (std::nothrow) uint8_t[data_bytes]);
  std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[width * depth * height]);
  if (!stored || !pixels) return 0;
  if (std::fseek(file.get(), static_cast<long>(data_start), SEEK_SET) != 0) return 0;
  if (!ReadExactly(file.get(), stored.get(), static_cast<size_t>(data_bytes))) return 0;
  if (run_length) {
    if (!DecodeRle8(stored.get(), static_cast<size_t>(data_bytes), pixels.get(),
                    static_cast<int32_t>(width), static_cast<int32_t>(height))) {
      return 0;
    }
  } else {
    UnpackRows(stored.get(), row_bytes, pixels.get(), width, height, bits, top_down);
  }

  record.pixels = std::move(pixels);
  record.pixels_width = static_cast<int32_t>(width);
  record.pixels_height = static_cast<int32_t>(height);
  record.pixels_depth = depth;
  record.file_name = name;
  // The stored header now describes the pixels held: height positive, as rows are top first, and
  // 24-bit pictures recorded as 16-bit since they were packed.
  record.info_header.biHeight = static_cast<int32_t>(height);
  if (bits == 24) record.info_header.biBitCount = 16;
  return 1;
}

int32_t UnloadBitmapFile(BitmapFile& record) {
  ReleasePixels(record);
  return 1;
}

int32_t FlipBitmapRows(uint8_t* buffer, int32_t row_bytes, int32_t rows) {
  // Null or non-positive sizes, or no memory for the spare row, return 0 and leave the buffer as
  // it was.
  if (!buffer || row_bytes <= 0 || rows <= 0) return 0;
  std::unique_ptr<uint8_t[]> spare(new (std::nothrow) uint8_t[row_bytes]);
  if (!spare) return 0;
  const size_t bytes = static_cast<size_t>(row_bytes);
  // Swaps rows from both ends toward the middle through one spare row; with an odd count the
  // middle row stays, and a single row returns 1 untouched.
  for (int32_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
    uint8_t* upper = buffer + static_cast<size_t>(top) * bytes;
    uint8_t* lower = buffer + static_cast<size_t>(bottom) * bytes;
    std::memcpy(spare.get(), upper, bytes);
    std::memcpy(upper, lower, bytes);
    std::memcpy(lower, spare.get(), bytes);
  }
  return 1;
}
