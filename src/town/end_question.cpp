#include "town/end_question.h"

#include "model/current_screen.h"
#include "platform/platform.h"
#include "screens/key_down.h"
#include "town/keeping.h"

namespace {

bool agreed = false;

// Esc or Enter agrees: the window's Yes presses Enter, its No presses Space, one of the other
// keys. The window names under the words the keys that answer, for the device in use. The words
// say what is true: the game is kept on the way out, unless this copy cannot keep it.
const platform::EndQuestion kKeptQuestion = {"Quit? Your game is kept.", platform::VK_RETURN,
                                             platform::VK_SPACE, platform::VK_ESCAPE};
const platform::EndQuestion kNotKeptQuestion = {"Quit? This game is not kept.", platform::VK_RETURN,
                                                platform::VK_SPACE, platform::VK_ESCAPE};

constexpr int OTHER_KEYS[] = {
    platform::VK_SPACE,   platform::VK_LEFT,    platform::VK_UP,      platform::VK_RIGHT,
    platform::VK_DOWN,    platform::VK_F1,      platform::VK_F2,      platform::VK_F3,
    platform::VK_F4,      platform::VK_F5,      platform::VK_F6,      platform::VK_F7,
    platform::VK_F8,      platform::VK_F9,      platform::VK_F10,     platform::VK_NUMPAD0,
    platform::VK_NUMPAD1, platform::VK_NUMPAD2, platform::VK_NUMPAD3, platform::VK_NUMPAD4,
};

// Keeps the question on the window for exactly as long as the wait lasts, even when a close
// request breaks out of it.
struct QuestionShown {
  QuestionShown() { platform::ShowEndQuestion(GameKeptNow() ? &kKeptQuestion : &kNotKeptQuestion); }
  ~QuestionShown() { platform::ShowEndQuestion(nullptr); }
  QuestionShown(const QuestionShown&) = delete;
  QuestionShown& operator=(const QuestionShown&) = delete;
};

bool Ask() {
  ScreenScope screen(ScreenId::Question);
  QuestionShown shown;
  while (KeyDown(platform::VK_ESCAPE)) {
    // The Escape that asked is still down: the answer is the next key.
  }
  for (;;) {
    if (KeyDown(platform::VK_ESCAPE) || KeyDown(platform::VK_RETURN)) return true;
    for (int key : OTHER_KEYS) {
      if (!KeyDown(key)) continue;
      while (KeyDown(key)) {
        // Waited out, so the key that said no does not also walk or open a screen.
      }
      return false;
    }
  }
}

}  // namespace

bool EndOfGameAgreed() {
  if (!agreed) agreed = Ask();
  return agreed;
}

void ForgetEndOfGameAnswer() {
  agreed = false;
}
