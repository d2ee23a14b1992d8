// What the town picture shows against what the world file lets the player do: no cell he walks on
// shows a wall, a fence or water, and no cell that stops him shows open ground. What the picture
// shows is the generator's own record of its drawing, pixel by pixel, checked first to be the
// picture the game loads.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../tools/gen/picture_set.h"
#include "../tools/gen/text_painter.h"
#include "engine/bitmap_file.h"
#include "model/records.h"
#include "town/town_map.h"
#include "town/walking.h"

namespace {

// The town picture, 672 x 507, is drawn 1472 x 1152 with its corner 15 pixels right of and 45
// below the grid's; cell (i, j) is 50 x 70 drawn pixels.
constexpr int PICTURE_WIDTH = 672, PICTURE_HEIGHT = 507;

int PictureX(int drawn_x) {
  return std::clamp(drawn_x * PICTURE_WIDTH / 1472, 0, PICTURE_WIDTH);
}
int PictureY(int drawn_y) {
  return std::clamp(drawn_y * PICTURE_HEIGHT / 1152, 0, PICTURE_HEIGHT);
}

struct Counts {
  int open = 0, solid = 0, unpainted = 0;
};

class TownDrawing : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(gen::UseFontFile("DejaVuSans-Bold.ttf"));
    town = new gen::Canvas(gen::DrawTown());
  }
  static void TearDownTestSuite() {
    delete town;
    town = nullptr;
  }
  void SetUp() override {
    pimp = Pimp();
    LoadTownMap();
  }

  static Counts Underfoot(int32_t i, int32_t j) {
    Counts n;
    for (int y = PictureY(70 * i - 45); y < PictureY(70 * i + 25); ++y)
      for (int x = PictureX(50 * j - 15); x < PictureX(50 * j + 35); ++x) {
        const uint8_t u = town->underfoot[size_t(y) * town->width + x];
        n.open += u == gen::kOpenGround;
        n.solid += u == gen::kSolid;
        n.unpainted += u == gen::kUnpainted;
      }
    return n;
  }

  static gen::Canvas* town;
};

gen::Canvas* TownDrawing::town = nullptr;

TEST_F(TownDrawing, TheRecordDescribesThePictureTheGameLoads) {
  ASSERT_EQ(town->width, PICTURE_WIDTH);
  ASSERT_EQ(town->height, PICTURE_HEIGHT);
  ASSERT_EQ(town->underfoot.size(), town->pixels.size());
  BitmapFile file;
  ASSERT_EQ(LoadBitmapFile(file, "TOWN18BIT.BMP"), 1);
  const PictureView view = ViewPicture(file);
  ASSERT_EQ(view.width, PICTURE_WIDTH + 2);
  int differing = 0;
  for (int y = 0; y < PICTURE_HEIGHT; ++y)
    for (int x = 0; x < PICTURE_WIDTH; ++x)
      differing += view.pixels[size_t(y + 1) * view.width + x + 1] !=
                   town->pixels[size_t(y) * town->width + x];
  EXPECT_EQ(differing, 0);
}

// Hoe places count as open ground: they stop him only while their hoe is his and at home, and
// she then stands on them.
TEST_F(TownDrawing, WalkableCellsShowOpenGroundAndBlockingCellsShowSomethingSolid) {
  pimp.hoe_count = 1;
  pimp.hoes[0].is_out = true;  // every hoe's place open
  int walkable = 0, blocking = 0;
  for (int32_t i = 0; i < town_map.rows; ++i)
    for (int32_t j = 0; j < town_map.columns; ++j) {
      const Counts n = Underfoot(i, j);
      if (n.open + n.solid + n.unpainted == 0) continue;  // off the picture
      if (CellBlocks(town_map.cells[i][j].code)) {
        ++blocking;
        EXPECT_EQ(n.open, 0) << "cell " << i << "," << j << " stops him but shows open ground";
      } else {
        ++walkable;
        EXPECT_EQ(n.solid + n.unpainted, 0)
            << "cell " << i << "," << j << " can be walked on but shows " << n.solid
            << " pixels of something solid";
      }
    }
  EXPECT_GT(walkable, 100);
  EXPECT_GT(blocking, 100);
}

}  // namespace
