/*
 * Starts false: no picture waits for its key at start-up.
 */
#include "screens/key_down.h"

bool waiting_for_key = false;
