// A whole-file check of an Ogg stream before anything plays it: every page where the one before
// it ended, each with its checksum right, and the last page marked as the stream's end exactly
// at the end of the file. A file cut short, padded or damaged anywhere is refused at once, so
// the music never stops halfway through a loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Returns false with the reason in `why` when the bytes are not one complete Ogg stream, or when
// its Vorbis comment header holds a length that runs past its end.
bool CheckOggPages(const uint8_t* data, size_t size, std::string& why);
// The comment header's check alone, on pages already found whole.
bool CheckVorbisComments(const uint8_t* data, size_t size, std::string& why);

}  // namespace platform
