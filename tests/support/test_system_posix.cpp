/*
 * Carries out the test system calls with POSIX and the C library. Programs run through the shell
 * with std::system, with the program and output paths single-quoted and empty output names sent to
 * /dev/null. Non-plain files are FIFOs, and the lock's descriptor stays open so the flock lasts as
 * long as the process.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include "support/test_system.h"

void SetEnvironment(const std::string& name, const std::string& value) {
  setenv(name.c_str(), value.c_str(), 1);
}

void UnsetEnvironment(const std::string& name) {
  unsetenv(name.c_str());
}

int RunProgram(const std::string& program, const std::string& arguments,
               const std::string& out_file, const std::string& err_file) {
  const std::string command = "'" + program + "' " + arguments + " >'" +
                              (out_file.empty() ? "/dev/null" : out_file) + "' 2>'" +
                              (err_file.empty() ? "/dev/null" : err_file) + "'";
  const int status = std::system(command.c_str());
  // A child ended by a signal is not WIFEXITED, so it gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool MakeNonPlainFile(const std::string& path) {
  return mkfifo(path.c_str(), 0600) == 0;
}

void ReleaseNonPlainFile(const std::string& path) {
  // A non-blocking open for writing completes the open a reader is waiting in; with no reader it
  // fails and nothing is closed.
  const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
  if (writer >= 0) close(writer);
}

std::vector<std::string> DeviceFileNames() {
  return {"/dev/zero", "/dev/null"};
}

void InterruptThisProcess() {
  raise(SIGINT);
}

bool HoldFileLock(const std::string& file) {
  const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  return descriptor >= 0 && flock(descriptor, LOCK_EX | LOCK_NB) == 0;  // left open on purpose
}

int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0;
  int64_t resident = 0;
  statm >> size >> resident;
  // The second field of statm counts resident pages, so pages times page size gives bytes; a
  // failed read leaves 0.
  return resident * sysconf(_SC_PAGESIZE);
}
