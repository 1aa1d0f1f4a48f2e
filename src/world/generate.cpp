/*
 * Builds a new level by making whole tries until one is accepted, then marks it ready for play.
 * Each try clears the map layers and per-level counters, then loads a given map, makes the town,
 * or digs a dungeon: rooms, tunnels, veins, stairs, start grid, monsters and scattered contents,
 * in that order. A try is refused when stairs cannot be reached, no start grid is found, a list is
 * full or, under auto_scum, the level is dull. The steps share the global cave layers and the
 * record behind level_build_state, which is used between start_level_build and finish_level_build.
 */
#include "world/generate.h"

#include <algorithm>
#include <cstring>

#include "data/monster_records.h"
#include "data/records.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "game/disturb.h"
#include "game/game_state.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_record.h"
#include "monsters/monster_races.h"
#include "monsters/monster_terrain.h"
#include "monsters/race_allocation.h"
#include "objects/drops.h"
#include "objects/kind_allocation.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "world/doors_traps.h"
#include "world/generation_state.h"
#include "world/level_map.h"
#include "world/level_layers.h"
#include "world/monster_themes.h"
#include "world/map_panel.h"
#include "world/rooms.h"
#include "world/themed_level.h"
#include "world/town.h"
#include "world/tunnels.h"

namespace {

// From this depth on, stair placement lays only up staircases.
constexpr int deepest_level = 127;
constexpr int try_limit = 1000;         // refused tries before the game gives up
constexpr int scum_try_limit = 100;     // auto_scum refuses dull levels only this often
constexpr int feeling_delay = 1000;     // turns after the last level before a feeling shows
constexpr int grid_draw_limit = 10000;  // random grids drawn by one search
constexpr int stair_tries = 3000;
// Shared by all room types on a level; build_rooms charges 1 to 5 for each room built.
constexpr int room_budget = 30;

// The retry loop recognises some of these by address, not by text, so a builder must return the
// arrays themselves. An equal string literal would still refuse the level but might miss its
// counter.
const char reason_objects[] = "too many objects";
const char reason_monsters[] = "too many monsters";
const char reason_boring[] = "boring level";
const char reason_disconnected[] = "disconnected";
const char reason_no_start[] = "no start grid";

// Chances of each room type at depths 0, 10, ... 100, and the shallowest depth it appears.
struct room_type_row {
    int16_t chance[11];
    uint8_t min_depth;
};
// Indexed by room type. A chance is roughly the expected number of rooms in hundredths, so 260
// means about 2.6 rooms, not a percentage.
constexpr room_type_row room_type_chances[room_type_count] = {
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
    {{60, 80, 100, 120, 140, 165, 180, 200, 220, 240, 260}, 1},
    {{0, 25, 50, 70, 85, 100, 110, 120, 130, 140, 150}, 3},
    {{0, 25, 50, 70, 85, 100, 110, 120, 130, 140, 150}, 3},
    {{0, 5, 12, 25, 30, 35, 38, 40, 40, 40, 40}, 5},
    {{0, 2, 6, 12, 15, 18, 19, 20, 20, 20, 20}, 5},
    {{50, 60, 70, 80, 80, 80, 80, 80, 80, 80, 80}, 0},
    {{0, 1, 4, 9, 16, 27, 40, 55, 70, 80, 90}, 5},
    {{0, 0, 1, 2, 3, 4, 6, 7, 8, 10, 12}, 20},
    {{0, 0, 0, 0, 4, 4, 4, 4, 4, 4, 4}, 41},
};
// The order in which types are tried. Earlier types get first call on the budget and on the space
// still free.
constexpr int room_type_order[room_type_count] = {10, 9, 6, 8, 5, 7, 4, 3, 2, 1, 0};

// Keypad digits without 5: a vein that stood still would never run off the level, which is the
// only way its loop ends.
constexpr int16_t vein_directions[8] = {2, 8, 6, 4, 3, 1, 9, 7};
constexpr uint8_t vein_pattern[47] = {0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1, 0, 1, 0, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1,
                                      1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0};
// The two directions beside each keypad direction a vein turns to: the first one time in
// three, else the second.
constexpr int8_t vein_turn_first[10] = {0, 4, 1, 2, 7, 0, 3, 8, 9, 6};
constexpr int8_t vein_turn_second[10] = {0, 2, 3, 6, 1, 0, 9, 4, 7, 8};

// The flood's working storage, reused by every try.
uint8_t flood_reached[level_grid_count];
// A grid is marked reached when it is queued, so it enters at most once and one slot per grid is
// enough.
uint16_t flood_queue[level_grid_count];

int current_depth() { return player->current_depth; }

// The layers are read unchecked, so the grid must be on the level. The player's own grid fails
// too, since his mark in the monster layer is negative, not zero.
bool bare_floor(int row, int column) {
    int layer = layer_index(row, column);
    return cave_feature[layer] == feat_floor && !cave_object_index[layer] && !cave_monster_index[layer];
}

bool is_staircase(int feature) { return feature == feat_up_staircase || feature == feat_down_staircase; }

// A grid the player can cross, opening, unlocking, bashing or clearing it if need be.
bool crossable_feature(int feature) {
    return (feature >= feat_floor && feature <= feat_rubble) || (feature >= feat_shop_first && feature <= feat_shop_last);
}

// Floods reached (by layer index) from the player's grid over crossable grids, in all eight
// directions.
void flood_from_player() {
    std::memset(flood_reached, 0, sizeof flood_reached);
    const int start_row = player->grid_row, start_column = player->grid_column;
    // With no valid player grid nothing is reached, so finish_level_grids would report any
    // staircase as cut off.
    if (!grid_on_level(start_row, start_column)) return;
    int head = 0, tail = 0;
    flood_reached[layer_index(start_row, start_column)] = 1;
    flood_queue[tail++] = pack_grid(start_row, start_column);
    while (head < tail) {
        const uint16_t grid = flood_queue[head++];
        for (int d = 0; d < 8; d++) {
            int row = packed_row(grid) + adjacent_dy[d], column = packed_column(grid) + adjacent_dx[d];
            if (!grid_on_level(row, column)) continue;
            int layer = layer_index(row, column);
            if (flood_reached[layer] || !crossable_feature(cave_feature[layer])) continue;
            // Marking here rather than when the grid is taken off the queue keeps neighbours from
            // queueing it again and overrunning the array.
            flood_reached[layer] = 1;
            flood_queue[tail++] = pack_grid(row, column);
        }
    }
}

bool any_cheat_peek() {
    return option_on(opt_cheat_peak) || option_on(opt_cheat_hear) || option_on(opt_cheat_room) ||
           option_on(opt_cheat_xtra);
}

// Makes up to the rolled number of attempts per type. The first failure ends that type but not the
// later ones. The budget is tested before a room is built, so a room costing 5 started at 29
// brings the total to 34.
void build_rooms(const int* order, int types) {
    int budget = 0;
    for (int i = 0; i < types; i++) {
        const int type = order[i];
        const int n = room_attempts_for_type(type);
        for (int built = 0; built < n && budget < room_budget; built++) {
            if (!build_room_of_type(type)) break;
            budget += type == room_huge_irregular                       ? 5
                      : type == room_chambers || type == room_greater_vault ? 3
                      : type == room_lesser_vault                        ? 2
                                                                         : 1;
        }
    }
}

}  // namespace

