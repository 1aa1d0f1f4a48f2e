/*
 * Shrinks the level, or the town's part of it, into a bordered box on the current term. Each grid
 * is mapped to a cell, and a cell keeps the glyph of highest priority among the grids that fall on
 * it. The player's marker is drawn after them so that nothing covers it. Display options and tile
 * flags are changed for the duration and come back when the drawing function returns. The command
 * wraps this in a saved screen, a prompt and a wait for input.
 */
#include "world/reduced_map.h"

#include <algorithm>
#include <cstring>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "foundation/colour.h"
#include "foundation/term.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "interface/options.h"
#include "world/grid_appearance.h"
#include "world/level_layers.h"
#include "world/map_output.h"
#include "world/map_panel.h"

namespace {

struct feature_priority {
    uint8_t feature;
    uint8_t priority;
};

// Ends with a priority of 0.
constexpr feature_priority feature_display_priorities[] = {
    {feat_nothing, 2},          {feat_floor, 5},          {feat_water, 6},
    {feat_secret_door, 10},     {feat_quartz, 11},        {feat_magma, 12},
    {feat_rubble, 13},          {feat_lava, 14},          {feat_tree, 14},
    {feat_open_door, 15},       {feat_broken_door, 15},   {feat_closed_door, 17},
    {feat_quartz_treasure, 19}, {feat_magma_treasure, 19}, {feat_up_staircase, 25},
    {feat_down_staircase, 25},  {0, 0},
};
// Glyphs outside the table beat floors and doors but lose to the staircases at 25, so stairs stay
// visible even when a monster shares their cell.
constexpr int unlisted_priority = 20;

// The plain map compares default glyphs, as it draws them.
int display_priority(uint8_t attr, uint8_t character, bool plain) {
    // The first match wins, so features that share a glyph all get the priority of the earliest
    // one listed.
    for (const feature_priority* p = feature_display_priorities; p->priority; p++) {
        const terrain& t = terrain_table[p->feature];
        if (plain ? t.default_attr == attr && t.default_char == character
                  : t.display_attr == attr && t.display_char == character)
            return p->priority;
    }
    return unlisted_priority;
}

// A picture goes in as it is; text goes through the term's text writer.
void put_glyph(int column, int row, uint8_t attr, uint8_t character) {
    // Both bytes must carry the picture bit; with only one set the pair is written as text.
    if ((attr & picture_bit) && (character & picture_bit)) {
        term_store_cell(current_term, column, row, attr, character, 0, 0);
    } else {
        term_put_char_at(column, row, attr, static_cast<char>(character));
    }
}

// The box takes rows 0 and h + 1 and columns 0 and w + 1, so the term must be two larger than the
// map each way.
void draw_border(int h, int w) {
    for (int column = 1; column <= w; column++) {
        term_put_char_at(column, 0, colour_white, '-');
        term_put_char_at(column, h + 1, colour_white, '-');
    }
    for (int row = 1; row <= h; row++) {
        term_put_char_at(0, row, colour_white, '|');
        term_put_char_at(w + 1, row, colour_white, '|');
    }
    for (int row : {0, h + 1})
        for (int column : {0, w + 1}) term_put_char_at(column, row, colour_white, '+');
}

// Keeps the settings the map switches off, and puts them back.
struct saved_map_settings {
    uint8_t special_lite = options->option_values[opt_view_special_lite];
    uint8_t granite_lite = options->option_values[opt_view_granite_lite];
    uint8_t big = big_tile_flag, dbl = double_tile_flag, triple = triple_tile_flag;
    // Running at scope exit, this restores the settings on whichever path leaves the drawing code.
    ~saved_map_settings() {
        options->option_values[opt_view_special_lite] = special_lite;
        options->option_values[opt_view_granite_lite] = granite_lite;
        big_tile_flag = big, double_tile_flag = dbl, triple_tile_flag = triple;
    }
};

}  // namespace

int feature_display_priority(uint8_t attr, uint8_t character) {
    return display_priority(attr, character, false);
}

