#pragma once
// The black band along the bottom of the shops, framed and split at x 600 for the stats.
void DrawShopPanel();
