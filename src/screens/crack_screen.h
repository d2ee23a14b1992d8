#pragma once
// Sells one crack rock per visit; Space leaves.
void ShowCrackScreen();
