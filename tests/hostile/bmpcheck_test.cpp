// corvellan-bmpcheck on a folder of standard pictures and damaged ones: the standard ones read
// with the right size, depth and colours, the rest refused, and the tool itself never faults.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/bmp_builder.h"
#include "png_reader.h"
#include "support/test_support.h"
#include "support/test_system.h"

namespace {

struct ToolRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ToolRun RunTool(const std::string& folder, const std::string& arguments) {
  const std::string out = folder + "/tool.out";
  const std::string err = folder + "/tool.err";
  ToolRun run;
  run.exit_code = RunProgram(CORVELLAN_BINARY_DIR "/corvellan-bmpcheck", arguments, out, err);
  run.out = ReadText(out);
  run.err = ReadText(err);
  return run;
}

// A palette whose entry i is stored as blue i, green 255 - i, red i / 2.
std::vector<uint8_t> RampQuads(int colours) {
  std::vector<uint8_t> quads;
  for (int i = 0; i < colours; ++i) {
    quads.insert(quads.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                               static_cast<uint8_t>(i / 2), 0});
  }
  return quads;
}
uint32_t RampColour(int i) {
  return static_cast<uint32_t>((i / 2) << 16 | (255 - i) << 8 | i);
}

std::vector<uint8_t> Bgr(std::initializer_list<uint32_t> rgb) {
  std::vector<uint8_t> row;
  for (uint32_t colour : rgb) {
    row.insert(row.end(), {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                           static_cast<uint8_t>(colour >> 16)});
  }
  return row;
}
std::vector<uint8_t> Words(std::initializer_list<uint16_t> pixels) {
  std::vector<uint8_t> row;
  for (uint16_t pixel : pixels) {
    row.insert(row.end(), {static_cast<uint8_t>(pixel), static_cast<uint8_t>(pixel >> 8)});
  }
  return row;
}

struct GoodPicture {
  const char* name;
  BmpSpec spec;
  const char* line;               // what the tool says after "PATH: "
  std::vector<uint32_t> colours;  // the PNG's pixels, top row first
};

std::vector<GoodPicture> GoodPictures() {
  std::vector<GoodPicture> pictures;
  {
    BmpSpec spec;  // 5 pixels a row: three bytes of padding per row
    spec.width = 5;
    spec.height = 2;
    spec.quads = RampQuads(256);
    spec.rows = {{0, 1, 2, 3, 4}, {250, 251, 252, 253, 254}};
    std::vector<uint32_t> colours;
    for (const auto& row : spec.rows)
      for (uint8_t index : row) colours.push_back(RampColour(index));
    pictures.push_back({"pal8-padded.bmp", spec, "ok 5 x 2, 8 bits", colours});
  }
  {
    BmpSpec spec;  // run-length coded, bottom row first: the top row is a run, the bottom literals
    spec.width = 3;
    spec.height = 2;
    spec.compression = 1;
    spec.quads = RampQuads(256);
    spec.stream = {0, 3, 7, 8, 9, 0, 0, 0, 3, 200, 0, 1};
    pictures.push_back({"pal8-rle.bmp",
                        spec,
                        "ok 3 x 2, 8 bits",
                        {RampColour(200), RampColour(200), RampColour(200), RampColour(7),
                         RampColour(8), RampColour(9)}});
  }
  {
    BmpSpec spec;  // top-down, four colours stored; index 9 lies past them and shows black
    spec.width = 3;
    spec.height = -2;
    spec.colours = 4;
    spec.clr_used = 4;
    spec.quads = RampQuads(4);
    spec.rows = {{0, 1, 2}, {3, 9, 0}};
    pictures.push_back(
        {"pal8-short-topdown.bmp",
         spec,
         "ok 3 x 2, 8 bits",
         {RampColour(0), RampColour(1), RampColour(2), RampColour(3), 0, RampColour(0)}});
  }
  {
    BmpSpec spec;  // 3 pixels of 2 bytes: two bytes of padding per row
    spec.width = 3;
    spec.height = 2;
    spec.bits = 16;
    spec.rows = {Words({0x7C00, 0x03E0, 0x001F}), Words({0x7FFF, 0x0000, 0x4210})};
    pictures.push_back({"rgb16-padded.bmp",
                        spec,
                        "ok 3 x 2, 16 bits",
                        {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x848484}});
  }
  {
    BmpSpec spec;  // plain 5.5.5 spelt out as bit fields after a 40-byte header
    spec.width = 2;
    spec.height = 1;
    spec.bits = 16;
    spec.compression = 3;
    spec.write_masks = true;
    spec.rows = {Words({0x001F, 0x7C00})};
    pictures.push_back({"rgb16-bitfields.bmp", spec, "ok 2 x 1, 16 bits", {0x0000FF, 0xFF0000}});
  }
  {
    BmpSpec spec;  // 3 pixels of 3 bytes: three bytes of padding per row
    spec.width = 3;
    spec.height = 2;
    spec.bits = 24;
    spec.rows = {Bgr({0x123456, 0xABCDEF, 0x010203}), Bgr({0xFFFFFF, 0x000000, 0x7F8081})};
    pictures.push_back({"rgb24-padded.bmp",
                        spec,
                        "ok 3 x 2, 24 bits",
                        {0x123456, 0xABCDEF, 0x010203, 0xFFFFFF, 0x000000, 0x7F8081}});
  }
  {
    BmpSpec spec;  // a V5 header and rows stored top row first
    spec.width = 1;
    spec.height = -3;
    spec.bits = 24;
    spec.info_bytes = 124;
    spec.rows = {Bgr({0xC0FFEE}), Bgr({0x0F1E2D}), Bgr({0x808080})};
    pictures.push_back(
        {"rgb24-v5-topdown.bmp", spec, "ok 1 x 3, 24 bits", {0xC0FFEE, 0x0F1E2D, 0x808080}});
  }
  return pictures;
}

