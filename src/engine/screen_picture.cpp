/*
 * Shows the full-screen picture a screen opens on. The file is loaded into shared_picture and,
 * when it is an 8-bit picture of at least 800 x 600 pixels, handed to ShowPicture. Otherwise the
 * picture is unloaded, the screen area is filled with palette entry 0, and one stderr line names
 * the file and the working folder.
 */
#include "engine/screen_picture.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/bitmap_file.h"
#include "engine/bitmap_image.h"
#include "engine/display.h"

namespace {

constexpr int32_t SCREEN_WIDTH = 800;
constexpr int32_t SCREEN_HEIGHT = 600;
constexpr int32_t BLACK = 0;  // entry 0 of the common palette

// The same rule start-up applies: an 8-bit picture that covers the whole screen.
bool CoversScreen(const BitmapFile& picture) {
  const PictureView view = ViewPicture(picture);
  return view.pixels && view.bytes_per_pixel == 1 && view.width >= SCREEN_WIDTH &&
         view.height >= SCREEN_HEIGHT;
}

std::string CurrentFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  // A working folder that cannot be found is reported as "." so the message is still written.
  return error ? std::string(".") : folder.string();
}

}  // namespace

void ShowScreenPicture(const char* file) {
  const bool loaded = LoadBitmapFile(shared_picture, file) != 0;
  if (loaded && CoversScreen(shared_picture)) {
    BitmapImage scratch;
    ShowPicture(&scratch);
    return;
  }
  UnloadBitmapFile(shared_picture);
  FillArea(0, SCREEN_WIDTH, 0, SCREEN_HEIGHT, BLACK);
  std::fprintf(stderr,
               "corvellan: the picture \"%s\" in %s is no longer a readable 8-bit picture of "
               "800 x 600 pixels; the screen is shown on black\n",
               file, CurrentFolder().c_str());
  std::fflush(stderr);
}
