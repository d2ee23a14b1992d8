// The one map from controllers, clicks and taps onto the game's keys: what each button presses,
// how long a short press stays down, the stick's dead zone, the targets a screen offers, the
// highlight and the end question.
#include "platform/input/input_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/added_buttons.h"
#include "platform/input/keycaps.h"
#include "platform/platform.h"

namespace {

using platform::Heading;
using platform::InputTarget;
using platform::PadButton;

constexpr int kGameKeys[] = {platform::VK_RETURN, platform::VK_ESCAPE,  platform::VK_SPACE,
                             platform::VK_LEFT,   platform::VK_UP,      platform::VK_RIGHT,
                             platform::VK_DOWN,   platform::VK_NUMPAD0, platform::VK_NUMPAD4,
                             platform::VK_F1,     platform::VK_F2,      platform::VK_F3,
                             platform::VK_F4,     platform::VK_F10};

class InputMapTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::ResetInput();
    platform::UseKeycapsForTests(&caps_);
  }
  void TearDown() override {
    platform::UseKeycapsForTests(nullptr);
    platform::ResetInput();
  }

  // One pass of a key loop that reads `keys`, at `now`.
  void Pass(const std::vector<int>& keys, uint64_t now) {
    for (int vk : keys) platform::NoteKeyPolled(vk, now);
  }

  // The keys a device holds down now (each looked at once, as a loop's poll would).
  std::vector<int> KeysDown(uint64_t now) {
    std::vector<int> down;
    for (int vk : kGameKeys) {
      if (platform::SyntheticKeyDown(vk, now)) down.push_back(vk);
    }
    return down;
  }

  std::vector<platform::KeyCap> caps_ = {
      {"FightThugs.BMP", platform::VK_F1, 100, 300, 40, 20},
      {"FightThugs.BMP", platform::VK_F2, 200, 300, 40, 20},
      {"FightThugs.BMP", platform::VK_F3, 300, 302, 40, 20},
      {"FightThugs.BMP", platform::VK_F4, 200, 100, 40, 20},  // above the row, drawn first
      {"FightThugs.BMP", platform::VK_SPACE, 200, 400, 60, 20},
      {"INTRO1.BMP", platform::VK_RETURN, 340, 550, 90, 30},
  };
};

TEST_F(InputMapTest, EachButtonPressesItsKeyWhileHeld) {
  struct Case {
    PadButton button;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {PadButton::A, {platform::VK_RETURN}},
      {PadButton::Start, {platform::VK_RETURN}},
      {PadButton::B, {platform::VK_SPACE}},
      {PadButton::Back, {platform::VK_ESCAPE}},
      {PadButton::DpadUp, {platform::VK_UP}},
      {PadButton::DpadDown, {platform::VK_DOWN}},
      {PadButton::DpadLeft, {platform::VK_LEFT}},
      {PadButton::DpadRight, {platform::VK_RIGHT}},
      {PadButton::X, {}},
      {PadButton::Y, {}},
      {PadButton::LeftShoulder, {}},
      {PadButton::RightShoulder, {}},
  };
  uint64_t now = 1000;
  for (const Case& c : cases) {
    platform::PadButtonChanged(0, c.button, true, now);
    EXPECT_EQ(KeysDown(now + 500), c.keys) << static_cast<int>(c.button);  // held: stays down
    platform::PadButtonChanged(0, c.button, false, now + 500);
    EXPECT_EQ(KeysDown(now + 500), std::vector<int>{}) << static_cast<int>(c.button);
    EXPECT_EQ(platform::LastInputDevice(), platform::InputDevice::Pad);
    now += 1000;
  }
}

