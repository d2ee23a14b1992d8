// The objects that live for the whole process. They are defined together, in this order, because
// building the player's roster copies names out of default_hoe_names.
#include <array>
#include <fstream>
#include <string>

#include "model/records.h"
#include "shell/game.h"

const std::array<std::string, ROSTER_SIZE> default_hoe_names = {
    "Lorissa", "Tamberly", "Zinnia",  "Opaline", "Marquette",
    "Delphy",  "Kirrin",   "Averine", "Solenne", "Bettany"};

std::string status_message = " ";

Pimp pimp;

// Nothing is ever written to it; it leaves an empty debug.txt behind. The file is opened by
// OpenDebugLog, not here: the process object exists before the game has moved into its data
// folder, and the file belongs there, beside ErrorReport.txt.
std::ofstream debug_log;

void OpenDebugLog() {
  debug_log.close();
  debug_log.clear();
  debug_log.open("debug.txt", std::ios::out | std::ios::trunc);
}
