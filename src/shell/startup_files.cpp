// The game reads its pictures, palette, world file and font from the working directory and
// cannot go on without them, so they are all checked, cheaply, before the first picture shows:
// those of start-up and also those the screens read later, so that a missing shop picture is
// named at once instead of leaving the player in front of an invisible screen.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/bitmap_file.h"
#include "platform/platform.h"
#include "shell/game.h"

namespace {

// A picture and the least width and height its cells need: sprite sheets hold their cells in a
// grid with a one-pixel line around and between them; intro pictures are read from (0, 0).
struct NeededPicture {
  std::string file;
  int32_t width;
  int32_t height;
};

NeededPicture SheetOf(const std::string& file, int32_t cell_width, int32_t cell_height,
                      int32_t cells_across) {
  return {file, cells_across * (cell_width + 1), cell_height + 1};
}

std::vector<NeededPicture> NeededPictures() {
  std::vector<NeededPicture> pictures = {
      {"INTRO1.BMP", 800, 600},
      {"controls2.BMP", 800, 600},
      {"instructions.BMP", 800, 600},
      {"pointers.BMP", 800, 600},
      {"pimpcrown.BMP", 800, 600},
      SheetOf("TOWN18BIT.BMP", 672, 507, 1),
      SheetOf("ASHWALK83.BMP", 15, 23, 24),
      SheetOf("OBSTACLE.BMP", 16, 15, 1),
      SheetOf("HoeSprite1.BMP", 25, 28, 1),
  };
  for (int n = 2; n <= 10; ++n) {
    pictures.push_back(SheetOf("HoeSprite" + std::to_string(n) + ".BMP", 64, 79, 1));
  }
  // The screens' full-screen pictures: the shops, the hoe portraits, the crown and the end.
  for (const char* file : {"UpgradeHoes2.BMP", "FightThugs.BMP", "SellCrack2.BMP",
                           "buypimpcrown.BMP", "gameover2.BMP"}) {
    pictures.push_back({file, 800, 600});
  }
  for (int n = 1; n <= 9; ++n) pictures.push_back({"Hoe" + std::to_string(n) + ".BMP", 800, 600});
  return pictures;
}

std::string CurrentFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string(".") : folder.string();
}

// An empty world file is still a town (an empty one); an empty palette or font is not usable.
bool FileReadable(const std::string& file, bool may_be_empty) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in.good()) return false;
  return may_be_empty || in.peek() != std::ifstream::traits_type::eof();
}

void ReportBadFile(const std::string& file, const std::string& problem) {
  platform::ShowFatalError("Corvellan cannot start", "The file \"" + file + "\" in the folder " +
                                                         CurrentFolder() + " " + problem + ".");
}

// Why the picture cannot serve, or "" when it can.
std::string PictureProblem(const NeededPicture& picture) {
  BitmapFile record;
  if (LoadBitmapFile(record, picture.file.c_str()) == 0 || !record.pixels) {
    return "is missing or is not a readable .BMP picture";
  }
  const BitmapInfoHeader& info = record.info_header;
  if (info.biBitCount != 8 || info.biWidth < picture.width || info.biHeight < picture.height) {
    return "must be an 8-bit picture of at least " + std::to_string(picture.width) + " x " +
           std::to_string(picture.height) + " pixels";
  }
  return "";
}

}  // namespace

bool CheckStartupFiles() {
  for (const NeededPicture& picture : NeededPictures()) {
    // In the browser most pictures arrive after the first: their download is checked instead.
    if (platform::DataFileComing(picture.file.c_str())) continue;
    platform::LetSystemRespond();  // reading every picture takes a while on a slow machine
    std::string problem = PictureProblem(picture);
    if (!problem.empty()) {
      ReportBadFile(picture.file, problem);
      return false;
    }
  }
  for (const char* file : {"PALDATA2.PAL", "world1.txt", "DejaVuSans-Bold.ttf"}) {
    if (!FileReadable(file, std::string(file) == "world1.txt")) {
      ReportBadFile(file, "is missing or cannot be read");
      return false;
    }
  }
  return true;
}
