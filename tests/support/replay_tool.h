// The replay tool run as a program, as a player would run it: scripts, and the pictures and
// state dumps it writes.
#pragma once

#include <string>

// The replay tool of this build, without the system's executable suffix.
std::string ReplayToolPath();

// The script lines that pass the five intro pictures, each shot as it waits (intro1 to intro5);
// the town follows soon after 1000 ms. Events may follow in any order: the tool sorts them.
std::string IntroReplay();

// Runs `program` on a script holding `script_text`, writing into `out_dir`, with game folders
// of its own (UseOwnGameFolders). Returns its exit code.
int RunReplay(const std::string& script_text, const std::string& out_dir,
              const std::string& program = ReplayToolPath());

// A whole file, or empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// The integer after "name": in a flat JSON text (its first occurrence), or -999999.
long JsonNumber(const std::string& json, const std::string& name);
// The string after "name": in a flat JSON text, or "<missing>".
std::string JsonString(const std::string& json, const std::string& name);
