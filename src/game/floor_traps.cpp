/*
 * Springs a floor trap on the player: the grid's feature code picks a table row, and its effect
 * picks one handler that rolls, reports and applies the harm. The random generator runs in two
 * modes that all handlers share. Quick mode is seeded from the grid's position, so choices made in
 * it repeat for the same trap at the same depth, while normal mode gives fresh results, mostly for
 * damage. Where a handler changes mode therefore decides which parts of a trap are fixed. Some
 * traps also turn their grid into floor and so work once.
 */
#include "game/floor_traps.h"

#include <algorithm>

#include "effects/level_shaking.h"
#include "effects/effect_types.h"
#include "effects/player_damage.h"
#include "effects/resistance.h"
#include "effects/self_effects.h"
#include "effects/stat_changes.h"
#include "effects/teleports.h"
#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "game/tracking.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_hooks.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_races.h"
#include "objects/drops.h"
#include "objects/object_core.h"
#include "objects/object_record.h"
#include "world/generate.h"
#include "world/level_layers.h"
#include "world/sight.h"

// Indexed by the feature code less feat_trap_first, so the rows must keep the order of the trap
// features. The repeated dagger rows give the last codes a valid entry.
const floor_trap_row floor_trap_table[floor_trap_count] = {
    {trap_effect_trap_door, "door"},       {trap_effect_pit, "pit"},
    {trap_effect_dart, "dart"},            {trap_effect_elemental, "elemental"},
    {trap_effect_gas, "gas"},              {trap_effect_summoning, "summon"},
    {trap_effect_falling_rock, "rock"},    {trap_effect_magic, "rune"},
    {trap_effect_teleport, "teleport"},    {trap_effect_missile, "missile"},
    {trap_effect_thrown_dagger, "dagger"}, {trap_effect_thrown_dagger, "dagger"},
    {trap_effect_thrown_dagger, "dagger"}, {trap_effect_thrown_dagger, "dagger"},
    {trap_effect_thrown_dagger, "dagger"}, {trap_effect_thrown_dagger, "dagger"},
};

