#pragma once
#include <cstdint>

// One hoe's figures over the bottom panel; Enter sends her out, Space leaves.
void ShowHoeScreen(int32_t n);
