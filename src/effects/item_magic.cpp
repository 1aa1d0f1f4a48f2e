/*
 * Works magic on one object, or on the player's own grid. The prompted effects get their target
 * from choose_object, which also hands back an index: negative on the floor, from zero in the
 * pack, from slot_weapon in the equipment. They change the object in place, set notice, update and
 * window bits on the player for the pending work, and answer true even when the magic fails.
 * Recharging has two stages: recharge_object tries, and only its failure leads to
 * recharge_backfires, which may take the object away.
 */
#include "effects/item_magic.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "data/object_records.h"
#include "effects/self_effects.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/specialties.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/autoinscriptions.h"
#include "objects/inventory_slots.h"
#include "objects/item_prompt.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/pack.h"
#include "screens/object_info.h"
#include "screens/notes.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"

namespace {

// Indexed by the present bonus, each entry is the number of rolls in 1000 that fail. At +9 that is
// 950, so 50 rolls in 1000 reach +10; at +15 all fail, which makes +15 the highest bonus
// enchanting can give.
constexpr int enchant_failure_table[16] = {0, 10, 50, 100, 200, 300, 400, 500, 700, 950, 990, 992, 995, 997, 999, 1000};

constexpr int prompt_everywhere = item_prompt_equipment | item_prompt_pack | item_prompt_floor;
constexpr int prompt_carried_or_floor = item_prompt_pack | item_prompt_floor;

constexpr int ego_acid_brand = 119;
constexpr int ego_poison_brand = 123;
constexpr int ego_blasted_weapon = 126;
constexpr int ego_blasted_armour = 127;

// clamp_short uses this for both bounds, so a wide sum stops at the edge instead of wrapping in 16
// bits.
constexpr int charges_limit = 32767;
constexpr int deepest_depth = 127;

void request_inventory_windows() {
    player->subwindow_flags |= window_pack | window_equipment | window_character | window_character_extra;
}

void flush_on_failure() {
    if (option_on(opt_flush_failure)) request_input_discard();
}

int16_t clamp_short(int64_t value) {
    return static_cast<int16_t>(std::clamp<int64_t>(value, -charges_limit, charges_limit));
}

// Asks with the tester installed; the chosen object and its item index.
object* choose_object(item_filter tester, const char* prompt, const char* nothing, int mode, int* index,
                      int tval = 0) {
    // An object chosen beforehand that this effect cannot take is asked for again.
    if (const int given = player->command_item) {
        // Zero in command_item means nothing was chosen beforehand, so index 0 has to travel as
        // 100 and is turned back here.
        const object* pre = item_index_object(given == 100 ? 0 : given);
        if (pre && (!tester(pre) || (tval && pre->tval != tval))) player->command_item = 0;
    }
    // The prompt takes its filter from these globals. They are cleared right after the call,
    // before either early return, because a filter left behind would still be set at the next
    // prompt.
    item_filter_hook = tester;
    item_filter_tval = static_cast<uint8_t>(tval);
    int chosen = 0;
    const bool taken = take_command_item(&chosen, prompt, nothing, mode);
    item_filter_hook = nullptr;
    item_filter_tval = 0;
    if (!taken) return nullptr;
    object* obj = item_index_object(chosen);
    if (!obj || !obj->kind) return nullptr;
    *index = chosen;
    return obj;
}

int16_t* bonus_field(object* obj, int which) {
    if (which == enchant_to_hit) return &obj->to_h;
    if (which == enchant_to_damage) return &obj->to_d;
    return &obj->to_a;
}

// One try at one bonus.
bool enchant_once(object* obj, int which) {
    int16_t* bonus = bonus_field(obj, which);
    if (random_below(1000) + 1 <= enchantment_failure(*bonus)) return false;
    if (obj->artifact && random_below(100) >= 50) return false;
    (*bonus)++;
    // Tested after the increase: a curse can break on the step from -1 to 0 and on every later
    // success, with a 25 in 100 chance each time. A permanent curse is ruled out before the roll.
    if ((obj->ident & ident_cursed) && !(object_flags_of(obj).f3 & obj3_PERMA_CURSE) && *bonus >= 0 &&
        random_below(100) < 25) {
        show_message("The curse is broken!");
        clear_object_curse(obj);
    }
    return true;
}

// The find stamp of an artifact dates its note: the turn in the low 24 bits and the level in
// the high byte, the current ones while the artifact holds no stamp.
void note_found_artifact(object* obj) {
    const artifact* a = artifact_record(obj->artifact);
    if (!a || !obj->found_depth) return;
    char name[object_name_size];
    describe_object(name, obj, true, name_mode_plain);
    char text[object_name_size + 8];
    std::snprintf(text, sizeof text, "Found %s", name);
    // A created value below 2 carries no turn. With 0x1E001388 the low 24 bits give turn 5000 and
    // the high byte gives level 30.
    const int32_t turn = a->created < 2 ? game_turn : static_cast<int32_t>(a->created & 0xFFFFFF);
    const int stamp_level = static_cast<int>(a->created >> 24);
    const int level = stamp_level ? stamp_level : player->character_level;
    add_note(text, static_cast<int>(obj->found_depth), note_kind_artifact, level, turn);
    // Clearing the depth marks the note as written; identifying the artifact again then stops at
    // the test above and adds no second note.
    obj->found_depth = 0;
}

bool is_set_artifact(const object* obj) {
    const artifact* a = artifact_record(obj->artifact);
    return a && a->set_index;
}

// Where the object is and what it is now: the equipment's use phrase, the pack or the ground.
void tell_where_it_is(int index, const object* obj, const char* tail) {
    char name[object_name_size];
    describe_object(name, obj, true, name_mode_full);
    // Equipment slots lie above the pack slots, so this test has to come before the one for zero
    // and up.
    if (index >= slot_weapon)
        show_message_formatted("%^s: %s (%c).", slot_use_phrase(index), name, slot_label(index));
    else if (index >= 0)
        show_message_formatted(tail ? "In your pack: %s (%c).  %s" : "In your pack: %s (%c).", name,
                               slot_label(index), tail ? tail : "");
    else
        show_message_formatted(tail ? "On the ground: %s. %s" : "On the ground: %s.", name, tail ? tail : "");
}

void request_identified_work() {
    player->notice_flags |= notice_combine | notice_reorder;
    player->update_flags |= update_bonuses;
    request_inventory_windows();
}

// The count of a carried or floor stack changes, is told and the slot tidied.
void lose_items(int index, int amount) {
    // Floor objects travel as negative indexes, but the floor functions take the positive number.
    // The count changes before the report, and the tidying comes last.
    if (index >= 0) {
        adjust_pack_count(index, -amount);
        report_pack_item(index);
        tidy_pack_slot(index);
    } else {
        adjust_floor_count(-index, -amount);
        report_floor_item(-index);
        tidy_floor_item(-index);
    }
}

void drain_rod(object* obj) {
    // Each backfire adds 100 and doubles: 0 becomes 200, then 600, 1400, 3000, 6200 and 12600,
    // where the limit of 10000 stops further growth.
    if (obj->timeout < 10000) obj->timeout = clamp_short((static_cast<int64_t>(obj->timeout) + 100) * 2);
}

enum class backfire { drain, lose_charges, lose_one, lose_all, none };

// The specialty improves the odds: a rod is merely drained 9 times in 10 instead of 2 in 3, a wand
// stack is no longer lost whole, and a staff survives half the time.
backfire draw_backfire(const object* obj) {
    const bool expert = player_has_specialty(specialty_device_expert);
    if (obj->tval == tval_rod) {
        if (expert) return random_below(10) < 9 ? backfire::drain : backfire::lose_one;
        return random_below(3) < 2 ? backfire::drain : backfire::lose_one;
    }
    if (obj->tval == tval_wand) {
        if (expert) return random_below(3) == 0 ? backfire::lose_charges : backfire::lose_one;
        return random_below(5) < 4 ? backfire::lose_one : backfire::lose_all;
    }
    if (expert) return random_below(2) == 0 ? backfire::none : backfire::lose_one;
    return backfire::lose_one;
}

void recharge_backfires(object* obj, int index) {
    const object_kind* kind = kind_record(obj->kind);
    char name[object_name_size];
    // Artifacts leave before the draw, so a backfire empties them but never destroys them.
    if (obj->artifact) {
        describe_object(name, obj, true, name_mode_plain);
        show_message_formatted("The recharging backfires - %s is completely drained!", name);
        if (obj->tval == tval_rod)
            drain_rod(obj);
        else
            obj->pval = 0;
        return;
    }
    describe_object(name, obj, false, name_mode_plain);
    const bool stack = obj->number > 1;
    switch (draw_backfire(obj)) {
        case backfire::none: break;
        case backfire::drain:
            show_message("The recharge backfires, draining the rod further!");
            drain_rod(obj);
            break;
        case backfire::lose_charges:
            show_message_formatted("You save your %s from destruction, but all charges are lost.", name);
            obj->pval = 0;
            break;
        case backfire::lose_one:
            show_message_formatted(stack ? "Wild magic consumes one of your %s!" : "Wild magic consumes your %s!", name);
            // A rod stack's pval is the sum over its rods, so the lost rod takes its kind's share:
            // three rods of a kind with pval 10 go from 30 to 20. Wands lose all their charges
            // here, while staffs keep theirs.
            if (obj->tval == tval_rod)
                obj->pval = clamp_short(std::max<int64_t>(obj->pval - (kind ? kind->pval : 0), 0));
            else if (obj->tval == tval_wand)
                obj->pval = 0;
            lose_items(index, 1);
            break;
        case backfire::lose_all:
            show_message_formatted(stack ? "Wild magic consumes all your %s!" : "Wild magic consumes your %s!", name);
            lose_items(index, 999);
            break;
    }
}

// True when the recharge worked.
bool recharge_object(object* obj, int power) {
    const object_kind* kind = kind_record(obj->kind);
    const int level = kind ? kind->level : 0;
    const int kind_pval = kind ? kind->pval : 0;
    if (obj->tval == tval_rod) {
        // A rod fails one time in a fifth of the margin of power over level: power 60 against
        // level 30 gives 30 / 5 = 6, so one try in 6.
        if (random_below(std::max(power - level, 0) / 5) == 0) return false;
        obj->timeout = clamp_short(std::max<int64_t>(obj->timeout - static_cast<int64_t>(power) * roll_dice(3, 2), 0));
        return true;
    }
    const int number = std::max<int>(obj->number, 1);
    // Existing charges make the attempt harder. A wand stack pools its charges in one pval, so the
    // average per wand counts.
    int64_t weight = static_cast<int64_t>(obj->pval) * 8;
    if (obj->tval == tval_wand && number > 1) weight /= number;
    // With power 60, a level 20 wand holding 5 charges gives (60 - 40 - 20 + 100) / 15 = 6, a
    // failure in one try of 6. A negative result fails without a roll.
    const int64_t chance = (power - weight - level + 100) / 15;
    if (chance < 0 || random_below(chance) == 0) return false;
    int64_t charges = random_below(kind_pval / 2 + 1) + 1;
    if (obj->tval == tval_wand && number > 1) {
        // Wand stacks draw extra for the other wands: 4 charges and 3 wands add half of a roll
        // from 1 to 8, so 0 to 4, and the total is held to 12.
        charges += (random_below(charges * (number - 1)) + 1) / 2;
        charges = std::clamp<int64_t>(charges, 1, 12);
    } else if (obj->tval == tval_staff && number > 1) {
        // The drawn charges are shared out over the stack; 4 charges over 3 staffs leave 1, the
        // least that is given.
        charges = std::max<int64_t>(charges / number, 1);
    }
    int64_t pval = obj->pval + charges;
    if (obj->artifact) pval = std::min<int64_t>(pval, kind_pval);
    obj->pval = clamp_short(pval);
    // The charges were drawn unseen, so the object goes back to unidentified and loses its
    // known-empty mark; the player has to learn the count again.
    obj->ident &= static_cast<uint8_t>(~(ident_known_empty | ident_known));
    return true;
}

const char* device_word(int tval) {
    if (tval == tval_rod) return "rod";
    if (tval == tval_staff) return "staff";
    return "wand";
}

// The energy a drained device gives, in 64 bits.
int64_t device_energy(const object* obj) {
    const object_kind* kind = kind_record(obj->kind);
    const int64_t level = kind ? kind->level : 0;
    if (obj->tval == tval_rod) {
        if (obj->pval == 0) return 0;
        // The charged share of the rods scales the yield: two rods of level 30 with pval 20 and
        // timeout 5 give 15 * 40 / 20 = 30. A timeout above pval makes the result negative, which
        // the caller treats as no energy.
        return (static_cast<int64_t>(obj->pval) - obj->timeout) * (2 * obj->number * level / 3) / obj->pval;
    }
    if (obj->tval == tval_staff) return (level + 5) * obj->pval;
    // Wands yield half as much again as staffs: at level 30 with 8 charges, 35 * 8 * 3 / 2 = 420
    // against 280.
    return (level + 5) * obj->pval * 3 / 2;
}

}  // namespace

