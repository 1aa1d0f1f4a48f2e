/*
 * Plays out a monster's melee attack on the player, blow by blow: evasion, the hit roll and the
 * ward against evil come first, then the text, the damage with its effect, and a possible
 * critical. A blow_context carries the attacker's slot, level and names into the effect handlers,
 * and its vanish flag lets a theft send the thief away once the blows are over. The attacker may
 * be gone before the attack ends, through a barter or an earthquake, so its slot is tested for
 * life around each blow, while the race and lore records stay usable.
 */
#include "monsters/monster_melee.h"

#include <algorithm>
#include <cstdint>

#include "effects/level_shaking.h"
#include "effects/experience.h"
#include "effects/player_damage.h"
#include "effects/resistance.h"
#include "effects/stat_changes.h"
#include "effects/stat_tables.h"
#include "effects/teleports.h"
#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "game/specialties.h"
#include "game/tracking.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "interface/screen_text.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_races.h"
#include "monsters/player_weakness.h"
#include "objects/inventory_slots.h"
#include "objects/object_core.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"

namespace {

// The numbers index method_texts, and only the methods that the code treats specially have a name
// here.
enum blow_method_code : uint8_t {
    method_HIT = 1,
    method_PUNCH = 3,
    method_KICK = 4,
    method_CLAW = 5,
    method_BITE = 6,
    method_BUTT = 9,
    method_CRUSH = 10,
    method_XXX2 = 12,
    method_INSULT = 22,
    method_MOAN = 23,
    method_REQUEST = 24,
};

// The order matters: the elements, the single stat losses and the experience drains are each used
// as an offset from the first of their run. The jump of 5 leaves codes 17 to 22 for six stats.
enum blow_effect_code : uint8_t {
    effect_none,
    effect_HURT,
    effect_POISON,
    effect_UN_BONUS,
    effect_UN_POWER,
    effect_EAT_GOLD,
    effect_EAT_ITEM,
    effect_EAT_FOOD,
    effect_EAT_LITE,
    effect_ACID,
    effect_ELEC,
    effect_FIRE,
    effect_COLD,
    effect_BLIND,
    effect_CONFUSE,
    effect_TERRIFY,
    effect_PARALYZE,
    effect_LOSE_STR,
    effect_LOSE_CHR = effect_LOSE_STR + 5,
    effect_LOSE_ALL,
    effect_SHATTER,
    effect_EXP_10,
    effect_EXP_20,
    effect_EXP_40,
    effect_EXP_80,
    effect_code_count,
};

// Power goes into test_blow_hit, so an effect at 60 gets through armour far more often than one at
// 2. At 0 the attacker's level alone carries the blow.
constexpr uint8_t effect_power[effect_code_count] = {
    0, 60, 25, 20, 15, 5, 5, 5, 5, 50, 50, 50, 50, 2, 10, 10, 2, 0, 0, 0, 0, 0, 0, 2, 60, 5, 5, 5, 5,
};

constexpr int method_code_count = 25;
// Codes 22 to 24 have no fixed text: insults and moans draw one at random, and a request opens a
// barter.
constexpr const char* method_texts[method_code_count] = {
    nullptr,         "hits you.",     "touches you.",   "punches you.",   "kicks you.",
    "claws you.",    "bites you.",    "stings you.",    "XXX1's you.",    "butts you.",
    "crushes you.",  "engulfs you.",  "XXX2's you.",    "crawls on you.", "drools on you.",
    "spits on you.", "XXX3's on you.", "gazes at you.", "wails at you.",  "releases spores at you.",
    "projects XXX4's at you.", "begs you for money.", nullptr, nullptr, nullptr,
};

constexpr const char* insult_texts[8] = {
    "insults you!",     "insults your mother!",     "gives you the finger!", "humiliates you!",
    "defiles you!",     "dances around you!",       "makes obscene gestures!", "moons you!!!",
};

constexpr const char* moan_texts[4] = {
    "offers you a pony for an outrageous sum.",
    "waits to tell the Black Riders where you've gone.",
    "tells you to clear out, or he'll break your neck.",
    "sneers at the company you keep.",
};

// Cut and stun amounts by critical level 1-7.
constexpr int16_t cut_base[7] = {1, 6, 21, 51, 101, 300, 500};
// A level 3 cut is 21 to 40 (21 plus 0 to 19). Levels 6 and 7 are fixed amounts, as a spread of 0
// skips the roll.
constexpr int16_t cut_spread[7] = {5, 5, 20, 50, 100, 0, 0};
constexpr int16_t stun_base[7] = {1, 9, 16, 26, 36, 60, 100};
constexpr int16_t stun_spread[7] = {5, 8, 15, 25, 35, 0, 0};

// A plain hit belongs to both groups; apply_critical settles on one of them.
bool cuts(int method) { return method == method_HIT || method == method_CLAW || method == method_BITE; }
bool stuns(int method) {
    return method == method_HIT || method == method_PUNCH || method == method_KICK || method == method_BUTT ||
           method == method_CRUSH;
}

int armour_total() { return player->real_base_armour + player->real_armour_bonus; }

// A race of level 0 fights as level 1, which leaves test_blow_hit a chance above 0 even for
// effects of power 0.
int attack_level(const monster_race& race) { return std::max<int>(race.level, 1); }

bool player_ability(int which) { return player->ability_bytes[which] != 0; }

// Damage less what the armour turns, armour counting at most 150.
int reduce_by_armour(int damage) { return damage - damage * std::min(armour_total(), 150) / 250; }

// The same random pack slot rule the thieves and beggars use: a slot 0-22.
object* random_pack_slot(int& slot) {
    // An empty slot gives null and uses up one of the caller's tries, so a nearly empty pack often
    // gets away unharmed. The slot number is set in either case.
    slot = static_cast<int>(random_below(pack_slot_count));
    object* obj = &inventory[slot];
    return obj->kind ? obj : nullptr;
}

}  // namespace

