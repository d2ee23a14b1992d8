/*
 * Walks an Ogg file page by page before it is played. Each page's header, lacing table and body
 * must fit in what is left, its checksum must match, and the page flagged as the end must be the
 * last. The second packet is then put together from the lacing values, and every length in it is
 * checked against its size.
 */
#include "platform/audio/ogg_pages.h"

#include <array>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr size_t kHeaderSize = 27;
constexpr uint8_t kEndOfStream = 0x04;

// Ogg's CRC-32: polynomial 0x04C11DB7, not reflected, starting at zero.
const std::array<uint32_t, 256>& CrcTable() {
  // Built once, on first use: entry i is the remainder of i placed in the top byte, shifted out
  // bit by bit, most significant first.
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
    // Takes one byte at a time, using the top byte of the running value to pick the table entry.
    crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
  }
  return crc;
}

// Ogg stores its header fields least significant byte first.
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
    if (size - at < kHeaderSize || data[at] != 'O' || data[at + 1] != 'g' || data[at + 2] != 'g' ||
        data[at + 3] != 'S' || data[at + 4] != 0) {
      why = pages == 0 ? "it is not an Ogg file" : "it is cut short or damaged";
      return false;
    }
    const size_t segments = data[at + 26];
    if (size - at < kHeaderSize + segments) {
      why = "it is cut short";
      return false;
    }
    size_t body = 0;
    // Each lacing value is one segment's length, so a body holds at most 255 × 255 bytes.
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
    // Byte 5 holds the page's flags, and any page after the flagged one is refused on the next
    // pass.
    ended = (data[at + 5] & kEndOfStream) != 0;
    at += page_size;
    ++pages;
  }
  if (!ended) {
    why = "it is cut short (no end of stream)";
    return false;
  }
  return CheckVorbisComments(data, size, why);
}

// The second packet: Vorbis's comment header, "\x03vorbis", the vendor's name and a list of
// comments, each with its length in front. Every length must lie within the packet: a decoder
// that trusted a damaged one would write outside what it allocated for it.
bool CheckVorbisComments(const uint8_t* data, size_t size, std::string& why) {
  constexpr size_t kMostCommentBytes = 1 << 20;
  std::vector<uint8_t> packet;
  size_t packet_number = 0;
  bool complete = false;
  // Packets run on across pages, so packet and packet_number carry over. at moves to the end of
  // each page's body, which is where the next page starts.
  for (size_t at = 0; at + kHeaderSize <= size && !complete;) {
    const size_t segments = data[at + 26];
    const uint8_t* lacing = data + at + kHeaderSize;
    const uint8_t* body = lacing + segments;
    for (size_t s = 0; s < segments && !complete; ++s) {
      if (packet_number == 1) {
        if (packet.size() + lacing[s] > kMostCommentBytes) {
          why = "its comment header is far too long";
          return false;
        }
        packet.insert(packet.end(), body, body + lacing[s]);
      }
      body += lacing[s];
      // A lacing value under 255 ends a packet, while 255 means it goes on in the next segment.
      if (lacing[s] < 255) {
        complete = packet_number == 1;
        ++packet_number;
      }
    }
    at = static_cast<size_t>(body - data);
  }
  const auto le32 = [&packet](size_t at) { return Le32(packet.data() + at); };
  static const uint8_t kStart[7] = {3, 'v', 'o', 'r', 'b', 'i', 's'};
  // 15 bytes: the seven of the start, then the vendor length and the comment count, four bytes
  // each.
  if (!complete || packet.size() < 15 || std::memcmp(packet.data(), kStart, 7) != 0) {
    why = "it has no Vorbis comment header";
    return false;
  }
  uint64_t at = 7;
  const uint64_t vendor = le32(at);
  // at is 64-bit, so a vendor length near 2^32 cannot wrap it. Example: a 5-byte vendor puts at on
  // 16, and the count needs bytes 16 to 19.
  at += 4 + vendor;
  if (at + 4 > packet.size()) {
    why = "its comment header is damaged";
    return false;
  }
  const uint64_t count = le32(at);
  at += 4;
  for (uint64_t i = 0; i < count; ++i) {
    if (at + 4 > packet.size() || at + 4 + le32(at) > packet.size()) {
      why = "its comment header is damaged";
      return false;
    }
    at += 4 + le32(at);
  }
  return true;
}

}  // namespace platform
