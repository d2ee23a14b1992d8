/*
 * Keeps what the game writes over the picture and turns it into readable lines and into clickable
 * areas for the keys the text names. NoteTextWritten and ForgetWordsIn edit one shared list of
 * texts, and each also tells the screen key tracker that the surface was drawn. Drawing over the
 * whole 800 x 600 picture hides the picture's own prompts, which are read lazily from prompts.txt.
 * ScreenLines sorts the texts into reading order and appends the shown picture's prompts.
 * WrittenKeyAreas cuts each text into pieces at every key it names that the screen reads.
 */
#include "platform/input/screen_words.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/codes.h"
#include "platform/font.h"
#include "platform/input/screen_keys.h"

namespace platform {
namespace {

constexpr int32_t kPictureWidth = 800;
constexpr int32_t kPictureHeight = 600;
constexpr size_t kMaxLineLength = 1024;
constexpr size_t kMaxPrompts = 10000;
// Texts whose tops lie this close share a line when they are read out.
constexpr int32_t kSameRow = 8;

struct Written {
  std::vector<WrittenText> texts;
  // This flag is set once something covers the whole picture, and only ForgetWrittenTexts clears
  // it. The picture's own prompts therefore stay hidden until then.
  bool picture_covered = false;
};
Written written;

const std::vector<PicturePrompt>* test_prompts = nullptr;

// The boxes are half-open, so boxes that only touch at an edge do not overlap.
bool Overlaps(const WrittenText& a, int32_t x, int32_t y, int32_t w, int32_t h) {
  return a.x < x + w && x < a.x + a.w && a.y < y + h && y < a.y + a.h;
}

bool Inside(const WrittenText& a, int32_t x, int32_t y, int32_t w, int32_t h) {
  return a.x >= x && a.y >= y && a.x + a.w <= x + w && a.y + a.h <= y + h;
}

std::string Lower(std::string word) {
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

struct Word {
  size_t start;
  std::string text;  // lower case
};

// Splits at every non-alphanumeric byte, lowers each word and records where it began. For example,
// "Press F3, then Enter" gives press at 0, f3 at 6, then at 10 and enter at 15.
std::vector<Word> WordsOf(const std::string& text) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < text.size()) {
    if (!std::isalnum(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < text.size() && std::isalnum(static_cast<unsigned char>(text[i]))) ++i;
    words.push_back({start, Lower(text.substr(start, i - start))});
  }
  return words;
}

// The key a word names, looking at the next word for "Numpad 3"; 0 for none.
int KeyOfWords(const std::vector<Word>& words, size_t at) {
  const std::string& word = words[at].text;
  if (word == "enter") return VK_RETURN;
  if (word == "space") return VK_SPACE;
  if (word == "esc" || word == "escape") return VK_ESCAPE;
  // Only "f1" to "f10" match. Comparing with to_string also rejects "f01", and "f0" and "f11" fall
  // through to 0.
  if (word.size() >= 2 && word.size() <= 3 && word[0] == 'f') {
    const std::string number = word.substr(1);
    for (int n = 1; n <= 10; ++n) {
      if (number == std::to_string(n)) return VK_F1 + n - 1;
    }
  }
  // "numpad" as the last word names nothing. Only keypad digits 0 to 4 are recognised, so "numpad
  // 7" gives 0.
  if ((word == "numpad" || word == "num") && at + 1 < words.size()) {
    const std::string& digit = words[at + 1].text;
    if (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '4') return VK_NUMPAD0 + digit[0] - '0';
  }
  return 0;
}

// How far into the written text its first `chars` characters reach, in pixels.
int32_t ReachOf(const WrittenText& t, size_t chars) {
  // When TextWidth gives no width, the reach is proportional: a 100-pixel text of 10 characters
  // reaches 40 pixels after 4. A measured width is clipped to the text's box.
  if (chars == 0) return 0;
  if (chars >= t.text.size()) return t.w;
  const int32_t measured = TextWidth(t.text.substr(0, chars));
  if (measured > 0) return std::min(measured, t.w);
  return static_cast<int32_t>(static_cast<int64_t>(t.w) * static_cast<int64_t>(chars) /
                              static_cast<int64_t>(t.text.size()));
}

template <typename T>
void SortInReadingOrder(std::vector<T>& items) {
  // Sorts by top first. Each run whose tops lie within kSameRow of the run's first item then
  // becomes one row, ordered left to right. For example, tops 10, 15 and 20 make rows {10, 15} and
  // {20}, because 20 is 10 below the row's start.
  std::stable_sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.y < b.y; });
  size_t row = 0;
  while (row < items.size()) {
    size_t end = row + 1;
    while (end < items.size() && items[end].y - items[row].y <= kSameRow) ++end;
    std::stable_sort(items.begin() + static_cast<ptrdiff_t>(row),
                     items.begin() + static_cast<ptrdiff_t>(end),
                     [](const T& a, const T& b) { return a.x < b.x; });
    row = end;
  }
}

}  // namespace