TEST_F(InputMapTest, AShortPressStaysDownUntilSeenAndAFramePassedOrTheScreenChanged) {
  platform::PadButtonChanged(0, PadButton::A, true, 100);
  platform::PadButtonChanged(0, PadButton::A, false, 100);
  // Nobody looked for a long while: still down for the first poll, then up.
  EXPECT_TRUE(platform::SyntheticKeyDown(platform::VK_RETURN, 5000));
  EXPECT_FALSE(platform::SyntheticKeyDown(platform::VK_RETURN, 5000));

  platform::PadButtonChanged(0, PadButton::B, true, 6000);
  platform::PadButtonChanged(0, PadButton::B, false, 6000);
  EXPECT_TRUE(platform::SyntheticKeyDown(platform::VK_SPACE, 6001));
  EXPECT_TRUE(platform::SyntheticKeyDown(platform::VK_SPACE, 6019));
  EXPECT_FALSE(platform::SyntheticKeyDown(platform::VK_SPACE, 6020));

  // Seen by one screen, it does not act on the next.
  platform::PadButtonChanged(0, PadButton::A, true, 7000);
  platform::PadButtonChanged(0, PadButton::A, false, 7000);
  EXPECT_TRUE(platform::SyntheticKeyDown(platform::VK_RETURN, 7001));
  platform::NoteShownPicture("Hoe1.BMP");
  EXPECT_FALSE(platform::SyntheticKeyDown(platform::VK_RETURN, 7002));

  // One never read by its screen (a click during the fight's banner) is dropped when the town
  // comes back; between town frames it waits for the next frame's poll.
  platform::NoteShownPicture("FightThugs.BMP");
  platform::PadButtonChanged(0, PadButton::DpadLeft, true, 8000);
  platform::PadButtonChanged(0, PadButton::DpadLeft, false, 8000);
  platform::NoteShownPicture("");
  EXPECT_FALSE(platform::SyntheticKeyDown(platform::VK_LEFT, 8001));
  platform::PadButtonChanged(0, PadButton::DpadLeft, true, 9000);
  platform::PadButtonChanged(0, PadButton::DpadLeft, false, 9000);
  platform::NoteShownPicture("");
  EXPECT_TRUE(platform::SyntheticKeyDown(platform::VK_LEFT, 9001));
}

TEST_F(InputMapTest, TheStickHasADeadZoneAndLetsGoBelowASmallerOne) {
  struct Case {
    platform::StickAxis axis;
    int value;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {platform::StickAxis::LeftX, 0, {}},
      {platform::StickAxis::LeftX, 15000, {}},
      {platform::StickAxis::LeftX, 16001, {platform::VK_RIGHT}},
      {platform::StickAxis::LeftX, 12000, {platform::VK_RIGHT}},  // still pushed
      {platform::StickAxis::LeftX, 9000, {}},
      {platform::StickAxis::LeftX, -32768, {platform::VK_LEFT}},
      {platform::StickAxis::LeftX, 32767, {platform::VK_RIGHT}},  // straight across
      {platform::StickAxis::LeftX, 0, {}},
      {platform::StickAxis::LeftY, 20000, {platform::VK_DOWN}},
      {platform::StickAxis::LeftY, -20000, {platform::VK_UP}},
      {platform::StickAxis::LeftY, -5000, {}},
  };
  uint64_t now = 0;
  for (const Case& c : cases) {
    now += 1000;
    platform::PadStickMoved(0, c.axis, c.value, now);
    // Looked at after the short-press time, so only what is held counts.
    KeysDown(now + 1);
    EXPECT_EQ(KeysDown(now + 100), c.keys) << c.value;
  }
}

TEST_F(InputMapTest, SeveralPadsHoldTheirOwnButtonsAndAPadPulledOutLetsGo) {
  platform::PadButtonChanged(0, PadButton::DpadLeft, true, 0);
  platform::PadButtonChanged(1, PadButton::DpadLeft, true, 0);
  platform::PadButtonChanged(0, PadButton::DpadLeft, false, 10);
  KeysDown(30);
  EXPECT_EQ(KeysDown(100), std::vector<int>{platform::VK_LEFT});  // the second pad holds it
  platform::PadStickMoved(1, platform::StickAxis::LeftY, 30000, 100);
  platform::PadRemoved(1, 200);
  KeysDown(300);
  EXPECT_EQ(KeysDown(400), std::vector<int>{});
}

TEST_F(InputMapTest, YAsksForTheMusicSwitch) {
  int toggles = 0;
  platform::SetMusicToggleHandler([&toggles] { ++toggles; });
  platform::PadButtonChanged(0, PadButton::Y, true, 0);
  platform::PadButtonChanged(0, PadButton::Y, false, 50);
  EXPECT_EQ(toggles, 1);
  platform::SetMusicToggleHandler(nullptr);
}

