/*
 * Rebuilds the ground around a centre and deals with whoever stands there. devastate_area does it
 * in a single walk: monsters vanish, the player is only noted, and his blinding follows after the
 * walk. cause_earthquake needs ordered passes over one shared hit_map: mark the struck grids,
 * shake the player, shake the monsters, then lay new features. The map must be complete before
 * anyone dodges, and the dodging must be over before the rebuild. Both end by requesting a view
 * update and a map redraw.
 */
#include "effects/level_shaking.h"

#include <algorithm>
#include <cstring>

#include "data/monster_records.h"
#include "effects/monster_damage.h"
#include "effects/player_damage.h"
#include "effects/resistance.h"
#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "objects/object_list.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"

namespace {

// The limit keeps an earthquake inside the hit map: offsets up to 12 from the middle entry 16 give
// indexes 4 to 28, out of 32.
constexpr int quake_radius_limit = 12;
constexpr int hit_map_size = 32;
constexpr int hit_map_middle = 16;

// The grids of rows 1..64 and columns 1..196 within the radius of the centre.
template <typename Visit>
void each_grid_within(int row, int column, int radius, Visit visit) {
    radius = std::max(radius, 0);
    const int top = std::max(row - radius, 1), bottom = std::min(row + radius, level_height - 2);
    const int left = std::max(column - radius, 1), right = std::min(column + radius, level_width - 2);
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++)
            if (grid_distance(row, column, y, x) <= radius) visit(y, x);
}

uint8_t& flags_at(int row, int column) { return cave_flags[pack_grid(row, column)]; }

void forget_grid(int row, int column) { flags_at(row, column) &= ~(grid_room | grid_remembered | grid_glowing); }

// Deletes the grid's objects and its glyph before the grid gets a new feature.
void clear_for_rebuild(int row, int column) {
    clear_grid_objects(row, column);
    // The old feature is still in place here; once set_grid_feature has run, a lost glyph could no
    // longer be counted off.
    if (cave_feature[layer_index(row, column)] == feat_warding_glyph && glyph_count > 0) glyph_count--;
}

void request_level_redraw(uint32_t more_redraws) {
    player->update_flags |= update_monster_views | update_clear_view | update_recompute_view;
    player->redraw_flags |= redraw_map | more_redraws;
    player->subwindow_flags |= window_overhead_map;
}

// The eight neighbours in the order a dodge looks at them.
constexpr int dodge_rows[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int dodge_columns[8] = {0, 0, 1, -1, 1, -1, 1, -1};

struct hit_map {
    bool hit[hit_map_size][hit_map_size];
    int row, column;
    // Only the map's own entries count; everything outside it was never hit.
    bool at(int y, int x) const {
        // With the centre in row 40, row 37 lands on index 37 - 40 + 16 = 13.
        const int my = y - row + hit_map_middle, mx = x - column + hit_map_middle;
        return my >= 0 && my < hit_map_size && mx >= 0 && mx < hit_map_size && hit[my][mx];
    }
    void set(int y, int x, bool value) {
        const int my = y - row + hit_map_middle, mx = x - column + hit_map_middle;
        if (my >= 0 && my < hit_map_size && mx >= 0 && mx < hit_map_size) hit[my][mx] = value;
    }
};

// A safe neighbour to dodge to: seen through, empty, not hit (and for monsters no glyph); among
// k found, each later one takes over with chance 1 in k. False when there is none.
bool find_safe_grid(const hit_map& map, int row, int column, bool glyph_unsafe, int* safe_row, int* safe_column) {
    int found = 0;
    for (int d = 0; d < 8; d++) {
        const int y = row + dodge_rows[d], x = column + dodge_columns[d];
        if (!grid_fully_inside(y, x)) continue;
        if (flags_at(y, x) & grid_wall) continue;
        // Any nonzero entry counts as taken, while the earthquake looks for monsters only under
        // positive ones.
        if (cave_monster_index[layer_index(y, x)] != 0) continue;
        if (map.at(y, x)) continue;
        if (glyph_unsafe && cave_feature[layer_index(y, x)] == feat_warding_glyph) continue;
        found++;
        // The first find is taken for certain. With three found, the third wins 1 time in 3 and
        // the second stays with 1/2 * 2/3 = 1/3, so the choice is even without keeping a list.
        if (random_below(found) == 0) {
            *safe_row = y;
            *safe_column = x;
        }
    }
    return found > 0;
}

void shake_player(const hit_map& map) {
    const int pr = player->grid_row, pc = player->grid_column;
    int safe_row = 0, safe_column = 0;
    const bool safe = find_safe_grid(map, pr, pc, false, &safe_row, &safe_column);
    switch (random_below(3)) {
        case 0: show_message("The cave ceiling collapses!"); break;
        case 1: show_message("The cave floor twists in an unnatural way!"); break;
        default:
            show_message("The cave quakes!");
            show_message("You are pummeled with debris!");
            break;
    }
    // With nowhere to go he takes 5 to 400 damage and stays put; with a safe grid the worst is 10
    // to 80 plus a stun raised by 1 to 50.
    if (!safe) {
        show_message("You are severely crushed!");
        hurt_player(roll_dice(5, 80), "an earthquake");
        return;
    }
    switch (random_below(3)) {
        case 0: show_message("You nimbly dodge the blast!"); break;
        case 1:
            show_message("You are bashed by rubble!");
            hurt_player(roll_dice(10, 4), "an earthquake");
            set_stun_level(player->stun_severity + random_below(50) + 1);
            break;
        default:
            show_message("You are crushed between the floor and ceiling!");
            hurt_player(roll_dice(10, 8), "an earthquake");
            set_stun_level(player->stun_severity + random_below(50) + 1);
            break;
    }
    // The blow may have killed him; the grid he dodges to is still his.
    if (player->grid_row == pr && player->grid_column == pc) swap_grid_occupants(pr, pc, safe_row, safe_column);
}

void shake_monster(const hit_map& map, int slot) {
    monster& m = monster_list[slot];
    const monster_race& race = monster_race_table[m.race];
    // Monsters that pass or bore through walls are left alone, even on a struck grid.
    if (race.flags2 & (mon2_KILL_WALL | mon2_PASS_WALL)) return;
    int safe_row = 0, safe_column = 0;
    // A monster that never moves skips the search and so takes the 5 to 400 damage of the trapped
    // instead of 4 to 32.
    const bool safe = !(race.flags1 & mon1_NEVER_MOVE) &&
                      find_safe_grid(map, m.row, m.column, true, &safe_row, &safe_column);
    char name[monster_name_size];
    format_monster_name(name, slot, 0);
    show_message_formatted("%^s wails out in pain!", name);
    const int damage = safe ? roll_dice(4, 8) : roll_dice(5, 80);
    m.hit_points = static_cast<int16_t>(std::max<int>(m.hit_points - damage, -30000));
    m.sleep_counter = 0;
    m.mflag |= mflag_active;
    // A monster at exactly 0 hit points still lives. The return matters: the slot has been removed
    // and must not be moved afterwards.
    if (m.hit_points < 0) {
        show_message_formatted("%^s is embedded in the rock!", name);
        remove_monster_by_index(slot);
        return;
    }
    if (safe) swap_grid_occupants(m.row, m.column, safe_row, safe_column);
}

uint8_t quake_feature(int row, int column, int centre_row, int centre_column, bool lava) {
    const int at = layer_index(row, column);
    if (cave_flags[pack_grid(row, column)] & grid_wall) return feat_floor;
    const bool occupied = cave_monster_index[at] != 0;
    // Out of 120 rolls, 20 give granite, 35 quartz, 35 magma and 30 rubble. Near the centre lava
    // replaces quartz and magma, and an occupied grid gets rubble every time.
    const int roll = random_below(120);
    if (roll < 20) return occupied ? feat_rubble : feat_granite;
    if (roll < 90) {
        if (occupied) return feat_rubble;
        if (lava && grid_distance(centre_row, centre_column, row, column) <= 2) return feat_lava;
        return roll < 55 ? feat_quartz : feat_magma;
    }
    return feat_rubble;
}

}  // namespace