// Goes into the hit roll, while reduce_by_armour works with the plain total. With armour 80,
// rubble adds 15, a tree 10 (20 for a woodsman), and water takes away 26.
int blow_armour_adjustment() {
    const int ac = armour_total();
    const int row = player->grid_row, column = player->grid_column;
    int adjustment = 0;
    switch (cave_feature[layer_index(row, column)]) {
    case feat_rubble:
        adjustment += ac / 8 + 5;
        break;
    case feat_tree:
        adjustment += player_has_specialty(specialty_woodsman) ? ac / 8 + 10 : ac / 10 + 2;
        break;
    case feat_water:
        adjustment -= ac / 3;
        break;
    default:
        break;
    }
    // This comes on top of the terrain: on an unlit grid, with a light radius below 1, armour 80
    // gains another 20.
    if (!(cave_flags[pack_grid(row, column)] & grid_glowing) && player->light_radius < 1 &&
        player_has_specialty(specialty_unlight))
        adjustment += ac / 8 + 10;
    return adjustment;
}

namespace {

// Lives for one call of attack_player_with_blows, as both names point into buffers on its stack.
struct blow_context {
    int slot;
    int level;
    const char* name;    // "%^s" ready
    const char* killer;  // the cause passed to every hurt
    bool vanish = false;
};

void drain_charges(blow_context& b) {
    for (int tries = 0; tries < 10; tries++) {
        int slot;
        object* obj = random_pack_slot(slot);
        if (!obj) continue;
        // A rod counts as charged while its timeout is below its pval, that is, while some of the
        // pile is still ready.
        const bool charged = ((obj->tval == tval_staff || obj->tval == tval_wand) && obj->pval != 0) ||
                             (obj->tval == tval_rod && obj->timeout < obj->pval);
        if (!charged) continue;
        show_message("Energy drains from your pack!");
        // A wand pile's pval is already its total, but a staff's counts once for each staff. Three
        // staves with 4 charges give 12, and an attacker of level 40 multiplies that by 4 to 48.
        int energy = obj->tval == tval_wand  ? obj->pval
                     : obj->tval == tval_rod ? (obj->pval - obj->timeout) / 30
                                             : obj->number * obj->pval;
        energy *= b.level / 20 + 2;
        monster& m = monster_list[b.slot];
        const int most_mana = race_record(m.race)->mana;
        // Mana takes ten energy a point and is filled before any healing. With 48 energy, mana 10
        // of 12 is filled for 20 and leaves 28; mana 5 of 30 rises to 10 and leaves nothing.
        if (m.current_mana < most_mana) {
            const int room = (most_mana - m.current_mana) * 10;
            if (room < energy) {
                m.current_mana = static_cast<uint8_t>(most_mana);
                energy -= room;
            } else {
                m.current_mana = static_cast<uint8_t>(std::min(m.current_mana + energy / 10 + 1, most_mana));
                energy = 0;
            }
        }
        // Each point left over heals two hit points, so 28 heals 56. The wide sum cannot overflow,
        // and the cap at the maximum makes the 16-bit cast fit.
        const int healed = std::min<int64_t>(int64_t{m.hit_points} + 2 * int64_t{energy}, m.max_hit_points);
        m.hit_points = static_cast<int16_t>(healed);
        if (player->health_bar_monster == b.slot) player->redraw_flags |= redraw_health | redraw_reserve_bar;
        if (obj->tval == tval_rod)
            obj->timeout = obj->pval;
        else
            obj->pval = 0;
        // The object has changed its charges, so it may now stack with or sort among others
        // differently.
        player->notice_flags |= notice_combine | notice_reorder;
        player->subwindow_flags |= window_pack;
        return;
    }
}

// The protection roll both thefts share: true when the player keeps his goods.
bool theft_protected(const monster_race& race) {
    // A paralysed player gets no roll, so thefts from him are never warded off.
    if (player->timer_paralysis > 0) return false;
    const int dex = std::clamp<int>(player->stat_table_index[stat_dex], 0, stat_table_rows - 1);
    // Character level 30 against race level 20, with 15 from the dexterity table, protects 35
    // times in 100.
    return random_below(100) < player->character_level - race.level / 2 + safety_by_dex[dex];
}

void steal_gold(blow_context& b, const monster_race& race) {
    if (theft_protected(race)) {
        show_message("You quickly protect your money pouch!");
        // The thief gives up and leaves two times in three, even with nothing taken.
        if (random_below(3)) b.vanish = true;
        return;
    }
    const int32_t gold = player->gold_pieces;
    // A purse of 1200 loses 101 to 125 coins.
    int32_t amount = gold / 12 + static_cast<int32_t>(random_below(25)) + 1;
    if (amount < 2) amount = 2;
    // A large purse is rolled again at a twentieth: 120000 would lose over 10000, and loses 6001
    // to 8000 instead.
    if (amount > 5000) amount = gold / 20 + static_cast<int32_t>(random_below(2000)) + 1;
    // The minimum of 2 may exceed the purse, so a single coin is lost as 1, and an empty purse
    // gives 0 and the message that nothing was stolen.
    amount = std::min(amount, gold);
    player->gold_pieces -= std::max(amount, 0);
    if (amount < 1) {
        show_message("Nothing was stolen.");
    } else if (player->gold_pieces <= 0) {
        show_message("Your purse feels lighter.");
        show_message("All of your coins were stolen!");
    } else {
        show_message("Your purse feels lighter.");
        show_message_formatted("%ld coins were stolen!", static_cast<long>(amount));
    }
    player->redraw_flags |= redraw_gold;
    player->subwindow_flags |= window_character | window_character_extra;
    b.vanish = true;
}

void steal_item(blow_context& b, const monster_race& race) {
    if (theft_protected(race)) {
        show_message("You grab hold of your backpack!");
        // Unlike a failed purse theft, this always sends the thief away.
        b.vanish = true;
        return;
    }
    for (int tries = 0; tries < 10; tries++) {
        int slot;
        object* obj = random_pack_slot(slot);
        if (!obj || obj->artifact) continue;
        object copy = *obj;
        copy.number = 1;
        // A pile of wands or rods shares one pval, so the stolen one takes its part: of 3 wands
        // with 10 charges it takes 3, and 7 stay behind.
        if ((obj->tval == tval_wand || obj->tval == tval_rod) && obj->number > 0) {
            copy.pval = static_cast<int16_t>(obj->pval / obj->number);
        }
        // The thief gets its copy before the pack loses anything, so when there is no room for the
        // object the player keeps it and the thief stays.
        if (!give_object_to_monster(b.slot, &copy)) return;
        char name[object_name_size];
        describe_object(name, obj, false, name_mode_full);
        // The format begins inside a word: "One of y" or "Y" runs on into "our".
        show_message_formatted("%sour %s (%c) was stolen!", obj->number > 1 ? "One of y" : "Y", name,
                               slot_label(slot));
        // The charges are taken off while obj still names the pile, since the next two calls may
        // empty or move the slot.
        if (obj->tval == tval_wand || obj->tval == tval_rod) obj->pval = static_cast<int16_t>(obj->pval - copy.pval);
        adjust_pack_count(slot, -1);
        tidy_pack_slot(slot);
        b.vanish = true;
        return;
    }
}

void eat_food() {
    for (int tries = 0; tries < 10; tries++) {
        int slot;
        object* obj = random_pack_slot(slot);
        // Only one item goes per blow, and ten draws without food leave the pack untouched.
        if (!obj || obj->tval != tval_food) continue;
        char name[object_name_size];
        describe_object(name, obj, false, 0);
        show_message_formatted("%sour %s (%c) was eaten!", obj->number > 1 ? "One of y" : "Y", name,
                               slot_label(slot));
        adjust_pack_count(slot, -1);
        tidy_pack_slot(slot);
        return;
    }
}

void eat_light() {
    object& light = inventory[slot_light];
    if (!light.kind || light.pval <= 0 || light.artifact) return;
    // The loss is 251 to 500, but at least 1 is left, so this effect alone never puts the light
    // out.
    light.pval = static_cast<int16_t>(std::max<int>(light.pval - 251 - static_cast<int>(random_below(250)), 1));
    if (player->timer_blindness <= 0) show_message("Your light dims.");
    player->subwindow_flags |= window_equipment;
}

// A timed ailment: a fresh roll when it does not run yet, else the current value plus a smaller one.
int worsened(int16_t now, int fresh_range, int fresh_base, int added_range, int added_base) {
    // For blindness from a level 20 attacker, a fresh roll gives 13 to 32, while a timer already
    // at 10 gains 7 to 16 and ends at 17 to 26.
    if (now > 0) return now + static_cast<int>(random_below(added_range)) + added_base;
    return static_cast<int>(random_below(fresh_range)) + fresh_base;
}

void drain_experience(int effect, int damage, const char* killer) {
    static constexpr int keep_percent[4] = {95, 90, 75, 50};
    static constexpr int dice[4] = {10, 20, 40, 80};
    // The four drains are consecutive codes, so this picks both the chance to keep everything and
    // the number of dice.
    const int which = effect - effect_EXP_10;
    hurt_player(damage, killer);
    const bool hold = player_ability(ability_hold_life);
    if (hold && random_below(100) < keep_percent[which]) {
        show_message("You keep hold of your life force!");
        return;
    }
    // With 5000 experience, effect_EXP_20 takes 20d6 plus 100, which is 120 to 220. A player with
    // hold life whose keeping roll fails loses a tenth of that, 12 to 22.
    const int32_t e = roll_dice(dice[which], 6) + (player->experience_points / 100) * 2;
    if (hold) {
        show_message("You feel your life slipping away!");
        lose_experience(e / 10);
    } else {
        show_message("You feel your life draining away!");
        lose_experience(e);
    }
}

// Armour lessens the damage only for effect_HURT and effect_SHATTER; the others pass on the full
// roll. Codes with no case of their own and outside the stat range do nothing, not even damage.
void apply_blow_effect(blow_context& b, const monster_race& race, int effect, int damage) {
    const char* killer = b.killer;
    const int level = b.level;
    switch (effect) {
    case effect_HURT:
        hurt_player(reduce_by_armour(damage), killer);
        break;
    case effect_POISON:
        hurt_player(damage, killer);
        poison_player(damage);
        learn_player_weakness(b.slot, 20);
        break;
    case effect_UN_BONUS:
        hurt_player(damage, killer);
        // A resistance of even 1 percent keeps the worn items whole; it is not rolled against.
        if (player_resist_percent(element_disenchantment) < 1) disenchant_worn_item(0);
        learn_player_weakness(b.slot, 31);
        break;
    case effect_UN_POWER:
        hurt_player(damage, killer);
        drain_charges(b);
        break;
    case effect_EAT_GOLD:
    case effect_EAT_ITEM:
        hurt_player(damage, killer);
        // A confused thief still hurts, but takes nothing and does not vanish.
        if (monster_list[b.slot].confusion_counter) break;
        if (effect == effect_EAT_GOLD)
            steal_gold(b, race);
        else
            steal_item(b, race);
        break;
    case effect_EAT_FOOD:
        hurt_player(damage, killer);
        eat_food();
        break;
    case effect_EAT_LITE:
        hurt_player(damage, killer);
        eat_light();
        break;
    case effect_ACID:
    case effect_ELEC:
    case effect_FIRE:
    case effect_COLD: {
        static constexpr const char* texts[4] = {"You are covered in acid!", "You are struck by electricity!",
                                                 "You are enveloped in flames!", "You are covered with frost!"};
        const int element = effect - effect_ACID;
        show_message(texts[element]);
        // Damage 30 is split into 11 here and 20 sent through the element's own call, so the first
        // part hurts by at least 1 even on a roll of 0.
        hurt_player(damage / 3 + 1, killer);
        const int part = damage * 2 / 3;
        if (effect == effect_ACID) hurt_player_acid(part, killer);
        if (effect == effect_ELEC) hurt_player_lightning(part, killer);
        if (effect == effect_FIRE) hurt_player_fire(part, killer);
        if (effect == effect_COLD) hurt_player_cold(part, killer);
        learn_player_weakness(b.slot, 16 + element);
        break;
    }
    case effect_BLIND:
        hurt_player(damage, killer);
        if (!player_ability(ability_res_blind))
            set_timed_blind(worsened(player->timer_blindness, level, 13, level / 2, 7));
        learn_player_weakness(b.slot, 24);
        break;
    case effect_CONFUSE:
        hurt_player(damage, killer);
        if (player_resist_percent(element_confusion) < 1)
            set_timed_confused(worsened(player->timer_confusion, level, 6, level / 2, 3));
        learn_player_weakness(b.slot, 25);
        break;
    case effect_TERRIFY:
        hurt_player(damage, killer);
        if (player_ability(ability_res_fear) || roll_saving_throw(100))
            show_message("You stand your ground!");
        else
            set_timed_afraid(worsened(player->timer_fear, level, 7, level / 2, 3));
        learn_player_weakness(b.slot, 21);
        break;
    case effect_PARALYZE:
        // A player already paralysed loses at least 1 hit point to each such blow, even when its
        // dice give nothing.
        if (player->timer_paralysis > 0 && damage < 1) damage = 1;
        hurt_player(damage, killer);
        // Free action is tested first, so the saving throw is rolled only without it. A level 30
        // attacker sets the timer to 5 to 19, or adds 3 to 7 when it already runs.
        if (player_ability(ability_free_act))
            show_message("You are unaffected!");
        else if (roll_saving_throw(100))
            show_message("You resist the effects!");
        else
            set_timed_paralyzed(worsened(player->timer_paralysis, level / 2, 5, level / 6, 3));
        learn_player_weakness(b.slot, 14);
        break;
    case effect_LOSE_ALL:
        hurt_player(damage, killer);
        for (int stat : {stat_str, stat_dex, stat_con, stat_int, stat_wis, stat_chr}) drain_player_stat(stat);
        break;
    case effect_SHATTER: {
        const int dealt = reduce_by_armour(damage);
        hurt_player(dealt, killer);
        const monster& m = monster_list[b.slot];
        // The quake depends on the damage left after armour. With armour 100, a roll of 40 leaves
        // 24 and shakes the ground, while 38 leaves 23 and does not. It may kill or bury the
        // attacker, which is why the attack loop tests for life afterwards.
        if (dealt > 23) cause_earthquake(m.row, m.column, 6, false);
        break;
    }
    case effect_EXP_10:
    case effect_EXP_20:
    case effect_EXP_40:
    case effect_EXP_80:
        drain_experience(effect, damage, killer);
        break;
    default:
        // The offset from effect_LOSE_STR is used directly as the stat's number, so the codes must
        // follow the order of the stats.
        if (effect >= effect_LOSE_STR && effect <= effect_LOSE_CHR) {
            hurt_player(damage, killer);
            drain_player_stat(effect - effect_LOSE_STR);
        }
        break;
    }
}

void apply_critical(int method, int dice, int sides, int damage) {
    bool cut = cuts(method), stun = stuns(method);
    // An even roll decides, so a plain hit either cuts or stuns and never does both.
    if (method == method_HIT) {
        stun = random_below(100) < 50;
        cut = !stun;
    }
    if (!cut && !stun) return;
    // The rating can go beyond 7, and the cap keeps c - 1 inside the seven-entry tables.
    const int c = std::min(rate_blow_critical(dice, sides, damage), 7);
    if (c < 1) return;
    if (cut) {
        const int amount = cut_base[c - 1] + (cut_spread[c - 1] ? static_cast<int>(random_below(cut_spread[c - 1])) : 0);
        // The amount is added to what the player already suffers, so criticals pile up over
        // several blows.
        set_cut_level(player->cut_severity + amount);
    } else {
        const int amount =
            stun_base[c - 1] + (stun_spread[c - 1] ? static_cast<int>(random_below(stun_spread[c - 1])) : 0);
        set_stun_level(player->stun_severity + amount);
    }
}

// The ward comes from the timer, or from character level 50 with both specialties, and works only
// on evil races up to one and a half times the character's level. Character 30 against level 20
// rolls below 105 and repels on 51 or more, 54 chances in 105; against level 46 it never does.
bool repelled(const monster_race& race, int level) {
    const int character = player->character_level;
    const bool warded = player->timer_evil_protection > 0 ||
                        (character >= 50 && player_has_specialty(specialty_holy) &&
                         player_has_specialty(specialty_strong_magic));
    return warded && (race.flags3 & mon3_EVIL) && level <= character * 3 / 2 &&
           random_below(character - (level * 5) / 4 + 100) > 50;
}

// Each landed blow of an undead rolls this. A unique of level 60 first has 1 chance in 190, then,
// like any undead of level 50 or more, another of 1 in 440.
bool black_breath_strikes(const monster_race& race, int level) {
    if (!(race.flags3 & mon3_UNDEAD)) return false;
    if (level >= 40 && (race.flags1 & mon1_UNIQUE) && random_below(250 - level) == 0) return true;
    return level >= 50 && random_below(500 - level) == 0;
}

}  // namespace