TEST_F(InputMapTest, TargetsAreTheCapsOfKeysPolledNowAndButtonsForTheRest) {
  struct Case {
    const char* picture;
    std::vector<int> polled;
    uint64_t looked_at;
    std::vector<int> expected;  // keys of the targets in order
    std::vector<bool> added;
  };
  const Case cases[] = {
      // Caps in reading order: F4 is highest; F3 lies two pixels lower but in the same row.
      {"FightThugs.BMP",
       {platform::VK_SPACE, platform::VK_F1, platform::VK_F2, platform::VK_F3, platform::VK_F4},
       1001,
       {platform::VK_F4, platform::VK_F1, platform::VK_F2, platform::VK_F3, platform::VK_SPACE},
       {false, false, false, false, false}},
      // Names compare as Windows does, without case; a key read with no cap gets a button.
      {"fightthugs.bmp",
       {platform::VK_F1, platform::VK_RETURN},
       1001,
       {platform::VK_F1, platform::VK_RETURN},
       {false, true}},
      // The per-hoe screen over the town: buttons only.
      {"",
       {platform::VK_RETURN, platform::VK_SPACE},
       1001,
       {platform::VK_RETURN, platform::VK_SPACE},
       {true, true}},
      // The town reads Escape and the arrows: nothing to click.
      {"",
       {platform::VK_ESCAPE, platform::VK_RIGHT, platform::VK_LEFT, platform::VK_UP,
        platform::VK_DOWN},
       1001,
       {},
       {}},
      // A cap of a key the loop does not read is no target.
      {"INTRO1.BMP", {platform::VK_SPACE}, 1001, {platform::VK_SPACE}, {true}},
      // Keys not read for a while (the fight's banner reads none): nothing.
      {"FightThugs.BMP", {platform::VK_F1}, 1000 + platform::kPollsForgottenMs + 1, {}, {}},
  };
  for (const Case& c : cases) {
    platform::ResetInput();
    platform::NoteShownPicture(c.picture);
    Pass(c.polled, 1000);
    const std::vector<InputTarget> targets = platform::CurrentTargets(c.looked_at);
    std::vector<int> keys;
    std::vector<bool> added;
    for (const InputTarget& t : targets) {
      keys.push_back(t.vk);
      added.push_back(t.added);
    }
    EXPECT_EQ(keys, c.expected) << c.picture << " " << c.polled.size();
    EXPECT_EQ(added, c.added) << c.picture;
  }
}

TEST_F(InputMapTest, AddedButtonsSitInThePanelAndDoNotOverlap) {
  for (bool over_town : {false, true}) {
    // Over the town only the hoe's screen reads keys: Enter and Space.
    const std::vector<int> keys = over_town
                                      ? std::vector<int>{platform::VK_RETURN, platform::VK_SPACE}
                                      : platform::ButtonKeysInOrder();
    const std::vector<platform::KeyArea> places = platform::PlaceAddedButtons(keys, over_town);
    ASSERT_EQ(places.size(), keys.size());
    for (size_t i = 0; i < places.size(); ++i) {
      const platform::KeyArea& p = places[i];
      // Over the town the hoe's lines fill the left half and the player's figures stand at 450,
      // their longest line ending before 600.
      EXPECT_GE(p.x, over_town ? 600 : 0) << "clear of the hoe's lines and the figures";
      EXPECT_LE(p.x + p.w, over_town ? 800 : 400) << "clear of the divider";
      EXPECT_GE(p.y + p.h, 490) << "at least its foot in the panel";
      EXPECT_LE(p.y + p.h, 600);
      for (size_t j = 0; j < i; ++j) {
        const platform::KeyArea& q = places[j];
        const bool apart =
            p.x >= q.x + q.w || q.x >= p.x + p.w || p.y >= q.y + q.h || q.y >= p.y + p.h;
        EXPECT_TRUE(apart) << i << " and " << j;
      }
    }
  }
}

TEST_F(InputMapTest, TheHighlightMovesToTheNearestTargetInTheDirectionPressed) {
  // A 3 x 2 grid with a wide target below it.
  //   0 1 2
  //   3 4 5
  //    [6]
  std::vector<InputTarget> grid;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col)
      grid.push_back({platform::VK_F1, 100 + 100 * col, 100 + 60 * row, 40, 20});
  grid.push_back({platform::VK_SPACE, 120, 300, 200, 20});
  struct Case {
    int from;
    Heading heading;
    int to;
  };
  const Case cases[] = {
      {0, Heading::Right, 1}, {1, Heading::Right, 2}, {2, Heading::Right, 2},  // the edge holds
      {0, Heading::Down, 3},  {4, Heading::Up, 1},    {0, Heading::Up, 0},
      {5, Heading::Left, 4},  {3, Heading::Down, 6},  {5, Heading::Down, 6},
      {6, Heading::Up, 4},    {6, Heading::Left, 3},  // nothing level: the nearest up-left
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::NearestTarget(grid, c.from, c.heading), c.to)
        << c.from << " heading " << static_cast<int>(c.heading);
  }
}

