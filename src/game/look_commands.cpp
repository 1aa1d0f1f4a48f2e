/*
 * Runs target mode for looking or aiming; looking stays silent when nothing is selected, targeting
 * reports both results.
 */
#include "game/look_commands.h"

#include "effects/target_mode.h"
#include "interface/message_line.h"

void cmd_look() {
    if (run_target_mode(target_mode_looking)) show_message("Target Selected.");
}

void cmd_target() {
    show_message(run_target_mode(target_mode_targeting) ? "Target Selected." : "Target Aborted.");
}
