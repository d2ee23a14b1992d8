// corvellan-bmpcheck [--png DIR] FILE...
// Loads each file with the game's own picture loader and prints "FILE: ok WIDTH x HEIGHT, BITS
// bits" or "FILE: refused". With --png it also writes what was loaded to DIR/NAME.png: 8-bit
// pictures through their palette, 16-bit ones as 5.5.5, 24-bit ones in full colour. Exits 0 when
// every file was read or refused cleanly, 1 when a picture could not be written out, 2 on a
// wrong command line.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/bitmap_file.h"
#include "engine/display.h"
#include "picture_colours.h"
#include "platform/platform.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: corvellan-bmpcheck [--png DIR] FILE...\n");
  return 2;
}

// Returns false when the picture was loaded but could not be written out.
bool CheckFile(const std::string& path, const std::string& png_folder) {
  BitmapFile record;
  if (LoadBitmapFile(record, path.c_str()) == 0 || !record.pixels) {
    std::printf("%s: refused\n", path.c_str());
    return true;
  }
  const int32_t bits = StoredBitCount(path);
  std::printf("%s: ok %d x %d, %d bits\n", path.c_str(), record.pixels_width, record.pixels_height,
              bits);
  if (png_folder.empty()) return true;

  std::string error;
  const std::vector<uint32_t> colours = PictureColours(record, path, bits, error);
  const std::string png =
      (std::filesystem::path(png_folder) / std::filesystem::path(path).stem()).string() + ".png";
  if (colours.empty() ||
      !platform::WritePng(png, record.pixels_width, record.pixels_height, colours)) {
    std::fprintf(stderr, "corvellan-bmpcheck: %s: cannot write %s%s%s\n", path.c_str(), png.c_str(),
                 error.empty() ? "" : ": ", error.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string png_folder;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--png") {
      if (i + 1 >= argc) return Usage();
      png_folder = argv[++i];
    } else {
      files.push_back(argument);
    }
  }
  if (files.empty()) return Usage();
  if (!png_folder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(png_folder, error);
  }

  // No display here: 24-bit pixels are converted as for a 5.5.5 one.
  pixel_format_bits = 15;
  bool all_clean = true;
  for (const std::string& file : files) all_clean = CheckFile(file, png_folder) && all_clean;
  std::fflush(stdout);
  return all_clean ? 0 : 1;
}
