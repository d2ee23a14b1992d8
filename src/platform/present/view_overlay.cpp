/*
 * Draws the window-only overlay into a 32-bit copy of the picture: a wait's banner and striped
 * progress bar, then the shop notes, then the input overlay on top. ViewArgb builds that copy from
 * the display source with the town's surroundings and draws over it. ViewOverlayEmpty and
 * ViewOverlayFingerprint read the same notes the drawing reads, so they must change with any
 * drawing step.
 */
#include "platform/present/view_overlay.h"

#include <algorithm>
#include <vector>

#include "platform/font.h"
#include "platform/input/input_map.h"
#include "platform/input/keycaps.h"
#include "platform/present/display_source.h"
#include "platform/present/input_overlay.h"
#include "platform/present/overlay_painter.h"
#include "platform/present/town_surroundings.h"
#include "platform/present/view_notes.h"

namespace platform {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kMoneyGreen = 0xFF7CFF8A;
constexpr uint32_t kNeonOrange = 0xFFFF9A2E;
constexpr uint32_t kDeepOrange = 0xFFB85A10;
constexpr uint32_t kPicked = 0xFF5CFF5C;

// The wait: its words three times as large as the game's letters, and under them a bar that
// fills over the wait's expected length, its stripes moving all the while.
constexpr int32_t kWordsScale = 3;
// The bar is centred across the 800-pixel width (200 + 400 + 200).
constexpr int32_t kBarX = 200;
constexpr int32_t kBarY = 340;
constexpr int32_t kBarW = 400;
constexpr int32_t kBarH = 28;
// The stripes move one pixel every 40 ms, and their pattern repeats after 16 such steps.
constexpr uint64_t kStripeStepMs = 40;

// Progress is counted in thousandths and capped at 1000. A zero length counts as done, and a clock
// behind the start counts as no time spent. For example, a wait started at 1000, with now at 3000
// and about_ms at 4000, gives 2000 * 1000 / 4000 = 500.
int32_t WaitProgress(const WaitNote& wait, uint64_t now_ms) {  // 0 to 1000
  if (wait.about_ms == 0) return 1000;
  const uint64_t spent = now_ms > wait.started_ms ? now_ms - wait.started_ms : 0;
  return static_cast<int32_t>(std::min<uint64_t>(1000, spent * 1000 / wait.about_ms));
}

void DrawWait(const Canvas& c, const WaitNote& wait, uint64_t now_ms) {
  TextMask words;
  if (RenderText(wait.words, words)) {
    const int32_t w = words.width * kWordsScale;
    const int32_t h = words.height * kWordsScale;
    const int32_t x = (c.width - w) / 2;
    // The words end 24 pixels above the bar, and their black backing reaches 12 pixels past each
    // side and 10 above and below.
    const int32_t y = kBarY - 24 - h;
    Fill(c, x - 12, y - 10, w + 24, h + 20, kBlack);  // the game's small banner goes under it
    LargeShadowedText(c, words, x, y, kWordsScale, kNeonOrange);
  }
  Fill(c, kBarX, kBarY, kBarW, kBarH, kBlack);
  Rim(c, kBarX, kBarY, kBarW, kBarH, 2, kNeonOrange);
  // The fill stays 4 pixels inside each edge, clear of the 2-pixel rim, so progress 500 covers 392
  // * 500 / 1000 = 196 columns.
  const int32_t inner = kBarW - 8;
  const int32_t filled = inner * WaitProgress(wait, now_ms) / 1000;
  const int32_t shift = static_cast<int32_t>((now_ms / kStripeStepMs) % 16);
  // Diagonal bands 8 pixels wide alternate the two oranges. Adding 16 keeps the numerator
  // non-negative, since shift is at most 15.
  for (int32_t j = 0; j < kBarH - 8; ++j)
    for (int32_t i = 0; i < filled; ++i)
      c.Put(kBarX + 4 + i, kBarY + 4 + j,
            ((i + j + 16 - shift) / 8) % 2 ? kNeonOrange : kDeepOrange);
}

// The caps the picture on screen draws for `vk`.
std::vector<KeyArea> CapsOf(int vk) {
  std::vector<KeyArea> areas;
  const std::string& picture = ShownPicture();
  if (picture.empty()) return areas;
  for (const KeyCap& cap : GameKeycaps()) {
    if (cap.area.vk == vk && SamePictureName(cap.picture, picture)) areas.push_back(cap.area);
  }
  return areas;
}

// The money the player holds, in the picture's top right corner, as the shops write prices.
void DrawMoney(const Canvas& c, int32_t money) {
  TextMask label;
  TextMask amount;
  if (!RenderText("You have ", label) || !RenderText(MoneyText(money), amount)) return;
  // The width takes both texts, 1 pixel of shadow and 10 pixels of padding on each side. The
  // height adds the shadow and 6 pixels above and below, and the box stands 10 pixels in from the
  // right and top edges.
  const int32_t w = label.width + amount.width + 1 + 20;
  const int32_t h = std::max(label.height, amount.height) + 1 + 12;
  const int32_t x = c.width - 10 - w;
  const int32_t y = 10;
  Fill(c, x, y, w, h, kBlack);
  Rim(c, x, y, w, h, 2, kMoneyGreen);
  ShadowedText(c, label, x + 10, y + 6, kWhite);
  ShadowedText(c, amount, x + 10 + label.width, y + 6, kMoneyGreen);
}

void DrawShopNotes(const Canvas& c, const ShopNotes& shop) {
  // Caps are dimmed first, then the picked key is rimmed, then the money box is drawn, so later
  // marks lie over earlier ones.
  for (int vk : shop.out_of_reach) {
    for (const KeyArea& cap : CapsOf(vk)) DimArea(c, cap.x, cap.y, cap.w, cap.h);
  }
  if (shop.picked) {
    for (const KeyArea& cap : CapsOf(shop.picked)) {
      Rim(c, cap.x - 3, cap.y - 3, cap.w + 6, cap.h + 6, 3, kPicked);
    }
  }
  if (shop.money_shown) DrawMoney(c, shop.money);
}

bool ShopNotesEmpty(const ShopNotes& shop) {
  // These are the same three conditions DrawShopNotes draws on.
  return !shop.money_shown && shop.out_of_reach.empty() && shop.picked == 0;
}

}  // namespace