TEST_F(InputMapTest, OnAScreenOfManyKeysTheDpadMovesTheHighlightAndAPressesIt) {
  platform::NoteShownPicture("FightThugs.BMP");
  const std::vector<int> fight = {platform::VK_SPACE, platform::VK_F1, platform::VK_F2,
                                  platform::VK_F3, platform::VK_F4};
  Pass(fight, 1000);
  std::vector<InputTarget> targets = platform::CurrentTargets(1000);
  ASSERT_TRUE(platform::HighlightMode(targets));
  EXPECT_EQ(targets[static_cast<size_t>(platform::FocusIndex(targets))].vk, platform::VK_F4);

  platform::PadButtonChanged(0, PadButton::DpadDown, true, 1001);  // F4 -> F2, below it
  platform::PadButtonChanged(0, PadButton::DpadDown, false, 1002);
  platform::PadButtonChanged(0, PadButton::DpadRight, true, 1003);  // F2 -> F3
  platform::PadButtonChanged(0, PadButton::DpadRight, false, 1004);
  Pass(fight, 1005);
  targets = platform::CurrentTargets(1005);
  EXPECT_EQ(targets[static_cast<size_t>(platform::FocusIndex(targets))].vk, platform::VK_F3);
  EXPECT_EQ(KeysDown(1005), std::vector<int>{}) << "the D-pad walked on a screen";

  platform::PadButtonChanged(0, PadButton::A, true, 1006);
  EXPECT_EQ(KeysDown(1100), std::vector<int>{platform::VK_F3});
  platform::PadButtonChanged(0, PadButton::A, false, 1200);
  EXPECT_EQ(KeysDown(1200), std::vector<int>{});

  // The same screen opened again starts on its first target again.
  platform::NoteShownPicture("FightThugs.BMP");
  Pass(fight, 1300);
  targets = platform::CurrentTargets(1300);
  EXPECT_EQ(targets[static_cast<size_t>(platform::FocusIndex(targets))].vk, platform::VK_F4);
}

TEST_F(InputMapTest, AClickPressesTheKeyOfWhatItHitsAndNothingElse) {
  platform::NoteShownPicture("INTRO1.BMP");
  Pass({platform::VK_RETURN}, 100);
  EXPECT_FALSE(platform::PointerClicked(10, 10, 101));
  EXPECT_EQ(KeysDown(101), std::vector<int>{});
  EXPECT_EQ(platform::LastInputDevice(), platform::InputDevice::Pointer);
  EXPECT_TRUE(platform::PointerClicked(340, 550, 102));  // the cap's top-left pixel
  EXPECT_EQ(KeysDown(102), std::vector<int>{platform::VK_RETURN});
  EXPECT_FALSE(platform::PointerClicked(430, 550, 200));  // just right of it
  platform::KeyboardUsed();
  EXPECT_EQ(platform::LastInputDevice(), platform::InputDevice::Keyboard);
}

TEST_F(InputMapTest, AFingerTakesASquareOfItsReachAroundSmallTargetsTheNearestWhereTheyMeet) {
  platform::NoteShownPicture("FightThugs.BMP");
  const std::vector<int> fight = {platform::VK_F1, platform::VK_F2, platform::VK_F3,
                                  platform::VK_F4, platform::VK_SPACE};
  struct Case {
    int32_t x, y, reach;
    int key;  // 0: nothing hit
  };
  const Case cases[] = {
      {160, 310, 0, 0},                 // between F1 and F2: a mouse hits neither
      {145, 310, 90, platform::VK_F1},  // 5 pixels right of F1, 55 left of F2
      {185, 310, 90, platform::VK_F2},
      {120, 330, 90, platform::VK_F1},  // under F1, within the square around its middle
      {120, 370, 90, 0},                // beyond it
      {230, 380, 90, platform::VK_SPACE},
      {230, 70, 90, platform::VK_F4},
  };
  uint64_t now = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " reach " << c.reach);
    now += 100;
    Pass(fight, now);
    EXPECT_EQ(platform::PointerClicked(c.x, c.y, now, c.reach), c.key != 0);
    EXPECT_EQ(KeysDown(now), c.key ? std::vector<int>{c.key} : std::vector<int>{});
    now += 100;
    Pass(fight, now);
    KeysDown(now);  // seen and let go
  }
}