// Null for a code off the table and for those without a fixed text, so callers must test the
// result.
const char* blow_method_text(int method) {
    return method >= 0 && method < method_code_count ? method_texts[method] : nullptr;
}

bool test_blow_hit(int power, int level, int armour_adjustment, int monster) {
    // Five rolls in a hundred always hit and five always miss, whatever the armour; the other
    // ninety go on to the real contest.
    const int64_t r = random_below(100);
    if (r < 5) return true;
    if (r < 10) return false;
    const bool stunned = is_live_monster(monster) && monster_list[monster].stun_counter;
    // Power 60 at level 20 gives 120 against three quarters of the armour: with armour 80 the roll
    // must pass 60, an even chance. A stunned attacker has only 100 and 40 winning rolls.
    const int chance = power + level * (stunned ? 2 : 3);
    return chance > 0 && random_below(chance) + 1 > (armour_total() + armour_adjustment) * 3 / 4;
}

int rate_blow_critical(int dice, int sides, int damage) {
    const int most = dice * sides;
    // Only damage within about 5 percent of the best roll counts: 3d8 can do 24, and 24 * 19 / 20
    // is 22, so 22 to 24 pass.
    if (damage < most * 19 / 20) return 0;
    if (random_below(3) == 0) return 0;
    // Below 20 the damage is its own percentage, so 12 points succeed 12 times in 100, and a blow
    // that did no damage never passes.
    if (damage < 20 && random_below(100) + 1 > damage) return 0;
    // A perfect roll is worth one level more: 24 out of 24 starts at 1 and gains 3 below, making 4
    // before the rare extra levels.
    int k = damage == most ? 1 : 0;
    if (damage >= 20)
        while (random_below(100) < 2) k++;
    if (damage > 45) return k + 6;
    if (damage > 33) return k + 5;
    if (damage > 25) return k + 4;
    if (damage > 18) return k + 3;
    if (damage > 11) return k + 2;
    return k + 1;
}

