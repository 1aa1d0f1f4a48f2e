/*
 * Carves a walled chamber into the level and packs its 5 x 19 interior with monsters of a theme
 * suited to the depth. The room is laid before the theme is chosen, so a pit that finds no usable
 * theme stays an empty chamber. Both ways of filling draw their races while the theme is
 * installed, so it is dropped only after the last monster is placed and its name is copied into
 * the note.
 */
#include "world/pits.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "data/monster_records.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "interface/player_record.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_races.h"
#include "monsters/race_allocation.h"
#include "world/generation_state.h"
#include "world/level_layers.h"
#include "world/monster_themes.h"
#include "world/room_space.h"

namespace {

constexpr int pit_races = 16;
constexpr int pit_columns = 7;  // of the band's codes, the first seven

// A race without a record counts as level 0, so it sorts to the weak end.
int race_level(int race) {
    const monster_race* record = race_record(race);
    return record ? record->level : 0;
}

void place_pit_monster(int row, int column, int race) { place_monster_with_company(row, column, race, false, false); }

// The strongest in the middle, the weakest at the ends.
void fill_ordered_pit(int cy, int cx, int level) {
    int races[pit_races];
    for (int& race : races) race = repick_monster_race(level);
    sort_pit_races(races);
    for (int dy : {-2, 2}) {
        for (int dx = -9; dx <= 9; dx++) place_pit_monster(cy + dy, cx + dx, std::abs(dx) >= 4 ? races[2] : races[3]);
    }
    // Entries 0 and 1 are padding, since d starts at 2. Rank 11 stands two columns from the centre
    // and rank 2 nine columns away, mirrored left and right.
    constexpr int by_distance[10] = {0, 0, 11, 9, 8, 7, 6, 5, 4, 2};  // the race at columns -+d, d = 2..9
    for (int dy = -1; dy <= 1; dy++) {
        for (int d = 2; d <= 9; d++) {
            place_pit_monster(cy + dy, cx - d, races[by_distance[d]]);
            place_pit_monster(cy + dy, cx + d, races[by_distance[d]]);
        }
        for (int dx = -1; dx <= 1; dx++) {
            // The top rank, 15, takes the exact centre, with 14 on either side and 12 in the rows
            // above and below.
            const int race = dy ? races[12] : dx ? races[14] : races[15];
            place_pit_monster(cy + dy, cx + dx, race);
        }
    }
}

}  // namespace

char pit_theme_code(int depth) {
    // The clamp keeps band within 1 to 12. At depth 20 the sum runs from 15 to 25, which gives
    // bands 3 to 5.
    const int band = std::clamp(static_cast<int>(random_below(11)) + depth - 5, 5, 60) / 5;
    return pit_theme_symbols[band - 1][random_below(pit_columns)];
}

void fill_monster_pit(int cy, int cx, int level, bool ordered) {
    if (ordered) {
        fill_ordered_pit(cy, cx, level);
        return;
    }
    for (int row = cy - 2; row <= cy + 2; row++)
        for (int column = cx - 9; column <= cx + 9; column++) place_pit_monster(row, column, repick_monster_race(level));
}

void sort_pit_races(int* races) {
    for (int pass = 0; pass < pit_races - 1; pass++)
        for (int i = 0; i < pit_races - 1; i++)
            if (race_level(races[i]) > race_level(races[i + 1])) std::swap(races[i], races[i + 1]);
}

bool build_monster_pit_room() {
    int cy, cx;
    if (!reserve_room_space(cy, cx, 11, 25)) return false;
    if (!mark_room_area(cy - 5, cx - 12, cy + 5, cx + 12, false)) return false;
    draw_rect_outline(cy - 5, cx - 12, cy + 5, cx + 12, feat_outer_granite);
    fill_rect_feature(cy - 4, cx - 11, cy + 4, cx + 11, feat_floor);
    draw_rect_outline(cy - 3, cx - 10, cy + 3, cx + 10, feat_inner_granite);
    mark_random_side_midpoint(cy - 3, cx - 10, cy + 3, cx + 10, feat_secret_door);
    note_built_room(room_monster_pit, cy - 5, cx - 12, cy + 5, cx + 12);

    const int depth = player->current_depth;
    const char code = pit_theme_code(depth);
    // Depth 35 gives 35 + 5 + 3 = 43; from 70 on the middle term is a flat 10, so 70 gives 83.
    const int level = depth + (depth >= 70 ? 10 : depth / 7) + 3;
    bool ordered = false;
    const char* name = choose_monster_theme(code, level, &ordered, false);
    if (!name || !std::strcmp(name, "misc") || !pick_monster_race(level)) {
        drop_monster_theme();
        return true;
    }
    fill_monster_pit(cy, cx, level, ordered);
    char note[64];
    format_to_buffer(note, sizeof note, "Monster pit (%s)", monster_theme_state.name);
    drop_monster_theme();
    cheat_room_note(note);
    level_rating = static_cast<int16_t>(level_rating + 10);
    // The roll is 1 to 50, so this grows rarer with depth and cannot pass below 50.
    if (static_cast<int>(random_below(50)) + 1 >= depth && one_in(2)) level_is_special = 1;
    return true;
}
