/* The web build carries no WAVE: the page plays a compressed copy of the music, fetched after
   the title (src/platform/music_player_web.cpp). These stand in for the recording's bounds. */
const unsigned char corvellan_music_wav[1] = {0};
const unsigned char corvellan_music_wav_end[1] = {0};
