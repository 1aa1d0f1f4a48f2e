/*
 * Acts on many monsters at once by walking the monster list from slot 1 to monster_list_end,
 * passing over free slots (race 0) and filtering the rest by view, distance, line of sight or
 * symbol. The projecting routines send one single-grid projection to each monster that passes and
 * report whether any was noticed. The genocides remove monsters outright and charge the player hit
 * points, rousing writes sleep and speed straight into the records, and probing reports what it
 * finds.
 */
#include "effects/area_effects.h"

#include "data/monster_records.h"
#include "effects/effect_types.h"
#include "effects/player_damage.h"
#include "effects/projection.h"
#include "foundation/random.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"
#include "world/sight.h"

namespace {

constexpr int single_grid_flags = proj_from_target | proj_monsters | proj_no_animation;

// Casts as the player (-1) with radius 0 on the monster's own grid, so neighbours are not part of
// the projection.
bool project_on_monster_grid(int slot, int damage, int effect) {
    const monster& m = monster_list[slot];
    return cast_projection(-1, 0, m.row, m.column, damage, effect, single_grid_flags, 0, 0);
}

// The halving is in whole grids: 20 becomes 10 and 40 becomes 20.
int small_device_range(int range) { return option_on(opt_adult_small_device) ? range / 2 : range; }

// A genocide may take the monster: live, not unique, outside vaults.
bool genocide_may_take(const monster& m) {
    // The race test comes first, so that a free slot is settled before its race or position is
    // looked up.
    return m.race != 0 && !(monster_race_table[m.race].flags1 & mon1_UNIQUE) &&
           !(cave_flags[pack_grid(m.row, m.column)] & grid_vault);
}

}  // namespace

bool project_on_monsters_in_view(int effect, int power) {
    bool noticed = false;
    // The end is read each step: a projection may free or hand out slots.
    for (int slot = 1; slot < monster_list_end; slot++) {
        const monster& m = monster_list[slot];
        if (m.race == 0) continue;
        // The test is on the grid and not on the monster's visible flag, so an unseen monster
        // standing in view is affected too.
        if (!(cave_flags[pack_grid(m.row, m.column)] & grid_in_view)) continue;
        if (project_on_monster_grid(slot, power, effect)) noticed = true;
    }
    return noticed;
}

// The strength of the haste is not the caller's choice; the character level serves as the power.
bool haste_monsters_in_view() { return project_on_monsters_in_view(effect_haste_monster, player->character_level); }
bool slow_monsters_in_view(int power) { return project_on_monsters_in_view(effect_slow_monster, power); }
bool sleep_monsters_in_view(int power) { return project_on_monsters_in_view(effect_sleep_monster, power); }
bool scare_monsters_in_view(int power) { return project_on_monsters_in_view(effect_scare, power); }
bool confuse_monsters_in_view(int power) { return project_on_monsters_in_view(effect_confuse_monster, power); }
bool banish_evil_in_view(int power) { return project_on_monsters_in_view(effect_banish_evil, power); }
bool turn_undead_in_view(int power) { return project_on_monsters_in_view(effect_turn_undead, power); }
bool turn_evil_in_view(int power) { return project_on_monsters_in_view(effect_turn_evil, power); }
bool dispel_undead_in_view(int power) { return project_on_monsters_in_view(effect_dispel_undead, power); }
bool dispel_evil_in_view(int power) { return project_on_monsters_in_view(effect_dispel_evil, power); }
bool dispel_demons_in_view(int power) { return project_on_monsters_in_view(effect_dispel_demons, power); }
bool dispel_all_in_view(int power) { return project_on_monsters_in_view(effect_dispel_all, power); }
bool snuff_life_in_view(int power) { return project_on_monsters_in_view(effect_snuff_life, power); }
bool dispel_life_in_view(int power) { return project_on_monsters_in_view(effect_dispel_life, power); }
bool shine_weak_light_in_view(int power) { return project_on_monsters_in_view(effect_weak_light, power); }
bool hold_undead_in_view() { return project_on_monsters_in_view(effect_hold_undead, 0); }