// The count is 17 to 24, doubled on a murkdeep level, plus a depth share of 2 to 10 that is not
// doubled. At depth 30 that gives 27 to 34, or 44 to 58 when murkdeep.
void place_level_monsters(bool murkdeep) {
    const int depth = current_depth();
    const int k = std::clamp(depth / 3, 2, 10);
    int n = 17 + build_roll(8);
    if (murkdeep) n *= 2;
    n += k;
    bool ordered = false, themed = murkdeep;
    choose_monster_theme(murkdeep ? '0' : 0, depth, &ordered, true);
    monster_generation_level = static_cast<int16_t>(depth);
    pick_monster_race(depth);
    for (int i = 0; i < n; i++) {
        // The last few are of any kind.
        if (themed && i >= n - 4) {
            // On a murkdeep level the theme is chosen afresh for the last four monsters; clearing
            // the flag makes this happen once.
            choose_monster_theme(0, depth, &ordered, true);
            themed = false;
            pick_monster_race(depth);
        }
        place_monster_at_random_grid(0, true, true);
    }
}

namespace {

// A grid the race may stand on: random draws, then a scan from a random grid; false when none.
bool find_grid_for_race(int race, int& row, int& column) {
    for (int i = 0; i < grid_draw_limit; i++) {
        row = build_roll(level_height);
        column = build_roll(level_width);
        if (can_race_occupy_grid(race, row, column, false)) return true;
    }
    // The scan wraps round the whole level from a random grid, so even a single fitting grid is
    // found, without favouring the top rows. A layer index is row * level_width + column, undone
    // below.
    const int start = build_roll(level_grid_count);
    for (int i = 0; i < level_grid_count; i++) {
        int layer = (start + i) % level_grid_count;
        row = layer / level_width;
        column = layer % level_width;
        if (can_race_occupy_grid(race, row, column, false)) return true;
    }
    return false;
}

// In order: 1 to k traps anywhere, 1 to k rubble outside rooms, objects in rooms, objects
// anywhere, gold anywhere. The last three counts are drawn around 9, 2 and 2; a count of zero or
// less places nothing.
void scatter_level_contents() {
    const int k = std::clamp(current_depth() / 3, 2, 10);
    scatter_floor_contents(3, 3, 1 + build_roll(k));
    scatter_floor_contents(1, 1, 1 + build_roll(k));
    scatter_floor_contents(2, 5, random_normal(9, 3));
    scatter_floor_contents(3, 5, random_normal(2, 3));
    scatter_floor_contents(3, 4, random_normal(2, 3));
}

}  // namespace

