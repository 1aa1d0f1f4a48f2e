/*
 * Fills a level with monsters: a first monster is placed, then its group and its escort spread
 * breadth-first from its grid. Random placement, level placement, summoning and breeding all end
 * in place_monster_with_company, which stops when the first monster can't be placed. Choosing a
 * race for an escort or a summon works through a shared restriction hook: the hook and the global
 * it reads are set, the restriction is applied, races are drawn, and the former hook is put back
 * and applied again. A summoned leader can bring an escort, so the two uses nest and each must
 * restore what it found.
 */
#include "monsters/monster_placement.h"

#include <algorithm>
#include <cstring>

#include "foundation/random.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "monsters/monster_terrain.h"
#include "monsters/race_allocation.h"
#include "world/level_layers.h"
#include "world/sight.h"

// Holds the last leader after its band is done. While it is 0, is_fit_escort turns every race
// down.
int16_t escort_leader_race = 0;
int summon_kind = summon_any;
uint8_t summon_kin_symbol = 0;

namespace {

constexpr int random_grid_draws = 1000;
constexpr int summon_tries = 20;
constexpr int wide_summon_tries = 40;
constexpr int breeding_tries = 18;

// The grids a group or a band has taken, in the order they were taken.
struct company_grids {
    int count = 0;
    uint16_t grids[company_size_limit];

    void add(int row, int column) {
        if (count < company_size_limit) grids[count++] = pack_grid(row, column);
    }
    bool holds(int row, int column) const {
        const uint16_t grid = pack_grid(row, column);
        return std::find(grids, grids + count, grid) != grids + count;
    }
};

// Breadth-first from the list's first grid: the neighbours of each listed grid in turn, in
// neighbour order, go to take(row, column) while the list holds fewer than size grids (which
// take may raise).
template <typename Take>
void spread_company(company_grids& list, const int& size, Take&& take) {
    // Both bounds are read anew on each pass, so grids that take adds are expanded in their turn
    // and a raised size counts at once. The spread also ends early when the listed grids have no
    // usable neighbours left.
    for (int i = 0; i < list.count && list.count < size; i++) {
        const int from_row = packed_row(list.grids[i]), from_column = packed_column(list.grids[i]);
        for (int d = 0; d < 8 && list.count < size; d++) take(from_row + adjacent_dy[d], from_column + adjacent_dx[d]);
    }
}

// cave_flags is indexed by the packed grid, the other layers here by layer_index; the caller
// checks grid_on_level first.
bool wall_at(int row, int column) { return cave_flags[pack_grid(row, column)] & grid_wall; }
int occupant_at(int row, int column) { return cave_monster_index[layer_index(row, column)]; }

// A grid a companion could step onto: no wall and nobody there.
bool open_and_empty(int row, int column) {
    return grid_on_level(row, column) && !wall_at(row, column) && !occupant_at(row, column);
}

bool is_unique(const monster_race& race) { return race.flags1 & mon1_UNIQUE; }

bool has_thieving_blow(const monster_race& race) {
    for (const monster_blow& blow : race.blows)
        if (blow.method && (blow.effect == blow_EAT_GOLD || blow.effect == blow_EAT_ITEM)) return true;
    return false;
}

// The troll band: three named trolls.
bool is_troll_band_leader(int race) {
    const char* name = race_name(race);
    return std::strstr(name, "Grask") || std::strstr(name, "Brulg") || std::strstr(name, "Hodd");
}

// The summon lands where nothing blocks it: no wall but a tree or rubble, nobody, no glyph.
bool summon_grid_fits(int row, int column) {
    if (!grid_on_level(row, column) || occupant_at(row, column)) return false;
    const int feature = cave_feature[layer_index(row, column)];
    if (wall_at(row, column)) return feature == feat_tree || feature == feat_rubble;
    return feature != feat_warding_glyph;
}

// A grid for one summoned monster, nearer the centre on the first tries unless wide.
bool find_summon_grid(int row, int column, bool wide, int* out_row, int* out_column) {
    const int tries = wide ? wide_summon_tries : summon_tries;
    for (int t = 0; t < tries; t++) {
        // Tries 0 to 9 look at distance 1 and 10 to 19 at distance 2; a wide summon draws from 1
        // to 6 each time.
        const int distance = wide ? static_cast<int>(random_below(6)) + 1 : t / 10 + 1;
        pick_nearby_visible_grid(out_row, out_column, row, column, distance);
        if (summon_grid_fits(*out_row, *out_column)) return true;
    }
    return false;
}

// The level a summon's races are drawn at.
int summon_race_level(int level) {
    const int depth = player->current_depth;
    // The depth bonus stops at 4: level 20 at depth 10 gives 2 + 15 + 1 = 18, at depth 30 it gives
    // 4 + 25 + 1 = 30.
    return (depth >= 20 ? 4 : depth / 5) + (level + depth) / 2 + 1;
}

int pick_race_for_level(bool repick) {
    return repick ? repick_monster_race(monster_generation_level) : pick_monster_race(monster_generation_level);
}

}  // namespace

