/*
 * Carries out single spells that need more than an aimed effect, each working directly on the
 * player, the level, a monster or the wielded weapon. The jump and the probe both resolve the
 * player's target through one helper, which refuses a slot whose monster is gone. Each routine
 * settles its refusals before it changes the game, so an early return costs the player nothing
 * here.
 */
#include "game/spell_routines.h"

#include "data/monster_records.h"
#include "effects/target_mode.h"
#include "effects/teleports.h"
#include "foundation/random.h"
#include "game/shapechanges.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "objects/drops.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_names.h"
#include "objects/object_record.h"
#include "world/grid_codes.h"
#include "world/level_grids.h"
#include "world/level_layers.h"

namespace {

// A race flag the probe teaches unless a roll of random_below(one_in) comes up 1.
struct probed_flag {
    uint32_t bit;
    int one_in;
};
constexpr probed_flag probed_flags[] = {
    {mon3_ANIMAL, 20}, {mon3_EVIL, 10},   {mon3_UNDEAD, 20},  {mon3_DEMON, 20},   {mon3_ORC, 20},
    {mon3_TROLL, 20},  {mon3_GIANT, 10},  {mon3_DRAGON, 20},  {mon3_IM_ACID, 5},  {mon3_IM_ELEC, 5},
    {mon3_IM_FIRE, 5}, {mon3_IM_COLD, 5}, {mon3_IM_POIS, 5},
};

// Two separate draws, one taken off and one added, keep the result centred on the true value: 100
// gives 76 to 124, mostly near 100.
int estimate(int value) { return value - static_cast<int>(random_below(value / 4)) + static_cast<int>(random_below(value / 4)); }

// Answers 0 for no target, which works because slot 0 is refused along with slots past the list's
// end and slots whose race is empty.
int live_target_monster() {
    int slot = player->target_monster;
    if (slot <= 0 || slot >= monster_list_end || !monster_list[slot].race) return 0;
    return slot;
}

}  // namespace

void conjure_food_near_player() {
    int kind = find_kind_index(conjured_food_tval, conjured_food_sval);
    // Kind 0 means the table has no such food, and nothing is dropped.
    if (!kind) return;
    object food{};
    init_object_from_kind(&food, kind);
    food.discount = conjured_discount;
    mark_kind_aware(&food);
    mark_object_known(&food);
    drop_object_near(&food, never_breaks, player->grid_row, player->grid_column);
}

bool exit_astral_plane() {
    // The option is held by reference, forced on for the targeting and put back before the cancel
    // test, so both ways out leave the player's setting as it was.
    uint8_t& expand = options->option_values[opt_expand_look];
    const uint8_t kept = expand;
    expand = 1;
    const bool chosen = run_target_mode(target_mode_looking | target_mode_free);
    expand = kept;
    if (!chosen) return false;
    int row = player->target_row, column = player->target_column;
    // A live target monster gives its present square in place of the stored target grid. That
    // square holds a monster, so aiming at one leads astray below.
    if (int slot = live_target_monster()) {
        row = monster_list[slot].row;
        column = monster_list[slot].column;
    }
    // The bounds test comes first because the flag and monster layers may be read only for a grid
    // on the level.
    bool astray = !grid_on_level(row, column);
    if (!astray) {
        const uint8_t flags = cave_flags[pack_grid(row, column)];
        astray = (flags & grid_wall) || cave_monster_index[layer_index(row, column)] > 0 || (flags & grid_vault) ||
                 grid_distance(player->grid_row, player->grid_column, row, column) > astral_jump_range;
    }
    // Luck is rolled only for a grid that passed every test: one chance in the character level, so
    // 4 percent at level 25 and certain failure at level 1.
    if (!astray) astray = random_below(player->character_level) == 0;
    if (astray) {
        show_message("You fail to exit the astral plane correctly!");
        player->energy_store = static_cast<int16_t>(player->energy_store - 50);
        teleport_player_random(15, 0);
        handle_pending_updates();
    } else {
        teleport_player_to_grid(row, column, 1);
    }
    return true;
}

void probe_monster() {
    const int slot = live_target_monster();
    if (!slot) {
        show_message("You must actually target a monster.");
        return;
    }
    const monster& m = monster_list[slot];
    const monster_race& race = monster_race_table[m.race];
    char name[monster_name_size];
    format_monster_name(name, slot, name_indefinite_hidden);
    const int hit_points = estimate(m.hit_points);
    if (race.mana)
        show_message_formatted("%^s has about %d hit points and about %d mana.", name, hit_points,
                               estimate(m.current_mana));
    else
        show_message_formatted("%^s has about %d hit points.", name, hit_points);
    for (const probed_flag& flag : probed_flags) {
        if (!(race.flags3 & flag.bit)) continue;
        // Only flags the race really has reach this roll, so a missing one teaches nothing. With
        // 20 the flag is learned 95 times in 100, with 10 it is 90, with 5 it is 80.
        if (random_below(flag.one_in) != 1) learn_race_flag_bits(m.race, lore_flags3, flag.bit);
    }
    show_message("You feel you know more about this monster...");
    if (player->recall_race == m.race) player->subwindow_flags |= window_monster_recall;
}

bool cancel_or_choose_brand() {
    save_screen();
    const bool chosen = choose_temporary_brand();
    if (!chosen) show_message("You cancel the temporary branding.");
    restore_screen();
    return chosen;
}

void rebalance_weapon() {
    object& weapon = inventory[slot_weapon];
    if (!weapon.kind) {
        show_message("You are not wielding any melee weapon.");
        return;
    }
    if (weapon.artifact) {
        show_message("Artifacts cannot be rebalanced.");
        return;
    }
    // All three flag words must be collected, though only the first is looked at.
    uint32_t f1 = 0, f2 = 0, f3 = 0;
    collect_object_flags(&weapon, &f1, &f2, &f3);
    if (!(f1 & obj1_THROWING)) {
        show_message("The melee weapon you are wielding is not designed for throwing.");
        return;
    }
    char name[object_name_size];
    // The name is taken before the weapon changes, so either message shows it as the player knew
    // it.
    describe_object(name, &weapon, false, 0);
    if (random_below(5) < 4) {
        weapon.extra_kind = 4;  // weapon quality: perfect balance
        weapon.extra_index = 0;
        show_message_formatted("Your %s gleams steel blue!", name);
        weapon.discount = conjured_discount;
    } else {
        weapon.ident |= ident_cursed;
        // Each penalty is rolled separately from 2 to 5, so a weapon of +3 to hit ends between +1
        // and -2.
        weapon.to_h = static_cast<int16_t>(weapon.to_h - (random_below(4) + 2));
        weapon.to_d = static_cast<int16_t>(weapon.to_d - (random_below(4) + 2));
        show_message_formatted("Oh no!  A dreadful black aura surrounds your %s!", name);
        player->update_flags |= update_bonuses;
    }
}