std::string MoneyText(int64_t money) {
  const std::string digits = std::to_string(money < 0 ? -money : money);
  std::string text = money < 0 ? "-$" : "$";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each digit that leaves a multiple of three digits after it. So 1234567
    // gets commas before indices 1 and 4, giving "$1,234,567", and -5 gives "-$5".
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

void DrawViewOverlay(uint32_t* argb, int32_t pitch, int32_t width, int32_t height, uint64_t now_ms,
                     bool red_last) {
  // A null picture, or one of any other size, gets nothing, because every position here is fixed
  // for 800 x 600.
  if (!argb || width != 800 || height != 600) return;
  const Canvas c{argb, pitch, width, height, red_last};
  WaitNote wait;
  if (CurrentWait(wait)) DrawWait(c, wait, now_ms);
  DrawShopNotes(c, CurrentShopNotes());
  DrawInputOverlay(argb, pitch, width, height, now_ms, red_last);
}

std::vector<uint32_t> ViewArgb(int32_t* width, int32_t* height, uint64_t now_ms) {
  *width = *height = 0;
  const DisplaySource* source = GetDisplaySource();
  if (!source) return {};
  std::vector<uint8_t> buffer;
  DisplaySource composed;
  std::vector<uint32_t> argb =
      SourceArgb(WithTownSurroundings(*source, buffer, composed), width, height);
  // The returned rows are packed, so the pitch is the width, and the default 0xFFRRGGBB order is
  // used.
  if (!argb.empty()) DrawViewOverlay(argb.data(), *width, *width, *height, now_ms);
  return argb;
}

bool ViewOverlayEmpty(uint64_t now_ms) {
  WaitNote wait;
  return !CurrentWait(wait) && ShopNotesEmpty(CurrentShopNotes()) && InputOverlayEmpty(now_ms);
}

uint64_t ViewOverlayFingerprint(uint64_t now_ms) {
  uint64_t hash = InputOverlayFingerprint(now_ms);
  // Each value is xored in, and then the hash is multiplied by the 64-bit FNV prime.
  const auto mix = [&hash](uint64_t value) { hash = (hash ^ value) * 1099511628211ull; };
  WaitNote wait;
  if (CurrentWait(wait)) {
    mix(wait.started_ms);
    // Progress sits at bit 20 and above, and the stripe phase in the low bits, so moving stripes
    // alone change the fingerprint.
    mix(static_cast<uint64_t>(WaitProgress(wait, now_ms)) << 20 | (now_ms / kStripeStepMs) % 16);
  }
  const ShopNotes shop = CurrentShopNotes();
  // The money is offset by one so that showing $0 differs from showing no money.
  mix(shop.money_shown ? static_cast<uint64_t>(static_cast<uint32_t>(shop.money)) + 1 : 0);
  for (int vk : shop.out_of_reach) mix(static_cast<uint64_t>(vk));
  mix(static_cast<uint64_t>(shop.picked) << 8);
  return hash;
}

}  // namespace platform
