#include <windows.h>
// windows.h first: the shell's header needs its types.
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/files/pictures_folder.h"

namespace platform {

// The Pictures known folder (it may have been moved, or be redirected to a server), else the
// working directory.
std::filesystem::path PicturesFolder() {
  PWSTR folder = nullptr;
  std::filesystem::path pictures;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_CREATE, nullptr, &folder))) {
    pictures = folder;
  }
  CoTaskMemFree(folder);
  if (pictures.empty()) return std::filesystem::current_path();
  return pictures;
}

}  // namespace platform
