/*
 * Works out the player's derived values from race, class, specialties, worn items, stats, timers
 * and load. compute_player_bonuses remembers the old results, lets calculate rebuild them from
 * base values, then compares the two to raise update and redraw flags and announce changes. Inside
 * calculate the order matters: stat bonuses are gathered first, compute_stats turns them into
 * table rows, and the later steps look up those rows. Armour, to-hit, to-dam and resistances are
 * kept twice, as real values and as what the player knows. The previous_ fields hold what was last
 * announced.
 */
#include "effects/bonuses.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "data/chosen_records.h"
#include "effects/computed_part.h"
#include "effects/intrinsic_flags.h"
#include "effects/player_limits.h"
#include "effects/resist_table.h"
#include "effects/stat_tables.h"
#include "effects/stat_values.h"
#include "game/game_state.h"
#include "game/specialties.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "world/level_layers.h"

namespace {

constexpr int16_t normal_speed = 110;
constexpr int speed_max = 199;
constexpr int stealth_max = 30;
constexpr uint32_t loudest_noise = 9000, quietest_noise = 100;

// Table entries are stored with stat_table_bias added, so an entry equal to the bias means no
// change and a smaller one means a penalty.
int biased(const stat_table& table, int stat) { return table[stat_row(stat)] - stat_table_bias; }

// The inventory may still be null; a kind of 0 marks an empty slot.
bool worn(int slot) { return inventory && inventory[slot].kind != 0; }

// What the change detection compares with.
struct remembered_state {
    int16_t speed, stealth, infravision, shown_armour, shown_base_armour;
    uint8_t telepathy, see_invisible;
    int16_t top[stat_count], in_use[stat_count], row[stat_count];
};

// This must be taken before calculate, which overwrites these fields.
remembered_state remember() {
    remembered_state r{};
    r.speed = player->speed_value;
    r.stealth = player->stealth_rating;
    r.infravision = player->infravision_range;
    r.shown_armour = player->shown_armour_bonus;
    r.shown_base_armour = player->shown_base_armour;
    r.telepathy = player->ability_bytes[ability_telepathy];
    r.see_invisible = player->ability_bytes[ability_see_invis];
    // The sizes come from the copy, so the player's arrays must have the same element type and
    // length.
    std::memcpy(r.top, player->stat_top, sizeof r.top);
    std::memcpy(r.in_use, player->stat_in_use, sizeof r.in_use);
    std::memcpy(r.row, player->stat_table_index, sizeof r.row);
    return r;
}

// ---- Flag words -----------------------------------------------------------------------------

struct ability_flag {
    uint32_t bit;
    ability_index ability;
};
// DRAIN_EXP sets the black breath, which reset_computed_part carries over, so these steps do not
// clear it when the item comes off.
constexpr ability_flag word3_abilities[] = {
    {obj3_SLOW_DIGEST, ability_slow_digest}, {obj3_FEATHER, ability_feather},
    {obj3_LITE, ability_lite},               {obj3_REGEN, ability_regen},
    {obj3_TELEPATHY, ability_telepathy},     {obj3_SEE_INVIS, ability_see_invis},
    {obj3_FREE_ACT, ability_free_act},       {obj3_HOLD_LIFE, ability_hold_life},
    {obj3_IMPACT, ability_impact},           {obj3_TELEPORT, ability_teleport},
    {obj3_AGGRAVATE, ability_aggravate},     {obj3_DRAIN_EXP, ability_black_breath},
    {obj3_BLESSED, ability_blessed},
};
constexpr ability_flag sustains[] = {
    {obj2_SUST_STR, ability_sust_str}, {obj2_SUST_INT, ability_sust_int}, {obj2_SUST_WIS, ability_sust_wis},
    {obj2_SUST_DEX, ability_sust_dex}, {obj2_SUST_CON, ability_sust_con}, {obj2_SUST_CHR, ability_sust_chr},
};

// Abilities are switched on and not counted, so two items with the same flag give no more than
// one, and the order of the sources does not matter.
void apply_abilities(uint32_t f3) {
    for (const ability_flag& a : word3_abilities)
        if (f3 & a.bit) player->ability_bytes[a.ability] = 1;
}
void apply_sustains(uint32_t f2) {
    for (const ability_flag& a : sustains)
        if (f2 & a.bit) player->ability_bytes[a.ability] = 1;
}

struct base_element {
    uint32_t immunity, resistance;
};
// The row number is used as the index into the resistance array, so the rows must stay in the
// order of the first four elements.
constexpr base_element base_elements[] = {
    {obj2_IM_ACID, obj2_RES_ACID}, {obj2_IM_ELEC, obj2_RES_ELEC},  // acid, lightning
    {obj2_IM_FIRE, obj2_RES_FIRE}, {obj2_IM_COLD, obj2_RES_COLD},  // fire, cold
};
struct high_element {
    uint32_t resistance;
    element_index element;
};
constexpr high_element high_elements[] = {
    {obj2_RES_POIS, element_poison},   {obj2_RES_LITE, element_light},   {obj2_RES_DARK, element_dark},
    {obj2_RES_CONFU, element_confusion}, {obj2_RES_SOUND, element_sound}, {obj2_RES_SHARD, element_shards},
    {obj2_RES_NEXUS, element_nexus},   {obj2_RES_NETHR, element_nether}, {obj2_RES_CHAOS, element_chaos},
    {obj2_RES_DISEN, element_disenchantment},
};
// These are steps added to a level, so resistances from several sources add up until the levels
// are clamped.
constexpr int immunity_gain = 10, resistance_gain = 2;

// Word 2 into a resistance array; the real one also gives the fear and blindness abilities.
void apply_resistances(uint32_t f2, uint8_t* levels, bool real) {
    for (int e = 0; e < 4; e++) {
        // The minor flag adds to all four base elements on top of their own flag: resistance with
        // it gives 3, immunity with it 11.
        int gain = (f2 & obj2_RES_BASE_MINOR) ? 1 : 0;
        // Immunity takes the place of resistance from the same source; both flags together give
        // 10, not 12.
        if (f2 & base_elements[e].immunity)
            gain += immunity_gain;
        else if (f2 & base_elements[e].resistance)
            gain += resistance_gain;
        levels[e] = static_cast<uint8_t>(levels[e] + gain);
    }
    for (const high_element& h : high_elements)
        if (f2 & h.resistance) levels[h.element] = static_cast<uint8_t>(levels[h.element] + resistance_gain);
    // The pass for the known levels ends here, because the abilities have no separate known form.
    if (!real) return;
    if (f2 & obj2_RES_FEAR) player->ability_bytes[ability_res_fear] = 1;
    if (f2 & obj2_RES_BLIND) player->ability_bytes[ability_res_blind] = 1;
}

// ---- The steps ------------------------------------------------------------------------------

// What the worn items give the launcher.
struct launcher_powers {
    int extra_shots;  // SHOTS items
    int might;        // MIGHT1 counts 1, MIGHT2 2
};

// The later steps mostly add to what is there, so a total missed here would grow with each
// recalculation.
void reset_computed_part() {
    player->speed_value = normal_speed;
    player->blows_per_turn = 1;
    player->shots_per_turn = 0;
    player->launcher_multiplier = 0;
    player->launcher_ammo_tval = 0;
    std::memset(player->stat_bonus, 0, sizeof player->stat_bonus);
    player->shown_to_hit = player->shown_to_dam = player->shown_armour_bonus = player->shown_base_armour = 0;
    player->real_to_hit = player->real_to_dam = player->real_armour_bonus = player->real_base_armour = 0;
    // The black breath is saved around the clearing because it has to outlast a recalculation.
    uint8_t black_breath = player->ability_bytes[ability_black_breath];
    std::memset(player->ability_bytes, 0, sizeof player->ability_bytes);
    player->ability_bytes[ability_black_breath] = black_breath;
    // Filling by bytes works for a nonzero level too, since each level is a single byte.
    std::memset(player->resist_levels, resist_level_none, sizeof player->resist_levels);
    std::memset(player->known_resist_levels, resist_level_none, sizeof player->known_resist_levels);
}

// The skills in the order of the race and class skill arrays; throwing follows the missiles.
int16_t* skill_field(int skill) {
    switch (skill) {
        case skill_disarm: return &player->disarm_skill;
        case skill_device: return &player->device_skill;
        case skill_save: return &player->saving_throw;
        case skill_stealth: return &player->stealth_rating;
        case skill_search: return &player->search_skill;
        case skill_search_frequency: return &player->search_frequency;
        case skill_melee: return &player->melee_skill;
        // The default serves the missile skill; the throwing skill has no place in the arrays, so
        // callers treat it separately.
        default: return &player->missile_skill;
    }
}

void set_base_skills() {
    const p_race& race = *player_race_record;
    const p_class& cls = *player_class_record;
    player->infravision_range = race.infravision;
    // This assigns and does not add, which is why reset_computed_part can leave the skills alone.
    // The stealth rating starts afresh here too.
    for (int s = 0; s < skill_count; s++) *skill_field(s) = static_cast<int16_t>(cls.skills[s] + race.skills[s]);
    player->throwing_skill = player->missile_skill;
    player->digging_skill = 0;
}

void apply_intrinsic_flags() {
    uint32_t f1, f2, f3;
    collect_intrinsic_flags(&f1, &f2, &f3, false);
    apply_abilities(f3);
    apply_resistances(f2, player->resist_levels, true);
    // The weaknesses are taken off before the copy below, so the known levels show them as well.
    if (player_has_specialty(specialty_wooden)) player->resist_levels[element_fire]--;
    if (player_has_specialty(specialty_shadow)) player->resist_levels[element_light]--;
    // The player knows the intrinsic powers, so the real levels are copied whole. This has to come
    // before the worn items, whose known gains the copy would wipe out.
    std::memcpy(player->known_resist_levels, player->resist_levels, sizeof player->resist_levels);
    clamp_resist_levels();
    apply_sustains(f2);
}

void apply_wooden_body() {
    if (!player_has_specialty(specialty_wooden)) return;
    int level = player->character_level;
    // The digging bonus is for an empty weapon slot: 300 at level 30, nothing with a weapon in
    // hand.
    if (!worn(slot_weapon)) add_to(player->digging_skill, 10 * level);
    // Each comparison counts as 0 or 1, so this is 1 from level 26, 2 from 41 and 3 from 46. At
    // level 42 strength and constitution gain 2 and dexterity loses 2.
    int grown = (level > 25) + (level > 40) + (level > 45);
    add_to(player->stat_bonus[stat_str], grown);
    add_to(player->stat_bonus[stat_dex], -grown);
    add_to(player->stat_bonus[stat_con], grown);
}

// The pval powers of word 1.
void apply_pval_powers(const object& obj, uint32_t f1, launcher_powers& launcher) {
    // The pval may be negative, and then the same lines take away instead of giving.
    int pval = obj.pval;
    // The shift relies on the stat flags being neighbouring bits in the order of the stat indices.
    for (int s = 0; s < stat_count; s++)
        if (f1 & (obj1_STR << s)) add_to(player->stat_bonus[s], pval);
    if (f1 & obj1_MAGIC_MASTERY) add_to(player->device_skill, 10 * pval);
    if (f1 & obj1_STEALTH) add_to(player->stealth_rating, pval);
    if (f1 & obj1_SEARCH) {
        add_to(player->search_skill, 5 * pval);
        add_to(player->search_frequency, 5 * pval);
    }
    if (f1 & obj1_INFRA) add_to(player->infravision_range, pval);
    if (f1 & obj1_TUNNEL) add_to(player->digging_skill, 20 * pval);
    if (f1 & obj1_SPEED) add_to(player->speed_value, pval);
    // Extra shots and might go by the flags alone; the pval plays no part. They are gathered here
    // and used in apply_launcher.
    if (f1 & obj1_SHOTS) launcher.extra_shots++;
    if (f1 & obj1_MIGHT1) launcher.might += 1;
    if (f1 & obj1_MIGHT2) launcher.might += 2;
}

int worn_base_armour(int slot, const object& obj) {
    // The back position is tested first, so a slung shield gets no mastery bonus. With 10 armour a
    // shield gives 3 on the back and 20 for a shield master; body armour of 30 gives 50 to an
    // armour master.
    if (slot == slot_shield && player->shield_on_back) return obj.ac / 3;
    if (slot == slot_shield && player_has_specialty(specialty_shield_mast)) return obj.ac * 2;
    if (slot == slot_body_armour && player_has_specialty(specialty_armor_mast)) return obj.ac * 5 / 3;
    return obj.ac;
}

void apply_worn_items(launcher_powers& launcher) {
    if (!inventory) return;
    // The range relies on the worn slots being contiguous from the weapon to the boots.
    for (int slot = slot_weapon; slot <= slot_boots; slot++) {
        const object& obj = inventory[slot];
        if (!obj.kind) continue;
        object_flag_words real = object_flags_of(&obj);
        bool known = object_is_known(&obj);
        apply_pval_powers(obj, real.f1, launcher);
        apply_abilities(real.f3);
        apply_resistances(real.f2, player->resist_levels, true);
        // What an item does works at once through the real levels; the known levels gain from it
        // when the object is known.
        if (known) apply_resistances(known_object_flags_of(&obj).f2, player->known_resist_levels, false);
        // Clamping after each item means that the next one adds to levels already limited.
        clamp_resist_levels();
        apply_sustains(real.f2);

        int base = worn_base_armour(slot, obj);
        add_to(player->real_base_armour, base);
        // The base armour is shown even for an unknown item, while the bonus below is shown once
        // the item is known.
        add_to(player->shown_base_armour, base);
        // A shield on the back gives half its bonus, rounded toward zero: 7 becomes 3.
        int bonus = slot == slot_shield && player->shield_on_back ? obj.to_a / 2 : obj.to_a;
        add_to(player->real_armour_bonus, bonus);
        if (known) add_to(player->shown_armour_bonus, bonus);
        // The weapon's and the launcher's own to-hit and to-dam stay out of the general totals.
        if (slot == slot_weapon || slot == slot_bow) continue;
        add_to(player->real_to_hit, obj.to_h);
        add_to(player->real_to_dam, obj.to_d);
        // An unknown item has already changed the real totals; leaving here keeps the shown ones
        // from revealing it.
        if (!known) continue;
        add_to(player->shown_to_hit, obj.to_h);
        add_to(player->shown_to_dam, obj.to_d);
    }
}

void apply_specialty_limits() {
    // This follows the worn items, because it trades away an aggravation they may have set.
    if (player_has_specialty(specialty_shadow) && player->ability_bytes[ability_aggravate]) {
        add_to(player->stealth_rating, -3);
        player->ability_bytes[ability_aggravate] = 0;
    }
    // Feather fall is cleared whatever gave it, so no later step should be relied on to respect an
    // item's flag.
    if (player_has_specialty(specialty_wooden)) player->ability_bytes[ability_feather] = 0;
}

bool player_grid_glows() {
    int row = player->grid_row, column = player->grid_column;
    // The layer may be null and the position off the level, so both are checked before the grid is
    // looked up.
    return cave_flags && grid_on_level(row, column) && (cave_flags[pack_grid(row, column)] & grid_glowing);
}

void apply_specialty_bodies() {
    if (player_has_specialty(specialty_athletics)) {
        add_to(player->stat_bonus[stat_dex], 2);
        add_to(player->stat_bonus[stat_con], 2);
    }
    if (player_has_specialty(specialty_clarity)) {
        add_to(player->stat_bonus[stat_int], 2);
        add_to(player->stat_bonus[stat_wis], 2);
    }
    // The larger bonus needs both a light radius below 1 and an unlit grid; otherwise the
    // specialty gives 3.
    if (player_has_specialty(specialty_unlight))
        add_to(player->stealth_rating, player->light_radius < 1 && !player_grid_glows() ? 6 : 3);
    // The gauge is rounded to the nearest ten: 24 gives 2 speed and 25 gives 3.
    if (player->combat_gauge) add_to(player->speed_value, (player->combat_gauge + 5) / 10);
}

void compute_stats() {
    for (int s = 0; s < stat_count; s++) {
        // The stat_bonus sums must be complete by now; a bonus added later would not reach the
        // stat values or the table rows.
        int steps = player_race_record->stat_adj[s] + player_class_record->stat_adj[s] + player->stat_bonus[s];
        // The same steps are applied to the peak and to the current value, so a drained stat keeps
        // its own result beside the undrained one.
        player->stat_top[s] = step_stat_value(player->stat_peak[s], steps);
        player->stat_in_use[s] = step_stat_value(player->stat_now[s], steps);
        player->stat_table_index[s] = static_cast<int16_t>(stat_table_row(player->stat_in_use[s]));
    }
}

void compute_evasion() {
    player->evasion_level = 0;
    if (!player_has_specialty(specialty_evasion)) return;
    long weight = worn_armour_weight();
    // At level 30 the limit is 80: armour weighing up to 144 leaves the full evasion, up to 240
    // leaves half, and more leaves none.
    long limit = player->character_level + 50;
    int full = evasion_by_dex[stat_row(stat_dex)];
    if (weight <= limit * 18 / 10)
        player->evasion_level = static_cast<uint8_t>(full);
    else if (weight <= limit * 3)
        player->evasion_level = static_cast<uint8_t>(full / 2);
}

void apply_timed_effects() {
    bool enhanced = player_has_specialty(specialty_enhance_magic);
    // Picks the second number for players with the enhance magic specialty. It applies to
    // drawbacks too, as in the armour loss of berserk.
    auto pick = [enhanced](int normal, int boosted) { return enhanced ? boosted : normal; };
    const struct {
        int16_t timer;
        element_index element;
    } timed_resistances[] = {
        {player->timer_resist_acid, element_acid}, {player->timer_resist_fire, element_fire},
        {player->timer_resist_cold, element_cold}, {player->timer_resist_lightning, element_lightning},
        {player->timer_resist_poison, element_poison},
    };
    for (const auto& t : timed_resistances)
        if (t.timer) raise_resistance(t.element, pick(3, 4));

    // The bands exclude each other: a severity of 50 costs 5, and 51 costs 20 and not 25.
    if (player->stun_severity > 50) {
        add_to_hit(-20);
        add_to_dam(-20);
    } else if (player->stun_severity > 0) {
        add_to_hit(-5);
        add_to_dam(-5);
    }
    if (player->timer_magic_defence) {
        add_armour_bonus(pick(25, 35));
        raise_resistance(element_confusion, 2);
        player->ability_bytes[ability_res_blind] = 1;
    }
    if (player->timer_blessing) {
        add_armour_bonus(pick(5, 10));
        add_to_hit(pick(10, 15));
    }
    if (player->timer_mystic_shield)
        add_armour_bonus(player_has_specialty(specialty_evil) ? pick(35, 50) : pick(50, 65));
    if (player->timer_heroism) {
        add_to_hit(pick(10, 15));
        add_to_dam(pick(5, 10));
    }
    // Berserk adds to the heroism above when both run, and lowers armour, missiles and throwing in
    // return.
    if (player->timer_berserk) {
        add_to_hit(pick(5, 10));
        add_to_dam(pick(15, 20));
        add_armour_bonus(-pick(10, 15));
        add_to(player->missile_skill, -20);
        add_to(player->throwing_skill, -20);
    }
    if (player->timer_haste) add_to(player->speed_value, pick(10, 13));
    // Haste and slowness are not exclusive; unenhanced, they cancel out.
    if (player->timer_slowness) add_to(player->speed_value, -10);
    if (player->timer_see_invisible) player->ability_bytes[ability_see_invis] = 1;
    if (player->timer_infravision) add_to(player->infravision_range, pick(3, 5));
    if (player->timer_heroism || player->timer_berserk) player->ability_bytes[ability_res_fear] = 1;
    // The timed resistances came after the last clamp, so the levels are limited once more.
    clamp_resist_levels();
}

void apply_load_and_hunger() {
    constexpr int16_t gorged = 15000;
    // The limit depends on the strength row, so compute_stats must have run in this pass.
    int limit = compute_carrying_limit();
    int half = limit / 2;
    // Each full tenth of the limit carried beyond half of it costs 1 speed. With a limit of 3000,
    // a load of 2100 is 600 over and costs 2.
    if (player->carried_weight > half) add_to(player->speed_value, -((player->carried_weight - half) / (limit / 10)));
    if (player->nourishment >= gorged) add_to(player->speed_value, -10);
    if (player->search_mode_on) add_to(player->speed_value, -10);
    // Clamping the finished sum lets penalties eat into a surplus: 110 + 100 - 20 gives 190, where
    // an earlier clamp would give 179.
    player->speed_value = static_cast<int16_t>(std::clamp<int>(player->speed_value, 0, speed_max));
}

void apply_stat_tables() {
    // The first three tables are biased because they can give penalties; the skill tables below
    // are added as they stand.
    add_armour_bonus(biased(armour_by_dex, stat_dex));
    add_to_dam(biased(to_dam_by_str, stat_str));
    add_to_hit(biased(to_hit_by_dex, stat_dex));
    add_to(player->stealth_rating, 1);
    add_to(player->disarm_skill, disarm_by_dex[stat_row(stat_dex)] + disarm_by_int[stat_row(stat_int)]);
    add_to(player->device_skill, device_by_int[stat_row(stat_int)]);
    add_to(player->saving_throw, saving_by_wis[stat_row(stat_wis)]);
    add_to(player->digging_skill, digging_by_str[stat_row(stat_str)]);
}

void apply_level_skills() {
    int level = player->character_level;
    for (int s = 0; s < skill_count; s++) {
        // Gains are reached in full at level 50. Class and race are divided separately and each
        // loses its own remainder: gains of 7 and 8 at level 10 give 1 and 1, not 3 together.
        add_to(*skill_field(s), player_class_record->skill_gains[s] * level / 50);
        add_to(*skill_field(s), player_race_record->skill_gains[s] * level / 50);
    }
    // skill_field does not reach throwing, so it gets the missile gains here.
    add_to(player->throwing_skill, player_class_record->skill_gains[skill_missile] * level / 50);
    add_to(player->throwing_skill, player_race_record->skill_gains[skill_missile] * level / 50);
    if (player->digging_skill < 1) player->digging_skill = 1;
    player->stealth_rating = static_cast<int16_t>(std::clamp<int>(player->stealth_rating, 0, stealth_max));
    int16_t& save = player->saving_throw;
    // Up to 80 half the gap to 100 is closed, above it a flat 10 is added: 60 becomes 80 and 85
    // becomes 95. The two rules meet at 80, which becomes 90.
    if (player_has_specialty(specialty_magic_resist))
        save = static_cast<int16_t>(save <= 80 ? save + (100 - save) / 2 : save + 10);
    // This closes half of the gap that is left, after the specialty: 80 becomes 90. Values over
    // 100 are kept out, since the formula would lower them.
    if (player->timer_magic_defence && save <= 100) save = static_cast<int16_t>(save + (100 - save) / 2);
    apply_shape_skill_changes();
}

// The launcher's ammunition by its sval; another sval fires nothing.
uint8_t ammunition_of(int launcher_sval) {
    switch (launcher_sval) {
        case 2: return tval_shot;
        case 12:
        case 13: return tval_arrow;
        case 23:
        case 24: return tval_bolt;
        default: return 0;
    }
}

// The launcher specialties of the ammunition fired: {good, great, skill, unskill}.
struct launcher_specialties {
    int good, great, skill, unskill;
};
// The sets are static, so the returned pointer stays valid and is not the caller's to free. Null
// means that no launcher specialty applies.
const launcher_specialties* specialties_for(int ammo_tval) {
    static constexpr launcher_specialties sling{specialty_sling_speed_good, specialty_sling_speed_great,
                                                specialty_sling_skill, specialty_sling_unskill};
    static constexpr launcher_specialties bow{specialty_bow_speed_good, specialty_bow_speed_great,
                                              specialty_bow_skill, specialty_bow_unskill};
    static constexpr launcher_specialties crossbow{specialty_xbow_speed_good, specialty_xbow_speed_great,
                                                   specialty_xbow_skill, specialty_xbow_unskill};
    switch (ammo_tval) {
        case tval_shot: return &sling;
        case tval_arrow: return &bow;
        case tval_bolt: return &crossbow;
        default: return nullptr;
    }
}

void apply_launcher(const launcher_powers& powers) {
    // The reset does not touch this flag, so it is cleared here for an empty slot or a lighter
    // launcher.
    player->heavy_launcher = 0;
    if (worn(slot_bow)) {
        const object& bow = inventory[slot_bow];
        int limit = weapon_limit_by_str[stat_row(stat_str)];
        // The limit is compared with a tenth of the weight: with a limit of 10, a weight of 150
        // counts as 15 and costs 10 to hit.
        if (limit < bow.weight / 10) {
            player->heavy_launcher = 1;
            add_to_hit(2 * (limit - bow.weight / 10));
        }
        int shots = 10, multiplier = bow.dd;
        player->launcher_ammo_tval = ammunition_of(bow.sval);
        // A launcher too heavy for the player stays at 10 shots and its own multiplier; extra
        // shots, might and dexterity do not help.
        if (!player->heavy_launcher) {
            shots += 10 * powers.extra_shots;
            multiplier += powers.might;
            const launcher_specialties* s = specialties_for(player->launcher_ammo_tval);
            // The better specialty decides the share of the dexterity bonus: of 8, great gives 8,
            // good 4 and neither 2.
            int dex_shots = shots_by_dex[stat_row(stat_dex)];
            if (s && player_has_specialty(s->great))
                shots += dex_shots;
            else if (s && player_has_specialty(s->good))
                shots += dex_shots / 2;
            else
                shots += dex_shots / 4;
        }
        // Ten is the floor, even if the bonuses should come out negative.
        player->shots_per_turn = static_cast<int16_t>(std::max(shots, 10));
        player->launcher_multiplier = static_cast<uint8_t>(std::clamp(multiplier, 0, 255));
    }
    // This also runs without a launcher; the ammunition is then still 0 from the reset and the
    // adjustment is 0.
    add_to(player->missile_skill, compute_launcher_hit_adjustment());
}

void apply_weapon() {
    player->heavy_weapon = 0;
    // compute_weapon_hit_adjustment may set this flag at the end, so it must be cleared before
    // that call.
    player->weapon_discomfort = 0;
    const object* weapon = worn(slot_weapon) ? &inventory[slot_weapon] : nullptr;
    int weight = weapon ? weapon->weight : 0;
    int limit = weapon_limit_by_str[stat_row(stat_str)];
    if (!weapon) {
        // Bare hands gain a blow every 20 levels: 2 at the start, 3 from level 20 and 4 from level
        // 40.
        player->blows_per_turn = static_cast<int16_t>(player->character_level / 20 + 2);
    } else if (limit < weight / 10) {
        // The cost is twice the excess over the limit, as for launchers, and strength and
        // dexterity cannot raise the single blow.
        add_to_hit(2 * (limit - weight / 10));
        player->heavy_weapon = 1;
        player->blows_per_turn = 1;
    } else {
        constexpr int lightest = 30, last_column = blows_table_size - 1;
        // Weights below 30 count as 30, which also avoids a division by 0. A strength entry of 100
        // with weight 150 gives row 4; the cap keeps the index inside the table.
        int power = std::min(blow_power_by_str[stat_row(stat_str)] * 6 / std::max(weight, lightest), last_column);
        int speed = std::min<int>(blow_speed_by_dex[stat_row(stat_dex)], last_column);
        player->blows_per_turn = static_cast<int16_t>(std::max<int>(blows_table[power][speed], 1));
        // A weapon the player can handle helps with digging, a tenth of its weight; one that is
        // too heavy does not.
        add_to(player->digging_skill, weight / 10);
    }
    add_to(player->melee_skill, compute_weapon_hit_adjustment(weight, weapon));
}

// The computed part from nothing; each step reads what the earlier ones left.
void calculate() {
    reset_computed_part();
    set_base_skills();
    apply_intrinsic_flags();
    apply_wooden_body();
    // Filled while the items are read and used near the end, when the strength and dexterity rows
    // are known.
    launcher_powers launcher{};
    apply_worn_items(launcher);
    apply_specialty_limits();
    apply_shape_stat_changes();
    apply_specialty_bodies();
    // From here on the table rows are those of this pass; the steps that look them up must stay
    // below.
    compute_stats();
    compute_evasion();
    apply_timed_effects();
    apply_load_and_hunger();
    apply_stat_tables();
    // The saving throw rules work on the total, so the wisdom part from apply_stat_tables has to
    // be in it first.
    apply_level_skills();
    apply_launcher(launcher);
    apply_weapon();
}

int casting_stat() {
    // A missing record or a stat of 0 gives -1, which matches no stat in the loop of
    // note_stat_changes.
    int stat = player_magic_record ? player_magic_record->spell_stat : 0;
    return stat >= 1 && stat < stat_count ? stat : -1;
}

// Marks the work for changed stats. True when the shield moved between hand and back, so
// the armour must be worked out again.
bool note_stat_changes(const remembered_state& before) {
    bool shield_moved = false;
    for (int s = 0; s < stat_count; s++) {
        // The shown values are compared here and the table row separately below, since a stat can
        // change without leaving its row.
        if (player->stat_top[s] != before.top[s] || player->stat_in_use[s] != before.in_use[s]) {
            player->redraw_flags |= redraw_stats;
            player->subwindow_flags |= sheet_windows;
        }
        if (player->stat_table_index[s] == before.row[s]) continue;
        if (s == stat_con) player->update_flags |= update_hit_points;
        if (s == casting_stat()) player->update_flags |= update_mana;
        // The shield's place depends on the strength row, so it is decided again when that row
        // changes.
        if (s == stat_str && worn(slot_shield)) {
            uint8_t on_back = shield_goes_on_back();
            // The comparison must come before the new value is stored.
            shield_moved = on_back != player->shield_on_back;
            player->shield_on_back = on_back;
        }
    }
    return shield_moved;
}

uint32_t noise_for(int stealth) {
    uint32_t noise = loudest_noise;
    for (int i = 0; i < stealth; i++) {
        // Each point of stealth takes a fifth off the noise: 9000, 7200, 5760, then 4608 at
        // stealth 3. From stealth 21 on it stays at 100.
        uint32_t quieter = noise * 4 / 5;
        if (quieter < quietest_noise) return quietest_noise;
        noise = quieter;
    }
    return noise;
}

void note_other_changes(const remembered_state& before) {
    if (player->ability_bytes[ability_telepathy] != before.telepathy ||
        player->ability_bytes[ability_see_invis] != before.see_invisible ||
        player->infravision_range != before.infravision)
        player->update_flags |= update_monster_views;
    if (player->speed_value != before.speed) player->redraw_flags |= redraw_speed;
    if (player->stealth_rating != before.stealth) player->noise_level = noise_for(player->stealth_rating);
    // noise_for does not return 0, so a 0 here is a level that has not been worked out, and the
    // loudest value takes its place.
    if (player->noise_level == 0) player->noise_level = loudest_noise;
    if (player->shown_armour_bonus != before.shown_armour || player->shown_base_armour != before.shown_base_armour) {
        player->redraw_flags |= redraw_armor;
        player->subwindow_flags |= sheet_windows;
    }
}

// Shows the message for a change of a handling flag and takes the new value as announced.
void announce(uint8_t now, uint8_t& previous, bool holds_item, const char* worse, const char* fine,
              const char* removed) {
    if (now == previous) return;
    if (now)
        show_message(worse);
    else if (holds_item)
        show_message(fine);
    else if (removed)
        show_message(removed);
    previous = now;
}

void announce_evasion() {
    int before = player->previous_evasion_level, now = player->evasion_level;
    if (now == before) return;
    if (before == 0)
        show_message("You are able to Evade attacks.");
    else if (now == 0)
        show_message("Your armor prevents you from Evading attacks.");
    else if (before + 5 < now)
        show_message("You are better able to Evade attacks.");
    else if (now + 5 < before)
        show_message("You are less able to Evade attacks.");
    // The level is taken over even when nothing was said, so a slow drift such as 20, 24, 28 stays
    // silent throughout.
    player->previous_evasion_level = player->evasion_level;
}

void announce_changes() {
    announce_evasion();
    announce(player->heavy_launcher, player->previous_heavy_launcher, worn(slot_bow),
             "You have trouble wielding such a heavy bow.", "You have no trouble wielding your bow.",
             "You feel relieved to put down your heavy bow.");
    announce(player->heavy_weapon, player->previous_heavy_weapon, worn(slot_weapon),
             "You have trouble wielding such a heavy weapon.", "You have no trouble wielding your weapon.",
             "You feel relieved to put down your heavy weapon.");
    announce(player->weapon_discomfort, player->previous_weapon_discomfort, worn(slot_weapon),
             "You do not feel comfortable with your weapon.", "You feel comfortable with your weapon.",
             "You feel more comfortable after removing your weapon.");
    announce(player->shield_on_back, player->previous_shield_on_back, worn(slot_shield),
             "You are carrying your shield on your back.", "You are carrying your shield in your hand.", nullptr);
}

}  // namespace