void place_quest_monsters() {
    const int depth = current_depth();
    if (!depth_has_quest(depth) || !monster_race_table || !limits) return;
    for (int r = 1; r < limits->monster_race_count; r++) {
        const monster_race& race = monster_race_table[r];
        // Only questors whose own level is this depth qualify, and one with a nonzero cur_num is
        // passed over so that it is not placed twice.
        if (!(race.flags1 & mon1_QUESTOR) || race.level != depth || race.cur_num) continue;
        int row, column;
        if (find_grid_for_race(r, row, column)) place_monster_with_company(row, column, r, true, true);
    }
}

// Needs the player's grid to be set, since reachability is measured from there. It runs through
// the whole level even after finding an unreachable staircase, because the temporary flags must be
// cleared everywhere.
bool finish_level_grids() {
    flood_from_player();
    bool all_reached = true;
    for (int row = 0; row < level_height; row++) {
        // The flags are indexed by packed grid, the features by layer index, so each row needs its
        // own two starting points.
        uint8_t* flags = cave_flags + pack_grid(row, 0);
        const int first = layer_index(row, 0);
        for (int column = 0; column < level_width; column++) {
            flags[column] &= static_cast<uint8_t>(~grid_temporary);
            if (is_staircase(cave_feature[first + column]) && !flood_reached[first + column]) all_reached = false;
        }
    }
    return all_reached;
}

// ---- The loop of tries ----------------------------------------------------------------------

int16_t compute_level_feeling() {
    // Lower numbers are better, and the first threshold passed wins. With rating 30 at depth 20
    // the limits are 70, 56, 42 and 28, so the feeling is 5.
    const int r = level_rating, d = current_depth();
    int feeling = r > d + 50               ? 2
                  : r > 4 * d / 5 + 40     ? 3
                  : r > 3 * d / 5 + 30     ? 4
                  : r > 2 * d / 5 + 20     ? 5
                  : r > d / 3 + 15         ? 6
                  : r > d / 5 + 10         ? 7
                  : r > d / 10 + 5         ? 8
                  : r > 0                  ? 9
                                           : 10;
    if (level_is_special && !option_on(opt_adult_preserve)) feeling = 1;
    // Comes last so that it overrides even a special level. Feeling 0 is never dull, so auto_scum
    // cannot refuse the town or a level made within feeling_delay turns of the last one.
    if (game_turn - last_level_turn < feeling_delay || d == 0) feeling = 0;
    return static_cast<int16_t>(feeling);
}

// The deeper the level, the better it must feel: 8 is accepted at depth 9 but dull from 10, and 6
// is dull only from 40.
bool level_feeling_is_dull(int feeling, int depth) {
    return feeling == 10 || (depth >= 5 && feeling >= 9) || (depth >= 10 && feeling >= 8) ||
           (depth >= 20 && feeling >= 7) || (depth >= 40 && feeling >= 6);
}

