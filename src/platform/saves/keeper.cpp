/*
 * At most one text waits for the idle wait, and one failure of such a write is held, both in
 * module state. A newer KeepGameWhenIdle replaces the waiting text, and TakeKeepFailure reports a
 * failure only once.
 */
#include "platform/saves/keeper.h"

#include <utility>

#include "platform/saves/kept_store.h"

namespace platform {
namespace {

std::function<void()> keep_now;
std::string waiting;
bool anything_waiting = false;
std::string failure;
bool failed = false;

}  // namespace

void SetKeepNowHandler(std::function<void()> keep) {
  keep_now = std::move(keep);
}

void RunKeepNowHandler() {
  if (keep_now) keep_now();
}

void KeepGameWhenIdle(std::string text) {
  waiting = std::move(text);
  anything_waiting = true;
}

bool KeepGameNow(const std::string& text, std::string& why) {
  // The waiting text is dropped first so that an older text cannot overwrite this write at the
  // next idle wait.
  anything_waiting = false;
  waiting.clear();
  return WriteKeptGame(text, why);
}

void WriteWaitingKeptGame() {
  if (!anything_waiting) return;
  anything_waiting = false;
  std::string why;
  if (!WriteKeptGame(waiting, why)) {
    failure = why;
    failed = true;
  }
  waiting.clear();
}

bool TakeKeepFailure(std::string& why) {
  if (!failed) return false;
  failed = false;
  why = failure;
  return true;
}

}  // namespace platform
