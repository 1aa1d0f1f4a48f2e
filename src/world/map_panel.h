#pragma once
// The map panel: the rectangle of the level the map shows, where its grids go on the screen
// under the display options, and how the panel is scrolled by hand (game/disturb.h has it
// follow the player).
#include <cstdint>

// The level rectangle shown, inclusive.
extern int16_t panel_first_row;
extern int16_t panel_last_row;
extern int16_t panel_first_col;
extern int16_t panel_last_col;
// The term is tall enough for the extra rows below the map.
extern uint8_t screen_has_extra_rows;

// The part of the level the town uses: rows and columns from the first up to the end (one
// past the last).
constexpr int town_first_row = 22;
constexpr int town_row_end = 44;
constexpr int town_first_col = 66;
constexpr int town_col_end = 132;

// Cells per grid down and across under the tile flags: 1, 2 or 3 rows; 1, 2, 3, 4 or 6
// columns (big tiles double the width).
int tile_row_scale();
int tile_column_scale();

// Where the map lies on the current term, worked out afresh on every use.
struct map_geometry {
    int row_scale;
    int column_scale;
    int sidebar_width;  // the first map column
    int panel_height;   // in grids; 0 when the term has no room
    int panel_width;
};
map_geometry current_map_geometry();

// The first cell of a grid inside the panel.
inline int grid_screen_column(const map_geometry& g, int column) {
    return g.sidebar_width + (column - panel_first_col) * g.column_scale;
}
inline int grid_screen_row(const map_geometry& g, int row) {
    return 1 + (row - panel_first_row) * g.row_scale;
}
// Inside the panel rectangle; the grid may still be off the level or the screen.
inline bool grid_in_panel_rectangle(int row, int column) {
    return row >= panel_first_row && row <= panel_last_row && column >= panel_first_col &&
           column <= panel_last_col;
}
// The grid is on the level, inside the panel rectangle and inside its screen area.
bool grid_on_panel(const map_geometry& g, int row, int column);

// Sets screen_has_extra_rows from the term's height and the panel's last row and column
// from its first ones and its size. Runs whenever the panel or the layout changes.
void compute_panel_size();

// Moves the panel by half its height times dy and half its width times dx (each -1..1),
// within the level or the town, and redraws the map; false when it could not move.
bool scroll_map_panel(int dy, int dx);
