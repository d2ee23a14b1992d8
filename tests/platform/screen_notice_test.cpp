// The notices the window lays over the picture after F12 or M: each shows for about two seconds,
// near the top (over the town in its bottom panel), in the game's font over a dimmed box; a long
// path loses its start, not the file; one that comes while another is up shows under it, and the
// music switch flipped again takes the place of its own notice.
#include "platform/present/screen_notice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

constexpr int32_t W = 800, H = 600;
constexpr uint32_t BACKGROUND = 0xFF3366CCu;

struct Changes {
  int count = 0;
  int left = W, right = -1, top = H, bottom = -1;
  int white = 0;
};

Changes Compare(const std::vector<uint32_t>& picture) {
  Changes c;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const uint32_t p = picture[static_cast<size_t>(y) * W + x];
      if (p == BACKGROUND) continue;
      ++c.count;
      c.white += p == 0xFFFFFFFFu;
      c.left = std::min(c.left, x), c.right = std::max(c.right, x);
      c.top = std::min(c.top, y), c.bottom = std::max(c.bottom, y);
    }
  return c;
}

Changes Draw(platform::ScreenNotice& notice, uint32_t now_ms, bool over_town = false) {
  std::vector<uint32_t> picture(static_cast<size_t>(W) * H, BACKGROUND);
  notice.DrawOver(picture.data(), W, W, H, now_ms, over_town);
  return Compare(picture);
}

TEST(ScreenNotice, ShowsNearTheTopForAboutTwoSecondsThenGoes) {
  FreshDisplay();  // the game's font
  platform::ScreenNotice notice;
  EXPECT_FALSE(notice.Changed(0));
  notice.Show("Screenshot saved: /home/kasso/Pictures/corvellan-20250101-120000.png", 1000);
  EXPECT_TRUE(notice.Changed(1000));

  const Changes shown = Draw(notice, 1000);
  EXPECT_FALSE(notice.Changed(1500));
  EXPECT_GT(shown.white, 200);  // the text
  EXPECT_GE(shown.top, 5);
  EXPECT_LE(shown.bottom, 40);
  EXPECT_NEAR((shown.left + shown.right) / 2, W / 2, 2);
  EXPECT_GT(shown.right - shown.left, 300);
  // Inside the box the picture is dimmed, not hidden.
  EXPECT_GT(shown.count, (shown.right - shown.left) * (shown.bottom - shown.top) * 9 / 10);

  EXPECT_GT(Draw(notice, 2999).count, 0);
  EXPECT_TRUE(notice.Changed(3000));  // gone: the picture must be shown again without it
  EXPECT_EQ(Draw(notice, 3000).count, 0);
  EXPECT_FALSE(notice.Changed(3001));
}

// Over the town the top shows the shops' signs (MOTEL): the notice goes into the empty left half
// of the bottom panel, under the picture's divider at x 400.
TEST(ScreenNotice, OverTheTownItSitsInTheBottomPanelsLeftHalf) {
  FreshDisplay();
  platform::ScreenNotice notice;
  notice.Show("Music off", 0);
  const Changes town = Draw(notice, 10, true);
  EXPECT_GT(town.white, 50);
  EXPECT_GE(town.top, 490);
  EXPECT_LE(town.bottom, H - 1);
  EXPECT_GE(town.left, 10);
  EXPECT_LT(town.right, 400);
  EXPECT_NEAR((town.left + town.right) / 2, 200, 2);
  EXPECT_LE(Draw(notice, 20).bottom, 40) << "on other screens, near the top";
}

TEST(ScreenNotice, ALongPathLosesItsStartAndStaysInsideThePicture) {
  FreshDisplay();
  platform::ScreenNotice notice;
  std::string path = "/home";
  for (int i = 0; i < 40; ++i) path += "/a-rather-long-folder";
  notice.Show("Screenshot saved: " + path + "/corvellan-20250101-120000.png", 0);
  const Changes shown = Draw(notice, 10);
  EXPECT_GT(shown.white, 200);
  EXPECT_GE(shown.left, 10);
  EXPECT_LE(shown.right, W - 11);
}

// F12 pressed while "Music off" is up: both show, each its own two seconds.
TEST(ScreenNotice, ANoticeThatComesWhileAnotherIsUpShowsUnderIt) {
  FreshDisplay();
  platform::ScreenNotice notice;
  notice.Show("Music off", 1000, "music");
  const Changes music = Draw(notice, 1000);
  notice.Show("Screenshot saved: /home/kasso/Pictures/corvellan-20250101-120000.png", 1500,
              "screenshot");
  EXPECT_TRUE(notice.Changed(1500));
  const Changes both = Draw(notice, 1500);
  EXPECT_EQ(both.top, music.top) << "the older one stays on top";
  EXPECT_GT(both.bottom, music.bottom + 15) << "the new one under it";
  EXPECT_GT(both.white, music.white + 200);
  // The music's goes at 3000, the screenshot's at 3500.
  const Changes later = Draw(notice, 3000);
  EXPECT_GT(later.white, 200);
  EXPECT_LT(later.white, both.white);
  EXPECT_EQ(Draw(notice, 3500).count, 0);

  // M twice: one music notice, the latest.
  notice.Show("Music off", 4000, "music");
  notice.Show("Music on", 4200, "music");
  EXPECT_EQ(Draw(notice, 4200).bottom, music.bottom);
  EXPECT_GT(Draw(notice, 6100).count, 0) << "two seconds from the second press";
}

}  // namespace
