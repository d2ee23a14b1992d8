// The game reads its files from the working directory. Started from anywhere else, it moves
// into its own data folder first: beside the executable (a build), in ../share/corvellan
// (an installation), in ../share/games/corvellan (Debian's layout for games, the executable in
// /usr/games), or the folder the build wrote.
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "shell/game.h"

namespace {

bool HoldsGameData(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(folder / "world1.txt", error) &&
         std::filesystem::is_regular_file(folder / "INTRO1.BMP", error);
}

std::filesystem::path ExecutableFolder(const char* argv0) {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error && argv0) exe = std::filesystem::absolute(argv0, error);
  return exe.parent_path();
}

}  // namespace

void EnterDataDirectory(const char* argv0) {
  if (HoldsGameData(".")) return;
  const std::filesystem::path exe_folder = ExecutableFolder(argv0);
  const std::filesystem::path candidates[] = {
      exe_folder / "data",
      exe_folder / ".." / "share" / "corvellan",
      exe_folder / ".." / "share" / "games" / "corvellan",
      CORVELLAN_BUILD_DATA_DIR,
  };
  for (const std::filesystem::path& folder : candidates) {
    if (HoldsGameData(folder) && chdir(folder.c_str()) == 0) return;
  }
  // Nothing found: start-up names the first missing file and the folder it looked in.
}
