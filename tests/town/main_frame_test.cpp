/*
 * Tests the town's main frame by running whole frames of a started game on the headless backend.
 * The fixture makes a linked copy of the game data the working directory, holds Return and Space
 * through InitGame to pass the intro, then lets go and loads an empty town. Tests set cells, hoe
 * records and keys directly, run frames and compare captured pixels, sprite fields, the message
 * queue and the status line.
 */
#include "town/main_frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "model/current_screen.h"
#include "model/records.h"
#include "platform/input/input_map.h"
#include "platform/platform.h"
#include "shell/game.h"
#include "support/test_support.h"
#include "town/town_map.h"
#include "town/town_sprites.h"

using platform::VK_DOWN;
using platform::VK_LEFT;
using platform::VK_RIGHT;
using platform::VK_UP;

namespace {

// A started game (intro pictures passed) in a folder of its own, with an empty town.
class MainFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<WorkingDirectoryGuard>(LinkedDataCopy("frame"));
    backend_ = &FreshHeadless();
    // Return and Space are held only while InitGame runs; they are let go just after it.
    backend_->Press(platform::VK_RETURN);
    backend_->Press(platform::VK_SPACE);
    pimp = Pimp();
    status_message = " ";
    ASSERT_TRUE(InitGame());
    backend_->ReleaseAll();
    // An empty path loads no world file, so the town has no cells.
    LoadTownMapFile("");
  }
  void TearDown() override {
    // The game shuts down while still in the scratch folder, before the guard puts back the old
    // working directory.
    ShutDownGame();
    folder_.reset();
  }

  // One cell at this screen position, and nothing else in town.
  void LayOneCell(int32_t code, int32_t sx, int32_t sy) {
    town_map.rows = 1;
    town_map.columns = 1;
    // Drawing takes view_origin back off, so the cell's sprite lands at screen (sx, sy), as the
    // tests check on the hoe sprite.
    town_map.cells[0][0] = {code, sx + view_origin_x, sy + view_origin_y};
  }

  // The visible pixels of a 55 x 70 box at (100, 100), where the tests put a hoe's place.
  std::vector<uint8_t> HoeBox() const {
    std::vector<uint8_t> pixels, palette, box;
    int32_t width = 0, height = 0;
    backend_->CaptureIndexed(pixels, palette, &width, &height);
    // Copies rows 100 to 169, columns 100 to 154, of the row-major capture: 70 rows of 55 pixels.
    for (int y = 100; y < 170; ++y) {
      box.insert(box.end(), pixels.begin() + y * width + 100, pixels.begin() + y * width + 155);
    }
    return box;
  }

  std::unique_ptr<WorkingDirectoryGuard> folder_;
  platform::HeadlessBackend* backend_ = nullptr;
};

// Escape opens the question; once it is agreed to, Escape held on posts the end in every
// frame, and each of those frames is still drawn.
TEST_F(MainFrameTest, EscapeAgreedEndsTheGameInEveryFrameAndTheFrameIsStillDrawn) {
  bool asked = false;
  // While the question is open, each poll of Escape flips its key, so the question sees it
  // released and then pressed again.
  backend_->on_touch = [&asked](platform::HeadlessBackend& backend) {
    if (current_screen != ScreenId::Question) return;
    asked = true;
    EXPECT_TRUE(platform::EndQuestionShown());
    // Escape again after the first was let go.
    if (backend.polling_key == platform::VK_ESCAPE) backend.keys_down[platform::VK_ESCAPE] ^= 1;
  };
  backend_->Press(platform::VK_ESCAPE);
  EXPECT_TRUE(RunFrame());
  EXPECT_TRUE(asked);
  EXPECT_FALSE(platform::EndQuestionShown());
  backend_->on_touch = nullptr;
  // With the end agreed to, Escape held posts WM_DESTROY in each frame, so the two frames leave
  // two in the queue.
  backend_->Press(platform::VK_ESCAPE);
  EXPECT_TRUE(RunFrame());
  EXPECT_EQ(backend_->queue,
            (std::vector<platform::Message>{platform::WM_DESTROY, platform::WM_DESTROY}));
  std::vector<uint8_t> pixels, palette;
  int32_t width = 0, height = 0;
  backend_->CaptureIndexed(pixels, palette, &width, &height);
  // Read after the end was posted, this shows the frame still drew.
  EXPECT_EQ(pixels[484 * width], 255);  // the panel's top line
}

