/*
 * Settles what a projection does to a grid once its passes are over: terrain melted, dried, cooled
 * or flooded, and creatures moved. apply_projection_aftermath clears the grid's temporary mark,
 * notes who stands there, then picks the outcome by effect; force goes on to throw_creature, nexus
 * on the player to inflict_nexus_on_player. A monster's name and visibility are taken before it
 * moves, while its message and redraw come last and only if it still lives.
 */
#include "effects/projection_aftermath.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "effects/arc_angles.h"
#include "effects/effect_types.h"
#include "effects/monster_damage.h"
#include "effects/player_damage.h"
#include "effects/projection_passes.h"
#include "effects/resistance.h"
#include "effects/teleports.h"
#include "foundation/random.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_races.h"
#include "monsters/monster_view.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"
#include "world/map_output.h"

namespace {

constexpr int involuntary = 0;

// Both ends are included. Angles run from 0 to 179 for a full turn, about two degrees each, with 0
// east, 45 north, 90 west and 135 south. Each angle fits one or two neighbouring directions: 45
// only north, 50 north or north-west.
struct angle_window {
    int low, high;
};
// By adjacent_dx/adjacent_dy order: south, north, east, west, south-east, south-west,
// north-east, north-west. East also takes 159 and above (the centre's 255 too).
constexpr angle_window throw_windows[8] = {{114, 157}, {23, 66}, {0, 21},  {68, 112},
                                           {136, 179}, {91, 134}, {1, 44}, {46, 89}};

// The player, no caster and a monster that has died all count as none, and callers then fall back.
bool live_caster(int who) { return who > 0 && who < monster_list_end && is_live_monster(who); }

int feature_at(int row, int column) { return cave_feature[layer_index(row, column)]; }

// A terrain change forgets the grid first.
void change_feature(int row, int column, uint8_t feature) {
    cave_flags[pack_grid(row, column)] &= static_cast<uint8_t>(~grid_remembered);
    set_grid_feature(row, column, feature);
}

int water_neighbours(int row, int column) {
    int count = 0;
    for (int d = 0; d < 8; d++) {
        const int y = row + adjacent_dy[d], x = column + adjacent_dx[d];
        if (grid_on_level(y, x) && feature_at(y, x) == feat_water) count++;
    }
    return count;
}

bool player_can_float() { return player->ability_bytes[ability_feather]; }
bool unresisted(int element) { return player_resist_percent(element) <= 0; }

// The angle from the source to the grid; offsets past the table are scaled down alike.
int throw_angle(int row_offset, int column_offset) {
    // The larger offset sets the scale, so both end within the table's reach and the direction
    // stays nearly the same.
    const int reach = std::max(std::abs(row_offset), std::abs(column_offset));
    if (reach > arc_angle_reach) {
        row_offset = row_offset * arc_angle_reach / reach;
        column_offset = column_offset * arc_angle_reach / reach;
    }
    return arc_angle(row_offset, column_offset);
}

// Whether the thrown creature (index of cave_monster_index) is stopped by who stands on the
// grid.
bool push_blocked(int thrown, int occupant) {
    // Level decides against the player, race experience between monsters. A level 20 player stops
    // a thrown monster of level 39 but not one of 40; thrown himself, he is stopped by a monster
    // of 41 but not by one of 40. Equal experience does not block.
    const int level = player->character_level;
    if (thrown > 0) {
        const monster_race& mine = monster_race_table[monster_list[thrown].race];
        if (occupant < 0) return mine.level < 2 * level;
        return monster_race_table[monster_list[occupant].race].exp > mine.exp;
    }
    return occupant > 0 && monster_race_table[monster_list[occupant].race].level > 2 * level;
}

void land_player(int row, int column) {
    switch (feature_at(row, column)) {
        case feat_tree: show_message("You come to rest in some trees."); break;
        case feat_rubble: show_message("You come to rest in some rubble."); break;
        case feat_water: show_message("You come to rest in a pool of water."); break;
        case feat_lava:
            show_message("You are thrown into molten lava!");
            hurt_player_fire(roll_dice(4, 100), "burnt up in molten lava");
            break;
        default: break;
    }
}

// Water harms the 'u' and 'U' races, flying or not, and fire breathers that do not fly; lava harms
// what neither flies nor is immune to fire. The damage is two dice, so 120 full hit points give
// 2d28. When damage_monster answers false, the monster is teleported off the grid.
void land_monster(int slot, int row, int column) {
    const monster& m = monster_list[slot];
    const monster_race& r = monster_race_table[m.race];
    const bool flies = r.flags2 & mon2_FLYING;
    const char* note = nullptr;
    const int feature = feature_at(row, column);
    if (feature == feat_water &&
        (r.default_char == 'u' || r.default_char == 'U' || ((r.spells1 & mspell1_BRTH_FIRE) && !flies))) {
        note = " is drowned.";
    } else if (feature == feat_lava && !(r.flags3 & mon3_IM_FIRE) && !flies) {
        note = " is burnt up.";
    }
    if (!note) return;
    if (!damage_monster(slot, roll_dice(2, m.max_hit_points / 12 + 18), nullptr, note)) teleport_monster_away(slot, 3);
}

// The monster standing on a marked grid, as the aftermath follows it.
struct occupant {
    // 0 when no monster is followed; race() and breathes() look the slot up unchecked, so test it
    // first.
    int slot = 0;
    bool visible = false;
    const char* note = nullptr;
    char name[monster_name_size] = "";
    const monster_race& race() const { return monster_race_table[monster_list[slot].race]; }
    bool breathes(uint32_t spells) const { return race().spells1 & spells; }
    bool alive() const { return slot > 0 && is_live_monster(slot); }
    // Teleports it away; noticed when it was seen.
    bool send_away(int distance) {
        if (!distance) return false;
        note = " disappears!";
        teleport_monster_away(slot, distance);
        return visible;
    }
};

// Moves only a monster whose race has the flag, with the damage as the distance. The flag is
// learned only from one in sight.
bool banish(occupant& o, int damage, int word, uint32_t flag) {
    const uint32_t flags = word == lore_flags3 ? o.race().flags3 : o.race().flags2;
    if (!(flags & flag)) return false;
    if (o.visible) learn_race_flag_bits(monster_list[o.slot].race, word, flag);
    return o.send_away(damage);
}

}  // namespace

