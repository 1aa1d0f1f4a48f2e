/*
 * Starts the level builder's record for a test, lays out rooms and hand-drawn terrain, and reads
 * regions back as text. SetUp runs the base fixture first, then seeds the generator, then starts
 * the build; TearDown goes the opposite way. sketch and picture meet in feature_char, so layouts
 * are written and read in one alphabet.
 */
#include "world/generation_fixture.h"

#include "foundation/random.h"
#include "world/room_space.h"

void GenerationTest::SetUp() {
    LevelTest::SetUp();
    seed(1);
    start_level_build();
}

void GenerationTest::TearDown() {
    finish_level_build();
    LevelTest::TearDown();
}

void GenerationTest::seed(uint32_t value) {
    random_quick_mode = 0;
    random_state.random_index = 0;  // the same seed then gives the same draws
    seed_random(value);
}

void GenerationTest::fill_granite_level() {
    fill(0, 0, level_height - 1, level_width - 1, feat_granite);
    draw_rect_outline(0, 0, level_height - 1, level_width - 1, feat_solid_permanent);
}

// The corners are inclusive and belong to the wall, so a room needs three rows and three columns
// to have any floor. The centre rounds down: (5, 10) to (10, 20) is centred on (7, 15).
int GenerationTest::add_room(int top, int left, int bottom, int right) {
    level_build_record& state = *level_build_state;
    int room = state.room_count++;
    state.room_centres[room] = make_build_grid((top + bottom) / 2, (left + right) / 2);
    // Both ends are divided and included, so a block the outline merely touches is claimed too.
    // The stored number is the room's index plus one, which keeps room 0 distinct from a zero
    // entry.
    for (int r = top / block_size; r <= bottom / block_size; r++)
        for (int c = left / block_size; c <= right / block_size; c++) state.block_map[r][c] = room + 1;
    mark_room_area(top, left, bottom, right, false);
    draw_rect_outline(top, left, bottom, right, feat_outer_granite);
    fill_rect_feature(top + 1, left + 1, bottom - 1, right - 1, feat_floor);
    return room;
}

char GenerationTest::feature_char(int feature) {
    switch (feature) {
        case feat_floor: return '.';
        case feat_hidden_trap: return '^';
        case feat_open_door: return '\'';
        case feat_broken_door: return '\'';
        case feat_lava: return 'L';
        case feat_water: return '~';
        case feat_tree: return 'T';
        case feat_secret_door: return 'S';
        case feat_rubble: return ':';
        case feat_magma: return '%';
        case feat_quartz: return '*';
        case feat_granite: return '#';
        case feat_inner_granite: return 'i';
        case feat_outer_granite: return 'o';
        case feat_solid_granite: return 's';
        default: break;
    }
    // Doors in this range share one character, so a picture cannot tell them apart.
    if (feature >= feat_closed_door && feature <= feat_jammed_door_last) return '+';
    if (is_permanent_feature(feature)) return 'X';
    return '?';
}

std::string GenerationTest::picture(int top, int left, int bottom, int right) {
    std::string text;
    for (int row = top; row <= bottom; row++) {
        if (row > top) text += '/';
        for (int column = left; column <= right; column++) text += feature_char(feature_at(row, column));
    }
    return text;
}

void GenerationTest::sketch(int top, int left, std::initializer_list<const char*> rows) {
    static const uint8_t features[] = {feat_floor, feat_hidden_trap, feat_open_door, feat_lava, feat_water,
                                       feat_tree, feat_secret_door, feat_rubble, feat_magma, feat_quartz,
                                       feat_granite, feat_inner_granite, feat_outer_granite,
                                       feat_solid_granite, feat_closed_door, feat_permanent};
    int row = top;
    for (const char* text : rows) {
        for (int column = left; *text; text++, column++) {
            // The first feature with the character wins: '+' draws feat_closed_door, though other
            // doors read back the same. A character without a match changes nothing but still
            // takes up its column.
            for (uint8_t feature : features) {
                if (feature_char(feature) == *text) {
                    set_grid_feature(row, column, feature);
                    break;
                }
            }
        }
        row++;
    }
}