bool project_on_monsters_near_grid(int row, int column, int damage, int effect) {
    if (!grid_on_level(row, column)) return false;
    const int range = small_device_range(20);
    bool noticed = false;
    for (int slot = 1; slot < monster_list_end; slot++) {
        const monster& m = monster_list[slot];
        if (m.race == 0) continue;
        // A monster at exactly the range still counts.
        if (grid_distance(row, column, m.row, m.column) > range) continue;
        // A monster on the point itself needs no line of sight test.
        const bool on_point = m.row == row && m.column == column;
        if (!on_point && !in_line_of_sight(row, column, m.row, m.column)) continue;
        if (project_on_monster_grid(slot, damage, effect)) noticed = true;
    }
    return noticed;
}

void rouse_nearby_monsters(int caster, bool haste) {
    int range = small_device_range(40);
    // Both halvings can apply: 40 becomes 20 with small devices and 10 on a themed level as well.
    if (player->themed_level_now) range /= 2;
    bool woke = false;
    for (int slot = 1; slot < monster_list_end; slot++) {
        monster& m = monster_list[slot];
        if (m.race == 0 || slot == caster) continue;
        if (haste) {
            m.sleep_counter = 0;
            m.mflag |= mflag_active;
            // Speed is raised but not lowered: with a race speed of 110 a monster at 115 goes to
            // 120, while one at 125 keeps its speed. The cap at 255 keeps the value within its
            // byte.
            const int fast = monster_race_table[m.race].speed + 10;
            if (m.current_speed < fast) m.current_speed = static_cast<uint8_t>(fast > 255 ? 255 : fast);
        } else if (m.sleep_counter > 0 && m.player_distance < range) {
            m.sleep_counter = 0;
            woke = true;
        }
    }
    if (woke) show_message("You hear a sudden stirring in the distance!");
}

bool genocide_by_symbol() {
    uint8_t symbol = 0;
    if (!ask_key("Choose a monster race (by symbol) to genocide: ", &symbol)) return false;
    // The empty level is noticed after the question, so the player is asked in either case.
    if (monster_count == 0) return false;
    bool any = false;
    for (int slot = 1; slot < monster_list_end; slot++) {
        const monster& m = monster_list[slot];
        if (!genocide_may_take(m) || monster_race_table[m.race].default_char != symbol) continue;
        remove_monster_by_index(slot);
        // The strain is rolled anew for each monster removed, so a common symbol costs more.
        hurt_player(random_below(4) + 1, "the strain of casting Genocide");
        any = true;
    }
    return any;
}

bool genocide_nearby_monsters() {
    const int range = small_device_range(20);
    bool any = false;
    for (int slot = 1; slot < monster_list_end; slot++) {
        const monster& m = monster_list[slot];
        // Distance is the sole nearness test; walls between the player and the monster do not
        // protect it.
        if (!genocide_may_take(m) || m.player_distance > range) continue;
        remove_monster_by_index(slot);
        hurt_player(random_below(3) + 1, "the strain of casting Mass Genocide");
        any = true;
    }
    return any;
}

bool probe_visible_monsters() {
    bool any = false;
    for (int slot = 1; slot < monster_list_end; slot++) {
        const monster& m = monster_list[slot];
        // Being visible is not enough: a monster seen from afar by other means is left out unless
        // its grid is in view.
        if (m.race == 0 || !m.visible || !(cave_flags[pack_grid(m.row, m.column)] & grid_in_view)) continue;
        // The heading waits for the first match, so nothing is shown when no monster qualifies.
        if (!any) show_message("Probing...");
        any = true;
        char name[monster_name_size];
        format_monster_name(name, slot, name_indefinite_hidden);
        // Races without mana get the shorter line, whatever current_mana holds.
        if (monster_race_table[m.race].mana)
            show_message_formatted("%^s has %d hit points and %d mana.", name, m.hit_points, m.current_mana);
        else
            show_message_formatted("%^s has %d hit points.", name, m.hit_points);
        learn_race_flags(slot);
    }
    if (any) show_message("That's all.");
    return any;
}