TEST_F(InputMapTest, ATapOnAWrittenPromptPressesTheKeyItNamesWhileTheScreenReadsIt) {
  platform::NoteShownPicture("");
  platform::NoteTextWritten("Press ENTER to go out, SPACE to quit", 100, 580, 360, 12);
  Pass({platform::VK_RETURN, platform::VK_SPACE}, 100);
  EXPECT_TRUE(platform::PointerClicked(110, 585, 101, 90));
  EXPECT_EQ(KeysDown(101), std::vector<int>{platform::VK_RETURN});
  Pass({platform::VK_RETURN, platform::VK_SPACE}, 200);
  KeysDown(200);
  EXPECT_TRUE(platform::PointerClicked(440, 570, 201, 90));
  EXPECT_EQ(KeysDown(201), std::vector<int>{platform::VK_SPACE});
  EXPECT_EQ(platform::KeysRead(201), (std::vector<int>{platform::VK_RETURN, platform::VK_SPACE}));
  // Once the screen stops reading its keys, its prompt is words only.
  EXPECT_FALSE(platform::PointerClicked(110, 585, 201 + platform::kPollsForgottenMs + 1, 90));
  EXPECT_EQ(platform::KeysRead(201 + platform::kPollsForgottenMs + 1), std::vector<int>{});
}

TEST(WindowToGamePixels, ThroughTheBarsAndTheScaleBackToThePicture) {
  struct Case {
    int w, h;
    double x, y;
    bool inside;
    int32_t gx, gy;
  };
  const Case cases[] = {
      {800, 600, 0, 0, true, 0, 0},
      {800, 600, 799.9, 599.9, true, 799, 599},
      {800, 600, 800, 300, false, 0, 0},
      // 1280 x 800: the picture is 1066.7 wide, with bars of 106.7 at either side.
      {1280, 800, 106, 400, false, 0, 0},
      {1280, 800, 107, 0, true, 0, 0},
      {1280, 800, 640, 400, true, 400, 300},
      {1280, 800, 1173, 799, true, 799, 599},
      {1280, 800, 1174, 400, false, 0, 0},
      // A tall window: bars above and below.
      {800, 1000, 400, 199, false, 0, 0},
      {800, 1000, 400, 200, true, 400, 0},
      {1600, 1200, 1599, 1199, true, 799, 599},
      {0, 0, 0, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t gx = 0;
    int32_t gy = 0;
    ASSERT_EQ(platform::WindowToGamePixels(c.w, c.h, c.x, c.y, gx, gy), c.inside)
        << c.w << "x" << c.h << " at " << c.x << "," << c.y;
    if (!c.inside) continue;
    EXPECT_EQ(gx, c.gx) << c.w << "x" << c.h << " at " << c.x;
    EXPECT_EQ(gy, c.gy) << c.w << "x" << c.h << " at " << c.y;
  }
}

TEST_F(InputMapTest, TheEndQuestionOffersYesAndNoAndNothingElse) {
  platform::NoteShownPicture("FightThugs.BMP");
  Pass({platform::VK_F1, platform::VK_SPACE}, 100);
  const platform::EndQuestion question = {"End the game?", platform::VK_RETURN, platform::VK_SPACE};
  platform::ShowEndQuestion(&question);
  const std::vector<InputTarget> targets = platform::CurrentTargets(5000);  // however late
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0].vk, platform::VK_RETURN);
  EXPECT_EQ(targets[1].vk, platform::VK_SPACE);
  EXPECT_FALSE(platform::HighlightMode(targets));
  EXPECT_TRUE(platform::PointerClicked(targets[1].x + 1, targets[1].y + 1, 5001));
  EXPECT_EQ(KeysDown(5001), std::vector<int>{platform::VK_SPACE});
  KeysDown(5100);  // seen and let go
  // A finger a little under the low Yes takes it, and one a little over No takes No.
  const InputTarget& yes = targets[0];
  EXPECT_TRUE(platform::PointerClicked(yes.x + yes.w / 2, yes.y + yes.h + 20, 5101, 90));
  EXPECT_EQ(KeysDown(5101), std::vector<int>{platform::VK_RETURN});
  KeysDown(5200);
  const InputTarget& no = targets[1];
  EXPECT_TRUE(platform::PointerClicked(no.x + no.w / 2, no.y - 20, 5201, 90));
  EXPECT_EQ(KeysDown(5201), std::vector<int>{platform::VK_SPACE});
  platform::ShowEndQuestion(nullptr);
}

}  // namespace
