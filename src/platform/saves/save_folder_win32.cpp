#include <windows.h>
// windows.h first: the shell's header needs its types.
#include <knownfolders.h>
#include <shlobj.h>

#include <cstdlib>

#include "platform/saves/save_folder.h"

namespace platform {

// The user's Saved Games folder (%USERPROFILE%\Saved Games unless moved), where games keep what a
// player has played.
std::filesystem::path SaveFolder() {
  if (const wchar_t* own = _wgetenv(L"CORVELLAN_SAVE_DIR"); own && *own) return own;
  PWSTR folder = nullptr;
  std::filesystem::path result;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_SavedGames, KF_FLAG_CREATE, nullptr, &folder))) {
    result = std::filesystem::path(folder) / L"Corvellan";
  }
  CoTaskMemFree(folder);
  return result;
}

const char* NoSaveFolderReason() {
  return "there is no Saved Games folder";
}

}  // namespace platform
