/*
 * Checks that a buffer holds a whole Ogg stream by walking it page by page. Each page must begin
 * with "OggS" and version 0, fit inside the buffer with its segment table and body, and carry a
 * matching CRC. The page flagged as the end of the stream must be the last one. On failure `why`
 * gets a short reason and the result is false.
 */
#include "platform/ogg_pages.h"

#include <array>

namespace platform {
namespace {

// The fixed page header; its last byte, at offset 26, is the segment count.
constexpr size_t kHeaderSize = 27;
// The end-of-stream bit of the header-type byte at offset 5.
constexpr uint8_t kEndOfStream = 0x04;

// Ogg's CRC-32: polynomial 0x04C11DB7, not reflected, starting at zero.
const std::array<uint32_t, 256>& CrcTable() {
  // Built on first use and then shared.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  return table;
}

uint32_t PageCrc(const uint8_t* page, size_t size) {
  const auto& table = CrcTable();
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) {
    const uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];  // the checksum field counts as 0
    crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
  }
  return crc;
}

// The stored checksum, little-endian, at offset 22.
uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

bool CheckOggPages(const uint8_t* data, size_t size, std::string& why) {
  if (!data || size == 0) {
    why = "the file is empty";
    return false;
  }
  size_t at = 0;
  size_t pages = 0;
  bool ended = false;
  while (at < size) {
    if (ended) {
      why = "bytes follow the end of the stream";
      return false;
    }
    if (size - at < kHeaderSize || data[at] != 'O' || data[at + 1] != 'g' ||
        data[at + 2] != 'g' || data[at + 3] != 'S' || data[at + 4] != 0) {
      // A bad header on the first page means another format; on a later page it means damage.
      why = pages == 0 ? "it is not an Ogg file" : "it is cut short or damaged";
      return false;
    }
    const size_t segments = data[at + 26];
    if (size - at < kHeaderSize + segments) {
      why = "it is cut short";
      return false;
    }
    size_t body = 0;
    // The body is the sum of the lacing values: three segments of 255, 255 and 10 give a 520-byte
    // body and a 550-byte page.
    for (size_t s = 0; s < segments; ++s) body += data[at + kHeaderSize + s];
    const size_t page_size = kHeaderSize + segments + body;
    if (size - at < page_size) {
      why = "it is cut short";
      return false;
    }
    if (PageCrc(data + at, page_size) != Le32(data + at + 22)) {
      why = "it is damaged (a checksum does not match)";
      return false;
    }
    ended = (data[at + 5] & kEndOfStream) != 0;
    at += page_size;
    ++pages;
  }
  // The walk ran out of bytes without seeing the end-of-stream flag.
  if (!ended) {
    why = "it is cut short (no end of stream)";
    return false;
  }
  return true;
}

}  // namespace platform
