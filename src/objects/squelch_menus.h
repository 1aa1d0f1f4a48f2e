#pragma once
// The item squelch menus: the main menu of the classes whose kinds can be marked, the kind
// menu of one class, the ego menu, and the quality menu with its level box.
#include <cstddef>

struct menu;

// The object knowledge browser, which edits autoinscriptions; none does nothing.
extern void (*object_knowledge_browser_hook)();

// The "Item squelch settings" entry of the options menu.
void run_squelch_main_menu(const char* title);
// The seen named kinds of the class, each marked or not by Enter or a tap; nothing when the
// class has none.
void run_kind_squelch_menu(int tval);
// The seen named ego types, sorted by their names less "of " or "of the ".
void run_ego_squelch_menu();
void run_quality_squelch_menu();
// The level box of one quality group; rings and amulets offer only "none" and "cursed".
void choose_quality_level(int group);

// The name less a leading "of the " or "of "; the stripped prefix's length in prefix_length.
const char* strip_of_prefix(const char* name, size_t* prefix_length);
// "[ ] " with the ego's classes in tval order joined by ", " and " and ", a blank, and the
// stripped prefix; the text's length.
size_t format_ego_squelch_row(char* buffer, size_t size, int ego);

// The row kinds' parts.
char squelch_main_menu_tag(const menu* m, int item);
int squelch_main_menu_valid(const menu* m, int item);
int menu_row_always_valid(const menu* m, int item);
void draw_squelch_main_row(const menu* m, int item, bool at_cursor, int row, int column, int width);
void draw_kind_squelch_row(const menu* m, int item, bool at_cursor, int row, int column, int width);
void draw_ego_squelch_row(const menu* m, int item, bool at_cursor, int row, int column, int width);
void draw_quality_row(const menu* m, int item, bool at_cursor, int row, int column, int width);
void draw_quality_level_row(const menu* m, int item, bool at_cursor, int row, int column, int width);
bool toggle_kind_squelch(int key, void* data, int item);
bool toggle_ego_squelch(int key, void* data, int item);
