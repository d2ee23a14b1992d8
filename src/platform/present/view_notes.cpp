/*
 * Keeps what the game reported while drawing, in one file-scope record: the town surroundings
 * picture, where the town was drawn and where it is on screen, prompt lines written, shop notes
 * and a wait in progress. Prompt, shop and wait notes are tagged with ShownPictureCount() when
 * made, and their readers return nothing once that count has moved on. The town's place moves from
 * drawn to shown in SettleTown, which runs before each new note or read of it.
 */
#include "platform/present/view_notes.h"

#include <algorithm>
#include <utility>

#include "platform/font.h"
#include "platform/input/input_map.h"

namespace platform {
namespace {

constexpr size_t kMostTexts = 64;  // more than any screen writes

struct NotedText {
  PromptLine written;
  int32_t width = 0;
};

struct TownPlace {
  bool known = false;
  int32_t x = 0;
  int32_t y = 0;
  uint64_t picture = 0;  // the pictures shown when it was noted
};

struct ViewNotes {
  TownSurroundings surroundings;
  TownPlace drawn;  // where the frame being made draws the town
  TownPlace shown;  // where the town lies in the frame on screen
  uint64_t texts_picture = 0;
  std::vector<NotedText> texts;
  uint64_t shop_picture = 0;
  ShopNotes shop;
  bool waiting = false;
  uint64_t wait_picture = 0;
  WaitNote wait;
  std::function<uint64_t()> clock;
};

ViewNotes notes;

// The town drawn into a frame is on screen once a frame was flipped after it (a shop's picture
// may come between); until then the frame before it is.
void SettleTown() {
  // Noted at count 5, the drawn place becomes the shown one at count 6 or later, provided
  // ShownPicture() is empty then.
  if (notes.drawn.known && ShownPictureCount() > notes.drawn.picture && ShownPicture().empty()) {
    notes.shown = notes.drawn;
    notes.drawn.known = false;
  }
}

int32_t LineHeight() {
  static int32_t height = 0;
  if (height == 0) {
    TextMask mask;
    // Measured once from a rendered sample; 14 when the text cannot be rendered.
    height = RenderText("Ag", mask) ? mask.height : 14;
  }
  return height;
}

// Notes for another picture than the one on screen are dropped before new ones are added.
template <typename Clear>
void ForThisPicture(uint64_t& picture, Clear clear) {
  // The first note after the count changes clears what the previous picture left.
  if (picture != ShownPictureCount()) {
    clear();
    picture = ShownPictureCount();
  }
}

void ThisPictureShop() {
  ForThisPicture(notes.shop_picture, [] { notes.shop = ShopNotes(); });
}

}  // namespace

void SetTownSurroundings(TownSurroundings surroundings) {
  notes.surroundings = std::move(surroundings);
}

const TownSurroundings& GetTownSurroundings() {
  return notes.surroundings;
}

void NoteTownDrawnAt(int32_t x, int32_t y) {
  SettleTown();
  notes.drawn = TownPlace{true, x, y, ShownPictureCount()};
}

bool TownShownAt(int32_t& x, int32_t& y) {
  SettleTown();
  if (!notes.shown.known || !ShownPicture().empty() || ShownPictureCount() == 0) return false;
  x = notes.shown.x;
  y = notes.shown.y;
  return true;
}

void NotePromptWritten(const std::string& text, int32_t x, int32_t y) {
  ForThisPicture(notes.texts_picture, [] { notes.texts.clear(); });
  auto& texts = notes.texts;
  // A new line at the same position replaces the old one; past kMostTexts the oldest line is
  // dropped.
  texts.erase(
      std::remove_if(texts.begin(), texts.end(),
                     [x, y](const NotedText& t) { return t.written.x == x && t.written.y == y; }),
      texts.end());
  if (texts.size() >= kMostTexts) texts.erase(texts.begin());
  texts.push_back(NotedText{PromptLine{text, x, y}, TextWidth(text)});
}

void ForgetPromptsIn(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  ForThisPicture(notes.texts_picture, [] { notes.texts.clear(); });
  const int32_t height = LineHeight();
  auto& texts = notes.texts;
  texts.erase(std::remove_if(texts.begin(), texts.end(),
                             [&](const NotedText& t) {
                               // A line's box is one pixel wider and taller than its text and is
                               // tested against the half-open rectangle. A line at x 10 that is 30
                               // wide spans 10 to 41, so a rectangle from left 40 drops it.
                               return t.written.x < right && t.written.x + t.width + 1 > left &&
                                      t.written.y < bottom && t.written.y + height + 1 > top;
                             }),
              texts.end());
}

std::vector<PromptLine> PromptsWritten() {
  std::vector<PromptLine> texts;
  if (notes.texts_picture != ShownPictureCount()) return texts;
  for (const NotedText& t : notes.texts) texts.push_back(t.written);
  return texts;
}

void NoteMoneyShown(int32_t money) {
  ThisPictureShop();
  notes.shop.money_shown = true;
  notes.shop.money = money;
}

void NoteKeyOutOfReach(int vk) {
  ThisPictureShop();
  auto& keys = notes.shop.out_of_reach;
  // Each key is listed once.
  if (std::find(keys.begin(), keys.end(), vk) == keys.end()) keys.push_back(vk);
}

void NoteKeyPicked(int vk) {
  ThisPictureShop();
  notes.shop.picked = vk;
}

ShopNotes CurrentShopNotes() {
  return notes.shop_picture == ShownPictureCount() ? notes.shop : ShopNotes();
}

void NoteWaitStarted(const std::string& words, uint32_t about_ms) {
  notes.waiting = true;
  notes.wait_picture = ShownPictureCount();
  // The start time comes from the view clock, and is 0 when none is set.
  notes.wait = WaitNote{words, ViewClockMs(), about_ms};
}

void NoteWaitOver() {
  notes.waiting = false;
}

bool CurrentWait(WaitNote& wait) {
  // A wait begun under another picture count is not reported.
  if (!notes.waiting || notes.wait_picture != ShownPictureCount()) return false;
  wait = notes.wait;
  return true;
}

void SetViewClock(std::function<uint64_t()> clock) {
  notes.clock = std::move(clock);
}

uint64_t ViewClockMs() {
  return notes.clock ? notes.clock() : 0;
}

}  // namespace platform
