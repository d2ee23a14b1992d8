// A picture's name may stand for something that is not a plain file: a named pipe, a folder or
// a device. The loader refuses each at once instead of waiting on it or reading it for ever.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "engine/bitmap_file.h"
#include "support/test_support.h"
#include "support/test_system.h"

namespace {

TEST(PlainFiles, PicturesThatAreNotPlainFilesAreRefusedAtOnce) {
  const std::string folder = MakeTempDir("plain-files");
  const std::string pipe = folder + "/FightThugs.BMP";
  ASSERT_TRUE(MakeNonPlainFile(pipe));
  std::filesystem::create_directory(folder + "/SellCrack2.BMP");

  std::vector<std::string> names = {pipe, folder + "/SellCrack2.BMP"};
  for (const std::string& device : DeviceFileNames()) names.push_back(device);
  for (const std::string& name : names) {
    BitmapFile record;
    auto load = std::async(std::launch::async,
                           [&record, name] { return LoadBitmapFile(record, name.c_str()); });
    if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // Free the stuck open, so the test fails instead of hanging.
      ReleaseNonPlainFile(pipe);
      ADD_FAILURE() << name << " kept the loader waiting";
    }
    EXPECT_EQ(load.get(), 0) << name;
    EXPECT_EQ(record.pixels, nullptr) << name;
  }
}

}  // namespace