int enchantment_failure(int bonus) {
    if (bonus < 0) return 0;
    if (bonus >= 16) return 1000;
    return enchant_failure_table[bonus];
}

bool is_weapon_item(const object* obj) { return is_weapon_tval(obj->tval); }
bool is_armour_item(const object* obj) { return is_armour_tval(obj->tval); }
bool is_ammunition_item(const object* obj) { return is_missile_tval(obj->tval); }
bool is_unidentified_item(const object* obj) { return !object_is_known(obj); }
bool is_not_fully_known_item(const object* obj) { return !(obj->ident & ident_fully_known); }
bool is_rechargeable_item(const object* obj) {
    return obj->tval == tval_staff || obj->tval == tval_wand || obj->tval == tval_rod;
}

void create_stairs_under_player() {
    const int row = player->grid_row, column = player->grid_column;
    if (!grid_takes_objects(row, column)) {
        show_message("The object resists the spell.");
        return;
    }
    clear_grid_objects(row, column);
    // A glyph under the stairs is gone like any other destroyed one.
    if (cave_feature[layer_index(row, column)] == feat_warding_glyph && glyph_count > 0) glyph_count--;
    const int depth = player->current_depth;
    bool down = true;
    // In the town the way stays down without a roll. Elsewhere down needs a depth that has no
    // quest and is not the deepest, and then wins half the time; all other cases go up.
    if (depth > 0) down = !depth_has_quest(depth) && depth < deepest_depth && random_below(100) < 50;
    set_grid_feature(row, column, down ? feat_down_staircase : feat_up_staircase);
}