void generate_new_level() {
    // Stays 0 through all tries and is set again only once a level has been accepted.
    level_ready = 0;
    player->themed_level_now = 0;
    level_generation = {};
    // A map given for the run makes its first level, a dungeon level.
    const level_map_record* map = pending_level_map;
    // Cleared at once so that the map serves a single level; the local pointer keeps it for this
    // call.
    pending_level_map = nullptr;
    if (map && map->depth > 0) {
        player->current_depth = static_cast<int16_t>(map->depth);
        if (player->deepest_depth < player->current_depth) player->deepest_depth = player->current_depth;
    } else if (map && player->current_depth <= 0) {
        // A map without a depth of its own, used while the player is in town, is played at depth
        // 1.
        player->current_depth = 1;
    }
    const int depth = current_depth();
    for (;;) {
        // Entries start at 1 because index 0 in the cave layers means no object or no monster.
        object_max = 1;
        monster_list_end = 1;
        std::memset(cave_flags, 0, flag_grid_count);
        std::memset(trap_detect_map, 0, flag_grid_count);
        std::memset(noise_flow_grid, 0, level_grid_count);
        std::memset(scent_grid, 0, level_grid_count);
        // The player's mark must go while his old position is still known; the line that zeroes
        // his coordinates would otherwise leave it behind in the layer.
        if (grid_on_level(player->grid_row, player->grid_column))
            cave_monster_index[layer_index(player->grid_row, player->grid_column)] = 0;
        player->grid_row = player->grid_column = 0;
        level_rating = 0;
        level_generation.room_count = 0;
        monster_generation_level = generation_level = static_cast<int16_t>(depth);
        level_is_special = 0;

        // A mapped level leaves the loop here, so the list limits and auto_scum never refuse it.
        if (map) {
            build_level_from_map(*map);
            level_feeling = compute_level_feeling();
            break;
        }
        const char* reason = nullptr;
        if (depth == 0) {
            generate_town_level();
        } else {
            reason = generate_dungeon_level();
        }
        level_feeling = compute_level_feeling();

        bool refused = reason != nullptr;
        if (reason == reason_disconnected) level_generation.disconnected++;
        if (reason == reason_no_start) level_generation.no_start_grid++;
        // Reaching the limit counts as full. Each cause adds to its own counter, but a later one
        // replaces the reason, so the message names only the last.
        if (limits && object_max >= limits->level_object_max) {
            reason = reason_objects;
            level_generation.too_many_objects++;
        }
        if (limits && monster_list_end >= limits->level_monster_max) {
            reason = reason_monsters;
            level_generation.too_many_monsters++;
        }
        refused = refused || reason;
        // Dull levels are refused only while fewer than scum_try_limit tries have failed for any
        // cause, so dullness alone cannot use up try_limit.
        if (option_on(opt_auto_scum) && level_generation.refused_tries < scum_try_limit &&
            level_feeling_is_dull(level_feeling, depth)) {
            refused = true;
            level_generation.boring++;
            // The level is already refused at this point; the reason only affects the message and
            // the final error text.
            if (any_cheat_peek()) reason = reason_boring;
        }
        if (reason && option_on(opt_cheat_room)) show_message_formatted("Generation restarted (%s)", reason);
        if (!refused) break;

        reset_object_list();
        clear_monster_list();
        if (int type = player->themed_level_now) {
            // Takes back the seen mark of a themed level that was refused, so its type can still
            // come up later. Type 3, for example, is bit 2.
            player->themed_levels_seen &= ~(1u << (type - 1));
            player->themed_level_now = 0;
        }
        if (++level_generation.refused_tries >= try_limit) {
            char text[128];
            format_to_buffer(text, sizeof text, "Cannot build a level (%s).", reason ? reason : "no reason");
            stop_with_error(text);
        }
    }
    level_ready = 1;
    keep_player_in_panel();
    // Set only after success, so every try measures feeling_delay from the previous level.
    last_level_turn = game_turn;
    level_theft_count = 0;
    monster_trap_count = 0;
    glyph_count = 0;
}

// ---- The dungeon builder --------------------------------------------------------------------