namespace {

bool wanted_by_beggar(const object* obj) {
    return (obj->tval == tval_light && obj->sval == 0) || (obj->tval == tval_scroll && obj->sval == 11) ||
           (obj->tval == tval_food && obj->sval == 35) || obj->tval == tval_flask;
}

void barter(int slot, const char* name) {
    int wanted = -1;
    for (int tries = 0; tries < 50 && wanted < 0; tries++) {
        int pack_slot;
        const object* obj = random_pack_slot(pack_slot);
        if (obj && wanted_by_beggar(obj)) wanted = pack_slot;
    }
    if (wanted >= 0) {
        const object& obj = inventory[wanted];
        // Up to 10 he asks for the whole pile, beyond that for a share: 40 gives 17 and 11 gives
        // 11, so he never asks for more than there is.
        const int n = obj.number > 10 ? obj.number / 5 + 9 : obj.number;
        const object_kind* kind = kind_record(obj.kind);
        // The 600 to 1000 gold is paid once for the whole deal, and the kind's cost is added for
        // each item.
        const int32_t price = static_cast<int32_t>(random_below(5) + 6) * 100 + (kind ? kind->cost : 0) * n;
        // A copy carries the asked number into the description, so the pack stays unchanged until
        // the player agrees.
        object shown = obj;
        shown.number = static_cast<uint8_t>(n);
        char goods[object_name_size];
        describe_object(goods, &shown, false, name_mode_full);
        show_message_formatted("%^s looks longingly at your abundant supplies:", name);
        show_message_formatted("'Kind Sir, I desperately need %d %s.  I will gladly give %d gold in exchange.'", n,
                               goods, static_cast<int>(price));
        const bool yes = ask_yes_no("Accept the offer? ");
        clear_prompt_line();
        if (yes) {
            show_message("May you have all your heart's desire!");
            // The slot is reported while it still holds what is left, before tidying may close it
            // up.
            adjust_pack_count(wanted, -n);
            report_pack_item(wanted);
            tidy_pack_slot(wanted);
            player->gold_pieces += price;
            player->redraw_flags |= redraw_gold;
        } else {
            show_message("You scummy excuse for a kobold crook!  May jackals gnaw your bones!");
        }
    } else {
        show_message_formatted("%^s looks doleful.  You don't have anything of interest.", name);
    }
    teleport_monster_away(slot, 50);
    show_message_formatted("%^s runs off.", name);
    // The race is looked up before the removal, which wipes the monster's record.
    monster_race* race = race_record(monster_list[slot].race);
    // placement_refused compares cur_num with this, so the unique cannot be placed again while it
    // is 0.
    if (race && (race->flags1 & mon1_UNIQUE)) race->max_num = 0;
    // He leaves whether or not the offer was taken, and what he carried is deleted with him. The
    // slot is dead afterwards, so callers must stop using it.
    remove_monster_by_index(slot);
}

}  // namespace

