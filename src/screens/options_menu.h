#pragma once
// The options screen: the six option pages, the sub-window flag grid, the numeric factors,
// the timed autosave, loading a preference file, and the menu objects the option, macro and
// editor screens share.
#include "interface/menu.h"

constexpr int options_menu_row_count = 20;

struct options_menu_row {
    char key;
    const char* label;  // none: a blank separator
    void (*handler)(int argument, const char* label);
    int argument;
};
extern const options_menu_row options_menu_rows[options_menu_row_count];

extern menu options_menu;
extern menu option_page_menu;

// Builds the options, option page and macro menus; once at start-up.
void init_option_menus();
// The options screen, from '=', the birth screens and the stores.
void run_options_menu();

void edit_option_page(int page, const char* label);
void show_option_row(const menu* m, int option, bool at_cursor, int row, int column, int width);
bool handle_option_key(int key, void* user_data, int option);
void edit_window_flags(int argument, const char* label);
void set_base_delay_factor(int argument, const char* label);
void set_hitpoint_warning(int argument, const char* label);
void set_panel_change_factor(int argument, const char* label);
void edit_autosave_options(int argument, const char* label);

char get_options_menu_tag(const menu* m, int row);
int is_options_menu_row_valid(const menu* m, int row);
void show_options_menu_row(const menu* m, int row, bool at_cursor, int screen_row, int column, int width);
