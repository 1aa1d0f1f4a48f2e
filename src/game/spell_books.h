#pragma once
// Choosing a spell out of a book: the spell list menu, the choice that casting and browsing
// share, and the command that browses a book.
#include <cstdint>

struct object;
struct menu;

// True with the entry index in out when a spell was chosen. False otherwise: out is -2 when
// the book holds no spell the player may use, -1 when the player chose none. The verb
// "browse" only shows the list, which never chooses.
bool choose_spell(int* out, const char* verb, int tval, int sval);

// The spell list menu under the prompt: 'a' + row for a choice, 27 when left, '*' when asked
// to hide the list (never while browsing), 0 for a book of another realm or an sval above 8.
// A browsing menu stays open until left.
int spell_menu(const char* prompt, int tval, int sval, bool browsing);
// The menu's row kind: a spell row, with the description under it at the cursor while browsing.
void show_spell_row(const menu* m, int row, bool at_cursor, int screen_row, int column);
bool spell_menu_row_valid(int row);
char spell_menu_tag(int row);

// The item filter of books: of the player's realm with at least one spell for the class.
bool is_readable_book(const object* obj);
// "Browse a book". No energy.
void cmd_browse_book();
// What a class without books reads instead when it can probe.
void show_probing_help();
