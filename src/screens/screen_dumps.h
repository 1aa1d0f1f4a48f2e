#pragma once
// Screen dumps: ')' saves the screen as a text dump ("dump.txt": 24 rows of 79 characters, an
// empty line, 24 rows of colour letters, an empty line) or as an HTML page with its colours;
// '(' draws a saved text dump on the screen again. Every file is in the user data folder.
#include <cstdint>
#include <cstdio>

constexpr int screen_dump_rows = 24;
constexpr int screen_dump_columns = 79;

// ')' and the offer at death: asks for the kind of dump.
void cmd_save_screen_dump();
// '(': "dump.txt" on the screen until the "-more-".
void cmd_load_screen_dump();

// "Screen dump saved.", or "Screen dump failed." with no file left when a write failed.
void save_text_screen_dump();
// Asks for the file name ("dump.txt" in forum form, else "dump.html") and writes the page
// with the text visuals; the player's visuals come back from "dump.prf" after.
void save_html_screen_dump(bool forum);
// The page into the file of the user data folder; false after "Cannot write the '%s' file!".
bool write_html_screen_dump(const char* name);
// One character as the page holds it ('&', '<' and '>' as entities); false when the write failed.
bool write_html_char(std::FILE* stream, char character);
// The cell as the page shows it: the map's grids from the level as plain glyphs, one per tile
// block, while nothing covers the map; tiles elsewhere as white blanks.
void get_dump_cell(int row, int column, uint8_t* colour, char* character);
// The offsets from the map panel's corner fall on the first cell of a grid's tile block.
bool is_tile_origin(int row_offset, int column_offset);

// The text dump's lines drawn on the current term, which is cleared first; the loader and the
// fuzz target share it.
void draw_text_screen_dump(std::FILE* stream);
