/*
 * Places traps and doors on single grids and decides which trap kinds a depth allows. A trap is
 * laid hidden, without a kind; the kind is rolled from the player's depth only when
 * reveal_trap_kind turns it into a visible one. The door methods overwrite whatever feature is
 * there, so the caller picks the grid, and put_random_door passes part of its rolls on to the
 * others.
 */
#include "world/doors_traps.h"

#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/player_record.h"
#include "world/level_layers.h"

namespace {

// The shallowest depth at which each kind may appear.
constexpr int trap_kind_min_depth[revealed_trap_kinds] = {2, 2, 8, 5, 0, 3, 20, 60, 0, 4};
constexpr int deepest_level = 127;

}  // namespace

bool trap_kind_allowed(int kind, int depth) {
    // The range test must come first, as kind then indexes the table.
    if (kind < 0 || kind >= revealed_trap_kinds || depth < trap_kind_min_depth[kind]) return false;
    // A trap door needs a level below to fall to, and never leads away from a quest.
    if (kind == trap_trap_door) return depth < deepest_level && !depth_has_quest(depth);
    return true;
}

void reveal_trap_kind(int row, int column) {
    if (!check_grid_on_level(row, column)) return;
    if (cave_feature[layer_index(row, column)] != feat_hidden_trap) return;
    // Gas and teleport traps are allowed everywhere, so this ends.
    int depth = player->current_depth, kind;
    do {
        // Rolls outside the known kinds are refused and rolled again, so the allowed kinds stay
        // equally likely.
        kind = static_cast<int>(random_below(16));
    } while (!trap_kind_allowed(kind, depth));
    set_grid_feature(row, column, static_cast<uint8_t>(feat_trap_first + kind));
}

void put_hidden_trap(int row, int column) {
    if (!grid_on_level(row, column)) return;
    int layer = layer_index(row, column);
    if (cave_feature[layer] != feat_floor || cave_object_index[layer] || cave_monster_index[layer]) return;
    set_grid_feature(row, column, feat_hidden_trap);
}

void put_secret_door(int row, int column) { set_grid_feature(row, column, feat_secret_door); }

void put_closed_door(int row, int column) { set_grid_feature(row, column, feat_closed_door); }

void put_locked_door(int row, int column) {
    // Of 400 rolls 300 give a plain closed door, 99 a locked one and 1 a jammed one.
    int roll = static_cast<int>(random_below(400));
    if (roll < 300) {
        put_closed_door(row, column);
    } else if (roll == 399) {
        set_grid_feature(row, column, static_cast<uint8_t>(feat_jammed_door_first + random_below(8)));
    } else {
        set_grid_feature(row, column, static_cast<uint8_t>(feat_locked_door_first + random_below(7)));
    }
}

void put_random_door(int row, int column) {
    // This gives 30% open, 10% broken and 20% secret doors; the remaining 40% split into about 30%
    // closed, 9.9% locked and 0.1% jammed.
    int roll = static_cast<int>(random_below(1000));
    if (roll < 300) {
        set_grid_feature(row, column, feat_open_door);
    } else if (roll < 400) {
        set_grid_feature(row, column, feat_broken_door);
    } else if (roll < 600) {
        put_secret_door(row, column);
    } else {
        put_locked_door(row, column);
    }
}
