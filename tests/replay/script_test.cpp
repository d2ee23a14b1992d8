// The replay tool's script reader.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/input/input_map.h"
#include "platform/platform.h"
#include "replay_script.h"

namespace {

TEST(ReplayScript, ReadsEveryActionAndOrdersByTime) {
  std::istringstream script(
      "# intro\n"
      "\n"
      "500 down RETURN\n"
      "  120 up NUMPAD3\n"
      "500 shot title-1\n"
      "900 state town_a\n"
      "1000 end\n");
  std::vector<ReplayEvent> events;
  std::string error;
  ASSERT_TRUE(ReadReplayScript(script, events, error)) << error;
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].time_ms, 120u);
  EXPECT_EQ(events[0].action, ReplayAction::KeyUp);
  EXPECT_EQ(events[0].key, platform::VK_NUMPAD3);
  EXPECT_EQ(events[1].action, ReplayAction::KeyDown);
  EXPECT_EQ(events[1].key, platform::VK_RETURN);
  EXPECT_EQ(events[2].action, ReplayAction::Shot);  // same time: written order kept
  EXPECT_EQ(events[2].name, "title-1");
  EXPECT_EQ(events[3].action, ReplayAction::State);
  EXPECT_EQ(events[4].action, ReplayAction::End);
  EXPECT_EQ(events[4].line, 7);
}

TEST(ReplayScript, RefusesMalformedLinesWithTheirNumber) {
  const char* bad[] = {
      "10 down ENTER",             // unknown key
      "x down RETURN",             // no time
      "-5 down RETURN",            // negative time
      "10 press RETURN",           // unknown action
      "10 shot ../escape",         // a name that leaves the output folder
      "10 shot",                   // no name
      "10 end now",                // extra words
      "10 down RETURN x",          // extra words
      "99999999999999999999 end",  // time out of range
      "10 down PAD_Z",             // unknown button
      "10 stick RIGHTX 100",       // not the left stick
      "10 stick LEFTX 32768",      // beyond the stick's travel
      "10 stick LEFTY",            // no value
      "10 click 800 10",           // outside 800 x 600
      "10 click 10 600",
      "10 click -1 10",
      "10 click 10",     // no Y
      "10 click 1 2 3",  // extra words
      "10 view",         // no name
  };
  for (const char* line : bad) {
    std::istringstream script(std::string("# header\n") + line + "\n");
    std::vector<ReplayEvent> events;
    std::string error;
    EXPECT_FALSE(ReadReplayScript(script, events, error)) << line;
    EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
  }
}

// Stick values are read at both ends, -32768 and 32767. Buttons and axes are stored as the int
// values of the platform enums. The final loop requires a non-negative index for every PAD_ name,
// so a negative result marks an unknown button.
TEST(ReplayScript, ReadsControllerStickClickAndViewLines) {
  std::istringstream script(
      "10 down PAD_A\n"
      "20 up PAD_DPRIGHT\n"
      "30 stick LEFTX -32768\n"
      "40 stick LEFTY 32767\n"
      "50 click 799 599\n"
      "60 view title-pad\n");
  std::vector<ReplayEvent> events;
  std::string error;
  ASSERT_TRUE(ReadReplayScript(script, events, error)) << error;
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[0].action, ReplayAction::PadDown);
  EXPECT_EQ(events[0].button, static_cast<int>(platform::PadButton::A));
  EXPECT_EQ(events[1].action, ReplayAction::PadUp);
  EXPECT_EQ(events[1].button, static_cast<int>(platform::PadButton::DpadRight));
  EXPECT_EQ(events[2].action, ReplayAction::Stick);
  EXPECT_EQ(events[2].axis, static_cast<int>(platform::StickAxis::LeftX));
  EXPECT_EQ(events[2].value, -32768);
  EXPECT_EQ(events[3].axis, static_cast<int>(platform::StickAxis::LeftY));
  EXPECT_EQ(events[4].action, ReplayAction::Click);
  EXPECT_EQ(events[4].x, 799);
  EXPECT_EQ(events[4].y, 599);
  EXPECT_EQ(events[5].action, ReplayAction::View);
  EXPECT_EQ(events[5].name, "title-pad");
  for (const char* name :
       {"PAD_A", "PAD_B", "PAD_X", "PAD_Y", "PAD_BACK", "PAD_START", "PAD_LEFTSHOULDER",
        "PAD_RIGHTSHOULDER", "PAD_DPUP", "PAD_DPDOWN", "PAD_DPLEFT", "PAD_DPRIGHT"}) {
    EXPECT_GE(ReplayPadButton(name), 0) << name;
  }
}

// ReplayKeyCode returns 0 for a name it does not know. Matching is case-sensitive, so "return"
// fails, and F11 is not among the known keys even though F10 is.
TEST(ReplayScript, KnowsEveryKeyTheGameReads) {
  const char* names[] = {"RETURN", "SPACE", "ESCAPE", "LEFT",    "RIGHT",  "UP",
                         "DOWN",   "F1",    "F10",    "NUMPAD0", "NUMPAD4"};
  for (const char* name : names) EXPECT_NE(ReplayKeyCode(name), 0) << name;
  EXPECT_EQ(ReplayKeyCode("F11"), 0);
  EXPECT_EQ(ReplayKeyCode("return"), 0);
}

}  // namespace
