// Long work done at once and a system that must answer its user meanwhile. One file per system
// (system_turn*.cpp).
#pragma once

namespace platform {

// Long work done at once (the start-up's checks) calls this between its pieces: where the
// system cannot answer its user while the game works (a browser's page), it gets a turn once
// the game has kept it waiting for a while; elsewhere it does nothing.
void LetSystemRespond();

}  // namespace platform