const char* generate_dungeon_level() {
    start_level_build();
    murkdeep_level_flag = 0;
    const int depth = current_depth();
    // The generator is called last, only when the depth, the delay and the roll or forced type
    // allow it. If it fails, an ordinary level is built instead; if it succeeds, the connectivity
    // check below is skipped.
    if (depth >= themed_min_depth && game_turn - last_level_turn >= feeling_delay &&
        (forced_themed_type || build_chance(180)) && generate_themed_level()) {
        cheat_room_note("Themed level");
        finish_level_build();
        return nullptr;
    }
    bool murkdeep = false, destroyed = false;
    if (depth >= 10 && depth <= 39 && build_chance(40)) {
        murkdeep = true;
        murkdeep_level_flag = 1;
        cheat_room_note("Murkdeep level");
    }
    // Quest depths are never destroyed. This is rolled apart from murkdeep, so a level can be
    // both.
    if (depth > 10 && !depth_has_quest(depth) && build_chance(25)) destroyed = true;
    int order[room_type_count];
    const int types = dungeon_room_order(order, murkdeep, destroyed);

    fill_level_with_granite();
    build_rooms(order, types);
    draw_level_border();
    // Tunnels join rooms in list order, so shuffling first makes the route between them random.
    shuffle_level_rooms();
    join_level_rooms();
    // Veins replace only granite, so laying them after the tunnels leaves rooms and passages open.
    for (int i = 0; i < 3; i++) lay_mineral_vein(feat_magma, 70);
    for (int i = 0; i < 2; i++) lay_mineral_vein(feat_quartz, 35);
    // Must come before the stairs, start grid and monsters, which the blasts could otherwise
    // overwrite or remove.
    if (destroyed) blast_level_areas(true);
    const int down = 3 + build_roll(2);
    place_level_staircases(feat_down_staircase, down, 3);
    const int up = 1 + build_roll(2);
    place_level_staircases(feat_up_staircase, up, 3);
    // The start grid is needed before finish_level_grids, whose flood begins there.
    if (!choose_player_start_grid()) {
        finish_level_build();
        return reason_no_start;
    }
    place_level_monsters(murkdeep);
    place_quest_monsters();
    scatter_level_contents();
    const bool connected = finish_level_grids();
    finish_level_build();
    return connected ? nullptr : reason_disconnected;
}

// Copies the build order without the types that the kind of level rules out and returns how many
// remain. The caller's array must hold room_type_count entries.
int dungeon_room_order(int* order, bool murkdeep, bool destroyed) {
    int count = 0;
    for (int type : room_type_order) {
        if (murkdeep && type >= room_overlapping && type <= room_large) continue;
        if (destroyed && type > room_monster_pit) continue;
        order[count++] = type;
    }
    return count;
}

// Interpolates between the two nearest tens and holds the last column beyond depth 100. With 12 at
// depth 20 and 25 at depth 30, depth 25 gives (12 * 5 + 25 * 5) / 10 = 18.
int room_type_chance(int type, int depth) {
    const int16_t* c = room_type_chances[type].chance;
    if (depth > 100) return c[10];
    if (depth % 10 == 0) return c[depth / 10];
    return (c[depth / 10] * (10 - depth % 10) + c[(depth + 9) / 10] * (depth % 10)) / 10;
}

// Splits a chance into several rolls so that the number of rooms varies while its mean stays near
// chance / 100. Chance 260 gives 780 / 100 = 7 rolls; chance 20 gives 2, and chance 5 only 1.
int room_type_rolls(int type, int chance) {
    if (type == room_huge_irregular) return 1;
    int t = std::min(chance * 3 / 100, 15);
    if (t <= 1) t = chance < 12 ? 1 : 2;
    return t;
}

int room_count_for_type(int type) {
    const int depth = current_depth();
    // The type is checked before its table row is read.
    if (type <= room_none || type >= room_type_count || depth < room_type_chances[type].min_depth) return 0;
    // Offers as many attempts as the whole budget, so simple rooms can use up whatever is left.
    if (type == room_simple) return room_budget;
    const int chance = room_type_chance(type, depth);
    const int rolls = room_type_rolls(type, chance);
    int count = 0;
    // Each roll succeeds with chance * 10 / rolls in 1000: for chance 260 and 7 rolls that is 371,
    // or about 2.6 rooms in all.
    for (int i = 0; i < rolls; i++) count += random_below(1000) < chance * 10 / rolls;
    return count;
}

