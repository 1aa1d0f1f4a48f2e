#pragma once
// The look and target mode over the map: the interesting grids nearest first or a free
// cursor, each grid described, the projection path drawn, a monster or grid picked.
#include <cstddef>
#include <cstdint>

#include "foundation/term.h"

constexpr int target_mode_targeting = 1;  // targetable monsters only, the path drawn, "t" targets
constexpr int target_mode_looking = 2;    // space steps through everything on a grid
constexpr int target_mode_free = 8;       // start with the free cursor

// Runs the mode; true when a target is set at the end. The target is cleared on entry.
bool run_target_mode(int flags);

// The interesting grids of the panel (in view, or all under expand_look; with a targetable
// monster in targeting mode) into temp_grid_list, nearest first; their count.
int collect_interesting_grids(int flags);
extern int temp_grid_count;
// The nearest listed grid from (row, column) in the step's direction; -1 none.
int find_grid_in_direction(int row, int column, int dy, int dx);
bool is_interesting_grid(int row, int column);

// Describes the grid on the prompt line; the event that ended the description.
term_event describe_grid(int row, int column, int flags, const char* key_help);

// Draws the path from the source toward the grid with the path pictures, keeping what it
// covers; the count of cells kept. restore_path_cells puts them back.
constexpr int target_path_limit = 20;
int draw_target_path(uint16_t* path, uint8_t* saved_chars, uint8_t* saved_colours, int from_row, int from_column,
                     int to_row, int to_column);
void restore_path_cells(int count, const uint16_t* path, const uint8_t* saved_chars, const uint8_t* saved_colours);

// "unhurt" to "almost dead" (or the "damaged" words of the undead, demons and "E", "g", "v";
// the short forms on the small screen).
const char* describe_monster_health(int monster);
// Keeps the first word and the first letter of each later word, without their spaces but the
// first; the text (at most 79 characters kept) is rewritten in place.
void squeeze_text(char* text);
