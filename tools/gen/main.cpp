// corvellan-gen: draws every picture of the game, writes the palette, the world file, the list
// of the key caps on the pictures (keycaps.txt), what each picture asks in words (prompts.txt)
// and the music, and a contact sheet for reviewing the art.
//   corvellan-gen --data DIR --music WAV --sheet PNG --font TTF [--png DIR] [--icon DIR]
// --icon writes the desktop icons as DIR/hicolor/SIZExSIZE/apps/corvellan.png (32 to 512 pixels;
// the web app takes 32, 192 and 512) and the Windows icon as DIR/corvellan.ico.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "bmp_writer.h"
#include "contact_sheet.h"
#include "icon.h"
#include "music.h"
#include "palette.h"
#include "picture_set.h"
#include "platform/platform.h"
#include "text_painter.h"
#include "town_layout.h"

namespace {

struct Options {
  std::string data, music, sheet, font, png, icon;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--data")
      o.data = value;
    else if (key == "--music")
      o.music = value;
    else if (key == "--sheet")
      o.sheet = value;
    else if (key == "--font")
      o.font = value;
    else if (key == "--png")
      o.png = value;
    else if (key == "--icon")
      o.icon = value;
    else
      return false;
  }
  return (argc % 2) == 1 && !o.data.empty() && !o.font.empty();
}

bool WriteText(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

// keycaps.txt: one line per key cap drawn, "PICTURE KEY X Y W H" in the picture's own pixels.
std::string KeyCapsText(const gen::PictureList& pictures) {
  std::string text;
  for (const gen::NamedPicture& p : pictures)
    for (const gen::KeyCapMark& cap : p.canvas.key_caps)
      text += p.file + " " + cap.key + " " + std::to_string(cap.box.x0) + " " +
              std::to_string(cap.box.y0) + " " + std::to_string(cap.box.width()) + " " +
              std::to_string(cap.box.height()) + "\n";
  return text;
}

// prompts.txt: one line per prompt or choice a picture prints, "PICTURE TEXT".
std::string PromptsText(const gen::PictureList& pictures) {
  std::string text;
  for (const gen::NamedPicture& p : pictures)
    for (const std::string& prompt : p.canvas.prompts) text += p.file + " " + prompt + "\n";
  return text;
}

// The smallest capitals drawn on any picture, in game pixels, and where.
void PrintSmallestLetters(const gen::PictureList& pictures) {
  const gen::NamedPicture* smallest = nullptr;
  for (const gen::NamedPicture& p : pictures) {
    if (!p.canvas.smallest_cap) continue;
    if (!smallest || p.canvas.smallest_cap * p.canvas.shown_scale <
                         smallest->canvas.smallest_cap * smallest->canvas.shown_scale)
      smallest = &p;
  }
  if (!smallest) return;
  const double game = smallest->canvas.smallest_cap * smallest->canvas.shown_scale;
  std::printf(
      "corvellan-gen: smallest capitals %.1f game pixels tall (%.1f at 1280 x 800), %s: \"%s\"\n",
      game, game * 800 / 600, smallest->file.c_str(), smallest->canvas.smallest_text.c_str());
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "corvellan-gen: cannot write %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: corvellan-gen --data DIR --music WAV --sheet PNG --font TTF [--png DIR] "
                 "[--icon DIR]\n");
    return 2;
  }
  if (!gen::UseFontFile(o.font)) {
    std::fprintf(stderr, "corvellan-gen: cannot open the font %s\n", o.font.c_str());
    return 1;
  }
  const std::string dir = o.data + "/";
  if (!gen::WritePaletteFile(dir + "PALDATA2.PAL")) return Fail(dir + "PALDATA2.PAL");
  if (!WriteText(dir + "world1.txt", gen::WorldFileText())) return Fail(dir + "world1.txt");

  gen::PictureList pictures;
  gen::AddIntroPictures(pictures);
  gen::AddTownPicture(pictures);
  gen::AddTownSurroundings(pictures);
  gen::AddSprites(pictures);
  gen::AddScreenPictures(pictures);
  gen::AddPadPictures(pictures);
  // A text that spills out of its box, or off the picture, is a fault of the picture.
  int spills = 0;
  for (const gen::NamedPicture& p : pictures)
    for (const std::string& problem : p.canvas.text_problems) {
      std::fprintf(stderr, "corvellan-gen: %s: %s\n", p.file.c_str(), problem.c_str());
      ++spills;
    }
  if (spills) return 1;
  for (const gen::NamedPicture& p : pictures) {
    if (!gen::WriteBmp8(dir + p.file, p.canvas)) return Fail(dir + p.file);
    if (!o.png.empty()) gen::WritePicturePng(o.png + "/" + p.file + ".png", p.canvas);
  }
  if (!WriteText(dir + "keycaps.txt", KeyCapsText(pictures))) return Fail(dir + "keycaps.txt");
  if (!WriteText(dir + "prompts.txt", PromptsText(pictures))) return Fail(dir + "prompts.txt");
  PrintSmallestLetters(pictures);
  if (!o.music.empty()) {
    const gen::MusicFigures m = gen::WriteMusic(o.music);
    if (!m.written) return Fail(o.music);
    std::printf("corvellan-gen: music %.2f s, peak %.2f dBFS\n", m.seconds, m.peak_dbfs);
  }
  for (const int size : {32, 64, 192, 256, 512}) {
    if (o.icon.empty()) break;
    const std::string folder =
        o.icon + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!gen::WriteIconPng(folder + "/corvellan.png", size)) return Fail(folder + "/corvellan.png");
  }
  if (!o.icon.empty() && !gen::WriteIconIco(o.icon + "/corvellan.ico", {16, 32, 64, 128, 256})) {
    return Fail(o.icon + "/corvellan.ico");
  }
  if (!o.sheet.empty() && !gen::WriteContactSheet(o.sheet, pictures)) return Fail(o.sheet);
  std::printf("corvellan-gen: %zu pictures, palette, world file\n", pictures.size());
  platform::CloseFont();
  return 0;
}
