// The game's state as JSON, for the replay tool's "state" lines.
#pragma once

#include <cstdint>
#include <string>

std::string GameStateJson(uint64_t t_ms);
