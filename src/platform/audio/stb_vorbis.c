/* The Ogg Vorbis decoder compiled into the game, from the stb collection (public domain or
   MIT, see THIRD-PARTY-NOTICES). Only decoding from memory is used. */
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>
