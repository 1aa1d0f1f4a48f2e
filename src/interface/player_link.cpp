/*
 * Holds the hook table and the status drawer, both empty until installed.
 */
#include "interface/player_link.h"

player_link_hooks player_link{};

void (*status_line_drawer)() = nullptr;

void redraw_status_line() {
    if (status_line_drawer) status_line_drawer();
}
