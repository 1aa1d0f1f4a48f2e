/*
 * Saves the running game with its progress shown on screen, and returns whether the write
 * succeeded. Both the command and other callers go through the same function, so the pending
 * messages and updates are dealt with before the character file is written.
 */
#include "game/save_command.h"

#include "foundation/term.h"
#include "foundation/text.h"
#include "game/tracking.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/screen_text.h"
#include "savefile/savefile.h"

void cmd_save_game() { save_game_from_play(); }

bool save_game_from_play() {
    disturb_player(1);
    flush_message_line();
    handle_pending_updates();
    erase_and_draw_white_text("Saving game...", 0, 0);
    term_refresh();
    // The record reads "(saved)" only while the file is written; the living text goes back
    // afterwards on success and on failure alike.
    copy_bounded(player->cause_of_death, "(saved)", sizeof player->cause_of_death);
    noop_text_hook(player->cause_of_death);
    bool saved = save_character_file();
    erase_and_draw_white_text(saved ? "Saving game... done." : "Saving game... failed!", 0, 0);
    noop_value_hook(saved);
    term_refresh();
    copy_bounded(player->cause_of_death, "(alive and well)", sizeof player->cause_of_death);
    return saved;
}

const char* noop_text_hook(const char* text) { return text; }
int noop_value_hook(int value) { return value; }
