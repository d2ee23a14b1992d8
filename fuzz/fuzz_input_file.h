// The game reads its files by name, so each fuzz input is written to a file of its own first:
// the harnesses then go through the very same open-and-read path as the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Writes the input to this process's scratch file for `tag` and returns its path. Aborts when
// the file cannot be written, since every later result would be meaningless.
const std::string& WriteInputFile(const uint8_t* data, size_t size, const char* tag);
