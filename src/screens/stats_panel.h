#pragma once
// The player's four stats and the status line on the town's bottom panel.
void DrawStatsPanel();
void DrawStatusLine();
// The four stats lines at column x (450 on the town panel, 650 on the shops' panels).
void DrawStatsLines(int x);
