#pragma once
#include <cstdint>

// The upgrade shop: F1-F10 pick a hoe, the keypad buys one upgrade or a cure, Space leaves.
void ShowUpgradeScreen(int32_t n);
