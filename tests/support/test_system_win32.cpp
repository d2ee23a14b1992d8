/*
 * Carries out the test system calls with the Win32 API. RunProgram appends .exe, opens inheritable
 * output handles (NUL for an empty name), starts the child with them as its standard handles and
 * waits for it to end. Non-plain files are folders, and the lock is a handle opened without
 * sharing and never closed.
 */
#include <windows.h>
// windows.h first: the process status header needs its types.
#include <psapi.h>

#include <cstdlib>
#include <filesystem>

#include "support/test_system.h"

namespace {

// std::filesystem::path converts the narrow text to the wide form the W calls take.
std::wstring Wide(const std::string& text) {
  return std::filesystem::path(text).wstring();
}

HANDLE OpenOutput(const std::string& file) {
  // The TRUE inherit flag, with TRUE for inheritance in CreateProcessW, passes these handles to
  // the child.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(file.empty() ? L"NUL" : Wide(file).c_str(), GENERIC_WRITE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

void SetEnvironment(const std::string& name, const std::string& value) {
  _putenv_s(name.c_str(), value.c_str());
}

// An empty value removes the variable.
void UnsetEnvironment(const std::string& name) {
  _putenv_s(name.c_str(), "");
}

int RunProgram(const std::string& program, const std::string& arguments,
               const std::string& out_file, const std::string& err_file) {
  const std::wstring executable =
      std::filesystem::path(program + ".exe").make_preferred().wstring();
  // The executable is quoted in the command line so a path with spaces stays one word; the
  // arguments follow as given.
  std::wstring command_line = L"\"" + executable + L"\" " + Wide(arguments);
  HANDLE out = OpenOutput(out_file);
  HANDLE err = OpenOutput(err_file);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessW(executable.c_str(), command_line.data(), nullptr, nullptr,
                                      TRUE, 0, nullptr, nullptr, &startup, &process);
  // The child has its own inherited copies, so the parent closes its handles whether or not the
  // start succeeded.
  CloseHandle(out);
  CloseHandle(err);
  if (!started) return -1;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  const bool exited = GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return exited ? static_cast<int>(code) : -1;
}

// A Windows named pipe lives only under \\.\pipe\, never in a folder.
bool MakeNonPlainFile(const std::string& path) {
  return CreateDirectoryW(Wide(path).c_str(), nullptr) != 0;
}

void ReleaseNonPlainFile(const std::string&) {}

std::vector<std::string> DeviceFileNames() {
  return {"NUL", "CON"};
}

void InterruptThisProcess() {
  // A new console of its own holds only this process, so the Ctrl+C event sent to group 0 reaches
  // nobody else.
  FreeConsole();
  AllocConsole();
  GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
}

bool HoldFileLock(const std::string& file) {
  // Share mode 0 makes every other open of the file fail while this handle lives; OPEN_ALWAYS
  // makes the file when missing.
  HANDLE handle = CreateFileW(Wide(file).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  return handle != INVALID_HANDLE_VALUE;  // left open on purpose
}

int64_t ResidentBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return static_cast<int64_t>(counters.WorkingSetSize);
}
