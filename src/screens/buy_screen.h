#pragma once
#include <cstdint>
// Offers the next hoe, or with ten hoes the Big Pimp Crown that ends the game.
void ShowBuyScreen();
void ShowHoePortrait(int32_t count);
// Price of the hoe offered while `count` hoes are owned (1-9), 0 for other counts.
int32_t HoePrice(int32_t count);
constexpr int32_t CROWN_PRICE = 1000000;