void compute_player_bonuses(bool silent) {
    // Both records are read without further checks in the steps below, so nothing is computed
    // until they are set.
    if (!player_race_record || !player_class_record) return;
    remembered_state before = remember();
    calculate();
    // The first pass used the old place of the shield for its armour, so a move calls for a second
    // one.
    if (note_stat_changes(before)) {
        // Once: the second pass sees the new STR row as remembered.
        before.row[stat_str] = player->stat_table_index[stat_str];
        calculate();
        // The other stats are still compared with the values from before both passes. With the
        // strength row equal, the shield is not decided again.
        note_stat_changes(before);
    }
    note_other_changes(before);
    // The flags are already raised, but the previous_ fields keep their old values, so a later
    // call that is not silent announces the change.
    if (silent || quiet_recalculation > 0) return;
    announce_changes();
    if (player->redraw_flags) player->update_flags |= update_bonuses;
}

int compute_carrying_limit() { return carry_limit_by_str[stat_row(stat_str)] * 100; }

int compute_weapon_hit_adjustment(int weight, const object* weapon) {
    int level = player->character_level;
    if (!weapon) {
        // Unarmed combat takes precedence over martial arts: at level 30 they give 44 and 15.
        if (player_has_specialty(specialty_unarmed_combat)) return level + 14;
        if (player_has_specialty(specialty_martial_arts)) return level / 2;
        return 0;
    }
    int adjustment = 0;
    if (const p_class* cls = player_class_record) {
        // The comfortable weight moves evenly from the class minimum to its maximum at level 50:
        // from 50 to 150 it is 100 at level 25.
        int limit = cls->weapon_weight_min + (cls->weapon_weight_max - cls->weapon_weight_min) * level / 50;
        // With a limit of 100, a weight of 120 and a penalty rate of 50, the result is -10. The
        // class maximum bounds the loss, and the bonus for lighter weapons has its own bound.
        if (weight > limit)
            adjustment = std::max((limit - weight) * cls->weapon_overweight_penalty / 100,
                                  -static_cast<int>(cls->weapon_max_penalty));
        else if (cls->weapon_underweight_bonus)
            adjustment = std::min((limit - weight) * cls->weapon_underweight_bonus / 100,
                                  static_cast<int>(cls->weapon_max_bonus));
    }
    int tval = weapon->tval;
    bool edged = tval == tval_sword || tval == tval_polearm;
    // The blessed ability may come from any source, not just the weapon, so the item and intrinsic
    // steps must run before this.
    if (player_has_specialty(specialty_bless_weapon) && edged && !player->ability_bytes[ability_blessed]) {
        adjustment -= level / 2 + 10;
        // Besides returning a number this changes the player, so calling it merely to ask for the
        // adjustment can set the flag.
        player->weapon_discomfort = 1;
    }
    int skill = 0, unskill = 0;
    switch (tval) {
        case tval_sword: skill = specialty_sword_skill, unskill = specialty_sword_unskill; break;
        case tval_polearm: skill = specialty_polearm_skill, unskill = specialty_polearm_unskill; break;
        case tval_hafted: skill = specialty_hafted_skill, unskill = specialty_hafted_unskill; break;
        default: return adjustment;
    }
    // Having the skill hides the unskill. At level 28 they are worth +7 and -7.
    if (player_has_specialty(skill)) return adjustment + level / 7 + 3;
    if (player_has_specialty(unskill)) return adjustment - level / 7 - 3;
    return adjustment;
}

