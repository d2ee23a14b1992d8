/*
 * Keeps timing notes in one process-wide PresentTrace, switched on by two environment variables.
 * NotePresent is called for each picture shown, and NoteLateWake for each overslept wait. The
 * largest oversleep builds up between pictures and is stored and reset with each picture recorded.
 * WritePresentTrace, called at the end, turns the stored times into intervals.
 */
#include "platform/present/present_trace.h"

#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

struct PresentTrace {
  // Both variables are read once, when Trace() first builds its static object.
  bool print_first = std::getenv("CORVELLAN_TRACE_PRESENT") != nullptr;
  const char* frames_file = std::getenv("CORVELLAN_TRACE_FRAMES");
  bool first_seen = false;
  struct Shown {
    int64_t time_ns;
    int64_t late_wake_ns;  // the longest oversleep since the picture before
  };
  std::vector<Shown> shown;
  int64_t late_wake_ns = 0;
};

PresentTrace& Trace() {
  static PresentTrace trace;
  return trace;
}

int64_t Now(clockid_t clock) {
  timespec now;
  clock_gettime(clock, &now);
  return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

void NotePresent() {
  PresentTrace& trace = Trace();
  if (trace.print_first && !trace.first_seen) {
    const int64_t now = Now(CLOCK_REALTIME);
    std::fprintf(stderr, "corvellan: first picture shown at %lld.%06lld\n",
                 static_cast<long long>(now / 1'000'000'000),
                 static_cast<long long>(now % 1'000'000'000 / 1000));
  }
  // Set even when nothing is printed, so the print happens at most once.
  trace.first_seen = true;
  if (trace.frames_file) {
    // The maximum is kept and restarted only while frames are recorded, so it covers the interval
    // before this picture.
    trace.shown.push_back({Now(CLOCK_MONOTONIC), trace.late_wake_ns});
    trace.late_wake_ns = 0;
  }
}

void NoteLateWake(int64_t late_ns) {
  PresentTrace& trace = Trace();
  if (late_ns > trace.late_wake_ns) trace.late_wake_ns = late_ns;
}

void WritePresentTrace() {
  PresentTrace& trace = Trace();
  if (!trace.frames_file) return;
  std::FILE* out = std::fopen(trace.frames_file, "w");
  if (!out) return;
  // Starting at 1, n pictures give n - 1 lines, and one or none leave the file empty. E.g.
  // pictures 16,700,000 ns apart write 16.700.
  for (size_t i = 1; i < trace.shown.size(); ++i) {
    std::fprintf(out, "%.3f %.3f\n",
                 static_cast<double>(trace.shown[i].time_ns - trace.shown[i - 1].time_ns) / 1e6,
                 static_cast<double>(trace.shown[i].late_wake_ns) / 1e6);
  }
  std::fclose(out);
  trace.shown.clear();
}

}  // namespace platform