bool add_enchantment_points(object* obj, int points, int which) {
    if (!obj || !obj->kind) return false;
    // A stack takes fewer points: two swords weigh 200, so each point gets through 100 times in
    // 200, while a single object loses none. Missiles weigh a 35th, so 40 of them come to 114 and
    // lose few.
    int64_t weight = 100 * static_cast<int64_t>(obj->number);
    if (is_missile_tval(obj->tval)) weight = weight / 35;
    bool took = false;
    for (int point = 0; point < points; point++) {
        if (weight > 100 && random_below(weight) >= 100) continue;
        // One point tries every asked bonus on its own roll, so a call with two bits can raise
        // both with the same point.
        for (const int bonus : {enchant_to_hit, enchant_to_damage, enchant_to_armour})
            if ((which & bonus) && enchant_once(obj, bonus)) took = true;
    }
    if (!took) return false;
    player->update_flags |= update_bonuses;
    player->notice_flags |= notice_combine | notice_reorder;
    request_inventory_windows();
    return true;
}

bool prompt_enchant_item(int to_hit, int to_damage, int to_armour) {
    int index = 0;
    object* obj = choose_object(to_armour > 0 ? is_armour_item : is_weapon_item, "Enchant which item? ",
                                "You have nothing to enchant.", prompt_everywhere, &index);
    if (!obj) return false;
    char name[object_name_size];
    describe_object(name, obj, false, name_mode_plain);
    show_message_formatted("%s %s glow%s brightly!", index >= 0 ? "Your" : "The", name, obj->number > 1 ? "" : "s");
    // The three calls stand apart instead of being joined by a short-circuit, so an early success
    // does not skip the later bonuses. An amount of 0 runs no points and answers false.
    bool took = add_enchantment_points(obj, to_hit, enchant_to_hit);
    if (add_enchantment_points(obj, to_damage, enchant_to_damage)) took = true;
    if (add_enchantment_points(obj, to_armour, enchant_to_armour)) took = true;
    if (!took) {
        flush_on_failure();
        show_message("The enchantment failed.");
    }
    return true;
}

