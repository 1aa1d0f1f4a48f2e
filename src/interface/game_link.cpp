#include "interface/game_link.h"

uint8_t character_ready = 0;
game_link_hooks game_link = {};

bool character_in_play() {
    if (!character_ready) return false;
    return !(game_link.character_is_dead && game_link.character_is_dead());
}

void mark_subwindow_work(uint32_t bits) {
    if (game_link.mark_subwindow_work) game_link.mark_subwindow_work(bits);
}

void refresh_message_window() {
    mark_subwindow_work(subwindow_message_bit);
    if (game_link.run_subwindow_work) game_link.run_subwindow_work();
}

void mark_and_run_redraw(uint32_t bits) {
    if (game_link.mark_redraw_work) game_link.mark_redraw_work(bits);
    if (game_link.run_redraw_work) game_link.run_redraw_work();
}
