// The game reads its files from the working directory. Started from anywhere else, it moves
// into its own data folder first: beside the executable (a build, the Windows game), in
// ../share/corvellan (an installation) or in ../share/games/corvellan (Debian's layout for games,
// the executable in /usr/games). No folder of the machine that built it is named: the program
// is the same wherever it was built.
#include <filesystem>
#include <system_error>

#include "platform/platform.h"
#include "shell/game.h"

namespace {

bool HoldsGameData(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(folder / "world1.txt", error) &&
         std::filesystem::is_regular_file(folder / "INTRO1.BMP", error);
}

}  // namespace

void EnterDataDirectory(const char* argv0) {
  if (HoldsGameData(".")) return;
  const std::filesystem::path exe_folder = platform::ExecutablePath(argv0).parent_path();
  const std::filesystem::path candidates[] = {
      exe_folder / "data",
      exe_folder / ".." / "share" / "corvellan",
      exe_folder / ".." / "share" / "games" / "corvellan",
  };
  for (const std::filesystem::path& folder : candidates) {
    std::error_code error;
    if (!HoldsGameData(folder)) continue;
    std::filesystem::current_path(folder, error);
    if (!error) return;
  }
  // Nothing found: start-up names the first missing file and the folder it looked in.
}