TEST_F(MainFrameTest, AFrameLastsAtLeastTwentyMilliseconds) {
  uint64_t start = backend_->now_ms;
  RunFrame();
  EXPECT_GE(backend_->now_ms - start, 20u);
}

TEST_F(MainFrameTest, AHoeOutIsHiddenAndShowsAgainInTheFrameSheComesBack) {
  RunFrame();
  std::vector<uint8_t> empty_town = HoeBox();

  // Code 11 is hoe number 1's place, so hoe_sprites[0] is drawn at the cell's screen x.
  LayOneCell(11, 100, 100);
  RunFrame();
  std::vector<uint8_t> at_home = HoeBox();
  EXPECT_NE(at_home, empty_town);
  EXPECT_EQ(hoe_sprites[0].x, 100.0f);

  Hoe& lorissa = pimp.hoes[0];
  lorissa.is_out = true;
  lorissa.outing_minutes = 1;
  lorissa.outing_income = 52;
  // The one-minute outing starts now, so the next frame still finds her out.
  lorissa.out_since = platform::Time64();
  RunFrame();
  EXPECT_EQ(HoeBox(), empty_town);
  EXPECT_FALSE(hoe_sprites[0].flags & SPRITE_SHOWN);

  // Moving out_since back by 60 ends the outing in the next frame, which pays the 52 and sets the
  // message.
  lorissa.out_since -= 60;
  RunFrame();
  EXPECT_FALSE(lorissa.is_out);
  EXPECT_EQ(HoeBox(), at_home);
  EXPECT_EQ(status_message, "Lorissa is back! +$52");
}

TEST_F(MainFrameTest, PlacesOfHoesNotYetBoughtShowNothing) {
  // With three hoes owned, code 13 (hoe 3) is drawn and code 14 (hoe 4) is not.
  pimp.hoe_count = 3;
  RunFrame();
  std::vector<uint8_t> empty_town = HoeBox();
  LayOneCell(14, 100, 100);
  RunFrame();
  EXPECT_EQ(HoeBox(), empty_town);
  LayOneCell(13, 100, 100);
  RunFrame();
  EXPECT_NE(HoeBox(), empty_town);
}

TEST_F(MainFrameTest, CellsTouchingTheScreenEdgeAreStillDrawn) {
  struct Case {
    int32_t sx, sy;
    bool drawn;
  };
  // A cell is drawn while any part of its 50 x 70 box touches the 800 x 600 screen, so x runs from
  // -50 to 800 and y from -70 to 600; one pixel beyond is skipped.
  const Case cases[] = {{800, 10, true}, {801, 10, false}, {-50, 10, true}, {-51, 10, false},
                        {10, 600, true}, {10, 601, false}, {10, -70, true}, {10, -71, false}};
  for (const Case& c : cases) {
    LayOneCell(11, c.sx, c.sy);
    // Moving the sprite away first means an x equal to sx can only come from this draw.
    SetSpritePosition(&hoe_sprites[0], -999, -999);
    DrawTownCells();
    EXPECT_EQ(hoe_sprites[0].x == static_cast<float>(c.sx), c.drawn) << c.sx << ", " << c.sy;
  }
}

TEST_F(MainFrameTest, TheFirstArrowKeyInOrderRightLeftUpDownSteps) {
  struct Case {
    std::vector<int> keys;
    int dx, dy;
  };
  // The first held key in the order Right, Left, Up, Down wins; the town scrolls against the walk,
  // so Right changes town_x by -10 and Down changes town_y by -10.
  const Case cases[] = {{{VK_LEFT, VK_RIGHT}, -10, 0},
                        {{VK_UP, VK_LEFT}, 10, 0},
                        {{VK_DOWN, VK_UP}, 0, 10},
                        {{VK_DOWN}, 0, -10},
                        {{}, 0, 0}};
  for (const Case& c : cases) {
    int x = town_x, y = town_y;
    backend_->ReleaseAll();
    for (int vk : c.keys) backend_->Press(vk);
    RunFrame();
    EXPECT_EQ(town_x - x, c.dx);
    EXPECT_EQ(town_y - y, c.dy);
    EXPECT_EQ(player_walking, !c.keys.empty());
  }
  // Standing again: the standing picture of the last direction (down).
  EXPECT_EQ(player_sprite.anim, 0);
}

}  // namespace
