#pragma once
// A term backend without a window: it keeps the screen its hooks have drawn, records the
// hook calls for tests, takes its input from a key script and sleeps on the virtual clock.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/term.h"
#include "frontend/key_script.h"

// Hook kinds in the call record.
constexpr uint8_t headless_call_text = 1;
constexpr uint8_t headless_call_picture = 2;
constexpr uint8_t headless_call_erase = 3;
constexpr uint8_t headless_call_cursor = 4;
constexpr uint8_t headless_call_big_cursor = 5;
constexpr uint8_t headless_call_action = 6;

struct headless_call {
    uint8_t hook;
    int column;  // the action code for an action call
    int row;     // the action value for an action call
    int count;
    uint8_t colour;
    std::string chars;  // the characters of a text or picture run
};

struct headless_term;
// Runs when the game waits for input and the script is used up; must not return
// (the program exits, the test helper unwinds).
using headless_end_hook = void (*)(headless_term* h);
// Carries out a script's File-menu command (the front end's menu handler).
using headless_menu_hook = void (*)(const key_script& script, const key_script_item& item);

struct headless_term {
    term main;  // first, as a front end embeds its term in its window record
    int width;
    int height;
    // The shown cells, width x height, row-major.
    std::vector<uint8_t> colours, chars, tile_colours, tile_chars;
    int cursor_col;  // where the last cursor hook drew; -1 before any
    int cursor_row;
    int bells;
    bool recording;
    std::vector<headless_call> calls;
    key_script script;
    size_t script_next;
    headless_end_hook script_end_hook;
    headless_menu_hook menu_hook;  // none: menu commands are passed over
};

// Creates the main term of the given size set up as the front end sets up its own, puts it
// in slot 0 of term_table and makes it current; switches to the virtual clock unless it is
// already on. -1 for a size the term refuses.
int headless_open(headless_term* h, int width, int height);
void headless_close(headless_term* h);
// Resizes the shown cells and the term, as a window resize does.
int headless_resize(headless_term* h, int width, int height);

// The shown screen as text, one line per row with trailing blanks cut; with colours, each
// row is followed by a row of colour letters as long as its text.
std::string headless_dump(const headless_term* h, bool with_colours);
// The same dump of any kept cells (width x height, row-major).
std::string dump_cells(int width, int height, const uint8_t* colours, const uint8_t* chars,
                       bool with_colours);
// Writes a dump to a file, or to standard output for "-"; 0 on success, -1 on failure.
int write_dump_text(const std::string& dump, const char* path);
// The dump's letter for a colour attribute (its colour index, shade ignored).
char headless_colour_letter(uint8_t colour);
// Writes the dump to a file, or to standard output for "-"; 0 on success, -1 on failure.
int headless_write_dump(const headless_term* h, const char* path, bool with_colours);
