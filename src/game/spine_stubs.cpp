/*
 * Answers the debug command with the shared notice of unavailability.
 */
#include "game/spine_stubs.h"

#include "game/command_table.h"

void run_debug_command() { cmd_not_available(); }
