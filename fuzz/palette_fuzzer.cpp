// The start palette file, read as the display reads it at set-up, then put on the display.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/display.h"
#include "fuzz_input_file.h"
#include "platform/headless.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::UseHeadless();
  InitDisplay(800, 600, 8);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = WriteInputFile(data, size, "PALDATA2.PAL");
  PaletteEntry table[256];
  std::memset(table, 0, sizeof(table));
  if (LoadPaletteFile(path.c_str(), table) != 1) __builtin_trap();  // the file is there
  SetDisplayPalette(table);
  return 0;
}
