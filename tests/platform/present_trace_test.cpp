// The frame trace the benchmark reads: one line per picture shown after the first, the interval
// and the longest oversleep since the picture before, which must not leak into later lines.
#include "platform/present/present_trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

TEST(PresentTrace, EachIntervalCarriesItsOwnLongestOversleep) {
  const std::filesystem::path file =
      std::filesystem::path(MakeTempDir("present-trace")) / "frames.txt";
  // Read once, when the trace is first touched: nothing in this test binary touches it earlier.
  const EnvironmentGuard trace("CORVELLAN_TRACE_FRAMES", file.string().c_str());

  platform::NoteLateWake(5'000'000);  // before the first picture: no interval to carry it
  platform::NotePresent();
  platform::NoteLateWake(3'000'000);
  platform::NoteLateWake(1'000'000);
  platform::NotePresent();
  platform::NotePresent();
  platform::NoteLateWake(250'000);
  platform::NotePresent();
  platform::WritePresentTrace();

  std::vector<double> oversleeps;
  {
    std::ifstream in(file);
    double interval = 0;
    double oversleep = 0;
    while (in >> interval >> oversleep) {
      EXPECT_GE(interval, 0.0);
      oversleeps.push_back(oversleep);
    }
  }  // closed before the file is removed
  EXPECT_EQ(oversleeps, (std::vector<double>{3.0, 0.0, 0.25}));
  std::filesystem::remove(file);
}

}  // namespace
