/*
 * Runs the replay tool as a separate program and reads what it writes. Its path and the test
 * sources come from build-time macros. A script is written to a temporary file before the run, and
 * the JSON it writes is read back by two small field readers.
 */
#include "support/replay_tool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/test_support.h"
#include "support/test_system.h"

std::string ReplayToolPath() {
  return std::string(CORVELLAN_BINARY_DIR) + "/corvellan-replay";
}

std::string IntroReplay() {
  const std::string path = std::string(CORVELLAN_TEST_SOURCE_DIR) + "/support/intro.replay";
  const std::string script = ReadWholeFile(path);
  // An unreadable script fails the test instead of running empty.
  if (script.empty()) ADD_FAILURE() << "cannot read " << path;
  return script;
}

int RunReplay(const std::string& script_text, const std::string& out_dir,
              const std::string& program) {
  const std::string script = MakeTempDir("script") + "/script.replay";
  std::ofstream(script, std::ios::binary) << script_text;
  // The folders are set first, so the child process inherits this environment.
  UseOwnGameFolders();
  return RunProgram(program, script + " " + out_dir, "", "");
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

long JsonNumber(const std::string& json, const std::string& name) {
  const size_t at = json.find("\"" + name + "\": ");
  if (at == std::string::npos) return -999999;
  // name.size() + 4 skips the two quotes, the colon and the space.
  return std::strtol(json.c_str() + at + name.size() + 4, nullptr, 10);
}

std::string JsonString(const std::string& json, const std::string& name) {
  const size_t at = json.find("\"" + name + "\": \"");
  if (at == std::string::npos) return "<missing>";
  // Adds the value's opening quote to the four bytes skipped above.
  const size_t start = at + name.size() + 5;
  return json.substr(start, json.find('"', start) - start);
}