bool brand_ammunition(int tval, int ego) {
    if (ego != 0 && (ego < ego_acid_brand || ego > ego_poison_brand)) return false;
    int index = 0;
    object* obj = choose_object(is_ammunition_item, "Enchant which ammunition? ", "You have no ammunition to brand.",
                                prompt_everywhere, &index, is_missile_tval(tval) ? tval : 0);
    if (!obj) return false;
    // Only ammunition without a brand, curse or damage qualifies; the rest fails but still answers
    // true, because a choice was made.
    if (obj->artifact || obj->ego || (obj->ident & (ident_cursed | ident_broken))) {
        flush_on_failure();
        show_message("The ammunition enchantment failed.");
        return true;
    }
    // The draw covers 119 to 122 and so leaves out poison, which has to be asked for by number.
    if (ego == 0) ego = ego_acid_brand + static_cast<int>(random_below(4));
    static const char* const brand_texts[] = {
        "Your missiles sizzle with acid!", "Your missiles are covered in sparks!",
        "Your missiles are covered in a fiery aura!", "Your missiles are covered in a frosty sheath!",
        "Your missiles drip with deadly poison!"};
    show_message(brand_texts[ego - ego_acid_brand]);
    obj->ego = static_cast<uint8_t>(ego);
    const int bonus = static_cast<int>(random_below(4)) + 3;
    obj->to_h = clamp_short(obj->to_h + bonus);
    obj->to_d = clamp_short(obj->to_d + bonus);
    obj->discount = 80;
    player->update_flags |= update_bonuses;
    player->notice_flags |= notice_combine | notice_reorder;
    request_inventory_windows();
    return true;
}

