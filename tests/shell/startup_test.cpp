/*
 * Checks the game's start-up on the headless backend, in a fresh linked copy of the data folder
 * that serves as the working directory. The tests cover InitGame bringing the town up, each intro
 * picture waiting for its own key, and CheckStartupFiles refusing files that are missing or too
 * small. Keys are pressed either before the call, or from on_touch, which the backend runs at each
 * poll. TearDown shuts the game down, so sprites and images do not carry over into the next test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/bitmap_file.h"
#include "engine/display.h"
#include "engine/sprite.h"
#include "model/current_screen.h"
#include "platform/platform.h"
#include "screens/key_down.h"
#include "shell/game.h"
#include "support/test_support.h"
#include "town/main_frame.h"
#include "town/town_map.h"
#include "town/town_sprites.h"

namespace {

// A file that is missing gives an empty string.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The top-left 800 x 600 pixels of a picture file, as the intro shows them.
std::vector<uint8_t> PictureTopLeft(const char* file) {
  BitmapFile picture;
  std::vector<uint8_t> block;
  // An empty block when the file cannot be loaded makes the comparison fail instead of reading out
  // of bounds.
  if (!LoadBitmapFile(picture, file)) return block;
  for (int y = 0; y < 600; ++y) {
    // Rows are taken biWidth bytes apart, one byte per pixel, and the first 800 of each are kept
    // to match the 800 x 600 capture.
    const uint8_t* row = picture.pixels.get() + y * picture.info_header.biWidth;
    block.insert(block.end(), row, row + 800);
  }
  return block;
}

class StartupTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = LinkedDataCopy("startup");
    inside_ = std::make_unique<WorkingDirectoryGuard>(folder_);
    backend_ = &FreshHeadless();
  }
  void TearDown() override {
    backend_->on_touch = nullptr;
    ShutDownGame();
    inside_.reset();
  }

  // Only the palette indices are returned; the palette and size are dropped, so pictures are
  // compared index by index.
  std::vector<uint8_t> Screen() const {
    std::vector<uint8_t> pixels, palette;
    int32_t width = 0, height = 0;
    backend_->CaptureIndexed(pixels, palette, &width, &height);
    return pixels;
  }

  std::string folder_;
  std::unique_ptr<WorkingDirectoryGuard> inside_;
  platform::HeadlessBackend* backend_ = nullptr;
};

TEST_F(StartupTest, InitGameLeavesTheTownReadyAndItsMarkerWritten) {
  // A longer old report proves that the marker replaces the file's whole contents.
  std::ofstream("ErrorReport.txt") << "an older and much longer report than the marker\n";
  // With both keys already held, every intro picture ends at its first poll.
  backend_->Press(platform::VK_RETURN);
  backend_->Press(platform::VK_SPACE);
  ASSERT_TRUE(InitGame());

  EXPECT_EQ(ReadWhole("ErrorReport.txt"), "You've reached here! 11");
  EXPECT_EQ(current_screen, ScreenId::Town);
  EXPECT_FALSE(backend_->cursor_shown);
  EXPECT_EQ(town_sprite.x, -770.0f);
  EXPECT_EQ(town_sprite.y, 50.0f);
  EXPECT_EQ(player_sprite.x, 375.0f);
  EXPECT_EQ(player_sprite.y, 265.0f);
  EXPECT_EQ(player_sprite.frame_count, 24);
  EXPECT_EQ(player_sprite.anim, 0);
  EXPECT_EQ(player_sprite.frame, 0);
  EXPECT_EQ(player_sprite.anim_period, 10);
  EXPECT_FALSE(obstacle_sprite.flags & SPRITE_SHOWN);
  EXPECT_EQ(hoe_sprites[0].width, 25);
  EXPECT_EQ(hoe_sprites[9].height, 79);
  EXPECT_EQ(player_facing, 0);
  EXPECT_TRUE(player_walking);
  EXPECT_GT(town_map.rows, 0);

  ShutDownGame();
  EXPECT_TRUE(backend_->cursor_shown);
  EXPECT_EQ(town_sprite.frame_surfaces[0], nullptr);
  EXPECT_EQ(hoe_sprites[9].frame_surfaces[0], nullptr);
  EXPECT_EQ(page_image.pixels, nullptr);
}

// Only Enter is held, so the first picture passes and the Space picture waits. At the 500th touch
// the screen is captured, the marker must not exist yet and the screen must still be the intro;
// Space is then pressed, and the held Enter carries the rest.
TEST_F(StartupTest, IntroKeysAlternateSoAHeldEnterStopsAtTheSecondPicture) {
  backend_->Press(platform::VK_RETURN);
  int touches = 0;
  std::vector<uint8_t> shown;
  bool marker_early = false;
  backend_->on_touch = [&](platform::HeadlessBackend& backend) {
    if (++touches == 500) {
      shown = Screen();
      marker_early =
          std::filesystem::exists("ErrorReport.txt") || current_screen != ScreenId::Intro;
      backend.Press(platform::VK_SPACE);
    }
  };
  ASSERT_TRUE(InitGame());
  EXPECT_FALSE(marker_early);
  EXPECT_TRUE(shown == PictureTopLeft("controls2.BMP"));
}

TEST_F(StartupTest, AnIntroPictureWaitsForItsOwnKeyOnly) {
  // The display is needed here because ShowIntroPicture runs without InitGame.
  InitDisplay(800, 600, 8);
  // A held Space is the wrong key, so the picture waits until Enter comes at the 100th touch. A
  // count of exactly 100 shows it ended at that very poll.
  backend_->Press(platform::VK_SPACE);
  int touches = 0;
  backend_->on_touch = [&](platform::HeadlessBackend& backend) {
    if (++touches == 100) backend.Press(platform::VK_RETURN);
  };
  ShowIntroPicture("INTRO1.BMP", &title_image, platform::VK_RETURN);
  EXPECT_EQ(touches, 100);
  EXPECT_FALSE(waiting_for_key);
  EXPECT_TRUE(Screen() == PictureTopLeft("INTRO1.BMP"));

  // A key already down ends its picture at the first poll.
  touches = 0;
  // Space is still held from above.
  ShowIntroPicture("pointers.BMP", &page_image, platform::VK_SPACE);
  EXPECT_EQ(touches, 1);
  EXPECT_TRUE(Screen() == PictureTopLeft("pointers.BMP"));
}

// An 8-bit picture of the given size, one grey palette, all pixels 1.
void WriteSmallPicture(const std::string& path, int32_t width, int32_t height) {
  // BMP rows are padded to 4 bytes: a width of 673 gives 676.
  const int32_t row_bytes = (width + 3) / 4 * 4;
  const uint32_t data_bytes = static_cast<uint32_t>(row_bytes * height);
  // 14 bytes of file header, 40 of info header and 1024 of palette (256 entries of 4 bytes).
  std::vector<uint8_t> file(14 + 40 + 1024 + data_bytes, 0);
  auto put16 = [&](size_t at, uint16_t v) { file[at] = v & 0xFF, file[at + 1] = v >> 8; };
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  // The BMP signature, followed by the file size and the offset of the pixel data.
  put16(0, 0x4D42);
  put32(2, static_cast<uint32_t>(file.size()));
  put32(10, 14 + 40 + 1024);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  // A positive height means rows are stored bottom-up. Then 1 plane and 8 bits per pixel.
  put32(22, static_cast<uint32_t>(height));
  put16(26, 1);
  put16(28, 8);
  put32(34, data_bytes);
  // Entry i is grey (i, i, i), with its fourth byte left at 0.
  for (int i = 0; i < 256; ++i) file[54 + i * 4] = file[55 + i * 4] = file[56 + i * 4] = i;
  std::fill(file.begin() + 14 + 40 + 1024, file.end(), 1);
  // The path may be a link into the shared data folder, so it is removed first; writing through
  // the link would change the original.
  std::filesystem::remove(path);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

TEST_F(StartupTest, EveryFileStartUpNeedsIsCheckedFirst) {
  EXPECT_TRUE(CheckStartupFiles());

  // Each case breaks one file and says whether start-up can still use it. The pairs give the
  // smallest size accepted: 673 wide for TOWN18BIT.BMP, 384 for ASHWALK83.BMP.
  struct Case {
    const char* file;
    int32_t width;  // 0: the file is removed
    int32_t height;
    bool usable;
  };
  const Case cases[] = {
      {"INTRO1.BMP", 0, 0, false},          {"pimpcrown.BMP", 800, 599, false},
      {"TOWN18BIT.BMP", 672, 508, false},   {"TOWN18BIT.BMP", 673, 508, true},
      {"ASHWALK83.BMP", 383, 24, false},    {"ASHWALK83.BMP", 384, 24, true},
      {"HoeSprite1.BMP", 26, 28, false},    {"HoeSprite10.BMP", 0, 0, false},
      {"OBSTACLE.BMP", 17, 16, true},       {"FightThugs.BMP", 0, 0, false},
      {"Hoe9.BMP", 799, 600, false},        {"gameover2.BMP", 800, 600, true},
      {"PALDATA2.PAL", 0, 0, false},        {"world1.txt", 0, 0, false},
      {"DejaVuSans-Bold.ttf", 0, 0, false},
  };
  // Refusals must name the folder the game runs in.
  const std::string cwd = std::filesystem::current_path().string();
  for (const Case& c : cases) {
    if (c.width == 0) {
      std::filesystem::remove(c.file);
    } else {
      WriteSmallPicture(c.file, c.width, c.height);
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(CheckStartupFiles(), c.usable) << c.file << " " << c.width << " x " << c.height;
    std::string report = testing::internal::GetCapturedStderr();
    if (!c.usable) {
      EXPECT_NE(report.find(c.file), std::string::npos) << report;
      EXPECT_NE(report.find(cwd), std::string::npos) << report;
    }
    // The real file is put back, so the next case sees only its own break.
    std::filesystem::remove(c.file);
    LinkOrCopy(DataDir() + "/" + c.file, c.file);
  }
}

}  // namespace