bool place_monster_with_company(int row, int column, int race, bool asleep, bool with_company) {
    if (!place_single_monster(row, column, race, asleep)) return false;
    if (!with_company) return true;
    const monster_race& r = *race_record(race);
    if (r.flags1 & mon1_FRIENDS) {
        place_same_race_group(row, column, race, asleep, roll_dice(3, 7));
    } else if (r.flags1 & mon1_FRIEND) {
        place_same_race_group(row, column, race, asleep, static_cast<int>(random_below(3)) + 1);
    }
    if (r.flags1 & (mon1_ESCORT | mon1_ESCORTS)) place_escort_band(row, column, race, asleep);
    return true;
}

void place_same_race_group(int row, int column, int race, bool asleep, int size) {
    const monster_race* r = race_record(race);
    if (!r || !cave_monster_index || !grid_on_level(row, column)) return;
    const int level = r->level, depth = player->current_depth;
    // A race out of its depth comes in smaller numbers: 10 levels too deep costs 1 to 5 members,
    // 30 levels too shallow also 1 to 5.
    if (level > depth) {
        size -= static_cast<int>(random_below((level - depth) / 2)) + 1;
    } else if (level < depth) {
        size -= static_cast<int>(random_below((depth - level) / 6)) + 1;
    }
    // Size counts the first monster, so 1 places nobody more.
    size = std::clamp(size, 1, company_size_limit);
    // Placing the rest may change level_rating; it is put back so that the group weighs as its
    // first monster alone.
    const int16_t rating = level_rating;
    company_grids group;
    group.add(row, column);
    spread_company(group, size, [&](int y, int x) {
        if (open_and_empty(y, x) && place_single_monster(y, x, race, asleep)) group.add(y, x);
    });
    level_rating = rating;
}

void place_escort_band(int row, int column, int leader_race, bool asleep) {
    const monster_race* leader = race_record(leader_race);
    if (!leader || !cave_monster_index || !grid_on_level(row, column)) return;
    int size = (leader->flags1 & mon1_ESCORTS) ? static_cast<int>(random_below(15)) + 6
                                               : static_cast<int>(random_below(7)) + 2;
    // A summon may have its own hook in force when its leader brings this band, so it is kept for
    // the restore below.
    bool (*const saved_hook)(int) = race_restriction_hook;
    race_restriction_hook = is_fit_escort;
    // is_fit_escort reads the leader, so it must be set before the restriction is applied.
    escort_leader_race = static_cast<int16_t>(leader_race);
    apply_race_restriction();
    // The race drawn here is thrown away; the call sets up the weights that repick_monster_race
    // draws from below.
    pick_monster_race(monster_generation_level);
    // Each grid enters the band once; occupied grids join without using up a place.
    company_grids band;
    band.add(row, column);
    spread_company(band, size, [&](int y, int x) {
        if (!grid_on_level(y, x) || wall_at(y, x) || band.holds(y, x)) return;
        if (occupant_at(y, x)) {
            band.add(y, x);
            // Count and size grow together, so 3 occupied grids leave as many places for escorts
            // as before, until size reaches 32.
            if (size < company_size_limit) size++;
            return;
        }
        const int race = repick_monster_race(leader->level);
        if (!place_single_monster(y, x, race, asleep)) return;
        band.add(y, x);
        const uint32_t flags = race_record(race)->flags1;
        // The escort's group stands on grids the band hasn't listed, so the spread may later find
        // them occupied and pass through them.
        if (flags & mon1_FRIENDS) {
            place_same_race_group(y, x, race, asleep, static_cast<int>(random_below(10)) + 6);
        } else if (flags & mon1_FRIEND) {
            place_same_race_group(y, x, race, asleep, static_cast<int>(random_below(2)) + 2);
        }
    });
    // Hook first, then the tables, then a discarded draw that leaves weights under the former
    // restriction for a caller's next repick.
    race_restriction_hook = saved_hook;
    apply_race_restriction();
    pick_monster_race(monster_generation_level);
}

bool is_fit_escort(int race) {
    if (!is_monster_race(race) || !is_monster_race(escort_leader_race)) return false;
    const monster_race* r = race_record(race);
    const monster_race* leader = race_record(escort_leader_race);
    if (r->default_char != leader->default_char || r->level > leader->level || is_unique(*r)) return false;
    return race != escort_leader_race;
}

