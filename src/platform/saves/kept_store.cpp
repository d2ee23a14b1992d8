/*
 * Keeps the current and previous saves as files in the save folder. Each new save is written whole
 * and synced under a temporary name, then renamed over game.sav once the old current save has a
 * second name as game.sav.prev. A folder sync after each rename puts the names on the disk. A
 * damaged save is moved to the first free damaged name, and an exclusive flock on game.lock, held
 * for the process's life, lets one copy keep the game.
 */
#include "platform/saves/kept_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/saves/save_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCurrent = "game.sav";
constexpr const char* kPrevious = "game.sav.prev";
constexpr const char* kDamaged = "game.sav.damaged";
constexpr const char* kLockFile = "game.lock";
constexpr int kDamagedNames = 100;

std::string Failure(const fs::path& file, int error) {
  return file.string() + ": " + std::strerror(error);
}

// A rename is on the disk once the folder that holds the names is.
void SyncFolder(const fs::path& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

bool WriteAll(int descriptor, const char* data, size_t size) {
  size_t written = 0;
  while (written < size) {
    const ssize_t n = write(descriptor, data + written, size - written);
    // Interrupted writes are retried, and a zero-byte write counts as a failure so that the loop
    // cannot spin.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<size_t>(n);
  }
  return true;
}

// `text` into `temporary`, on the disk when this returns true.
bool WriteDurably(const fs::path& temporary, const std::string& text, std::string& why) {
  const int descriptor =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (descriptor < 0) {
    why = Failure(temporary, errno);
    return false;
  }
  const long stop_after = StopSaveAfterBytes();
  // When StopSaveAfterBytes gives a count below the text's size, only that many bytes are written
  // and synced. The process then ends at once with status 75, leaving a cut-short temporary file.
  if (stop_after >= 0 && static_cast<size_t>(stop_after) < text.size()) {
    WriteAll(descriptor, text.data(), static_cast<size_t>(stop_after));
    fsync(descriptor);
    _exit(75);
  }
  const bool complete = WriteAll(descriptor, text.data(), text.size()) && fsync(descriptor) == 0;
  // errno is saved before close, which may change it.
  const int saved_errno = errno;
  close(descriptor);
  if (!complete) {
    why = Failure(temporary, saved_errno);
    unlink(temporary.c_str());
  }
  return complete;
}

// `text` into `temporary`, on the disk before it is renamed to `file`.
bool WriteWhole(const fs::path& temporary, const fs::path& file, const std::string& text,
                std::string& why) {
  if (!WriteDurably(temporary, text, why)) return false;
  if (rename(temporary.c_str(), file.c_str()) != 0) {
    why = Failure(file, errno);
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool ReadSmallFile(const fs::path& file, std::string& text, std::string& why) {
  // O_NONBLOCK keeps the open from hanging on something like a FIFO, and fstat then turns away
  // anything that is not a regular file.
  const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    why = Failure(file, errno);
    return false;
  }
  struct stat status;
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    why = file.string() + ": not a plain file";
    return false;
  }
  text.clear();
  char buffer[4096];
  // Reading stops once the text passes kLargestKeptGame, and the text is then cut to one byte over
  // it so callers can tell the file is too large. For example, a 70000-byte file reaches 69632
  // bytes after 17 reads and is cut to 65537.
  while (text.size() <= kLargestKeptGame) {
    const ssize_t n = read(descriptor, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = Failure(file, errno);
      close(descriptor);
      return false;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  if (text.size() > kLargestKeptGame + 1) text.resize(kLargestKeptGame + 1);
  close(descriptor);
  return true;
}

}  // namespace

KeptText ReadKeptGame(KeptSlot slot) {
  KeptText kept;
  const fs::path folder = SaveFolder();
  if (folder.empty()) return kept;
  const fs::path file = folder / (slot == KeptSlot::Current ? kCurrent : kPrevious);
  kept.name = file.string();
  std::error_code error;
  // symlink_status does not follow links, so a link counts as found. found is set even when the
  // read then fails, with the reason left in why.
  if (!fs::exists(fs::symlink_status(file, error))) return kept;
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
  temporary += ".new";
  fs::path previous_link = previous;
  previous_link += ".new";

  // The new save is whole on the disk before anything else changes.
  if (!WriteDurably(temporary, text, why)) return false;

  // The current save becomes the previous one through a second name for the same file, so that
  // there is a whole current save at every moment. Where the file system has no such names, a
  // copy does.
  unlink(previous_link.c_str());
  // Any stale second name from an earlier attempt is removed first. link fails with ENOENT when
  // there is no current save, and then nothing becomes the previous save. Any other failure falls
  // back to copying the current save. Failures in keeping the previous save do not stop the write.
  if (link(current.c_str(), previous_link.c_str()) == 0) {
    rename(previous_link.c_str(), previous.c_str());
  } else if (errno != ENOENT) {
    std::string old_text;
    std::string ignored;
    if (ReadSmallFile(current, old_text, ignored)) {
      WriteWhole(previous_link, previous, old_text, ignored);
    }
  }
  // The rename replaces game.sav in one step, so readers see either the old save or the new one,
  // never part of either.
  if (rename(temporary.c_str(), current.c_str()) != 0) {
    why = Failure(current, errno);
    unlink(temporary.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

std::string SetAsideDamagedGame(std::string& why) {
  const fs::path folder = SaveFolder();
  const fs::path current = folder / kCurrent;
  // Tries game.sav.damaged, then .2, up to .100.
  for (int n = 1; n <= kDamagedNames; ++n) {
    fs::path aside = folder / kDamaged;
    if (n > 1) aside += "." + std::to_string(n);
    // A second name first: it fails rather than replace a file set aside before.
    if (link(current.c_str(), aside.c_str()) == 0) {
      unlink(current.c_str());
      SyncFolder(folder);
      return aside.string();
    }
    if (errno == EEXIST) continue;
    // No second names here: a rename, once the name is seen to be free.
    std::error_code error;
    if (fs::exists(fs::symlink_status(aside, error))) continue;
    if (rename(current.c_str(), aside.c_str()) == 0) {
      SyncFolder(folder);
      return aside.string();
    }
    // Any other rename failure, such as there being no current save, ends the search with the
    // reason.
    why = Failure(current, errno);
    return "";
  }
  why = "every name for a damaged save is taken in " + folder.string();
  return "";
}

bool RetireKeptGame(std::string& why) {
  const fs::path folder = SaveFolder();
  if (folder.empty()) return true;
  const fs::path current = folder / kCurrent;
  // The rename replaces any previous save. ENOENT means there is no current save, which already
  // counts as retired.
  if (rename(current.c_str(), (folder / kPrevious).c_str()) != 0) {
    if (errno == ENOENT) return true;
    why = Failure(current, errno);
    return false;
  }
  SyncFolder(folder);
  return true;
}

KeptLock LockKeptGame() {
  // Once a descriptor is held, later calls answer Ours without reopening it. After an InUse answer
  // held stays -1, so a later call tries again.
  static int held = -1;
  if (held >= 0) return KeptLock::Ours;
  fs::path folder;
  std::string why;
  if (!ReadySaveFolder(folder, why)) return KeptLock::Ours;
  const fs::path file = folder / kLockFile;
  const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (descriptor < 0) return KeptLock::Ours;
  // The lock is taken without blocking: EWOULDBLOCK means another process holds it, and any other
  // flock error counts as Ours.
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    const bool taken = errno == EWOULDBLOCK;
    close(descriptor);
    return taken ? KeptLock::InUse : KeptLock::Ours;
  }
  held = descriptor;  // kept open: the lock goes with the process
  return KeptLock::Ours;
}

const char* OtherCopyPlace() {
  return "window";
}

}  // namespace platform
