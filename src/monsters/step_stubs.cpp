/*
 * Answers a monster turn's questions about nearby grids and carries out the step it settles on.
 * The entry rating and the step read the same occupant layer, where a negative value is the
 * player, a positive one another monster and zero nobody. Blows at the player go out through the
 * hook table, so such a step does nothing while that entry is empty.
 */
#include "monsters/step_stubs.h"

#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "monsters/monster_terrain.h"
#include "world/flows.h"
#include "world/level_layers.h"

monster_hook_table monster_hooks{};

int read_scent_age(int row, int column) {
    if (!scent_grid || !grid_on_level(row, column)) return -1;
    const int stamp = scent_grid[layer_index(row, column)];
    // A zero stamp means no scent; a stamp of 70 against a clock of 50 gives age 20.
    return stamp ? stamp - scent_clock : -1;
}

bool can_follow_scent(int slot) {
    if (!is_live_monster(slot)) return false;
    const monster& m = monster_list[slot];
    const int age = read_scent_age(m.row, m.column);
    if (age == -1 || age > 60) return false;
    const uint8_t symbol = race_record(m.race)->default_char;
    return symbol == 'C' || symbol == 'Z';
}

int rate_grid_entry(int slot, int row, int column, bool* bash) {
    if (!grid_on_level(row, column) || !is_live_monster(slot)) return 0;
    const monster_race& race = *race_record(monster_list[slot].race);
    const int occupant = cave_monster_index[layer_index(row, column)];
    // A race that can strike falls through, so the player's grid is then rated by its terrain.
    if (occupant < 0 && (race.flags1 & mon1_NEVER_BLOW)) return 0;
    if (occupant > 0) return 0;
    const int feature = cave_feature[layer_index(row, column)];
    if (!(cave_flags[pack_grid(row, column)] & grid_wall)) return feature == feat_warding_glyph ? race.level / 4 : 100;
    if (feature >= feat_magma && feature <= feat_solid_granite)
        return (race.flags2 & (mon2_PASS_WALL | mon2_KILL_WALL)) ? 100 : 0;
    if (feature == feat_rubble || feature == feat_tree) return 50;
    if (feature == feat_closed_door && (race.flags2 & (mon2_OPEN_DOOR | mon2_BASH_DOOR))) {
        // Written on this path alone, so the caller must set a starting value.
        if (bash) *bash = !(race.flags2 & mon2_OPEN_DOOR);
        return 50;
    }
    return 0;
}

void perform_monster_step(int slot, int row, int column, bool) {
    if (!grid_on_level(row, column) || !is_live_monster(slot)) return;
    monster& m = monster_list[slot];
    const int occupant = cave_monster_index[layer_index(row, column)];
    // Tested before walls and NEVER_MOVE, so a stationary monster still strikes.
    if (occupant < 0) {
        via_hook::attack_player_with_blows(slot, row, column);
        return;
    }
    if (occupant > 0 || (cave_flags[pack_grid(row, column)] & grid_wall)) return;
    if (race_record(m.race)->flags1 & mon1_NEVER_MOVE) return;
    swap_grid_occupants(m.row, m.column, row, column);
    if (m.goal_row == row && m.goal_column == column) m.goal_row = m.goal_column = 0;
}

void stumble_into_terrain(int, int, int) {}

bool breed_monster(int slot) {
    if (!is_live_monster(slot)) return false;
    const monster& m = monster_list[slot];
    for (int d = 0; d < 8; d++) {
        const int row = m.row + adjacent_dy[d], column = m.column + adjacent_dx[d];
        // The first suitable neighbour decides the result; a failed placement tries no other.
        if (can_race_occupy_grid(m.race, row, column, false)) return place_single_monster(row, column, m.race, false);
    }
    return false;
}
