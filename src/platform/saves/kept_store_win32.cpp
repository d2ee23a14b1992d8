/*
 * Keeps the player's game as two files in the save folder, a current one and the one before it,
 * through Win32 file calls. WriteKeptGame writes the new text to a side file flushed to the disk,
 * gives the current save the previous name by a hard link or a copy, then moves the side file over
 * the current one, so a whole current save exists at each step. ReadKeptGame reads either slot,
 * keeping at most one byte more than kLargestKeptGame. SetAsideDamagedGame moves a bad current
 * save to a numbered name without replacing earlier ones, and LockKeptGame holds an unshared lock
 * file for as long as the process lives.
 */
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/saves/kept_store.h"
#include "platform/saves/save_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const wchar_t* kCurrent = L"game.sav";
constexpr const wchar_t* kPrevious = L"game.sav.prev";
constexpr const wchar_t* kDamaged = L"game.sav.damaged";
constexpr const wchar_t* kLockFile = L"game.lock";
constexpr int kDamagedNames = 100;
// REPLACE_EXISTING lets a move overwrite its target; WRITE_THROUGH makes MoveFileExW return only
// once the move is flushed to the disk.
constexpr DWORD kReplace = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;

// Falls back to "error N" when the system has no text for the code; the trailing newline, spaces
// and full stop are cut so the text reads well after "file: ". The buffer FormatMessageW allocates
// must be freed with LocalFree.
std::string SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = "error " + std::to_string(code);
  if (text) {
    message = fs::path(text).string();
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.')) {
      message.pop_back();
    }
    LocalFree(text);
  }
  return message;
}

// The default GetLastError() is evaluated at the call, so Failure must come straight after the
// failing call, before any other Win32 call can change the last error.
std::string Failure(const fs::path& file, DWORD code = GetLastError()) {
  return file.string() + ": " + SystemMessage(code);
}

// `text` into `temporary`, flushed to the disk when this returns true.
bool WriteDurably(const fs::path& temporary, const std::string& text, std::string& why) {
  HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    why = Failure(temporary);
    return false;
  }
  DWORD written = 0;
  // Test switch: only the first N bytes are written and flushed, and the process exits with code
  // 75, leaving a half-written side file while the current save stays untouched, as a crash
  // mid-write would.
  const long stop_after = StopSaveAfterBytes();
  if (stop_after >= 0 && static_cast<size_t>(stop_after) < text.size()) {
    WriteFile(handle, text.data(), static_cast<DWORD>(stop_after), &written, nullptr);
    FlushFileBuffers(handle);
    ExitProcess(75);
  }
  // A short write counts as a failure just as a failed WriteFile or flush does.
  const bool complete =
      WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
      written == text.size() && FlushFileBuffers(handle);
  // Taken before CloseHandle, which could change the last error.
  if (!complete) why = Failure(temporary);
  CloseHandle(handle);
  // The incomplete side file is removed so it never remains beside the saves.
  if (!complete) DeleteFileW(temporary.c_str());
  return complete;
}

// Reads in 4096-byte chunks until the end, a read failure or the first chunk that takes the text
// past kLargestKeptGame; the resize then keeps exactly kLargestKeptGame + 1 bytes, so an oversized
// file shows as one byte over the limit. A failing read still returns true with what was read so
// far.
bool ReadSmallFile(const fs::path& file, std::string& text, std::string& why) {
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    why = Failure(file);
    return false;
  }
  // A device or pipe under the save's name is refused rather than read.
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    CloseHandle(handle);
    why = file.string() + ": not a plain file";
    return false;
  }
  text.clear();
  char buffer[4096];
  DWORD got = 0;
  while (text.size() <= kLargestKeptGame &&
         ReadFile(handle, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    text.append(buffer, got);
  }
  if (text.size() > kLargestKeptGame + 1) text.resize(kLargestKeptGame + 1);
  CloseHandle(handle);
  return true;
}

