/*
 * Sets up and takes down the global state that logging needs; the two calls belong in pairs.
 */
#include "support/logged_messages.h"

#include "interface/game_link.h"
#include "interface/intern.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "interface/options.h"

void start_logged_messages() {
    reset_option_record();
    // Must follow the reset, which would put this option back to its default.
    options->option_values[opt_auto_more] = 1;
    allocate_message_log();
    allocate_intern_table();
    *player = player_record{};
    character_ready = 1;
}

void stop_logged_messages() {
    character_ready = 0;
    release_intern_table();
    release_message_log();
    reset_option_record();
}
