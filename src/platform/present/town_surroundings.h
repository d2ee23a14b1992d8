// The picture presented for a town frame: where the view reaches past the edges of the town
// picture, the town's surroundings (more park, roofs and harbour, drawn by the generator) in
// place of the black the game leaves there. The game's own surface is left as it is.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/present/display_source.h"

namespace platform {

// `source` itself when a town frame is not on screen or the town covers the whole view;
// otherwise `composed`, whose pixels are made in `buffer`: the source with the surroundings laid
// into the play area's pixels that lie beyond the town picture and that nothing was drawn on.
const DisplaySource& WithTownSurroundings(const DisplaySource& source, std::vector<uint8_t>& buffer,
                                          DisplaySource& composed);

}  // namespace platform
