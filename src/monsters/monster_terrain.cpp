/*
 * Rates terrain for monster movement, once for a race in general and once for a particular
 * monster. Both public functions look the feature up in a class table built at compile time, then
 * split on the grid's wall flag, because trees, rubble and doors can sit on wall grids.
 * can_race_occupy_grid has no monster to look at, so it judges lava by average hit points, while
 * rate_grid_entry uses the monster's current ones. The rating is the smaller of the occupant's
 * chance and the terrain's, not their product. Monsters and map are only read; the sole output
 * besides the result is *bash.
 */
#include "monsters/monster_terrain.h"

#include <algorithm>
#include <array>

#include "foundation/colour.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "monsters/monster_slots.h"
#include "world/level_layers.h"

namespace {

// What a feature is to a monster that walks into it.
enum terrain_class : uint8_t {
    // Has to stay first, with the value zero: the table below starts zero-filled and only the
    // special features are then given a class.
    terrain_open,  // floor and everything else without a special rule
    terrain_glyph,
    terrain_lava,
    terrain_water,
    terrain_tree,
    terrain_rubble,
    terrain_door,
    terrain_rock,  // veins and granite
    terrain_permanent,
};

constexpr std::array<uint8_t, 256> make_terrain_classes() {
    std::array<uint8_t, 256> classes{};
    classes[feat_warding_glyph] = terrain_glyph;
    classes[feat_lava] = terrain_lava;
    classes[feat_water] = terrain_water;
    classes[feat_tree] = terrain_tree;
    classes[feat_rubble] = terrain_rubble;
    for (int f = feat_closed_door; f <= feat_secret_door; f++) classes[f] = terrain_door;
    for (int f = feat_magma; f <= feat_solid_granite; f++) classes[f] = terrain_rock;
    for (int f = feat_permanent; f <= feat_solid_permanent; f++) classes[f] = terrain_permanent;
    return classes;
}

constexpr std::array<uint8_t, 256> terrain_classes = make_terrain_classes();

constexpr uint32_t wall_movers = mon2_PASS_WALL | mon2_KILL_WALL;

// Hit points the race has on average: its full dice with FORCE_MAXHP.
long average_hit_points(const monster_race& race) {
    // 10d10 counts as 100 with FORCE_MAXHP and as 10 * 11 / 2 = 55 without. Multiplying before
    // halving keeps the odd half until the end, so 9d10 gives 49 and just misses the 50 that lava
    // asks for.
    if (race.flags1 & mon1_FORCE_MAXHP) return long{race.hit_dice} * race.hit_sides;
    return long{race.hit_dice} * (race.hit_sides + 1) / 2;
}

// Races that will not go into water: fire breathers, the 'u' and 'U' demons and the red 'E'.
bool shuns_water(const monster_race& race) {
    if (race.spells1 & mspell1_BRTH_FIRE) return true;
    if (race.default_char == 'u' || race.default_char == 'U') return true;
    return race.default_char == 'E' && (race.default_attr == colour_red || race.default_attr == colour_light_red);
}

// The chance left by whoever stands on the grid.
int rate_occupant(const monster_race& mover, int occupant) {
    if (!occupant) return 100;
    // A negative index is no slot in the monster list, so it must be settled before the lookup
    // below.
    if (occupant < 0) return (mover.flags1 & mon1_NEVER_BLOW) ? 0 : 100;
    // An index whose slot holds no live monster counts as an empty grid.
    const monster_race* other = is_live_monster(occupant) ? race_record(monster_list[occupant].race) : nullptr;
    if (!other) return 100;
    // Killing needs strictly more experience and spares uniques; a mover that fails here may still
    // push past below. With MOVE_BODY alone, a mover worth 30 gets 80 against 20, 50 against 30
    // and 0 against 40.
    if ((mover.flags2 & mon2_KILL_BODY) && !(other->flags1 & mon1_UNIQUE) && mover.exp > other->exp) return 100;
    if (!(mover.flags2 & mon2_MOVE_BODY)) return 0;
    if (mover.exp < other->exp) return 0;
    return mover.exp == other->exp ? 50 : 80;
}

// The better of opening and bashing the door, and which; 0 for a race that can do neither.
int rate_door(const monster& m, const monster_race& race, int feature, bool* bash) {
    long open = 0, force = 0;
    if (race.flags2 & mon2_OPEN_DOOR) {
        // Returns before bashing is weighed, so a race able to do both opens these doors.
        if (feature == feat_closed_door || feature == feat_secret_door) {
            if (bash) *bash = false;
            return 50;
        }
        if (feature <= feat_locked_door_last) {
            // The plain closed door has already returned, which keeps this divisor above zero. At
            // level 20 against power 2 the chance is 30 * 100 / 70 = 42, or 85 for a SMART race.
            const long power = feature - feat_closed_door;
            long skill = race.level + 10;
            if (race.flags2 & mon2_SMART) skill *= 2;
            if (race.default_char == 'p' || race.default_char == 'h') skill = skill * 3 / 2;
            open = std::max(skill * 100 / (35 * power), 5L);
        }
    }
    if (race.flags2 & mon2_BASH_DOOR) {
        // The remainder plus one lies between 1 and 8. With 90 hit points, level 20 and power 2,
        // strength is 6 + 20 + 20 = 46 and the chance 4600 / 120 = 38.
        const long power = feature % 8 + 1;
        long strength = std::max<long>(m.hit_points, 0) / 15 + race.level + 20;
        if (race.flags3 & (mon3_TROLL | mon3_GIANT)) strength = strength * 3 / 2;
        force = std::max(strength * 100 / (60 * power), 2L);
    }
    if (bash) *bash = open <= force;
    return static_cast<int>(std::min(std::max(open, force), 100L));
}

}  // namespace

