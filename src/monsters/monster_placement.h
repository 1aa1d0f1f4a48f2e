#pragma once
// Monsters entering a level in company: one monster with its group and escort, a race chosen
// for the level at a grid or at a random grid, summons around a grid and a breeder's copy.
// The single monster is built by place_single_monster; races come from race allocation.
#include <cstdint>

// The most monsters a group or an escort band holds, the first one included.
constexpr int company_size_limit = 32;

// The kinds of monster a summon asks for.
enum summon_kind_number : uint8_t {
    summon_any = 0,
    summon_kin = 1,  // the caster's symbol, summon_kin_symbol
    summon_ant = 11,
    summon_spider = 12,
    summon_hound = 13,
    summon_animal = 14,
    summon_troll_band = 15,
    summon_demon = 16,
    summon_undead = 17,
    summon_dragon = 18,
    summon_high_demon = 20,
    summon_high_undead = 21,
    summon_high_dragon = 22,
    summon_wraith = 31,
    summon_unique = 32,
    summon_elemental = 33,
    summon_vortex = 34,
    summon_hybrid = 35,
    summon_bird = 36,
    summon_thief = 38,
};

// The leader whose escort is being chosen, for is_fit_escort.
extern int16_t escort_leader_race;
// The kind a summon asks for (a kind not in the list admits nothing), and the symbol of
// summon_kin; the caster sets the symbol.
extern int summon_kind;
extern uint8_t summon_kin_symbol;

// Places one monster of the race and, with company, its group and its escort; true when the
// first one was placed.
bool place_monster_with_company(int row, int column, int race, bool asleep, bool with_company);
// Up to size monsters of the race spreading out from the grid, whose monster is the first of
// them; the size shrinks for a race out of its depth.
void place_same_race_group(int row, int column, int race, bool asleep, int size);
// The escort of the leader on the grid: races of its symbol and no deeper, with their groups.
void place_escort_band(int row, int column, int leader_race, bool asleep);

// Restriction hooks: a race that may escort escort_leader_race; a race of summon_kind.
bool is_fit_escort(int race);
bool is_summon_kind_match(int race);

// A race for monster_generation_level (drawn again from the last weights with repick) placed on
// the grid; false when no race fits.
bool place_level_monster(int row, int column, bool asleep, bool with_company, bool repick);
// The same at a random grid farther than min_distance from the player (0: anywhere) where the
// race may stand; false when 1000 draws find none.
bool place_monster_at_random_grid(int min_distance, bool asleep, bool repick);

// Up to count awake monsters of the kind around the grid (wide: farther out), each with its
// company; how many arrived, a group counting once. 0 for a centre off the interior.
int summon_near_grid(int row, int column, bool wide, int level, int kind, int count);
// An awake copy of the breeder on a free grid beside it; true when one was placed.
bool breed_monster(int monster);
