/*
 * Answers the menu call with one message and writes no file.
 */
#include "screens/spoiler_stubs.h"

#include "interface/message_line.h"

void run_spoiler_menu() { show_message("That command is not available yet."); }