void set_temporary_weapon_brand(int brand, int turns) {
    struct brand_row {
        uint32_t bit;
        const char* fades;
        const char* blows;
    };
    static const brand_row brands[] = {
        {attack_brand_acid, "Your temporary acidic brand fades away.", "melt with acid!"},
        {attack_brand_lightning, "Your temporary electrical brand fades away.", "shock your foes!"},
        {attack_brand_fire, "Your temporary fiery brand fades away.", "burn with fire!"},
        {attack_brand_cold, "Your temporary frost brand fades away.", "chill to the bone!"},
        {attack_brand_poison, "Your temporary poison brand fades away.", "poison your enemies!"},
    };
    player_record* p = player;
    const uint32_t bit = static_cast<uint32_t>(brand);
    for (const brand_row& row : brands) {
        // The asked brand is passed over if it already runs: it gets no fading text, and its timer
        // is replaced below rather than added to.
        if (!(p->special_attack_flags & row.bit) || row.bit == bit) continue;
        p->special_attack_flags &= ~row.bit;
        show_message(row.fades);
    }
    if (bit && turns > 0) {
        const char* blows = "do nothing special.";
        for (const brand_row& row : brands)
            if (row.bit == bit) blows = row.blows;
        // Only the brand bits are the brand's; another bit sets nothing.
        if (bit & attack_brand_bits) {
            p->special_attack_flags |= bit & attack_brand_bits;
            p->timer_weapon_brand = clamp_short(turns);
        }
        show_message_formatted("For a while, the blows you deal will %s", blows);
    } else if (!(p->special_attack_flags & attack_brand_bits)) {
        // Reached without a new brand. The timer is cleared only when no brand bit is left: a call
        // that names the running brand but gives no turns keeps that brand and its timer.
        p->timer_weapon_brand = 0;
    }
    p->redraw_flags |= redraw_effect_tags;
    handle_pending_updates();
}

namespace {

bool blast_with_curse(int slot, bool armour) {
    object* obj = &inventory[slot];
    if (!obj->kind) return false;
    char name[object_name_size];
    describe_object(name, obj, false, name_mode_full);
    if (obj->artifact && random_below(100) < 50) {
        show_message_formatted("A %s tries to %s, but your %s resists the effects!", "terrible black aura",
                               armour ? "surround your armor" : "surround your weapon", name);
        return true;
    }
    show_message_formatted("A terrible black aura blasts your %s!", name);
    obj->artifact = 0;
    obj->ego = static_cast<uint8_t>(armour ? ego_blasted_armour : ego_blasted_weapon);
    obj->ac = 0;
    obj->dd = obj->ds = 0;
    if (armour) {
        obj->to_h = obj->to_d = 0;
        // Two draws of 0 to 4 on top of 2 give a penalty from -2 to -10, with -6 the likeliest.
        obj->to_a = static_cast<int16_t>(-(2 + random_below(5) + random_below(5)));
    } else {
        obj->to_h = static_cast<int16_t>(-(2 + random_below(5) + random_below(5)));
        obj->to_d = static_cast<int16_t>(-(2 + random_below(5) + random_below(5)));
        obj->to_a = 0;
    }
    obj->ident |= ident_cursed | ident_broken;
    player->update_flags |= update_bonuses | update_mana;
    request_inventory_windows();
    return true;
}

}  // namespace

