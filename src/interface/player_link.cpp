#include "interface/player_link.h"

player_link_hooks player_link{};

void draw_status_line() {
    if (player_link.draw_status_line) player_link.draw_status_line();
}
