// The controls pictures for a game controller, shown in place of the keyboard's while a pad is in
// use (a drawn pad and what each of its buttons does), and for the web page's touch pad.
#include "game_tables.h"
#include "picture_set.h"
#include "scenery.h"
#include "text_painter.h"

namespace gen {
namespace {

// A round face button with its letter, in the colours pads of the Xbox kind print them.
void FaceButton(Canvas& c, int cx, int cy, int r, const std::string& letter, int neon) {
  FillCircle(c, cx + 1, cy + 2, r, kBlack);
  FillCircle(c, cx, cy, r, kGray.at(2));
  FillCircle(c, cx, cy, r - 2, kGray.at(1));
  const int size = r * 5 / 4;
  DrawText(c, letter, CenteredX(letter, size, cx), cy - TextHeight(size) / 2, size,
           NeonRamp(neon).at(3));
}

void DPad(Canvas& c, int cx, int cy, int arm) {
  const int w = arm * 2 / 3;
  FillRect(c, cx - w / 2 + 1, cy - arm + 2, w, 2 * arm, kBlack);
  FillRect(c, cx - arm + 1, cy - w / 2 + 2, 2 * arm, w, kBlack);
  FillRect(c, cx - w / 2, cy - arm, w, 2 * arm, kGray.at(3));
  FillRect(c, cx - arm, cy - w / 2, 2 * arm, w, kGray.at(3));
  const uint8_t ink = kGray.at(10);
  const int t = arm / 3;
  FillPolygon(c, {{cx, cy - arm + 2}, {cx - t, cy - arm + 2 + t}, {cx + t, cy - arm + 2 + t}}, ink);
  FillPolygon(c, {{cx, cy + arm - 2}, {cx - t, cy + arm - 2 - t}, {cx + t, cy + arm - 2 - t}}, ink);
  FillPolygon(c, {{cx - arm + 2, cy}, {cx - arm + 2 + t, cy - t}, {cx - arm + 2 + t, cy + t}}, ink);
  FillPolygon(c, {{cx + arm - 2, cy}, {cx + arm - 2 - t, cy - t}, {cx + arm - 2 - t, cy + t}}, ink);
}

void Stick(Canvas& c, int cx, int cy, int r) {
  FillCircle(c, cx + 1, cy + 2, r, kBlack);
  FillCircle(c, cx, cy, r, kGray.at(2));
  FillCircle(c, cx, cy, r * 2 / 3, kGray.at(4));
  RingEllipse(c, cx, cy, r * 2 / 3, r * 2 / 3, 1, kGray.at(6));
}

// A small pill-shaped button in the middle of the pad, its name beside it.
void MiddleButton(Canvas& c, int cx, int cy) {
  FillEllipse(c, cx + 1, cy + 2, 9, 5, kBlack);
  FillEllipse(c, cx, cy, 9, 5, kGray.at(4));
}

// A shoulder button, seen from the front: a rounded bar with its name on it.
void Shoulder(Canvas& c, int cx, int cy, const std::string& name) {
  FillEllipse(c, cx + 1, cy + 2, 22, 8, kBlack);
  FillEllipse(c, cx, cy, 22, 8, kGray.at(4));
  FillEllipse(c, cx, cy - 1, 20, 6, kGray.at(5));
  DrawText(c, name, CenteredX(name, 11, cx), cy - TextHeight(11) / 2, 11, kGray.at(13));
}

// The pad itself: the shoulder buttons on top, two grips, the D-pad and stick on the left, the
// face buttons on the right.
void Pad(Canvas& c, int cx, int cy) {
  Shoulder(c, cx - 92, cy - 58, "LB");
  Shoulder(c, cx + 92, cy - 58, "RB");
  FillEllipse(c, cx - 92, cy + 40, 58, 74, kGray.at(1));
  FillEllipse(c, cx + 92, cy + 40, 58, 74, kGray.at(1));
  FillEllipse(c, cx, cy, 150, 64, kGray.at(1));
  FillEllipse(c, cx - 92, cy + 36, 52, 68, kGray.at(2));
  FillEllipse(c, cx + 92, cy + 36, 52, 68, kGray.at(2));
  FillEllipse(c, cx, cy - 4, 144, 58, kGray.at(2));
  DPad(c, cx - 92, cy - 8, 22);
  Stick(c, cx - 46, cy + 38, 18);
  Stick(c, cx + 46, cy + 38, 18);
  FaceButton(c, cx + 92, cy + 16, 13, "A", kNeonGreen);
  FaceButton(c, cx + 120, cy - 10, 13, "B", kNeonOrange);
  FaceButton(c, cx + 64, cy - 10, 13, "X", kNeonCyan);
  FaceButton(c, cx + 92, cy - 36, 13, "Y", kNeonYellow);
  MiddleButton(c, cx - 24, cy - 18);
  MiddleButton(c, cx + 24, cy - 18);
  DrawText(c, "Back", CenteredX("Back", 12, cx - 24), cy - 48, 12, kGray.at(12));
  DrawText(c, "Start", CenteredX("Start", 12, cx + 24), cy - 48, 12, kGray.at(12));
}

// A row of the list: the button's look on the left, what it does on the right.
enum class Control { DPad, Stick, A, B, Start, Back, Y, LB, RB };

void ControlIcon(Canvas& c, Control what, int cx, int cy) {
  switch (what) {
    case Control::DPad:
      DPad(c, cx, cy, 13);
      break;
    case Control::Stick:
      Stick(c, cx, cy, 12);
      break;
    case Control::A:
      FaceButton(c, cx, cy, 12, "A", kNeonGreen);
      break;
    case Control::B:
      FaceButton(c, cx, cy, 12, "B", kNeonOrange);
      break;
    case Control::Y:
      FaceButton(c, cx, cy, 12, "Y", kNeonYellow);
      break;
    case Control::LB:
    case Control::RB:
      Shoulder(c, cx, cy, what == Control::LB ? "LB" : "RB");
      break;
    case Control::Start:
    case Control::Back: {
      const std::string name = what == Control::Start ? "Start" : "Back";
      MiddleButton(c, cx, cy);
      DrawShadowText(c, name, cx + 14, cy - 10, 15, kGray.at(12), kBlack, 1);
      break;
    }
  }
}

void PadControlsPage(Canvas& c) {
  NightCity(c, 600, 6);
  GoldTitle(c, "Controller", 400, 14, 60);
  DarkPanel(c, 50, 96, 700, 432, kNeonCyan);
  Pad(c, 400, 176);
  struct Row {
    Control first, second;
    bool both;
    std::string text;
  };
  const Row rows[] = {
      {Control::DPad, Control::Stick, true, "Walk the town"},
      {Control::DPad, Control::DPad, false, "Shop screens: move the highlight"},
      {Control::LB, Control::RB, true, "Shop screens: the key before or after"},
      {Control::A, Control::Start, true, "Send out, buy, sell, press the highlight"},
      {Control::B, Control::B, false, "Leave a hoe or a shop"},
      {Control::Back, Control::Back, false, "End the game (in the town)"},
      {Control::Y, Control::Y, false, "Music on or off"},
  };
  int y = 290;
  for (const Row& row : rows) {
    ControlIcon(c, row.first, 110, y + 12);
    if (row.both) {
      ControlIcon(c, row.second,
                  row.second == Control::Start ? 150
                  : row.second == Control::RB  ? 166
                                               : 160,
                  y + 12);
    }
    DrawShadowText(c, row.text, 250, y + 1, 18, kWhite, kBlack, 2);
    y += 30;
  }
  CenteredText(
      c, "On a PlayStation pad: cross is A, circle is B, triangle is Y, L1 and R1 are LB and RB.",
      400, y + 2, 14, NeonRamp(kNeonCyan).at(3));
  PromptPanel(c, 550, std::string(kIntroPages[1].key), "to go on", kNeonCyan);
}

// A key of the page's touch pad, as the page draws it: a rounded square in the pad's colours,
// `face` and `rim` from the ramp of its kind (arrows and the page's own keys violet, the
// function keys cyan, the digits green).
void TouchKey(Canvas& c, int x, int y, int w, int h, int neon) {
  const Ramp ramp = NeonRamp(neon);
  FillRect(c, x + 1, y + 2, w, h, kBlack);
  FillRect(c, x + 2, y, w - 4, h, ramp.at(2));
  FillRect(c, x, y + 2, w, h - 4, ramp.at(2));
  FillRect(c, x + 2, y + 2, w - 4, h - 4, kGray.at(1));
}

void TouchKeyLabel(Canvas& c, int x, int y, int w, int h, const std::string& label) {
  const int size = 16;
  DrawText(c, label, CenteredX(label, size, x + w / 2), y + (h - TextHeight(size)) / 2, size,
           kWhite);
}

// An arrow key with its triangle pointing `dx`, `dy`.
void TouchArrow(Canvas& c, int x, int y, int side, int dx, int dy) {
  TouchKey(c, x, y, side, side, kNeonViolet);
  const int cx = x + side / 2, cy = y + side / 2, r = side / 5;
  if (dx)
    FillPolygon(c, {{cx + dx * r, cy}, {cx - dx * r, cy - r}, {cx - dx * r, cy + r}}, kWhite);
  else
    FillPolygon(c, {{cx, cy + dy * r}, {cx - r, cy - dy * r}, {cx + r, cy - dy * r}}, kWhite);
}

// The pad's four arrows in a cross, its middle at (cx, cy).
void TouchArrows(Canvas& c, int cx, int cy, int side, int gap) {
  const int step = side + gap;
  TouchArrow(c, cx - side / 2, cy - side / 2 - step, side, 0, -1);
  TouchArrow(c, cx - side / 2 - step, cy - side / 2, side, -1, 0);
  TouchArrow(c, cx - side / 2 + step, cy - side / 2, side, 1, 0);
  TouchArrow(c, cx - side / 2, cy - side / 2 + step, side, 0, 1);
}

// The music key's note and the full-screen key's four corners.
void NoteGlyph(Canvas& c, int cx, int cy) {
  FillEllipse(c, cx - 3, cy + 4, 4, 3, kWhite);
  FillRect(c, cx, cy - 8, 2, 12, kWhite);
  FillPolygon(c, {{cx + 2, cy - 8}, {cx + 8, cy - 4}, {cx + 8, cy - 1}, {cx + 2, cy - 5}}, kWhite);
}

void FullScreenGlyph(Canvas& c, int cx, int cy) {
  const int r = 8, t = 2, l = 6;
  for (int sx : {-1, 1})
    for (int sy : {-1, 1}) {
      const int x = sx < 0 ? cx - r : cx + r - t, y = sy < 0 ? cy - r : cy + r - t;
      FillRect(c, sx < 0 ? x : x - l + t, y, l, t, kWhite);
      FillRect(c, x, sy < 0 ? y : y - l + t, t, l, kWhite);
    }
}

// The controls of the web page's touch pad, shown in place of the keyboard's on a phone: its
// keys as the page draws them, and what each does.
void TouchControlsPage(Canvas& c) {
  NightCity(c, 600, 7);
  GoldTitle(c, "Touch Controls", 400, 14, 60);
  DarkPanel(c, 50, 96, 700, 432, kNeonViolet);
  const int side = 34, gap = 4, text_x = 250, size = 18;
  TouchArrows(c, 150, 160, side, gap);
  DrawShadowText(c, "Walk the town; slide your", text_x, 126, size, kWhite, kBlack, 2);
  DrawShadowText(c, "thumb to turn. Walk into a", text_x, 150, size, kWhite, kBlack, 2);
  DrawShadowText(c, "door or a hoe to open it.", text_x, 174, size, kWhite, kBlack, 2);
  struct Row {
    std::vector<std::string> keys;
    int neon;
    std::string text;
  };
  const Row rows[] = {
      {{"Enter"}, kNeonViolet, "Send a hoe out, buy, sell"},
      {{"Space"}, kNeonViolet, "Leave a hoe or a shop"},
      {{"F1", "F10"}, kNeonCyan, "Pick a hoe, or an opponent"},
      {{"0", "4"}, kNeonGreen, "Upgrades: buy an upgrade"},
      {{"Esc"}, kNeonViolet, "End the game (in the town)"},
      {{"note", "full"}, kNeonViolet, "Music on or off; full screen"},
  };
  int y = 226;
  for (const Row& row : rows) {
    int x = 76;
    for (size_t k = 0; k < row.keys.size(); ++k) {
      const std::string& key = row.keys[k];
      const int w = key == "Enter" || key == "Space" ? 70 : side;
      TouchKey(c, x, y, w, side - 6, row.neon);
      if (key == "note")
        NoteGlyph(c, x + w / 2, y + (side - 6) / 2);
      else if (key == "full")
        FullScreenGlyph(c, x + w / 2, y + (side - 6) / 2);
      else
        TouchKeyLabel(c, x, y, w, side - 6, key);
      x += w + 6;
      if (k + 1 < row.keys.size() && row.keys.size() == 2 && key != "note") {
        DrawShadowText(c, "to", x, y + 4, 15, kCream.at(2), kBlack, 1);
        x += TextWidth("to", 15) + 6;
      }
    }
    DrawShadowText(c, row.text, text_x, y + 4, size, kWhite, kBlack, 2);
    y += 40;
  }
  CenteredText(c, "The pad shows the keys each screen reads. Tap a key", 400, y + 2, 15,
               NeonRamp(kNeonViolet).at(3));
  CenteredText(c, "or a prompt on the picture to press it.", 400, y + 22, 15,
               NeonRamp(kNeonViolet).at(3));
  PromptPanel(c, 550, std::string(kIntroPages[1].key), "to go on", kNeonViolet);
}

}  // namespace

void AddPadPictures(PictureList& out) {
  Canvas c(kScreenWidth, kScreenHeight, kBlack);
  PadControlsPage(c);
  out.push_back({"controls2pad.BMP", std::move(c)});
  Canvas touch(kScreenWidth, kScreenHeight, kBlack);
  TouchControlsPage(touch);
  out.push_back({"controls2touch.BMP", std::move(touch)});
}

}  // namespace gen
