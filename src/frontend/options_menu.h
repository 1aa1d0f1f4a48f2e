#pragma once
// The Options menu: opened by a click on "Options" in the menu strip or by Alt+O, with the
// Font and Graphics sub-menus. Check marks and greying follow the settings each time the menu
// is drawn; a chosen item goes to handle_menu_command.
#include "platform/window.h"

// The menus: the Options drop-down and its two sub-menus.
constexpr int options_top_menu = 0;
constexpr int options_font_menu = 1;
constexpr int options_graphics_menu = 2;

struct options_menu_row {
    int id;  // 0 for a separator or a sub-menu's own row
    char label[24];
    int submenu;  // the sub-menu the row opens, 0 for none
    bool checked, greyed;
};
constexpr int options_menu_rows_most = 12;

// The rows of a menu as they stand now; their count.
int options_menu_rows(int menu, options_menu_row* rows);

bool options_menu_is_open();
void open_options_menu();
void close_options_menu();
// Takes an event while the menu is open, or a click on "Options" or Alt+O; true when taken.
bool options_menu_handle_event(const platform_event& event);
// The clicks that choose an item: on "Options", on the item's sub-menu row when it has one,
// then on the item; their count, 0 when no row has the id.
int options_menu_clicks(int id, int* xs, int* ys);
