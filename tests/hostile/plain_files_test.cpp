// A picture's name may stand for something that is not a plain file: a named pipe, a folder or
// a device. The loader refuses each at once instead of waiting on it or reading it for ever.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include "engine/bitmap_file.h"
#include "support/test_support.h"

namespace {

TEST(PlainFiles, PicturesThatAreNotPlainFilesAreRefusedAtOnce) {
  const std::string folder = MakeTempDir("plain-files");
  const std::string pipe = folder + "/FightThugs.BMP";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_directory(folder + "/SellCrack2.BMP");

  for (const std::string& name :
       {pipe, folder + "/SellCrack2.BMP", std::string("/dev/zero"), std::string("/dev/null")}) {
    BitmapFile record;
    auto load = std::async(std::launch::async,
                           [&record, name] { return LoadBitmapFile(record, name.c_str()); });
    if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // Free the stuck open by becoming the pipe's writer, so the test fails instead of hanging.
      const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) close(writer);
      ADD_FAILURE() << name << " kept the loader waiting";
    }
    EXPECT_EQ(load.get(), 0) << name;
    EXPECT_EQ(record.pixels, nullptr) << name;
  }
}

}  // namespace