int room_attempts_for_type(int type) {
    const int count = room_count_for_type(type);
    const bool vault = type == room_lesser_vault || type == room_greater_vault;
    return vault && depth_has_quest(current_depth()) ? 0 : count;
}

// Swaps each room with a randomly drawn one, possibly itself. Centres count from 0 but the block
// map from 1, so swapping rooms 0 and 3 exchanges the numbers 1 and 4 there. Both must change
// together, or blocks would point at the wrong centre.
void shuffle_level_rooms() {
    level_build_record& state = *level_build_state;
    for (int k = 0; k < state.room_count; k++) {
        int d = build_roll(state.room_count);
        std::swap(state.room_centres[k], state.room_centres[d]);
        for (auto& blocks : state.block_map)
            for (int32_t& room : blocks) room = room == k + 1 ? d + 1 : room == d + 1 ? k + 1 : room;
    }
}

// Digs from each room to the next and from the last back to the first, closing a ring. Doors are
// tried at the four sides of each junction only after the last tunnel, when the passages are
// final.
void join_level_rooms() {
    level_build_record& state = *level_build_state;
    state.junction_count = 0;
    state.room_flags[0] = 1;
    for (int k = 0; k < state.room_count; k++) dig_tunnel_between_rooms(k, k + 1 < state.room_count ? k + 1 : 0);
    for (int j = 0; j < state.junction_count; j++) {
        int y = state.junctions[j].row, x = state.junctions[j].column;
        try_junction_door(y, x - 1);
        try_junction_door(y, x + 1);
        try_junction_door(y - 1, x);
        try_junction_door(y + 1, x);
    }
}

// Makes 2 to 6 blasts while generating, 6 to 10 in play.
void blast_level_areas(bool generating) {
    if (generating) cheat_room_note("Destroyed Level");
    const int blasts = build_roll(5) + (generating ? 2 : 6);
    for (int n = 0; n < blasts; n++) {
        const int c = build_roll(188);
        const int r = build_roll(56);
        const int cy = r + 5, cx = c + 5;
        // The centre is r + 5, so the box reaches 15 grids to each side, just what the distance
        // test below 16 can accept; the test rounds off the corners.
        for (int row = r - 10; row <= r + 20; row++) {
            for (int column = c - 10; column <= c + 20; column++) {
                if (!grid_fully_inside(row, column) || grid_distance(row, column, cy, cx) >= 16) continue;
                const int layer = layer_index(row, column);
                if (cave_monster_index[layer] < 0) continue;  // the player stands fast
                remove_monster_on_grid(row, column);
                // Grids that fail this keep their feature, objects and flags, although their
                // monster is already gone.
                if (!grid_takes_objects(row, column)) continue;
                clear_grid_objects(row, column);
                // Out of 200: granite 10%, quartz 20%, magma 10%, rubble 25%, floor 35%.
                const int roll = build_roll(200);
                const uint8_t feature = roll < 20    ? feat_granite
                                        : roll < 60  ? feat_quartz
                                        : roll < 80  ? feat_magma
                                        : roll < 130 ? feat_rubble
                                                     : feat_floor;
                set_grid_feature(row, column, feature);
                // Without the room flag, blasted floor no longer counts as room when
                // scatter_floor_contents looks for a place.
                cave_flags[pack_grid(row, column)] &= static_cast<uint8_t>(~(grid_vault | grid_room | grid_glowing));
            }
        }
    }
    if (!generating) player->update_flags |= update_recompute_view | update_monster_views;
}