bool blast_armour_with_curse() { return blast_with_curse(slot_body_armour, true); }
bool blast_weapon_with_curse() { return blast_with_curse(slot_weapon, false); }

bool prompt_identify_item() {
    int index = 0;
    object* obj = choose_object(is_unidentified_item, "Identify which item? ", "You have nothing to identify.",
                                prompt_everywhere, &index);
    if (!obj) return false;
    mark_kind_aware(obj);
    mark_object_known(obj);
    autoinscribe_object(obj);
    player->notice_flags |= notice_squelch;
    request_identified_work();
    tell_where_it_is(index, obj, nullptr);
    if (obj->artifact) {
        if (is_set_artifact(obj)) show_message("This item is part of a set!");
        note_found_artifact(obj);
    }
    return true;
}

bool prompt_fully_identify_item() {
    int index = 0;
    object* obj = choose_object(is_not_fully_known_item, "*Identify* which item? ", "You have nothing to *identify*.",
                                prompt_everywhere, &index);
    if (!obj) return false;
    mark_kind_aware(obj);
    mark_object_known(obj);
    obj->ident |= ident_fully_known;
    note_found_artifact(obj);
    if (object_kind* kind = kind_record(obj->kind); kind && kind->flavor_index) {
        // A flavoured ring or amulet marks its whole kind as fully identified only with the
        // easy-know flag; staffs, wands, rods and food do so always.
        const bool jewel = (obj->tval == tval_ring || obj->tval == tval_amulet) && (kind->flags3 & obj3_EASY_KNOW);
        const bool device = obj->tval == tval_staff || obj->tval == tval_wand || obj->tval == tval_rod ||
                            obj->tval == tval_food;
        if (jewel || device) kind->fully_identified = 1;
    }
    request_identified_work();
    handle_pending_updates();
    tell_where_it_is(index, obj, "");
    if (is_set_artifact(obj)) show_message("This item is part of a set!");
    show_object_info(obj, 0);
    return true;
}

bool prompt_recharge_item(int power) {
    int index = 0;
    object* obj = choose_object(is_rechargeable_item, "Recharge which item? ", "You have nothing to recharge.",
                                prompt_carried_or_floor, &index);
    if (!obj) return false;
    // The backfire can consume the object, so nothing after this line reads obj.
    if (!recharge_object(obj, power)) recharge_backfires(obj, index);
    player->notice_flags |= notice_combine | notice_reorder;
    player->subwindow_flags |= window_pack;
    return true;
}

bool drain_charges_to_mana() {
    int index = 0;
    object* obj = choose_object(is_rechargeable_item, "Drain charges from which item? ",
                                "You have nothing to drain charges from.", prompt_carried_or_floor, &index);
    if (!obj) return false;
    const int64_t energy = device_energy(obj);
    const char* word = device_word(obj->tval);
    // At 12 energy to a point, 36 is the least that counts and gives 3 mana. Negative energy from
    // a rod ends here too.
    if (energy < 36) {
        show_message_formatted("That %s had no useable energy", word);
        return true;
    }
    player_record* p = player;
    if (p->mana_now >= p->mana_max) {
        show_message_formatted("Your mana was already at its maximum.  %^s not drained.", word);
        return true;
    }
    // Setting the timeout to the pval leaves a rod with zero energy, so a second drain at once
    // finds nothing.
    if (obj->tval == tval_rod)
        obj->timeout = obj->pval;
    else
        obj->pval = 0;
    // Summed wide and held to the maximum before it is stored.
    const int64_t mana = std::min<int64_t>(static_cast<int64_t>(p->mana_now) + energy / 12, p->mana_max);
    p->mana_now = static_cast<int16_t>(mana);
    p->mana_remainder = 0;
    show_message("You feel your head clear.");
    p->notice_flags |= notice_combine | notice_reorder;
    p->redraw_flags |= redraw_mana;
    p->subwindow_flags |= window_pack | window_character | window_character_extra;
    return true;
}
