#include "monsters/monster_terrain.h"

#include "foundation/colour.h"
#include "monsters/monster_races.h"
#include "world/level_layers.h"

namespace {

// Hit points the race has on average: its full dice with FORCE_MAXHP.
long average_hit_points(const monster_race& race) {
    if (race.flags1 & mon1_FORCE_MAXHP) return long{race.hit_dice} * race.hit_sides;
    return long{race.hit_dice} * (race.hit_sides + 1) / 2;
}

// Races that will not go into water: fire breathers, the 'u' and 'U' demons and the red 'E'.
bool shuns_water(const monster_race& race) {
    if (race.spells1 & mspell1_BRTH_FIRE) return true;
    if (race.default_char == 'u' || race.default_char == 'U') return true;
    return race.default_char == 'E' && (race.default_attr == colour_red || race.default_attr == colour_light_red);
}

}  // namespace

bool can_race_occupy_grid(int race, int row, int column, bool ignore_occupant) {
    const monster_race* r = race_record(race);
    if (!r || !cave_feature || !grid_fully_inside(row, column)) return false;
    if (!ignore_occupant && cave_monster_index[layer_index(row, column)]) return false;
    int feature = cave_feature[layer_index(row, column)];
    if (cave_flags[pack_grid(row, column)] & grid_wall) {
        if (feature == feat_tree || feature == feat_rubble) return true;
        if (is_permanent_feature(feature)) return false;
        return r->flags2 & (mon2_PASS_WALL | mon2_KILL_WALL);
    }
    switch (feature) {
        case feat_warding_glyph: return false;
        case feat_lava:
            if (r->flags3 & mon3_IM_FIRE) return true;
            return (r->flags2 & mon2_FLYING) && average_hit_points(*r) >= 50;
        case feat_water: return (r->flags2 & mon2_FLYING) || !shuns_water(*r);
        default: return true;
    }
}
