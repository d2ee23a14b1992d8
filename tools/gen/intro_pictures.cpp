// The five pictures shown at start-up: the title, the controls, how to play, pointers and the
// goal. Each names the key that moves on, in the order the game reads them.
#include "figures.h"
#include "game_tables.h"
#include "picture_set.h"
#include "scenery.h"
#include "text_painter.h"

namespace gen {
namespace {

// `page` indexes kIntroPages, so each page's prompt prints the key the game reads for it.
std::string NextKey(int page) {
  return std::string(kIntroPages[page].key);
}

// A drawn arrow key: a key cap with a triangle pointing `dx`, `dy`.
int ArrowKey(Canvas& c, int x, int y, int dx, int dy, int size) {
  // The cap is drawn with two spaces to get its width, the direction name is handed to KeyCap as
  // well, and a triangle is painted over it. With size 18, r is 6: a right arrow has its tip at cx
  // + 6 and its base at cx - 6, from cy - 6 to cy + 6.
  const char* key = dx < 0 ? "LEFT" : dx > 0 ? "RIGHT" : dy < 0 ? "UP" : "DOWN";
  const int w = KeyCap(c, x, y, "  ", size, key);
  const int cx = x + w / 2, cy = y + (TextHeight(size) + size / 3) / 2 - 1, r = size / 3;
  const uint8_t ink = kGray.at(0);
  if (dx)
    FillPolygon(c, {{cx + dx * r, cy}, {cx - dx * r, cy - r}, {cx - dx * r, cy + r}}, ink);
  else
    FillPolygon(c, {{cx, cy + dy * r}, {cx - r, cy - dy * r}, {cx + r, cy - dy * r}}, ink);
  // The cap width, so the caller can place the next key.
  return w;
}

// Hoes 120 wide placed at x 160 and 520 are centred on 220 and 580, the side spotlights; the
// player stands centred on 400 with his feet at y 528.
void TitlePage(Canvas& c) {
  NightCity(c, 400, 1);
  Street(c, 400);
  GoldTitle(c, "Corvellan", 400, 26, 100);
  DrawNeonText(c, "A PIMP'S WALK TO THE BIG PIMP CROWN",
               CenteredX("A PIMP'S WALK TO THE BIG PIMP CROWN", 20, 400), 168, 20, kNeonPink, 4);
  // The player between two of his hoes, under a spotlight.
  Spotlight(c, 400, 520, 130);
  Spotlight(c, 220, 516, 90);
  Spotlight(c, 580, 516, 90);
  PlaceFigure(c, DrawHoe(1, 120, 150), 160, 368);
  PlaceFigure(c, DrawHoe(2, 120, 150), 520, 368);
  const Canvas player = DrawPimp(150, 188);
  PlaceFigure(c, player, 400 - player.width / 2, 528 - player.height);
  PromptPanel(c, 548, NextKey(0), "to start", kNeonPink);
}

// One line of the controls table.
struct KeyRow {
  std::string keys;  // caps separated by '|'; "to", "or" and "+" are words between them
  std::string text;
  bool hot = false;  // keys the window answers, drawn as such
};

// One row of caps and the words between them, from x; returns where it ends.
int KeyRowCaps(Canvas& c, int x, int y, const KeyRow& row, int size) {
  // "F1|to|F10" gives the cap F1, the word "to", then the cap F10, each followed by 8 pixels of
  // space. The loop ends after the piece that has no bar after it.
  size_t start = 0;
  while (start <= row.keys.size()) {
    const size_t bar = row.keys.find('|', start);
    const std::string key =
        row.keys.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (key == "to" || key == "or" || key == "+") {
      DrawShadowText(c, key, x, y + 2, size, kCream.at(2), kBlack, 2);
      x += TextWidth(key, size) + 8;
    } else {
      x += (row.hot ? HotKeyCap(c, x, y, key, size) : KeyCap(c, x, y, key, size)) + 8;
    }
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return x;
}

// Rows are 34 pixels apart from y 106: the arrow row and seven key rows bring y to 378, the rule
// sits at 379, and the three window-key rows start at 408, inside the panel that ends at 528.
void ControlsPage(Canvas& c) {
  NightCity(c, 600, 2);
  GoldTitle(c, "Controls", 400, 14, 60);
  DarkPanel(c, 50, 96, 700, 432, kNeonCyan);
  int y = 106;
  const int size = 18, key_x = 70, text_x = 322, row_h = 34;
  // The arrow keys, drawn.
  int x = key_x;
  x += ArrowKey(c, x, y, -1, 0, size) + 4;
  x += ArrowKey(c, x, y, 0, -1, size) + 4;
  x += ArrowKey(c, x, y, 1, 0, size) + 4;
  ArrowKey(c, x, y, 0, 1, size);
  DrawShadowText(c, "Walk; walk into a door or a hoe", text_x, y + 2, size, kWhite, kBlack, 2);
  y += row_h;
  const KeyRow rows[] = {
      {"Enter|or|Num Enter", "Send a hoe out, buy, sell"},
      {"Space", "Leave a hoe or a shop"},
      {"F1|to|F10", "Upgrades: pick a hoe"},
      {"Num 0|to|Num 4", "Upgrades: buy an upgrade"},
      {"0|to|4", "The same, with the digit keys"},
      {"F1|to|F4", "Fights: pick an opponent"},
      {"Esc", "End the game (in the town)"},
  };
  for (const KeyRow& row : rows) {
    KeyRowCaps(c, key_x, y, row, size);
    DrawShadowText(c, row.text, text_x, y + 2, size, kWhite, kBlack, 2);
    y += row_h;
  }
  // The window's own keys work on every picture and screen.
  FillRect(c, key_x, y + 1, 660, 1, NeonRamp(kNeonCyan).at(1));
  DrawShadowText(c, "Any time:", key_x, y + 6, 15, NeonRamp(kNeonCyan).at(3), kBlack, 1);
  y += 30;
  const KeyRow hot_rows[] = {
      {"Alt|+|Enter", "Window or full screen", true},
      {"F12", "Save a screenshot", true},
      {"M", "Music on or off", true},
  };
  for (const KeyRow& row : hot_rows) {
    KeyRowCaps(c, key_x, y, row, size);
    DrawShadowText(c, row.text, text_x, y + 2, size, kWhite, kBlack, 2);
    y += row_h;
  }
  PromptPanel(c, 550, NextKey(1), "to go on", kNeonCyan);
}

// `page` is this picture's index in kIntroPages, used for its prompt key.
void TextPanelPage(Canvas& c, uint32_t seed, const std::string& title, int neon,
                   const std::vector<std::string>& lines, int page) {
  NightCity(c, 600, seed);
  GoldTitle(c, title, 400, 14, 60);
  DarkPanel(c, 40, 100, 720, 420, neon);
  // The lines are centred in the panel, list points a little roomier than plain text.
  const int line_h = 30, gap = 14;
  int total = 0;
  for (const std::string& line : lines) total += line.empty() ? gap : line_h;
  int y = 100 + (420 - total) / 2 + 4;
  for (const std::string& line : lines) {
    if (line.empty()) {
      y += gap;
      continue;
    }
    // '*' starts a point of a list, ' ' continues one, '!' marks the goal.
    if (line[0] == '*') {
      FillCircle(c, 66, y + 11, 4, NeonRamp(neon).at(2));
      DrawShadowText(c, line.substr(1), 80, y, 18, kWhite, kBlack, 2);
    } else if (line[0] == ' ') {
      DrawShadowText(c, line.substr(1), 80, y, 18, kWhite, kBlack, 2);
    } else if (line[0] == '!') {
      DrawShadowText(c, line.substr(1), 60, y, 18, NeonRamp(kNeonYellow).at(2), kBlack, 2);
    } else {
      DrawShadowText(c, line, 60, y, 18, kWhite, kBlack, 2);
    }
    y += line_h;
  }
  PromptPanel(c, 546, NextKey(page), "to go on", neon);
}

void InstructionsPage(Canvas& c) {
  TextPanelPage(
      c, 3, "How to Play", kNeonPink,
      {"You are Kasso-J. You start with $3000, 3 crack rocks",
       "and one hoe, Lorissa, waiting on her pink spot.", "",
       "*Walk into your hoe and send her out: she is gone a",
       " few minutes and comes back with money.", "*BUY HOES sells you the next hoe, $500 and up.",
       "*UPGRADES makes your hoes earn more, cures their STDs.",
       "*FIGHTS: beat street thugs for cash and crack rocks.",
       "*CRACK MARKET buys your crack rocks, one a visit.", "",
       "!To win: own all ten hoes and $1,000,000, then buy", "!the Big Pimp Crown at BUY HOES.", "",
       "The status line at the bottom tells you what happened."},
      2);
}

void PointersPage(Canvas& c) {
  TextPanelPage(c, 4, "Pointers", kNeonGreen,
                {"*An outing pays $50 + (minutes x rate) squared x loyalty:",
                 " Rate and Time Out upgrades pay off the most.",
                 "*A hoe brings her money home when she comes back.",
                 "*An STD cuts what she brings in until you cure it.",
                 " More STD resistance means fewer infections.",
                 "*Every hoe you own makes a crack rock worth $2000 more.",
                 "*A fight needs cash in hand: $100 for the hobo,",
                 " $10,000 for the champ. Win big, lose half the stake.",
                 "*Word on the street: Tull Varga has a glass jaw.",
                 "*You may leave any shop without spending a dime.",
                 "*Quitting in the town ends the game. There is no saving!"},
                3);
}

// Ten 64 x 79 hoes, 74 apart: hoe 1 at x 35 and hoe 10 at x 701, ending at 765, so the row centres
// on 400.
void CrownPage(Canvas& c) {
  NightCity(c, 440, 5, kMoonBelowTitle);
  Street(c, 440);
  GoldTitle(c, "The Big Pimp Crown", 400, 14, 56);
  Crown(c, 400, 262, 220);
  DarkPanel(c, 170, 290, 460, 104, kNeonYellow);
  CenteredText(c, "Own all ten hoes and hold $1,000,000,", 400, 302, 20, kWhite);
  CenteredText(c, "then buy the crown at BUY HOES.", 400, 332, 20, kWhite);
  CenteredText(c, "The game is won.", 400, 362, 20, NeonRamp(kNeonYellow).at(2));
  for (int n = 1; n <= kRosterSize; ++n)
    PlaceFigure(c, DrawHoe(n, 64, 79), 400 - 5 * 74 + (n - 1) * 74 + 5, 410);
  PromptPanel(c, 546, NextKey(4), "to play", kNeonYellow);
}

// Each page starts as a black canvas of the screen size.
Canvas Page(void (*draw)(Canvas&)) {
  Canvas c(kScreenWidth, kScreenHeight, kBlack);
  draw(c);
  return c;
}

}  // namespace

// Pages are added in kIntroPages order; each draw function's NextKey index must match its position
// here.
void AddIntroPictures(PictureList& out) {
  out.push_back({std::string(kIntroPages[0].file), Page(TitlePage)});
  out.push_back({std::string(kIntroPages[1].file), Page(ControlsPage)});
  out.push_back({std::string(kIntroPages[2].file), Page(InstructionsPage)});
  out.push_back({std::string(kIntroPages[3].file), Page(PointersPage)});
  out.push_back({std::string(kIntroPages[4].file), Page(CrownPage)});
}

}  // namespace gen