namespace {

constexpr const char* trap_cause = "a trap";
constexpr int deepest_level = 127;


void use_quick_rolls() { random_quick_mode = 1; }
void use_normal_rolls() { random_quick_mode = 0; }

bool has_ability(int ability) { return player->ability_bytes[ability] != 0; }
int depth() { return player->current_depth; }

// The trap's depth: up to the depth, ten deeper one time in 5.
int roll_trap_depth() {
    // At depth 30 this gives 1 to 30, or 11 to 40 with the bonus. Both callers use it in quick
    // mode, so a given trap keeps its depth.
    int f = static_cast<int>(random_below(depth())) + 1;
    if (one_in(5)) f += 10;
    return f;
}

void take_damage(int damage) { hurt_player(damage, trap_cause); }

void grow_cut(int damage) {
    // Adds between 1 and the damage to the cut he already has; callers pass a damage of at least
    // 1.
    set_cut_level(player->cut_severity + static_cast<int>(random_below(damage)) + 1);
}

// A used-up trap: the player forgets the grid, which becomes floor.
void use_up_trap(int row, int column) {
    cave_flags[pack_grid(row, column)] &= ~grid_remembered;
    set_grid_feature(row, column, feat_floor);
}

void fall_through_trap_door() {
    use_normal_rolls();
    show_message("You fall through a trap door!");
    if (has_ability(ability_feather)) show_message("You float gently down to the next level.");
    else take_damage(roll_dice(2, 8));
    // The deepest level stays the deepest: the fall makes a new one there.
    if (player->current_depth < deepest_level) player->current_depth++;
    // Only a flag is raised, so the handler returns as usual and the caller can still put the
    // random mode back.
    player->leaving_level_flag = 1;
}

// The pit's floor, once the player is on it: impaled (poisoned or not) unless he floats.
void land_on_spikes(const char* impaled_text, int multiplier_base, int multiplier_spread, bool poisoned) {
    if (has_ability(ability_feather)) {
        show_message("You float gently to the floor of the pit.");
        show_message("You carefully avoid touching the spikes.");
        return;
    }
    use_normal_rolls();
    int damage = roll_dice(2, 6);
    // In 15 cases of 100 he escapes the spikes and takes the plain 2d6. Otherwise the damage is
    // multiplied by the base up to base + spread - 1: the poisoned pit passes 4 and 6, so a roll
    // of 7 becomes 28 to 63.
    if (random_below(100) < 85) {
        show_message(impaled_text);
        damage *= static_cast<int>(random_below(multiplier_spread)) + multiplier_base;
        grow_cut(damage);
        if (poisoned && !poison_player(damage)) show_message("The poison does not affect you!");
    }
    take_damage(damage);
}

void land_among_daggers(int row, int column) {
    if (has_ability(ability_feather)) {
        show_message("You float gently to the floor of the pit.");
        show_message("You carefully avoid setting off the daggers.");
        return;
    }
    int damage = 0;
    // Rolled in quick mode, before either branch changes it. The single dagger uses the trap up,
    // while the pit with many blades stays and can be sprung again.
    if (one_in(6)) {
        use_normal_rolls();
        show_message("A single coldly gleaming dagger pierces you deeply!");
        show_message("You feel a deadly chill slowly withering your soul.");
        player->ability_bytes[ability_black_breath] = 1;
        damage = roll_dice(20, 15);
        if (one_in(2)) {
            show_message("Undead suddenly appear and call you to them!");
            int count = static_cast<int>(random_below(3)) + 3;
            summon_near_grid(row, column, false, depth(), summon_undead, count);
        }
        use_up_trap(row, column);
    } else {
        use_normal_rolls();
        show_message("Daggers pierce you everywhere!");
        int blades = static_cast<int>(random_below(10)) + 6;
        // Six to fifteen blades at 3d4 each add up to between 18 and 180.
        for (int i = 0; i < blades; i++) damage += roll_dice(3, 4);
    }
    use_quick_rolls();
    grow_cut(damage);
    use_normal_rolls();
    take_damage(damage);
}

void fall_into_pit(int row, int column) {
    // The bonus is at most 20, so the dagger pit, which needs more than 80, cannot appear above
    // depth 61.
    int f = static_cast<int>(random_below(depth())) + 1;
    if (one_in(20)) f += 20;
    else if (one_in(5)) f += 10;
    // The player is moved onto the trap's grid before anything else, so damage and summoning
    // happen with him in the pit.
    swap_grid_occupants(player->grid_row, player->grid_column, row, column);
    // Each kind of pit also needs two chances in 3.
    auto tier = [&](int above) { return f > above && random_below(3) != 2; };
    // Tried from the worst down, each with its own roll, so a deep result can still end in a
    // milder pit. For f = 85 the chances are 18 in 27 for daggers, 6 for poisoned spikes, 2 for
    // plain spikes and 1 for a bare pit.
    if (tier(80)) {
        show_message("You fall into a pit of daggers!");
        land_among_daggers(row, column);
    } else if (tier(55)) {
        show_message("You fall into a spiked pit!");
        land_on_spikes("You are impaled on poisonous spikes!", 4, 6, true);
    } else if (tier(30)) {
        show_message("You fall into a spiked pit!");
        land_on_spikes("You are impaled!", 3, 4, false);
    } else {
        show_message("You fall into a pit!");
        if (has_ability(ability_feather)) {
            show_message("You float gently to the bottom of the pit.");
        } else {
            use_normal_rolls();
            take_damage(roll_dice(2, 6));
        }
    }
}

void shoot_dart() {
    if (!roll_trap_strike(depth() + 50)) {
        show_message("A small dart barely misses you.");
        return;
    }
    // roll_trap_strike has returned to quick mode, so the stat is fixed by the grid: the same trap
    // attacks the same stat each time it hits.
    int stat = static_cast<int>(random_below(stat_count));
    use_normal_rolls();
    show_message("A small dart hits you!");
    take_damage(roll_dice(1, 4));
    int drains = 1;
    // More than one drain needs a roll above 50, hence depth 51 or deeper, and then one chance in
    // 3. All the drains fall on the one stat chosen above.
    if (static_cast<int>(random_below(depth())) + 1 > 50 && one_in(3)) drains = static_cast<int>(random_below(4)) + 1;
    for (int i = 0; i < drains; i++) drain_player_stat(stat);
}

struct element_row {
    const char* weak_text;
    const char* strong_text;
    const char* cause;
    void (*hurt)(int damage, const char* cause);
};
const element_row element_rows[] = {
    {"You get zapped!", "You are struck by lightning!", "an electricity trap", hurt_player_lightning},
    {"You are coated in frost!", "You are lost within a blizzard!", "a frost trap", hurt_player_cold},
    {"You are surrounded by flames!", "You are enveloped in a column of fire!", "a fire trap", hurt_player_fire},
    {"You are splashed with acid!", "A cauldron of acid is tipped over your head!", "an acid trap",
     hurt_player_acid},
};

void strike_with_element() {
    int f = roll_trap_depth();
    const element_row& row = element_rows[random_below(4)];
    // The depth roll adds at most 10, so the strong form starts at depth 40. Element and strength
    // are settled in quick mode and stay with the grid; only the damage differs between visits.
    bool strong = f >= 50 && one_in(2);
    use_normal_rolls();
    show_message(strong ? row.strong_text : row.weak_text);
    row.hurt(strong ? roll_dice(6, 30) : roll_dice(4, 8), row.cause);
}

bool resists(int element) { return player_resist_percent(element) > 0; }

void release_gas() {
    player_record* p = player;
    // The kind of gas is a quick roll, so a given trap releases the same gas each time.
    switch (random_below(4)) {
        case 0:
            show_message("You are surrounded by a black gas!");
            if (has_ability(ability_res_blind)) break;
            use_normal_rolls();
            // Adds to the time still running: with 20 turns of blindness left the new total is 35
            // to 64.
            set_timed_blind(p->timer_blindness + static_cast<int>(random_below(30)) + 15);
            break;
        case 1:
            show_message("You are surrounded by a gas of scintillating colors!");
            if (resists(element_confusion)) break;
            use_normal_rolls();
            set_timed_confused(p->timer_confusion + static_cast<int>(random_below(20)) + 10);
            break;
        case 2:
            show_message("You are surrounded by a pungent green gas!");
            use_normal_rolls();
            poison_player(25);
            break;
        default:
            show_message("You are surrounded by a strange white mist!");
            if (!has_ability(ability_free_act))
                set_timed_paralyzed(p->timer_paralysis + static_cast<int>(random_below(10)) + 5);
            break;
    }
}

void summon_company(int row, int column) {
    // Below depth 8 the odds are 1 in 5 for thieves, 1 in 10 for a unique and 7 in 10 for ordinary
    // company, since the second roll is made only when the first fails. At depth 8 or less thieves
    // never come.
    if (depth() > 8 && one_in(5)) {
        show_message("You have aroused a den of thieves!");
        use_normal_rolls();
        summon_near_grid(row, column, false, depth(), summon_thief, static_cast<int>(random_below(3)) + 3);
    } else if (one_in(8)) {
        show_message("You are enveloped in a cloud of smoke!");
        use_normal_rolls();
        summon_near_grid(row, column, false, depth() + 5, summon_unique, 1);
    } else {
        show_message("You are enveloped in a cloud of smoke!");
        use_normal_rolls();
        summon_near_grid(row, column, false, depth(), summon_any, static_cast<int>(random_below(3)) + 3);
    }
    use_up_trap(row, column);
}

void drop_rocks(int row, int column) {
    player_record* p = player;
    int f = roll_trap_depth();
    // Done before the rocks fall, so that turning the grid into floor cannot overwrite what the
    // blast or the earthquake makes of it.
    use_up_trap(row, column);
    use_normal_rolls();
    // These chances are normal rolls, so only f is fixed by the grid. Each branch gets what the
    // earlier ones left: f = 65 gives 8 in 96 for the howl, 22 for the tremor, 33 for the rock and
    // 33 for pebbles.
    if (f > 60 && one_in(12)) {
        show_message("A ear-splitting howl shatters your mind as the dungeon is smashed by hammer blows!");
        blast_level_areas(false);
        set_timed_confused(p->timer_confusion + static_cast<int>(random_below(20)) + 10);
        set_timed_blind(p->timer_blindness + static_cast<int>(random_below(30)) + 15);
        set_stun_level(p->stun_severity + static_cast<int>(random_below(50)) + 51);
        take_damage(roll_dice(15, 15));
    } else if (f > 20 && one_in(4)) {
        show_message("A tremor shakes the dungeon around you");
        cause_earthquake(row, column, 10, false);
    } else if (f > 4 && one_in(2)) {
        show_message("A rock falls on your head.");
        take_damage(roll_dice(2, 10));
        set_stun_level(p->stun_severity + static_cast<int>(random_below(10)) + 11);
    } else {
        show_message("A bunch of pebbles rain down on you.");
        take_damage(roll_dice(1, 8));
    }
}

// A staff or wand with charges, or a rod not fully charging, in the first of 20 drawn slots.
void drain_pack_energy() {
    // A damaged quiver count still draws from the pack's 23 slots.
    int slots = std::clamp(pack_slot_count - player->quiver_slots_used, 1, pack_slot_count);
    // Empty slots and unsuitable objects use up a draw too, so a pack with few charged devices may
    // escape. The first suitable object ends the search.
    for (int attempt = 0; attempt < 20; attempt++) {
        object& obj = inventory[random_below(slots)];
        if (!obj.kind) continue;
        bool charged = (obj.tval == tval_staff || obj.tval == tval_wand) && obj.pval != 0;
        // For a stack, pval times number is the limit: three rods with a pval of 10 qualify below
        // a timeout of 30 and are then set to 60. The cap of 32767 keeps the result within the
        // 16-bit field.
        bool rod = obj.tval == tval_rod && obj.timeout < obj.pval * obj.number;
        if (!charged && !rod) continue;
        show_message("Energy drains from your pack!");
        if (charged) obj.pval = 0;
        else obj.timeout = static_cast<int16_t>(std::min(obj.number * obj.pval * 2, 32767));
        // With its charges or timeout changed, the object may stack or sort differently, so the
        // pack is marked for both.
        player->notice_flags |= notice_combine | notice_reorder;
        player->subwindow_flags |= window_pack;
        return;
    }
}

void scramble_body() {
    show_message("You feel yourself being twisted by wild magic!");
    if (roll_saving_throw(100)) {
        show_message("You resist the effects!");
        return;
    }
    show_message("Your body starts to scramble...");
    int first = static_cast<int>(random_below(stat_count)), second;
    // Draws again until the second stat differs, as swapping a stat with itself would do nothing.
    do second = static_cast<int>(random_below(stat_count));
    while (second == first);
    player_record* p = player;
    // Peak and current value move together, so a drained stat stays drained by the same amount in
    // its new place.
    std::swap(p->stat_peak[first], p->stat_peak[second]);
    std::swap(p->stat_now[first], p->stat_now[second]);
    p->update_flags |= update_bonuses;
}

bool blocks_software_bug(int row, int column) {
    int feature = cave_feature[layer_index(row, column)];
    if (feature == feat_warding_glyph) return true;
    // Trees and rubble carry the wall flag but still admit a bug. True makes the caller draw
    // another grid.
    return (cave_flags[pack_grid(row, column)] & grid_wall) && feature != feat_tree && feature != feat_rubble;
}

void release_software_bugs(int row, int column) {
    player_record* p = player;
    show_message("GRUESOME Software Bugs leap out at you!");
    if (!resists(element_confusion))
        set_timed_confused(p->timer_confusion + static_cast<int>(random_below(20)) + 10);
    if (!resists(element_chaos))
        set_timed_hallucinating(p->timer_hallucination + static_cast<int>(random_below(40)) + 1);
    // Only a race the monster file names can leap out.
    bool bugs_exist = is_monster_race(software_bug_race) && race_name(software_bug_race)[0];
    int bugs = static_cast<int>(random_below(4)) + 3, tries = 0;
    for (int b = 0; b < bugs; b++) {
        int y = row, x = column;
        for (int attempt = 0; attempt < 20; attempt++) {
            // The count of tries runs on over all the bugs, so the search widens as the area
            // fills: the first ten draws reach 1 to 3 grids out, the next ten 2 to 4.
            int spread = static_cast<int>(random_below(3)) + tries / 10 + 1;
            tries++;
            pick_nearby_visible_grid(&y, &x, row, column, spread);
            if (!blocks_software_bug(y, x)) break;
        }
        if (bugs_exist) place_monster_with_company(y, x, software_bug_race, false, true);
    }
    show_message("AAAAAAAHHHH! THEY'RE EVERYWHERE!");
}

void unleash_magic(int row, int column) {
    // Drawn in quick mode, so the kind of magic is fixed by the grid. The shares are 15 drained
    // pack, 20 lost memories, 15 new level, 25 scrambled body, 15 time and 10 bugs.
    int l = static_cast<int>(random_below(100));
    // Comes before every effect, so the trap is spent even when the player resists.
    use_up_trap(row, column);
    use_normal_rolls();
    if (l < 15) {
        drain_pack_energy();
    } else if (l < 35) {
        if (roll_saving_throw(100)) show_message("You hang on to your memories!");
        else if (forget_all_object_knowledge()) show_message("Your memories fade away.");
    } else if (l < 50) {
        show_message("The world changes!");
        player->leaving_level_flag = 1;
    } else if (l < 75) {
        scramble_body();
    } else if (l < 90) {
        show_message("You feel time itself assault you!");
        via_hook::project_at_grid(0, effect_time, player->grid_row, player->grid_column, 75, 0, true);
    } else {
        release_software_bugs(row, column);
    }
}

void teleport_away() {
    show_message("You teleport across the dungeon.");
    use_normal_rolls();
    teleport_player_random(250, 0);
}

struct missile_row {
    uint8_t tval;
    int seeker_depth;
    const char* name;
    const char* seeker_name;
    uint8_t dice, sides, seeker_dice, seeker_sides;
};
const missile_row missile_rows[] = {
    {tval_shot, 40, "shot", "seeker shot", 2, 3, 3, 7},
    {tval_arrow, 55, "arrow", "seeker arrow", 2, 4, 3, 9},
    {tval_bolt, 65, "bolt", "seeker bolt", 2, 5, 3, 11},
};

void fire_missile(int row, int column) {
    // One in 3, then half of the rest, gives each missile an equal third.
    const missile_row& m = one_in(3) ? missile_rows[0] : one_in(2) ? missile_rows[1] : missile_rows[2];
    bool seeker = depth() >= m.seeker_depth;
    const char* name = seeker ? m.seeker_name : m.name;
    // Still a quick roll, so the base damage repeats for the same trap and depth. The two bonuses
    // below are rolled afresh.
    int damage = seeker ? roll_dice(m.seeker_dice, m.seeker_sides) : roll_dice(m.dice, m.sides);
    if (roll_trap_strike(depth() + 75)) {
        show_message_formatted("A %s hits you from above.", name);
        use_normal_rolls();
        if (one_in(2)) {
            show_message("It was well-aimed!");
            // The bonuses are independent and multiply: a base of 6 tripled is 18, and a gouge
            // makes it 27. The cut is rolled from the damage after both.
            damage *= static_cast<int>(random_below(2)) + 2;
        }
        if (one_in(2)) {
            show_message("It gouges you!");
            damage = damage * 3 / 2;
            grow_cut(damage);
        }
        use_quick_rolls();
        take_damage(damage);
    } else {
        show_message_formatted("A %s wizzes by your head.", name);
    }
    int kind = find_kind_index(m.tval, seeker ? 2 : 1);
    // Zero means that no such object kind exists, and then nothing is dropped. Otherwise the
    // missile lands near the trap whether it hit or missed, already identified.
    if (!kind) return;
    object missile{};
    init_object_from_kind(&missile, kind);
    mark_kind_aware(&missile);
    mark_object_known(&missile);
    drop_object_near(&missile, never_breaks, row, column);
}

void throw_dagger() {
    show_message("A dagger is thrown at you from the shadows!");
    take_damage(roll_dice(3, 4));
}

}  // namespace