int compute_launcher_hit_adjustment() {
    const launcher_specialties* s = specialties_for(player->launcher_ammo_tval);
    if (!s) return 0;
    int level = player->character_level;
    int adjustment = player_has_specialty(s->great) ? level / 4 + 3 : 0;
    // This replaces the bonus of the great specialty and does not add to it: at level 42 a sling
    // gets 6 instead of 13.
    if (player->launcher_ammo_tval == tval_shot && player_has_specialty(specialty_unarmed_combat))
        adjustment = level / 7;
    if (player_has_specialty(s->skill)) return adjustment + level / 7 + 3;
    if (player_has_specialty(s->unskill)) return adjustment - level / 7 - 3;
    return adjustment;
}

bool shield_goes_on_back() {
    // With no weapon in hand the shield stays on the arm.
    if (!worn(slot_weapon)) return false;
    const object& weapon = inventory[slot_weapon];
    uint32_t f3 = object_flags_of(&weapon).f3;
    if (f3 & obj3_TWO_HANDED_REQ) return true;
    constexpr int heaviest_row_gap = 8, strong_row = 29;
    // The strength row needed grows with the weapon: at weight 250 it is 29 + 5, so rows below 34
    // put the shield on the back. It stops growing at 37.
    return (f3 & obj3_TWO_HANDED_DES) &&
           stat_row(stat_str) < std::min(weapon.weight / 50, heaviest_row_gap) + strong_row;
}

void install_bonus_work() {
    // The lambda supplies the silent argument, so a recalculation started by the flag announces
    // its changes.
    set_pending_work(pending_set::update, update_bonuses, [] { compute_player_bonuses(false); });
    set_pending_work(pending_set::update, update_light_radius, compute_light_radius);
    // note_stat_changes raises this flag and the mana flag, so both must have a routine here for
    // changed stats to reach those totals.
    set_pending_work(pending_set::update, update_hit_points, compute_max_hit_points);
    set_pending_work(pending_set::update, update_mana, compute_max_mana);
    set_pending_work(pending_set::update, update_specialties, compute_specialty_slots);
}