// Any entry counts, a folder included.
bool Exists(const fs::path& file) {
  return GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

// `name` is filled even when the file is missing; `found` is set before reading, so a read failure
// leaves found true with the reason in `why`.
KeptText ReadKeptGame(KeptSlot slot) {
  KeptText kept;
  const fs::path folder = SaveFolder();
  if (folder.empty()) return kept;
  const fs::path file = folder / (slot == KeptSlot::Current ? kCurrent : kPrevious);
  kept.name = file.string();
  if (!Exists(file)) return kept;
  kept.found = true;
  ReadSmallFile(file, kept.text, kept.why);
  return kept;
}

bool WriteKeptGame(const std::string& text, std::string& why) {
  fs::path folder;
  if (!ReadySaveFolder(folder, why)) return false;
  const fs::path current = folder / kCurrent;
  const fs::path previous = folder / kPrevious;
  fs::path temporary = current;
  // The side file is game.sav.new, in the same folder so the final move stays on one volume.
  temporary += L".new";
  fs::path previous_link = previous;
  previous_link += L".new";

  if (!WriteDurably(temporary, text, why)) return false;
  // The current save becomes the previous one through a second name for the same file (NTFS),
  // else a copy, so that there is a whole current save at every moment.
  if (Exists(current)) {
    // A link left by an interrupted earlier write is removed first, since CreateHardLinkW fails
    // when its name exists.
    DeleteFileW(previous_link.c_str());
    // The link shares the current file's data; where linking fails, a copy stands in. If the
    // previous save cannot be kept, saving still goes on.
    if (CreateHardLinkW(previous_link.c_str(), current.c_str(), nullptr) ||
        CopyFileW(current.c_str(), previous_link.c_str(), FALSE)) {
      MoveFileExW(previous_link.c_str(), previous.c_str(), kReplace);
    }
  }
  // Only this move makes the new text the current save; until then the old one is whole.
  if (!MoveFileExW(temporary.c_str(), current.c_str(), kReplace)) {
    why = Failure(current);
    DeleteFileW(temporary.c_str());
    return false;
  }
  return true;
}

// Tries game.sav.damaged, then game.sav.damaged.2 up to .100; returns the name used, or an empty
// string with the reason in `why`.
std::string SetAsideDamagedGame(std::string& why) {
  const fs::path folder = SaveFolder();
  const fs::path current = folder / kCurrent;
  for (int n = 1; n <= kDamagedNames; ++n) {
    fs::path aside = folder / kDamaged;
    if (n > 1) aside += L"." + std::to_wstring(n);
    // Without MOVEFILE_REPLACE_EXISTING the move fails rather than replace a file set aside
    // before.
    if (MoveFileExW(current.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH)) return aside.string();
    const DWORD code = GetLastError();
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) continue;
    why = Failure(current, code);
    return "";
  }
  why = "every name for a damaged save is taken in " + folder.string();
  return "";
}

// With no folder or no current save there is nothing to retire, which counts as success; otherwise
// the current save replaces the previous one.
bool RetireKeptGame(std::string& why) {
  const fs::path folder = SaveFolder();
  if (folder.empty()) return true;
  const fs::path current = folder / kCurrent;
  if (!Exists(current)) return true;
  if (!MoveFileExW(current.c_str(), (folder / kPrevious).c_str(), kReplace)) {
    why = Failure(current);
    return false;
  }
  return true;
}

// A file opened with no sharing at all: a second copy's open fails until this process ends.
KeptLock LockKeptGame() {
  // The handle is never closed, so the lock lasts until the process ends; a later call reports
  // Ours at once.
  static HANDLE held = INVALID_HANDLE_VALUE;
  if (held != INVALID_HANDLE_VALUE) return KeptLock::Ours;
  fs::path folder;
  std::string why;
  // Without a folder there is nothing to share, so the game is not held back.
  if (!ReadySaveFolder(folder, why)) return KeptLock::Ours;
  const fs::path file = folder / kLockFile;
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    // Only a sharing violation means another copy holds the file; any other failure lets this copy
    // run.
    return GetLastError() == ERROR_SHARING_VIOLATION ? KeptLock::InUse : KeptLock::Ours;
  }
  held = handle;
  return KeptLock::Ours;
}

const char* OtherCopyPlace() {
  return "window";
}

}  // namespace platform