bool can_race_occupy_grid(int race, int row, int column, bool ignore_occupant) {
    const monster_race* r = race_record(race);
    if (!r || !cave_feature || !grid_fully_inside(row, column)) return false;
    if (!ignore_occupant && cave_monster_index[layer_index(row, column)]) return false;
    const int feature = cave_feature[layer_index(row, column)];
    const uint8_t kind = terrain_classes[feature];
    // Doors on wall grids fall through to the last test, so only wall movers may stand there,
    // although rate_grid_entry lets openers and bashers try them.
    if (cave_flags[pack_grid(row, column)] & grid_wall) {
        if (kind == terrain_tree || kind == terrain_rubble) return true;
        if (kind == terrain_permanent) return false;
        return r->flags2 & wall_movers;
    }
    switch (kind) {
        case terrain_glyph: return false;
        case terrain_lava:
            if (r->flags3 & mon3_IM_FIRE) return true;
            return (r->flags2 & mon2_FLYING) && average_hit_points(*r) >= 50;
        case terrain_water: return (r->flags2 & mon2_FLYING) || !shuns_water(*r);
        default: return true;
    }
}

int rate_grid_entry(int slot, int row, int column, bool* bash) {
    if (!grid_on_level(row, column) || !cave_feature || !is_live_monster(slot)) return 0;
    const monster& m = monster_list[slot];
    const monster_race& race = *race_record(m.race);
    const int at = layer_index(row, column);
    const int chance = rate_occupant(race, cave_monster_index[at]);
    const int feature = cave_feature[at];
    const uint8_t kind = terrain_classes[feature];
    if (!(cave_flags[pack_grid(row, column)] & grid_wall)) {
        switch (kind) {
            case terrain_water:
                if (race.flags2 & mon2_FLYING) return chance;
                return shuns_water(race) ? 0 : chance;
            case terrain_lava:
                if ((race.flags3 & mon3_IM_FIRE) || ((race.flags2 & mon2_FLYING) && m.hit_points >= 50)) return chance;
                return 0;
            // A level 40 race gets at most 10 percent, and one below level 4 gets 0.
            case terrain_glyph: return std::min(chance, race.level / 4);
            default: return chance;
        }
    }
    switch (kind) {
        case terrain_rock: return (race.flags2 & wall_movers) ? chance : 0;
        // The door is rated even when the occupant leaves no chance, so *bash is still filled in.
        case terrain_door: return std::min(chance, rate_door(m, race, feature, bash));
        case terrain_rubble: return (race.flags2 & wall_movers) ? chance : std::min(chance, 50);
        case terrain_tree:
            if ((race.flags2 & (mon2_PASS_WALL | mon2_FLYING)) || (race.flags3 & mon3_ANIMAL)) return chance;
            return std::min(chance, 50);
        // Permanent walls end here, closed even to wall movers.
        default: return 0;
    }
}
