// What tests need from the operating system beyond the standard library: one file per system
// (test_system_posix.cpp, test_system_win32.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Sets an environment variable of this process, or removes it.
void SetEnvironment(const std::string& name, const std::string& value);
void UnsetEnvironment(const std::string& name);

// Runs `program` (a path without the system's executable suffix) with `arguments`, a command
// line of words without quotes, with its standard output and error sent to the given files.
// Returns its exit code, or -1 when it could not be run or did not exit normally.
int RunProgram(const std::string& program, const std::string& arguments,
               const std::string& out_file, const std::string& err_file);

// Puts something at `path` that is not a plain file: a named pipe where the system can place one
// in a folder, else a folder. Returns false when it could not.
bool MakeNonPlainFile(const std::string& path);
// Frees anyone stuck opening what MakeNonPlainFile made (a pipe's reader waits for a writer).
void ReleaseNonPlainFile(const std::string& path);
// Names of devices that read as files but never are plain ones (an endless or an empty one).
std::vector<std::string> DeviceFileNames();

// Interrupts this process as Ctrl+C in its console would (SIGINT on POSIX systems; on Windows a
// console control event, in a console of its own so that no other process gets it).
void InterruptThisProcess();

// Takes an exclusive lock on `file` (made when missing) for as long as this process lives, as a
// copy of the game holds its own: flock on POSIX systems, an open without sharing on Windows.
bool HoldFileLock(const std::string& file);

// The process's resident memory in bytes.
int64_t ResidentBytes();