bool ParsePicturePrompts(std::istream& input, std::vector<PicturePrompt>& prompts,
                         std::string& error) {
  prompts.clear();
  std::string line;
  int number = 0;
  while (std::getline(input, line)) {
    ++number;
    // Dropping a trailing CR makes files with Windows line ends parse the same.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string why;
    const size_t first = line.find_first_not_of(" \t");
    if (line.size() > kMaxLineLength) {
      why = "the line is too long";
    } else if (first == std::string::npos || line[first] == '#') {
      continue;
    } else if (prompts.size() >= kMaxPrompts) {
      why = "more prompts than any picture set has";
    } else {
      // PICTURE is the first word, and TEXT is everything after the spaces that follow it, inner
      // spaces kept. A line holding only a picture name fails.
      const size_t space = line.find(' ', first);
      const size_t text = space == std::string::npos ? space : line.find_first_not_of(' ', space);
      if (text != std::string::npos) {
        prompts.push_back({line.substr(first, space - first), line.substr(text)});
        continue;
      }
      why = "expected PICTURE TEXT";
    }
    error = "line " + std::to_string(number) + ": " + why;
    prompts.clear();
    return false;
  }
  if (input.bad()) {
    error = "cannot be read to the end";
    prompts.clear();
    return false;
  }
  return true;
}

const std::vector<PicturePrompt>& GamePicturePrompts() {
  if (test_prompts) return *test_prompts;
  static const std::vector<PicturePrompt> prompts = [] {
    std::vector<PicturePrompt> read;
    std::ifstream file("prompts.txt", std::ios::binary);
    std::string error = "is missing or cannot be opened";
    if (!file || !ParsePicturePrompts(file, read, error)) {
      std::fprintf(stderr, "corvellan: prompts.txt %s; the pictures' own words are not read out\n",
                   error.c_str());
    }
    return read;
  }();
  return prompts;
}

void UsePicturePromptsForTests(const std::vector<PicturePrompt>* prompts) {
  test_prompts = prompts;
}

void NoteTextWritten(const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h) {
  // The draw is noted before the empty check, so even an empty or zero-sized write ends the key
  // pass under way.
  NoteScreenDrawn();
  if (text.empty() || w <= 0 || h <= 0) return;
  std::vector<WrittenText>& texts = written.texts;
  // A write replaces earlier texts lying wholly inside its box, since it painted over them. It
  // also replaces the same text offset by at most one pixel, so a text drawn twice with a shift is
  // kept once.
  texts.erase(std::remove_if(texts.begin(), texts.end(),
                             [&](const WrittenText& t) {
                               const bool shadow = t.text == text && std::abs(t.x - x) <= 1 &&
                                                   std::abs(t.y - y) <= 1;
                               return shadow || Inside(t, x, y, w, h);
                             }),
              texts.end());
  texts.push_back({text, x, y, w, h});
}

void ForgetWordsIn(int32_t x, int32_t y, int32_t w, int32_t h) {
  NoteScreenDrawn();
  std::vector<WrittenText>& texts = written.texts;
  texts.erase(std::remove_if(texts.begin(), texts.end(),
                             [&](const WrittenText& t) { return Overlaps(t, x, y, w, h); }),
              texts.end());
  // A box reaching past all four edges of the 800 x 600 picture counts as covering it.
  if (x <= 0 && y <= 0 && x + w >= kPictureWidth && y + h >= kPictureHeight) {
    written.picture_covered = true;
  }
}

void ForgetWrittenTexts() {
  written = Written();
}

const std::vector<WrittenText>& WrittenTexts() {
  return written.texts;
}

std::vector<std::string> ScreenLines(const std::string& picture) {
  std::vector<std::string> lines;
  std::vector<WrittenText> texts = written.texts;
  SortInReadingOrder(texts);
  for (const WrittenText& t : texts) {
    const size_t first = t.text.find_first_not_of(' ');
    const size_t last = t.text.find_last_not_of(' ');
    if (first != std::string::npos) lines.push_back(t.text.substr(first, last - first + 1));
  }
  // Picture names compare without regard to case, so "SHOP.BMP" matches a prompt for "shop.bmp".
  if (!picture.empty() && !written.picture_covered) {
    for (const PicturePrompt& prompt : GamePicturePrompts()) {
      if (prompt.picture.size() != picture.size()) continue;
      bool same = true;  // Windows file names ignore case
      for (size_t i = 0; same && i < picture.size(); ++i) {
        same = std::tolower(static_cast<unsigned char>(picture[i])) ==
               std::tolower(static_cast<unsigned char>(prompt.picture[i]));
      }
      if (same) lines.push_back(prompt.text);
    }
  }
  return lines;
}

std::vector<KeyArea> WrittenKeyAreas(const std::function<bool(int vk)>& read) {
  std::vector<KeyArea> areas;
  for (const WrittenText& t : written.texts) {
    const std::vector<Word> words = WordsOf(t.text);
    struct Mention {
      size_t start;
      int vk;
    };
    std::vector<Mention> mentions;
    for (size_t i = 0; i < words.size(); ++i) {
      const int vk = KeyOfWords(words, i);
      // The first mention starts at 0, so the words before it belong to it: in "Press Enter to
      // sell" the whole text clicks Enter. Each later mention begins at its own word and runs to
      // the next mention or the end. Keys the screen does not read are skipped and make no piece.
      if (vk != 0 && read(vk)) mentions.push_back({mentions.empty() ? 0 : words[i].start, vk});
    }
    for (size_t m = 0; m < mentions.size(); ++m) {
      const size_t end = m + 1 < mentions.size() ? mentions[m + 1].start : t.text.size();
      const int32_t left = ReachOf(t, mentions[m].start);
      const int32_t right = ReachOf(t, end);
      // A piece with no width is skipped, for example when both of its ends clip to the box's
      // width.
      if (right > left)
        areas.push_back(KeyArea{mentions[m].vk, t.x + left, t.y, right - left, t.h});
    }
  }
  return areas;
}

}  // namespace platform