bool roll_trap_strike(int power) {
    use_normal_rolls();
    // Five strikes in 100 land whatever the armour or power.
    bool hit = random_below(100) < 5;
    if (power > 0 && !hit) {
        int armour = player->real_base_armour + player->real_armour_bonus;
        // A dart at depth 30 has power 80; against armour of 60 it needs 45 or more, which 36 of
        // the 80 rolls reach.
        hit = static_cast<int>(random_below(power)) + 1 >= 3 * armour / 4;
    }
    // Quick mode is left on at the end, whatever was set before, because the trap handlers go on
    // choosing in it. A caller that wants fresh rolls afterwards must switch back itself.
    use_quick_rolls();
    return hit;
}

void spring_trap_on_player(int row, int column) {
    if (!grid_on_level(row, column)) return;
    int feature = cave_feature[layer_index(row, column)];
    // Any other feature is ignored without a message, which also keeps the table index below from
    // going under its first row.
    if (feature < feat_trap_first || feature > feat_trap_last) return;
    // The seed is only the product, so row 10, column 20 and row 20, column 10 both start from
    // 200. It must be set before the handler's first roll.
    random_state.quick_state = static_cast<uint32_t>(row * column);
    use_quick_rolls();
    // Level 0 stops running, resting and repeating but leaves the searching mode and the queued
    // command alone.
    disturb_player(0);
    switch (floor_trap_table[feature - feat_trap_first].effect) {
        case trap_effect_trap_door: fall_through_trap_door(); break;
        case trap_effect_pit: fall_into_pit(row, column); break;
        case trap_effect_dart: shoot_dart(); break;
        case trap_effect_elemental: strike_with_element(); break;
        case trap_effect_gas: release_gas(); break;
        case trap_effect_summoning: summon_company(row, column); break;
        case trap_effect_falling_rock: drop_rocks(row, column); break;
        case trap_effect_magic: unleash_magic(row, column); break;
        case trap_effect_teleport: teleport_away(); break;
        case trap_effect_missile: fire_missile(row, column); break;
        case trap_effect_thrown_dagger: throw_dagger(); break;
    }
    // Some paths, such as a dart that misses or a gas he resists, return still in quick mode.
    // Without this the rest of the game would go on drawing from the trap's predictable sequence.
    use_normal_rolls();
}
