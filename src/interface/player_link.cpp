#include "interface/player_link.h"

player_link_hooks player_link{};
uint8_t small_screen_flag = 0;

void draw_status_line() {
    if (player_link.draw_status_line) player_link.draw_status_line();
}
