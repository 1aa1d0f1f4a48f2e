/*
 * Keeps the cover depth in step with the term's screen stack, so saves and restores must pair.
 */
#include "interface/screen.h"

#include "foundation/term.h"
#include "interface/message_line.h"

int16_t screen_cover_depth = 0;

void save_screen() {
    flush_message_line();
    term_push_screen();
    screen_cover_depth++;
}

void restore_screen() {
    flush_message_line();
    term_pop_screen();
    screen_cover_depth--;
}