void barter_for_player_goods(int monster) {
    if (!is_live_monster(monster)) return;
    char name[monster_name_size];
    // The name is written out beforehand because the last message and the removal come after he
    // has been moved away.
    format_monster_name(name, monster, 0);
    barter(monster, name);
}

bool attack_player_with_blows(int slot, int row, int column) {
    // The grid is only tested for lying on the level; the armour adjustment uses the player's own
    // position. False means that no attack was possible, while an attack whose blows all miss
    // still answers true.
    if (!grid_on_level(row, column) || !is_live_monster(slot)) return false;
    const monster_race* race_ptr = race_record(monster_list[slot].race);
    if (!race_ptr || (race_ptr->flags1 & mon1_NEVER_BLOW)) return false;
    const monster_race& race = *race_ptr;
    // The race number and lore record are fetched once, so they can still be used after the
    // attacker is gone.
    const int race_index = monster_list[slot].race;
    race_lore* lore = lore_record(race_index);

    char name[monster_name_size], killer[monster_name_size];
    format_monster_name(name, slot, 0);
    format_monster_name(killer, slot, name_killer);
    blow_context b{slot, attack_level(race), name, killer};
    // Worked out once for all the blows, so a change of terrain or light between them does not
    // count.
    const int adjustment = blow_armour_adjustment();

    for (int i = 0; i < monster_blow_max; i++) {
        if (!is_live_monster(slot)) break;
        const monster_blow& blow = race.blows[i];
        // The first blow without a method ends the list, so a race's blows must stand without
        // gaps.
        if (!blow.method || player->leaving_level_flag) break;
        // Read anew for each blow, as an earlier one may have changed what the player sees.
        const bool visible = monster_list[slot].visible;

        // Evasion level 30 avoids 30 blows in 100. An evaded blow skips the lore count as well.
        if (player_has_specialty(specialty_evasion) && random_below(100) + 1 <= player->evasion_level) {
            show_message("You Evade the attack!");
            continue;
        }
        const int effect = blow.effect;
        // An effect code past the table gets power 0 instead of reading beyond it.
        const int power = effect < effect_code_count ? effect_power[effect] : 0;
        // Blows without an effect, such as those that merely talk, land without a roll.
        const bool hit = effect == effect_none || test_blow_hit(power, b.level, adjustment, slot);
        if (!hit) {
            // Only methods 1 to 12 report a miss, and only from a monster the player can see.
            if (blow.method >= method_HIT && blow.method <= method_XXX2 && visible) {
                disturb_player(1);
                show_message_formatted("%^s misses you.", name);
            }
        } else {
            disturb_player(1);
            if (repelled(race, b.level)) {
                show_message_formatted("%^s is repelled.", name);
                // Being repelled proves the attacker evil, so a visible one teaches that flag.
                if (visible) learn_race_flag_bits(race_index, lore_flags3, mon3_EVIL);
                continue;
            }
            if (blow.method == method_INSULT)
                show_message_formatted("%^s %s", name, insult_texts[random_below(8)]);
            else if (blow.method == method_MOAN)
                show_message_formatted("%^s %s", name, moan_texts[random_below(4)]);
            else if (blow.method == method_REQUEST) {
                barter(slot, name);
                // The barter has removed the attacker, so no later blow or vanishing may follow.
                return true;
            } else if (const char* text = blow_method_text(blow.method))
                show_message_formatted("%^s %s", name, text);

            if (black_breath_strikes(race, b.level)) {
                show_message("Your foe calls upon your soul!");
                show_message("You feel the Black Breath slowly draining you of life...");
                player->ability_bytes[ability_black_breath] = 1;
            }
            // One roll serves both the effect and the critical, which is therefore judged on the
            // damage before armour.
            const int damage = roll_dice(blow.dice, blow.sides);
            apply_blow_effect(b, race, effect, damage);
            // An effect can bury the attacker: its blow still counts, then the blows stop.
            if (is_live_monster(slot) && (cuts(blow.method) || stuns(blow.method)))
                apply_critical(blow.method, blow.dice, blow.sides, damage);
        }
        // Hits by a visible attacker always count, but misses only once more than 10 are known,
        // when the blow is familiar enough to be recognised.
        if (lore && visible && (hit || lore->blow_counts[i] > 10)) raise_lore_count(lore->blow_counts[i]);
    }

    // The thief goes only after the loop, so it still strikes its remaining blows after a theft.
    if (b.vanish && is_live_monster(slot)) {
        show_message("There is a puff of smoke!");
        teleport_monster_away(slot, option_on(opt_adult_small_device) ? 25 : 45);
    }
    // The death is credited to the race even when the attacker itself did not survive the attack.
    if (player->character_dead && lore) raise_lore_count(lore->deaths);
    return true;
}
