// The replay tool's script reader: any text either reads or is refused with a line number.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "replay_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<ReplayEvent> events;
  std::string error;
  if (ReadReplayScript(input, events, error)) {
    // What the tool relies on: times in order, keys known, names safe for file names.
    for (size_t i = 1; i < events.size(); ++i) {
      if (events[i].time_ms < events[i - 1].time_ms) __builtin_trap();
    }
    for (const ReplayEvent& event : events) {
      const bool key_event =
          event.action == ReplayAction::KeyDown || event.action == ReplayAction::KeyUp;
      if (key_event && event.key == 0) __builtin_trap();
      if (event.name.find_first_of("/.\\") != std::string::npos) __builtin_trap();
    }
  } else if (error.rfind("line ", 0) != 0) {
    __builtin_trap();
  }
  return 0;
}