bool is_summon_kind_match(int race) {
    if (!is_monster_race(race)) return false;
    const monster_race* r = race_record(race);
    // Ghosts are refused ahead of the switch, so not even summon_any brings one.
    if (r->flags2 & mon2_PLAYER_GHOST) return false;
    const uint8_t symbol = r->default_char;
    const bool unique = is_unique(*r);
    switch (summon_kind) {
        case summon_any: return true;
        case summon_kin: return symbol == summon_kin_symbol && !unique;
        case summon_ant: return symbol == 'a' && !unique;
        case summon_spider: return symbol == 'S' && !unique;
        case summon_hound: return (symbol == 'C' || symbol == 'Z') && !unique;
        case summon_animal: return (r->flags3 & mon3_ANIMAL) && !unique;
        case summon_troll_band: return symbol == 'T' && unique && is_troll_band_leader(race);
        case summon_demon: return (r->flags3 & mon3_DEMON) && !unique;
        case summon_undead: return (r->flags3 & mon3_UNDEAD) && !unique;
        case summon_dragon: return (r->flags3 & mon3_DRAGON) && !unique;
        // The high kinds don't test for uniques, so named monsters can answer them.
        case summon_high_demon: return symbol == 'U';
        case summon_high_undead: return symbol == 'L' || symbol == 'V' || symbol == 'W';
        case summon_high_dragon: return symbol == 'D';
        case summon_wraith: return symbol == 'W' && unique;
        case summon_unique: return unique;
        case summon_elemental: return symbol == 'E';
        case summon_vortex: return symbol == 'v';
        case summon_hybrid: return symbol == 'H';
        case summon_bird: return symbol == 'B';
        case summon_thief: return has_thieving_blow(*r);
        default: return false;
    }
}

bool place_level_monster(int row, int column, bool asleep, bool with_company, bool repick) {
    const int race = pick_race_for_level(repick);
    return race && place_monster_with_company(row, column, race, asleep, with_company);
}

bool place_monster_at_random_grid(int min_distance, bool asleep, bool repick) {
    const int race = pick_race_for_level(repick);
    if (!race || !cave_flags) return false;
    // The race is fixed before the search and the grid must suit it; a grid turned down uses up a
    // draw.
    for (int draw = 0; draw < random_grid_draws; draw++) {
        const int row = static_cast<int>(random_below(level_height));
        const int column = static_cast<int>(random_below(level_width));
        if (!can_race_occupy_grid(race, row, column, false)) continue;
        if (!level_ready && (cave_flags[pack_grid(row, column)] & grid_temporary)) continue;
        // With a minimum of 10, a grid 10 away is refused and one 11 away passes.
        if (min_distance && grid_distance(row, column, player->grid_row, player->grid_column) <= min_distance) continue;
        // The first suitable grid decides, even if the placement fails.
        return place_monster_with_company(row, column, race, asleep, true);
    }
    return false;
}

int summon_near_grid(int row, int column, bool wide, int level, int kind, int count) {
    if (count <= 0 || !cave_monster_index || !grid_fully_inside(row, column)) return 0;
    bool (*const saved_hook)(int) = race_restriction_hook;
    bool restricted = false;
    int arrived = 0;
    for (int i = 0; i < count; i++) {
        int y, x;
        // No grid found costs this monster, and the count is not made up.
        if (!find_summon_grid(row, column, wide, &y, &x)) continue;
        // The restriction waits for the first usable grid, and the kind must be set before it is
        // applied; later rounds reuse it.
        if (!restricted) {
            summon_kind = kind;
            race_restriction_hook = is_summon_kind_match;
            apply_race_restriction();
            restricted = true;
        }
        const int race = pick_monster_race(summon_race_level(level));
        if (race && place_monster_with_company(y, x, race, false, true)) arrived++;
    }
    summon_kind = summon_any;
    if (restricted) {
        race_restriction_hook = saved_hook;
        apply_race_restriction();
    }
    return arrived;
}

bool breed_monster(int slot) {
    if (!is_live_monster(slot) || !cave_monster_index) return false;
    const monster& m = monster_list[slot];
    for (int t = 0; t < breeding_tries; t++) {
        int y, x;
        pick_nearby_visible_grid(&y, &x, m.row, m.column, 1);
        // The first open grid settles it. No company comes, so a breeder of a pack race adds one
        // monster at a time.
        if (open_and_empty(y, x)) return place_monster_with_company(y, x, m.race, false, false);
    }
    return false;
}
