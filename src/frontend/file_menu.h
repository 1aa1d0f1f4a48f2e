#pragma once
// The File menu: opened by a click on "File" in the menu strip or by Alt+F, chosen by its
// letters, the arrows and Enter, and carried out by handle_menu_command, which also takes the
// File-menu commands of key scripts.
#include <cstddef>
#include <cstdint>

#include "frontend/key_script.h"
#include "platform/window.h"

// Menu command ids.
constexpr int menu_exit = 40007;
constexpr int menu_show_scores = 40008;
constexpr int menu_save = 40009;
constexpr int menu_open = 40010;
constexpr int menu_new = 40011;
// The Options menu: the tile sets, the tile sizes and the small screen.
constexpr int menu_graphics_none = 40107;
constexpr int menu_graphics_old = 40108;
constexpr int menu_graphics_pixelwright = 40109;
constexpr int menu_graphics_tessellis = 40172;
constexpr int menu_big_tile = 40174;
constexpr int menu_double_tile = 40175;
constexpr int menu_triple_tile = 40176;
constexpr int menu_small_screen = 40177;
constexpr int menu_sixteen_colour = 40114;
constexpr int menu_title_bar = 40112;
constexpr int menu_command_bar = 40184;
// The Font menu's sizes: the first ten of the font-size list.
constexpr int menu_font_size_first = 40137;
constexpr int menu_font_size_count = 10;
// The command bar: its number button, then one button per key button.
constexpr int command_bar_number_button = 50000;
constexpr int command_bar_last_button = 50018;

// The user data folder, where saved games live (set at start).
extern char user_data_folder[4096];

bool file_menu_is_open();
void open_file_menu();
void close_file_menu();
// Takes an event while the menu is open, or a click on "File" or Alt+F; true when taken.
bool file_menu_handle_event(const platform_event& event);
// Where a click on the "File" label, or on an item of the open menu, lands.
void file_menu_label_point(int* x, int* y);
bool file_menu_item_point(int id, int* x, int* y);

void handle_menu_command(int id);
// The id of a script's menu command (0 for \<close>); an \<open:NAME> answers the Open list
// with NAME.
int script_menu_command_id(const key_script& script, const key_script_item& item);
// Runs a script's menu command, or its closing of the window, at once (the headless run's menu
// hook).
void run_script_menu_command(const key_script& script, const key_script_item& item);

// Closing the window: refused while a game runs away from its command prompt, else the game is
// saved and the program ends.
void handle_close_request();
// Where the Open list's answer comes from when a script gave one.
void set_open_answer(const char* name);
