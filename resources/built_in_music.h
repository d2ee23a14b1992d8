// The game's music, a RIFF/WAVE image linked in as read-only data by the build (music.S.in).
#pragma once

extern "C" const unsigned char corvellan_music_wav[];
extern "C" const unsigned char corvellan_music_wav_end[];
