#pragma once
// Stand-ins for the monster step and what it rests on (entry chances, scent, the step orders,
// breeding, the hook table) until their owner lands. Each does the least that is true.
#include <cstdint>

// -1 off the level or where no scent lies; else the stamp's age, smaller for fresher scent.
int read_scent_age(int row, int column);
// The monster can smell the player's trail on its grid. Stands in: hounds and zephyr hounds
// ('C', 'Z') on scent no older than 60.
bool can_follow_scent(int monster);

// Row h (a keypad heading, not 5) lists the directions to try, best first; row h + 10 the same
// heading with the side preference mirrored. Rows 0, 5, 10 and 15 stay put.
inline constexpr uint8_t step_direction_orders[20][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0}, {1, 4, 2, 7, 3, 8, 6, 9}, {2, 1, 3, 4, 6, 7, 9, 8}, {3, 2, 6, 1, 9, 4, 8, 7},
    {4, 7, 1, 8, 2, 9, 3, 6}, {5, 5, 5, 5, 5, 5, 5, 5}, {6, 3, 9, 2, 8, 1, 7, 4}, {7, 8, 4, 9, 1, 6, 2, 3},
    {8, 9, 7, 6, 4, 3, 1, 2}, {9, 6, 8, 3, 7, 2, 4, 1}, {0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 4, 3, 7, 6, 8, 9},
    {2, 3, 1, 6, 4, 9, 7, 8}, {3, 6, 2, 9, 1, 8, 4, 7}, {4, 1, 7, 2, 8, 3, 9, 6}, {5, 5, 5, 5, 5, 5, 5, 5},
    {6, 9, 3, 8, 2, 7, 1, 4}, {7, 4, 8, 1, 9, 2, 6, 3}, {8, 7, 9, 4, 6, 1, 3, 2}, {9, 8, 6, 7, 3, 4, 2, 1},
};

// The percent chance (0-100) that the monster gets into the grid this turn; *bash (when given)
// tells a door's bash choice. Stands in: the player 100 (0 for NEVER_BLOW), another monster 0,
// open ground 100, a glyph the race's level / 4, rubble, trees and closed doors 50 (doors only
// with OPEN_DOOR or BASH_DOOR), veins and granite only with PASS_WALL or KILL_WALL.
int rate_grid_entry(int monster, int row, int column, bool* bash);

// Carries out the step. Stands in: onto the player the attack hook; onto an empty open grid the
// monster moves, forgetting its goal there.
void perform_monster_step(int monster, int row, int column, bool bash);

// A confused monster blunders into the grid. Stands in: nothing happens.
void stumble_into_terrain(int monster, int row, int column);

// An awake copy of the breeder beside it. Stands in: on the first empty open neighbour.
bool breed_monster(int monster);

// What monster turns ask of code that lives elsewhere; an empty entry does nothing and answers
// false or 0.
struct monster_hook_table {
    // The monster strikes the player on the grid with its blows; true when it attacked.
    bool (*attack_player_with_blows)(int monster, int row, int column);
    // A spell number 96-223 for the monster to use now, innate missiles only when asked; 0 none.
    int (*choose_monster_spell)(int monster, bool innate_only);
    // Casts the spell; 1 when the number names one, 0 otherwise.
    int (*perform_monster_spell)(int monster, int spell);
};

extern monster_hook_table monster_hooks;

namespace via_hook {

inline bool attack_player_with_blows(int monster, int row, int column) {
    return monster_hooks.attack_player_with_blows && monster_hooks.attack_player_with_blows(monster, row, column);
}
inline int choose_monster_spell(int monster, bool innate_only) {
    return monster_hooks.choose_monster_spell ? monster_hooks.choose_monster_spell(monster, innate_only) : 0;
}
inline int perform_monster_spell(int monster, int spell) {
    return monster_hooks.perform_monster_spell ? monster_hooks.perform_monster_spell(monster, spell) : 0;
}

}  // namespace via_hook