// Files the loader must turn away: each one a way a picture file goes wrong.
std::vector<std::pair<std::string, std::vector<uint8_t>>> BadFiles() {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  auto spec_of = [](int32_t width, int32_t height, uint16_t bits) {
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.bits = bits;
    return spec;
  };
  BmpSpec spec = spec_of(4, 4, 8);
  spec.magic = 0x5A4D;
  files.push_back({"not-bm.bmp", BuildBmp(spec)});
  files.push_back({"bits32.bmp", BuildBmp(spec_of(2, 2, 32))});
  files.push_back({"bits4.bmp", BuildBmp(spec_of(8, 2, 4))});
  spec = spec_of(4, 4, 8);
  spec.compression = 1;  // run-length coded: a run of five in a row of four
  spec.stream = {5, 1, 0, 1};
  files.push_back({"rle8-overrun.bmp", BuildBmp(spec)});
  spec = spec_of(2, 2, 16);
  spec.compression = 3;
  spec.write_masks = true;
  spec.masks[0] = 0xF800;  // 5.6.5
  spec.masks[1] = 0x07E0;
  files.push_back({"rgb565.bmp", BuildBmp(spec)});
  spec = spec_of(2, 2, 24);
  spec.info_bytes = 12;  // the old OS/2 header
  files.push_back({"core-header.bmp", BuildBmp(spec)});
  spec = spec_of(4, 2, 8);
  spec.clr_used = 1000;
  files.push_back({"palette-overflow.bmp", BuildBmp(spec)});
  files.push_back({"zero-width.bmp", BuildBmp(spec_of(0, 4, 8))});
  files.push_back({"zero-height.bmp", BuildBmp(spec_of(4, 0, 24))});
  std::vector<uint8_t> huge = BuildBmp(spec_of(4, 4, 8));
  huge[18] = 0x00, huge[19] = 0x40;  // 16384 wide, with four rows of four pixels stored
  files.push_back({"huge-claim.bmp", huge});
  std::vector<uint8_t> whole = BuildBmp(spec_of(16, 16, 24));
  files.push_back({"truncated-pixels.bmp", {whole.begin(), whole.end() - 1}});
  files.push_back({"truncated-header.bmp", {whole.begin(), whole.begin() + 30}});
  files.push_back({"empty.bmp", {}});
  return files;
}

TEST(BmpCheck, ReadsStandardPicturesAndRefusesDamagedOnes) {
  const std::string folder = MakeTempDir("bmpcheck");
  const std::string pngs = folder + "/png";
  std::string arguments = "--png " + pngs;
  std::string expected;
  for (const GoodPicture& picture : GoodPictures()) {
    const std::string path = WriteFileBytes(folder + "/" + picture.name, BuildBmp(picture.spec));
    arguments += " " + path;
    expected += path + ": " + picture.line + "\n";
  }
  for (const auto& [name, bytes] : BadFiles()) {
    const std::string path = WriteFileBytes(folder + "/" + name, bytes);
    arguments += " " + path;
    expected += path + ": refused\n";
  }
  arguments += " " + folder + "/no-such-file.bmp";
  expected += folder + "/no-such-file.bmp: refused\n";

  const ToolRun run = RunTool(folder, arguments);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.err, "");  // a sanitizer would report here

  for (const GoodPicture& picture : GoodPictures()) {
    const std::string stem =
        std::string(picture.name).substr(0, std::string(picture.name).size() - 4);
    PngPicture png;
    ASSERT_TRUE(ReadOurPng(pngs + "/" + stem + ".png", png)) << picture.name;
    EXPECT_EQ(png.width, picture.spec.width) << picture.name;
    EXPECT_EQ(png.height, std::abs(picture.spec.height)) << picture.name;
    EXPECT_EQ(png.rgb, picture.colours) << picture.name;
  }
}

TEST(BmpCheck, ExitCodesForUsageAndUnwritablePictures) {
  const std::string folder = MakeTempDir("bmpcheck-exit");
  EXPECT_EQ(RunTool(folder, "").exit_code, 2);
  EXPECT_EQ(RunTool(folder, "--png").exit_code, 2);

  BmpSpec spec;
  spec.width = 2;
  spec.height = 2;
  spec.rows = {{1, 2}, {3, 4}};
  const std::string picture = WriteFileBytes(folder + "/ok.bmp", BuildBmp(spec));
  // The PNG folder would have to lie inside a plain file.
  const ToolRun run = RunTool(folder, "--png " + picture + "/png " + picture);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, picture + ": ok 2 x 2, 8 bits\n");
  EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
}

}  // namespace