bool throw_direction_accepts(int direction, int angle) {
    if (direction < 0 || direction > 7) return false;
    // The east window wraps past the end of the circle: 170 is as near to east as 10. The centre
    // value passes here alone, so a creature on the source grid is pushed east.
    if (direction == 2 && angle >= 159) return true;
    return angle >= throw_windows[direction].low && angle <= throw_windows[direction].high;
}

void throw_creature(int who, int row, int column, int steps) {
    if (!grid_on_level(row, column) || !cave_monster_index) return;
    const int thrown = cave_monster_index[layer_index(row, column)];
    if (!thrown) return;
    int source_row = player->grid_row, source_column = player->grid_column;
    if (live_caster(who)) {
        source_row = monster_list[who].row;
        source_column = monster_list[who].column;
    }
    // Worked out once from the starting grid, so each step keeps the same heading however the path
    // wanders.
    const int angle = row == source_row && column == source_column
                          ? arc_angle_centre
                          : throw_angle(row - source_row, column - source_column);
    int y = row, x = column;
    bool stopped = false;
    for (int step = 0; step < steps && !stopped; step++) {
        // The random start chooses between the two directions an angle can fit, so paths vary from
        // throw to throw.
        const int start = static_cast<int>(random_below(8));
        for (int k = 0; k < 8; k++) {
            const int d = (start + k) % 8;
            if (!throw_direction_accepts(d, angle)) continue;
            const int ny = y + adjacent_dy[d], nx = x + adjacent_dx[d];
            const bool on_level = grid_on_level(ny, nx);
            if (on_level) {
                const int there = cave_monster_index[layer_index(ny, nx)];
                if (there && push_blocked(thrown, there)) continue;
            }
            const int feature = on_level ? feature_at(ny, nx) : feat_solid_permanent;
            const bool wall = !on_level || (cave_flags[pack_grid(ny, nx)] & grid_wall);
            // Trees and rubble can be entered even with the wall flag, which then ends the throw.
            // Other grids are merely passed over; what lies on them matters only where the
            // creature lands.
            if (!wall || feature == feat_tree || feature == feat_rubble) {
                swap_grid_occupants(y, x, ny, nx);
                y = ny;
                x = nx;
                if (wall) stopped = true;
                break;
            }
            // A wall met earlier leaves the remaining directions to try; only one met on the
            // eighth try ends the throw.
            if (k == 7) {
                if (thrown < 0) show_message("You come to rest next to a wall.");
                stopped = true;
            }
        }
    }
    if (thrown < 0) land_player(y, x);
    else land_monster(thrown, y, x);
    // The aftermath cleared the mark of the grid the throw began on; the landing grid loses its
    // own here.
    cave_flags[pack_grid(y, x)] &= static_cast<uint8_t>(~grid_temporary);
}

