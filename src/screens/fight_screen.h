#pragma once
// Four street fights of rising class; Space leaves.
void ShowFightScreen();
