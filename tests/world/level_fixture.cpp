/*
 * Gives each world test a level made wholly of floor and the means to shape it. SetUp allocates
 * the layers before filling them, draw and fill then lay terrain through set_grid_feature, and
 * place_player keeps the player record and the occupant index in step. The layers are global, so
 * TearDown has to release them before the next test sets up.
 */
#include "world/level_fixture.h"

#include "interface/player_record.h"
#include "interface/options.h"

void LevelTest::SetUp() {
    allocate_level_layers();
    level_ready = 0;
    *player = player_record{};
    options->option_values[opt_adult_small_device] = 0;
    fill(0, 0, level_height - 1, level_width - 1, feat_floor);
}

void LevelTest::TearDown() {
    level_ready = 0;
    release_level_layers();
}

// Rows may differ in length, since each one ends at its own terminating zero. Nothing is clipped,
// so the caller keeps the drawing on the level.
void LevelTest::draw(int top, int left, std::initializer_list<const char*> rows) {
    int row = top;
    for (const char* text : rows) {
        for (int column = left; *text; text++, column++) {
            // A value of -1 marks a character outside the legend: a space, say, moves on one
            // column and leaves the grid as it was.
            int feature = -1;
            switch (*text) {
                case '.': feature = feat_floor; break;
                case '#': feature = feat_granite; break;
                case '%': feature = feat_magma; break;
                case '*': feature = feat_quartz; break;
                case 'X': feature = feat_permanent; break;
                case '+': feature = feat_closed_door; break;
                case '\'': feature = feat_open_door; break;
                case ':': feature = feat_rubble; break;
                case 'T': feature = feat_tree; break;
                case '~': feature = feat_water; break;
                case '^': feature = feat_lava; break;
                default: break;
            }
            if (feature >= 0) set_grid_feature(row, column, static_cast<uint8_t>(feature));
        }
        row++;
    }
}

void LevelTest::fill(int top, int left, int bottom, int right, uint8_t feature) {
    for (int row = top; row <= bottom; row++)
        for (int column = left; column <= right; column++) set_grid_feature(row, column, feature);
}

void LevelTest::place_player(int row, int column) {
    // The old grid is emptied before the new one is taken, so placing him again on the same grid
    // still ends with -1 there.
    if (grid_on_level(player->grid_row, player->grid_column))
        cave_monster_index[layer_index(player->grid_row, player->grid_column)] = 0;
    player->grid_row = static_cast<int16_t>(row);
    player->grid_column = static_cast<int16_t>(column);
    cave_monster_index[layer_index(row, column)] = -1;
}
