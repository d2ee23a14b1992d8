// SIGINT and SIGTERM end the game the same way the window's close button does.
#include "platform/system/close_signals.h"

#include <atomic>
#include <csignal>

namespace platform {
namespace {

volatile std::sig_atomic_t close_signalled = 0;

void OnCloseSignal(int) {
  close_signalled = 1;
}

}  // namespace

bool CloseSignalled() {
  return close_signalled != 0;
}

void SignalClose() {
  close_signalled = 1;
}

void InstallCloseSignalHandlers() {
  struct sigaction action = {};
  action.sa_handler = OnCloseSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace platform
