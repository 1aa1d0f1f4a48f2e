/*
 * Turns the scent stamp on a grid into an age and judges by the race's symbol whether a monster
 * standing there can follow it.
 */
#include "monsters/monster_paths.h"

#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "world/flows.h"
#include "world/level_layers.h"

namespace {

// Ages past these are too old to follow.
constexpr int stale_scent_age = 60;
constexpr int faint_scent_age = 50;

// Races that follow only fresh scent.
bool follows_fresh_scent(uint8_t symbol) {
    switch (symbol) {
        case 'f': case 'k': case 'o': case 'q': case 'y': case 'H': case 'O': case 'R': case 'T': case 'Y': return true;
        default: return false;
    }
}

}  // namespace

int read_scent_age(int row, int column) {
    if (!scent_grid || !grid_on_level(row, column)) return -1;
    const int stamp = scent_grid[layer_index(row, column)];
    // A stamp of 0 marks no scent. Others run ahead of the clock: a stamp of 130 with the clock at
    // 100 is 30 old.
    return stamp ? stamp - scent_clock : -1;
}

bool can_follow_scent(int slot) {
    if (!is_live_monster(slot)) return false;
    const monster& m = monster_list[slot];
    const int age = read_scent_age(m.row, m.column);
    if (age == -1 || age > stale_scent_age) return false;
    const monster_race& race = *race_record(m.race);
    const uint8_t symbol = race.default_char;
    if (symbol == 'C' || symbol == 'Z') return true;
    if (symbol == 'W' && (race.flags1 & mon1_UNIQUE)) return true;
    // Ages 51 to 60 thus serve C, Z and a unique W alone.
    return follows_fresh_scent(symbol) && age <= faint_scent_age;
}
