/*
 * Answers both editor commands with the shared notice of unavailability.
 */
#include "game/store_stubs.h"

#include "game/command_table.h"

void cmd_interact_visuals() { cmd_not_available(); }
void cmd_interact_colours() { cmd_not_available(); }