// Rolls of 0 to 2 teleport far; 3 and 4 lead to the caster or, without a live one, far as well,
// which raises that outcome from 3 in 7 to 5 in 7. Rolls of 5 and 6 allow a saving throw first.
void inflict_nexus_on_player(int caster) {
    const int roll = static_cast<int>(random_below(7));
    if (roll < 3 || (roll < 5 && !live_caster(caster))) {
        teleport_player_random(200, involuntary);
    } else if (roll < 5) {
        teleport_player_to_grid(monster_list[caster].row, monster_list[caster].column, involuntary);
    } else if (roll_saving_throw(100)) {
        show_message("You resist the effects!");
    } else if (roll == 5) {
        shift_player_level(involuntary);
    } else {
        show_message("Your body starts to scramble...");
        const int a = static_cast<int>(random_below(stat_count));
        int b = a;
        while (b == a) b = static_cast<int>(random_below(stat_count));
        // Peak and current value move together, so no stat is left with another's peak.
        std::swap(player->stat_peak[a], player->stat_peak[b]);
        std::swap(player->stat_now[a], player->stat_now[b]);
        player->update_flags |= update_bonuses;
    }
}

bool apply_projection_aftermath(int who, int row, int column, int damage, int effect, int flags) {
    if (!grid_on_level(row, column) || !cave_flags || !cave_feature || !cave_monster_index) return false;
    // Done before the effect is looked at, so effects without an aftermath lose the mark too.
    cave_flags[pack_grid(row, column)] &= static_cast<uint8_t>(~grid_temporary);
    const int index = cave_monster_index[layer_index(row, column)];
    const bool player_here = (flags & proj_player) && index < 0;
    occupant mon;
    if ((flags & proj_monsters) && index > 0 && is_live_monster(index)) {
        mon.slot = index;
        mon.visible = monster_list[index].visible;
        format_monster_name(mon.name, index, 0);
    }
    bool noticed = player_here;
    const int d = damage;

    switch (effect) {
        case effect_fire:
        case effect_plasma:
        case effect_hellfire:
            // The limit rolled lies between 601 and 2400, so damage of 601 or less never makes
            // lava; 1200 succeeds on 599 of the 1800 rolls, about one in three.
            if (random_below(1800) + 601 < d &&
                (feature_at(row, column) == feat_floor || feature_at(row, column) == feat_rubble))
                change_feature(row, column, feat_lava);
            // Nearby water hinders drying: damage 500 succeeds on 299 rolls out of 600 with no wet
            // neighbour, but out of 3000 with eight.
            if (feature_at(row, column) == feat_water &&
                random_below((water_neighbours(row, column) + 2) * 300) + 201 < d)
                change_feature(row, column, feat_floor);
            if (feature_at(row, column) == feat_tree && random_below(400) + 101 < d)
                change_feature(row, column, feat_floor);
            break;
        case effect_cold:
        case effect_ice:
            if (random_below(900) + 301 < d && feature_at(row, column) == feat_lava)
                change_feature(row, column, one_in(3) ? feat_rubble : feat_floor);
            break;
        case effect_gravity:
            if (player_here) {
                // Lacking both nexus resistance and ability_feather he is always moved; having
                // either leaves an even chance.
                if ((unresisted(element_nexus) && !player_can_float()) || one_in(2)) {
                    show_message("Gravity warps around you.");
                    teleport_player_random(6, involuntary);
                } else {
                    show_message("You barely hold your ground.");
                }
            }
            if (mon.slot) {
                if (mon.visible) noticed = true;
                if (!mon.breathes(mspell1_BRTH_GRAV)) mon.send_away(10);
            }
            break;
        case effect_force:
            if (mon.slot && mon.breathes(mspell1_BRTH_FORCE)) break;
            if (mon.slot || player_here) throw_creature(who, row, column, d / 20 + 3);
            break;
        case effect_water:
        case effect_storm:
            if (effect == effect_storm) {
                // At damage 100 and level 30 the second roll succeeds on 31 to 49, 19 of 50, after
                // the 2 in 3 chance.
                if (player_here && !player_can_float() && chance_in(2, 3) &&
                    random_below(d / 2) > player->character_level) {
                    show_message("The wind grabs you, and whirls you around!");
                    teleport_player_random(6, involuntary);
                }
                // Needs a live monster as caster, so the player's storms move no monsters. Damage
                // 100 against 150 full hit points succeeds on 149 rolls of 300.
                if (mon.slot && !mon.breathes(mspell1_BRTH_GRAV) && live_caster(who) &&
                    random_below(3 * d) > monster_list[mon.slot].max_hit_points) {
                    if (mon.send_away(10)) noticed = true;
                }
            }
            // Shared by water and storm. Damage 100 never floods a grid without wet neighbours,
            // while five of them add 100 and give one chance in four.
            if (d > 59 && feature_at(row, column) == feat_floor &&
                random_below(400) + 100 < d + 20 * water_neighbours(row, column))
                change_feature(row, column, feat_water);
            break;
        case effect_nexus:
            if (player_here && unresisted(element_nexus)) inflict_nexus_on_player(who);
            if (mon.slot && !mon.breathes(mspell1_BRTH_NEXUS) &&
                std::strncmp(race_name(monster_list[mon.slot].race), "Nexus", 5) != 0) {
                if (mon.send_away(d / 5 + 2)) noticed = true;
            }
            break;
        case effect_banish_undead:
            if (mon.slot && banish(mon, d, lore_flags3, mon3_UNDEAD)) noticed = true;
            break;
        case effect_banish_evil:
            if (mon.slot && banish(mon, d, lore_flags3, mon3_EVIL)) noticed = true;
            break;
        case effect_teleport_other:
            if (player_here) teleport_player_random(d, involuntary);
            if (mon.slot && mon.send_away(d)) noticed = true;
            break;
        // These effects answer false even when the player stands on the grid.
        default: return false;
    }

    // Asked again because a landing may have killed it. The record now holds the monster's new
    // grid, so the redraw happens there, while name and visibility date from before the move.
    if (mon.slot && mon.alive()) {
        const monster& m = monster_list[mon.slot];
        if (mon.note && mon.visible) show_message_formatted("%^s%s", mon.name, mon.note);
        refresh_monster_view(mon.slot, false);
        redraw_grid(m.row, m.column);
        if (m.race == player->recall_race) player->subwindow_flags |= window_monster_recall;
    }
    return noticed;
}
