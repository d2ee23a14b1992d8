// The game's font through SDL_ttf, rendered without anti-aliasing into a coverage mask.
#include "platform/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/system_turn.h"

namespace platform {
namespace {

TTF_Font* font = nullptr;
std::string failed_path;

// The texts rendered last. The town's panel writes the same few lines, each twice (shadow and
// text), fifty times a second: shaping and rasterising them anew every time is most of what
// standing still in the town costs.
struct RenderedText {
  std::string text;
  TextMask mask;
  uint64_t last_used = 0;
};
constexpr size_t kRememberedTexts = 48;
std::vector<RenderedText> rendered_texts;
uint64_t render_count = 0;

const TextMask* Remembered(const std::string& text) {
  for (RenderedText& entry : rendered_texts) {
    if (entry.text == text) {
      entry.last_used = ++render_count;
      return &entry.mask;
    }
  }
  return nullptr;
}

void Remember(const std::string& text, const TextMask& mask) {
  if (rendered_texts.size() < kRememberedTexts) {
    rendered_texts.push_back({text, mask, ++render_count});
    return;
  }
  RenderedText* oldest = &rendered_texts.front();
  for (RenderedText& entry : rendered_texts) {
    if (entry.last_used < oldest->last_used) oldest = &entry;
  }
  *oldest = {text, mask, ++render_count};
}

}  // namespace

bool OpenFont(const std::string& path, int point_size) {
  CloseFont();
  if (!TTF_WasInit() && TTF_Init() != 0) {
    std::fprintf(stderr, "corvellan: cannot start the font renderer: %s\n", TTF_GetError());
    return false;
  }
  LetSystemRespond();
  font = TTF_OpenFont(path.c_str(), point_size);
  LetSystemRespond();
  if (!font) {
    if (failed_path != path) {  // one line per missing file, not one per frame
      std::fprintf(stderr, "corvellan: cannot open the font %s: %s; text will not be drawn\n",
                   path.c_str(), TTF_GetError());
      failed_path = path;
    }
    return false;
  }
  TTF_SetFontHinting(font, TTF_HINTING_MONO);
  return true;
}

void CloseFont() {
  if (font) TTF_CloseFont(font);
  font = nullptr;
  rendered_texts.clear();
}

bool FontOpen() {
  return font != nullptr;
}

bool RenderText(const std::string& text, TextMask& mask) {
  mask = TextMask();
  if (!font) return false;
  if (text.empty()) return true;
  if (const TextMask* known = Remembered(text)) {
    mask = *known;
    return true;
  }
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rendered(
      TTF_RenderText_Solid(font, text.c_str(), SDL_Color{255, 255, 255, 255}), SDL_FreeSurface);
  if (!rendered) return false;
  mask.width = rendered->w;
  mask.height = rendered->h;
  mask.bits.assign(static_cast<size_t>(mask.width) * mask.height, 0);
  SDL_LockSurface(rendered.get());
  const auto* pixels = static_cast<const uint8_t*>(rendered->pixels);
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      mask.bits[static_cast<size_t>(y) * mask.width + x] = pixels[y * rendered->pitch + x] ? 1 : 0;
    }
  }
  SDL_UnlockSurface(rendered.get());
  Remember(text, mask);
  return true;
}

bool FontHasGlyph(uint32_t code_point) {
  return font && TTF_GlyphIsProvided32(font, code_point) != 0;
}

int32_t TextWidth(const std::string& text) {
  if (!font || text.empty()) return 0;
  int width = 0;
  int height = 0;
  if (TTF_SizeText(font, text.c_str(), &width, &height) != 0) return 0;
  return width;
}

}  // namespace platform