void draw_reduced_map(int* out_row, int* out_column, bool plain) {
    if (!current_term) return;
    int width, height;
    term_query_size(&width, &height);
    const bool town = player->current_depth == 0;
    const int first_row = town ? town_first_row : 0, row_end = town ? town_row_end : level_height;
    const int first_col = town ? town_first_col : 0, col_end = town ? town_col_end : level_width;
    // Two rows and columns go to the border. The minimum means a small level is never stretched to
    // fill a large term.
    const int h = std::min(height - 2, row_end), w = std::min(width - 2, col_end);
    if (h <= 0 || w <= 0) return;

    // This must be constructed before the assignments below, or it would save the switched-off
    // values.
    saved_map_settings saved;
    options->option_values[opt_view_special_lite] = 0;
    options->option_values[opt_view_granite_lite] = 0;
    if (plain) big_tile_flag = double_tile_flag = triple_tile_flag = 0;
    // The scales are read after the plain form has cleared the tile flags, so that they reflect
    // the cleared flags.
    const int row_scale = tile_row_scale(), column_scale = tile_column_scale();
    const bool scaled = row_scale > 1 || column_scale > 1;

    uint8_t priority[level_height][level_width];
    // Zero lies below each priority a glyph can have, so the first grid to reach a cell is always
    // drawn.
    std::memset(priority, 0, sizeof priority);
    erase_rows_from(0);
    draw_border(h, w);

    // The cell of a grid, rounded down to the start of a scaled block.
    auto cell_of = [&](int row, int column, int* ty, int* tx) {
        *ty = (row - first_row) * h / row_end;
        *tx = (column - first_col) * w / col_end;
        *ty -= *ty % row_scale;
        *tx -= *tx % column_scale;
    };
    // Map cells count from 0 inside the box; the added 1 steps over the border.
    auto draw_at = [&](int ty, int tx, uint8_t attr, uint8_t ch) {
        put_glyph(tx + 1, ty + 1, attr, ch);
        if (scaled) erase_tile_extra_cells_before(tx + 1, ty + 1, attr, ch, w + 1, h + 1);
    };

    for (int row = first_row; row < row_end; row++) {
        for (int column = first_col; column < col_end; column++) {
            int ty, tx;
            // With h = 22 and row_end = 66, three rows share a cell: rows 0 to 2 go to ty 0 and
            // rows 63 to 65 to ty 21.
            cell_of(row, column, &ty, &tx);
            uint8_t attr, ch, terrain_attr, terrain_char;
            if (plain) {
                get_grid_glyph_plain(row, column, &attr, &ch);
            } else {
                get_grid_glyph(row, column, &attr, &ch, &terrain_attr, &terrain_char);
            }
            const int p = display_priority(attr, ch, plain);
            // On a tie the earlier grid stays, which is the upper one, or the left one within a
            // row.
            if (p <= priority[ty][tx]) continue;
            draw_at(ty, tx, attr, ch);
            priority[ty][tx] = static_cast<uint8_t>(p);
        }
    }

    int ty, tx;
    cell_of(player->grid_row, player->grid_column, &ty, &tx);
    const monster_race& self = monster_race_table[0];
    // A cell outside the box gets no marker, though its position is still reported below.
    if (ty >= 0 && ty < h && tx >= 0 && tx < w) {
        if (plain) {
            draw_at(ty, tx, self.default_attr, self.default_char);
        } else {
            draw_at(ty, tx, self.display_attr, self.display_char);
        }
    }
    if (out_row) *out_row = ty + 1;
    if (out_column) *out_column = tx + 1;
}

void cmd_show_full_map() {
    save_screen();
    erase_and_draw_white_text("Please wait...", 0, 0);
    term_refresh();
    term_clear_screen();
    // The map leaves these untouched when the term is too small, and the cursor then goes to the
    // corner.
    int row = 0, column = 0;
    draw_reduced_map(&row, &column, false);
    int width, height;
    term_query_size(&width, &height);
    // The prompt is drawn after the map because a map of full height has its bottom border on this
    // same row.
    draw_white_text_at("Hit any key to continue", height - 1,
                       (width - current_map_geometry().sidebar_width) / 2);
    place_cursor(row, column);
    term_event event;
    read_input_event(&event);
    restore_screen();
}