// Each staircase tries the recorded candidates first, then random grids, asking for fewer walls as
// tries mount. A candidate already used is no longer bare floor and is passed over. After
// stair_tries failures that staircase is left out.
void place_level_staircases(uint8_t feature, int count, int wall_need) {
    const level_build_record* state = level_build_state;
    const int candidates = state ? state->stair_candidate_count : 0;
    const int depth = current_depth();
    // Declared outside the loop, so once lowered for one staircase it stays lowered for the rest
    // of this call.
    int need = wall_need;
    for (int s = 0; s < count; s++) {
        for (int j = 0; j < stair_tries; j++) {
            int row, column;
            if (j < candidates) {
                row = state->stair_candidates[j].row;
                column = state->stair_candidates[j].column;
            } else {
                need = std::min(need, 2);
                row = build_roll(level_height);
                column = build_roll(level_width);
            }
            if (j > 1000) need = std::min(need, 1);
            if (j > 2000) need = 0;
            if (!grid_fully_inside(row, column) || !bare_floor(row, column) || count_wall_neighbours(row, column) < need)
                continue;
            if (depth == 0) {
                set_down_staircase(row, column);
            } else if (depth_has_quest(depth) || depth >= deepest_level) {
                set_up_staircase(row, column);
            } else {
                set_grid_feature(row, column, feature);
            }
            break;
        }
    }
}

// Where 1 means outside rooms, 2 inside rooms, anything else anywhere; what selects the case
// below. Only bare floor is used, and an item that finds no grid in grid_draw_limit draws is
// dropped.
void scatter_floor_contents(int where, int what, int count) {
    for (int i = 0; i < count; i++) {
        for (int draw = 0; draw < grid_draw_limit; draw++) {
            const int row = build_roll(level_height);
            const int column = build_roll(level_width);
            if (!bare_floor(row, column)) continue;
            const bool room = cave_flags[pack_grid(row, column)] & grid_room;
            if ((where == 1 && room) || (where == 2 && !room)) continue;
            switch (what) {
                case 1: set_grid_feature(row, column, feat_rubble); break;
                case 3: put_hidden_trap(row, column); break;
                case 4: place_new_gold(row, column); break;
                case 5: place_new_object(row, column, false, false, false); break;
                default: break;
            }
            break;
        }
    }
}

// Walks a band of the feature from a random grid until its centre leaves the level. Chance sets
// the treasure spacing: with 70, each gap is 1 to 140 replaced grids, about 70 on average.
void lay_mineral_vein(uint8_t feature, int chance) {
    int treasure = 1 + build_roll(2 * chance);
    int turn = 1 + build_roll(32);
    int width;
    // One vein in six is 6 to 8 wide; of the others, one in six is 2 to 4 and the rest are 5.
    if (build_chance(6)) {
        width = 6 + build_roll(3);
    } else {
        width = 5;
        if (build_chance(6)) width = 4 - build_roll(3);
    }
    int row = 17 + build_roll(33);
    int column = 50 + build_roll(99);
    const int first_direction = vein_directions[build_roll(8)];
    int direction = first_direction;
    int g = build_roll(47);

    auto consider = [&](int r, int c, int index) {
        if (!grid_on_level(r, c)) return;
        const int here = cave_feature[layer_index(r, c)];
        // Only granite is replaced, and the pattern leaves gaps in the band. Skipped grids do not
        // count towards the next treasure.
        if (here < feat_granite || here > feat_solid_granite || !vein_pattern[index % 47]) return;
        set_grid_feature(r, c, feature);
        if (--treasure == 0) {
            set_grid_feature(r, c, static_cast<uint8_t>(feature + 4));
            treasure = 1 + build_roll(2 * chance);
        }
    };
    for (;;) {
        // Moving on by the width each step shifts the pattern along the vein. Doing it before use
        // also keeps the index g - width / 2 above zero.
        g += width;
        // The band is laid across the movement: along the row for vertical steps, along the column
        // for horizontal ones, and both for diagonals.
        if (direction_dy[direction])
            for (int c = column - width / 2, i = g - width / 2; c <= column + (width + 1) / 2; c++, i++) consider(row, c, i);
        if (direction_dx[direction])
            for (int r = row - width / 2, i = g - width / 2; r <= row + (width + 1) / 2; r++, i++) consider(r, column, i);
        if (turn == 0) {
            turn = 1 + build_roll(32);
            // Turns are taken from the first direction, not the current one, so the vein stays
            // within one keypad step of its first heading. It cannot double back and must reach an
            // edge: a vein that began with 2 turns only to 1 or 3, both downward.
            direction = build_chance(3) ? vein_turn_first[first_direction] : vein_turn_second[first_direction];
        } else {
            turn--;
        }
        row += direction_dy[direction];
        column += direction_dx[direction];
        if (!grid_on_level(row, column)) return;
    }
}
