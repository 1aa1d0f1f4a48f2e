#pragma once
// The main term window: the main term drawn into a 32-bit frame with the font bitmaps and the
// tile bitmaps, a one-row menu strip below the cells, and the cells kept as drawn.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/term.h"
#include "frontend/bitmaps.h"
#include "frontend/term_window.h"
#include "platform/window.h"

// Tiles: the loaded set, its tile size and its mask.
struct tile_state {
    loaded_bitmap tiles, mask;
    int tile_width = 0, tile_height = 0;
    bool has_mask = false;
};
extern tile_state tile_bitmaps;
extern uint8_t active_graphics_mode;
extern uint8_t visuals_reload_needed;

// Loads the font file: 0, or 1 when it does not exist (a null path only releases the font).
// A name without a size takes it from the file's "width" and "height" lines.
int load_term_font(term_window* w, const char* path);
// Loads the font and colour bitmaps of a cell size from the graphics folder; on failure warns
// "Cannot read bitmap file '%s'" and keeps the previous ones. With resize the term follows.
bool load_font_bitmaps(int width, int height, bool resize);
// Loads the tile set of graphics_mode; the mode, or 0 after a warning (also for a bitmap or
// mask whose sides are not whole tiles).
int load_tile_bitmaps();
// Recomputes colour_ref_table from colour_table (through gamma); true when any entry changed.
bool compute_colour_refs();
// The terminal's request to follow changed settings: colours, tile set, visuals, size.
int react_to_display_changes();

// The least columns and rows the game takes (80 x 24, or 32 x 12 with the small screen).
int minimum_columns();
int minimum_rows();
// Columns and rows for a client area: every border taken off, within the least size and 255.
void columns_rows_for_client(const term_window* w, int width, int height, int* columns, int* rows);
// The client size of the window's cells and borders.
int client_width(const term_window* w);
int client_height(const term_window* w);

// Sets up the record from the settings and the font, opens the window and links the main term
// (term_table[0]); false with the reason when the window cannot be made.
bool create_main_term_window(const platform_window_backend* backend, char* error, size_t size);
void close_main_term_window();
// A new client size: the term follows and the window is repainted at once.
void handle_window_resize(int width, int height);
// Draws the term's shown cells of the area (and the cursor) into the frame again.
void repaint_term_cells(int left, int top, int right, int bottom);
// Shows what changed in the frame; with all, the whole frame.
void show_frame(bool all);

// The menu strip below the cells (and below the command bar while it shows): its top pixel
// row, and drawing it with its "File" and "Options" labels.
int menu_strip_top();
void draw_menu_strip();
// The pixel rectangles of the strip's "File" and "Options" labels.
void file_label_rect(int* x, int* y, int* width, int* height);
void options_label_rect(int* x, int* y, int* width, int* height);

// The command bar: a row of buttons between the cells and the strip while it is made and
// shown. Its top is the cells' bottom.
bool command_bar_visible();
int command_bar_top();
// A game starts: the bar is made when the settings want it.
void make_command_bar_if_wanted();
// The bar's menu item: made and shown the first time, then hidden or shown. The window grows
// or shrinks by the bar's height; the term keeps its size and cells.
void toggle_command_bar();
// Draws the buttons whose text or place changed since they were last drawn.
void update_command_bar();
// Buttons drawn so far.
extern long command_bar_buttons_drawn;
// Full screen while the title bar is off.
void follow_title_bar_setting();
// Draws the cells, the bar and the strip again and shows the whole frame.
void repaint_main_window();

// Pixel drawing outside the cells (the menus): a text in the font, and a filled rectangle.
void draw_frame_text(int x, int y, const char* text, uint8_t attr, uint32_t background);
void fill_frame_rect(int x, int y, int width, int height, uint32_t colour);

std::string main_term_dump(bool with_colours);
bool save_screenshot(const char* path);