void devastate_area(int row, int column, int radius) {
    bool caught = false;
    each_grid_within(row, column, radius, [&](int y, int x) {
        if (flags_at(y, x) & grid_vault) return;
        forget_grid(y, x);
        // His grid keeps its feature and objects; the flash waits until the walk is done.
        if (y == player->grid_row && x == player->grid_column) {
            caught = true;
            return;
        }
        if (y == row && x == column) return;
        // Monsters go even from grids that cannot be rewritten, because the test for that comes
        // after.
        remove_monster_on_grid(y, x);
        if (!grid_takes_objects(y, x)) return;
        clear_for_rebuild(y, x);
        // Of 200 rolls, 20 make granite, 50 quartz, 30 magma and the other 100 floor.
        const int roll = random_below(200);
        set_grid_feature(y, x, roll < 20 ? feat_granite : roll < 70 ? feat_quartz : roll < 100 ? feat_magma : feat_floor);
    });
    if (caught) {
        show_message("There is a searing blast of light!");
        if (!player->ability_bytes[ability_res_blind] && player_resist_percent(element_light) <= 0)
            set_timed_blind(player->timer_blindness + random_below(10) + 11);
    }
    request_level_redraw(0);
}

void cause_earthquake(int row, int column, int radius, bool lava) {
    radius = std::min(radius, quake_radius_limit);
    hit_map map;
    std::memset(map.hit, 0, sizeof map.hit);
    map.row = row;
    map.column = column;
    bool player_hit = false;
    each_grid_within(row, column, radius, [&](int y, int x) {
        forget_grid(y, x);
        if (y == row && x == column) return;
        // One grid in four is struck on average; the centre never is.
        if (random_below(100) < 75) return;
        map.set(y, x, true);
        if (y == player->grid_row && x == player->grid_column) player_hit = true;
    });
    // The player goes first, against the complete map, so he cannot dodge into a grid that is
    // about to be rebuilt.
    if (player_hit) shake_player(map);
    // A monster dodges only to unmarked grids, which this walk passes over, so none is shaken
    // twice.
    each_grid_within(row, column, radius, [&](int y, int x) {
        if (!map.at(y, x)) return;
        const int slot = cave_monster_index[layer_index(y, x)];
        if (slot > 0) shake_monster(map, slot);
    });
    // Wherever he stands now, his grid comes off the map, so a player who found no way out is not
    // walled in.
    map.set(player->grid_row, player->grid_column, false);
    each_grid_within(row, column, radius, [&](int y, int x) {
        if (!map.at(y, x) || !grid_takes_objects(y, x)) return;
        clear_for_rebuild(y, x);
        set_grid_feature(y, x, quake_feature(y, x, row, column, lava));
    });
    request_level_redraw(redraw_health | redraw_reserve_bar);
}
