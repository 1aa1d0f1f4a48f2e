/*
 * Carries out one monster spell that is not a plain attack: helping itself, moving itself or the
 * player, cursing the player, or calling other monsters. cast_curse_or_summon switches on the
 * spell number; spells that need their own steps have a function or a case, and the rest are found
 * in two tables, curses first and summons second. The helpers reach the caster through its slot in
 * monster_list and change it in place. The teleports also update the seen mark in the spell_cast,
 * so the caller finds it changed afterwards.
 */
#include "monsters/monster_curses.h"

#include <algorithm>

#include "effects/aimed_effects.h"
#include "effects/player_damage.h"
#include "effects/resistance.h"
#include "effects/room_lighting.h"
#include "effects/self_effects.h"
#include "effects/stat_changes.h"
#include "effects/teleports.h"
#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "monsters/spell_cast.h"

namespace {

// The numbers are the values spell_cast carries. Names without a value count on from the one
// before, so HEAL is 162 and TPORT 165; a name put in the middle of a run would shift those after
// it.
enum spell_number : int {
    HASTE = 160, ADD_MANA, HEAL, CURE, BLINK, TPORT,
    TELE_SELF_TO = 167, TELE_TO, TELE_AWAY, TELE_LEVEL,
    DARKNESS = 172, TRAPS, FORGET, DRAIN_MANA, DISPEL,
    MIND_BLAST = 178, BRAIN_SMASH, WOUND,
    HUNGER = 185, SCARE = 187, BLIND, CONF, SLOW, HOLD,
    S_KIN = 192, S_MONSTER = 195, S_MONSTERS, S_ANT = 200, S_SPIDER, S_HOUND, S_ANIMAL,
    S_THIEF = 206, S_TROLL_BAND, S_DRAGON = 212, S_HI_DRAGON, S_DEMON = 216, S_HI_DEMON,
    S_UNDEAD = 220, S_HI_UNDEAD, S_WRAITH, S_UNIQUE,
};

constexpr int speed_limit = 255;

monster& caster(const spell_cast& c) { return monster_list[c.slot]; }
// The race record is used without a null test, so the slot must hold a monster of a valid race.
const monster_race& race_of(const spell_cast& c) { return *race_record(caster(c).race); }

// Chooses by whether the player is blind, whereas say_if_seen goes by whether the caster was seen
// and stays silent if not.
void say(const spell_cast& c, const char* blind, const char* plain) {
    show_message_formatted(c.blind ? blind : plain, c.name);
}
void say_if_seen(const spell_cast& c, const char* text) {
    if (c.seen) show_message_formatted(text, c.name, c.possessive);
}
// The caster's name as "a Cave orc", read after it moved.
void say_indefinite(const spell_cast& c, const char* text) {
    char name[monster_name_size];
    format_monster_name(name, c.slot, name_indefinite_visible);
    show_message_formatted(text, name);
}

// Only the monster shown in the health bar needs a redraw, so for others no flag is set.
void redraw_tracked(const spell_cast& c, uint32_t flags) {
    if (player->health_bar_monster == c.slot) player->redraw_flags |= flags;
}

// Any resistance above 0 percent counts as full protection here.
bool resists_element(int element) { return player_resist_percent(element) > 0; }
bool has_ability(int which) { return player->ability_bytes[which] != 0; }
// Adds base plus 0 to spread - 1: a counter at 0 with (4, 4) ends at 4 to 7, and one already
// running is lengthened.
int plus(int current, int base, int spread) { return current + base + static_cast<int>(random_below(spread)); }

// A negative gain counts as 0, and the result is held to max, which keeps it within the byte.
void raise_mana(monster& m, int max, int gain) {
    m.current_mana = static_cast<uint8_t>(std::min(m.current_mana + std::max(gain, 0), max));
}

void haste(const spell_cast& c) {
    monster& m = caster(c);
    say_if_seen(c, "%^s concentrates on %s body.");
    const int normal = race_of(c).speed;
    int gain = 0;
    // For a normal speed of 110, a caster below 120 gains 10, one from 120 to 129 gains 2, and
    // from 130 on nothing is gained. Repeated casts thus level off at about 20 above normal.
    if (m.current_speed < normal + 10) {
        show_message_formatted("%^s starts moving faster.", c.name);
        gain = 10;
    } else if (m.current_speed < normal + 20) {
        show_message_formatted("%^s starts moving slightly faster.", c.name);
        gain = 2;
    }
    // The byte holds at most 255; a fast race must not wrap to a crawl.
    m.current_speed = static_cast<uint8_t>(std::min(m.current_speed + gain, speed_limit));
}

void add_mana(const spell_cast& c) {
    monster& m = caster(c);
    say_if_seen(c, "%^s gathers %s power.");
    const int max = race_of(c).mana, mana = m.current_mana;
    int gain = c.power / 20 + 5;
    // A caster below a tenth of its maximum gets extra. With power 60, maximum 100 and mana 4 the
    // gain is 8 + (100 - 40) / 4 = 23, which makes 27.
    if (mana < max / 10) gain += (max - 10 * mana) / 4;
    m.current_mana = static_cast<uint8_t>(gain > max - mana ? max : mana + gain);
}

// Does nothing for a caster that is not afraid; shown decides only about the message, not about
// the recovery.
void recover_courage(const spell_cast& c, bool shown) {
    monster& m = caster(c);
    if (!m.fear_counter) return;
    m.fear_counter = 0;
    if (shown) show_message_formatted("%^s recovers %s courage.", c.name, c.possessive);
}

void heal(const spell_cast& c) {
    monster& m = caster(c);
    say_if_seen(c, "%^s concentrates on %s wounds.");
    const int lost = std::max(m.max_hit_points - m.hit_points, 0), mana = m.current_mana;
    int amount, cost;
    // Heals everything if both the power and the mana reach that far, at one mana for each 50
    // points begun.
    if (lost <= 5 * c.power && lost <= 50 * mana) {
        amount = lost;
        cost = lost / 50 + 1;
    } else if (c.power > 10 * mana) {
        // Mana is the limit here: all of it is spent, for 50 points each.
        amount = 50 * mana;
        cost = mana;
    } else {
        // Power is the limit here, with the cost rounded up: power 45 heals 225 points for 5 mana.
        amount = 5 * c.power;
        cost = (c.power + 9) / 10;
    }
    if (m.black_breath_counter) {
        show_message_formatted("%^s is hindered by the Black Breath!", c.name);
        // The Black Breath cuts the healing to four tenths, 225 to 90, but the mana cost stays the
        // same.
        amount = 4 * amount / 10;
    }
    // The cost can exceed the mana by one: 100 lost points with 2 mana cost 3. Without the bound
    // the byte would wrap to a high value.
    m.current_mana = static_cast<uint8_t>(std::max(mana - cost, 0));
    // Decided after the Black Breath has cut the amount, so a hindered heal is reported by what it
    // really restored.
    const bool full = m.hit_points + amount >= m.max_hit_points;
    m.hit_points = static_cast<int16_t>(full ? m.max_hit_points : m.hit_points + amount);
    if (full)
        show_message_formatted(c.seen ? "%^s looks very healthy!" : "%^s sounds very healthy!", c.name);
    else
        show_message_formatted(c.seen ? "%^s looks healthier." : "%^s sounds healthier.", c.name);
    redraw_tracked(c, redraw_health);
    recover_courage(c, true);
}

void cure(const spell_cast& c) {
    monster& m = caster(c);
    say_if_seen(c, "%^s concentrates on %s ailments.");
    // The chance is level + 20 in 120: level 40 succeeds half the time, and from level 100 it
    // cannot fail.
    if (m.black_breath_counter && static_cast<int>(random_below(120)) < c.level + 20) {
        m.black_breath_counter = 0;
        say_if_seen(c, "The hold of the Black Breath on %s is broken.");
    }
    // The other ailments are treated only when no Black Breath is left, which includes the case
    // where this very cast has just broken it.
    if (!m.black_breath_counter) {
        if (m.stun_counter) {
            m.stun_counter = 0;
            say_if_seen(c, "%^s is no longer stunned.");
        }
        recover_courage(c, c.seen);
        const int normal = race_of(c).speed;
        // A caster up to 5 below its normal speed does not count as slowed and is left alone.
        if (m.current_speed < normal - 5) {
            m.current_speed = static_cast<uint8_t>(normal);
            say_if_seen(c, "%^s is no longer slowed.");
        }
    }
    redraw_tracked(c, redraw_health);
}

// BLINK and TPORT: away by the distance; unseen before and visible after, the short text.
void teleport_self(spell_cast& c, int distance, const char* seen_text, const char* appear_text) {
    say_if_seen(c, seen_text);
    teleport_monster_away(c.slot, distance);
    // Visibility is read after the move, when it can have changed. The seen mark is only ever
    // raised here, not cleared.
    if (!c.seen && caster(c).visible) {
        say_indefinite(c, appear_text);
        c.seen = true;
    }
}

void teleport_self_to(spell_cast& c) {
    const monster& m = caster(c);
    teleport_creature_near(m.row, m.column, player->grid_row, player->grid_column);
    const bool visible = caster(c).visible;
    if (!c.seen) {
        if (visible) say_indefinite(c, "%^s suddenly appears.");
    } else {
        // A caster seen before but not after the jump is said to blink away, since the player
        // cannot tell where it went.
        show_message_formatted(visible ? "%^s blinks toward you." : "%^s blinks away.", c.name);
    }
    c.seen = c.seen || visible;
}

void tele_level(const spell_cast& c) {
    say(c, "%^s mumbles strangely.", "%^s gestures at your feet.");
    // The nexus test comes first, so a resistant player makes no saving throw.
    if (resists_element(element_nexus))
        show_message("You are unaffected!");
    else if (roll_saving_throw(100))
        show_message("You resist the effects!");
    else
        shift_player_level(0);
}

void drain_mana(const spell_cast& c) {
    player_record* p = player;
    // Without mana to take, the spell passes without even a message.
    if (p->mana_now <= 0) return;
    show_message_formatted("%^s draws psychic energy from you!", c.name);
    // The random part is 1 to power, so power 60 drains 1 to 4 points. The value that comes back
    // is what gets shared out below.
    int drained = drain_player_mana((static_cast<int>(random_below(c.power)) + 1) / 20 + 1);
    p->redraw_flags |= redraw_mana;
    p->subwindow_flags |= window_character | window_character_extra;
    monster& m = caster(c);
    // The caster's own mana is filled first, up to the race's maximum; only what does not fit
    // turns into healing.
    const int room = std::max(race_of(c).mana - m.current_mana, 0), fits = std::min(drained, room);
    if (fits > 0) {
        m.current_mana = static_cast<uint8_t>(m.current_mana + fits);
        redraw_tracked(c, redraw_reserve_bar);
    }
    drained -= std::max(fits, 0);
    if (m.hit_points < m.max_hit_points && drained > 0) {
        // Each leftover point heals 30, with 30 more on top: 4 drained with room for 1 leaves 3,
        // which heals 120. The result stops at the maximum.
        m.hit_points = static_cast<int16_t>(std::min(m.hit_points + 30 * (drained + 1), int{m.max_hit_points}));
        redraw_tracked(c, redraw_health);
        say_if_seen(c, "%^s appears healthier.");
    }
}

void dispel(const spell_cast& c) {
    // The text heard when blind hints at the power: below 40, below 90, or above.
    const char* blind = c.power < 40 ? "%^s mumbles." : c.power < 90 ? "%^s murmurs deeply." : "%^s chants powerfully.";
    say(c, blind, "%^s dispels magic.");
    // Dispels with a strength of at least 80, however weak the caster; twice the number returned
    // then goes to the caster as mana.
    const int n = dispel_player_enhancements(std::max(c.power, 80));
    raise_mana(caster(c), race_of(c).mana, 2 * n);
}

// MIND_BLAST and BRAIN_SMASH: false when the player resists.
bool mind_attack(const spell_cast& c, const char* seen_text) {
    if (c.seen)
        show_message_formatted(seen_text, c.name);
    else
        show_message("You feel something focusing on your mind.");
    if (roll_saving_throw(100)) {
        show_message("You resist the effects!");
        return false;
    }
    show_message("Your mind is blasted by psionic energy.");
    return true;
}

void confuse_unless_resisted() {
    if (!resists_element(element_confusion)) set_timed_confused(plus(player->timer_confusion, 4, 4));
}

struct wound_tier {
    int below;  // the power this tier ends at
    const char* blind;
    const char* plain;
    int base, dice, sides;  // the cut added on a hit
};
// Ordered by rising power. The last row's limit of 0 is not compared, since the search in wound
// stops at index 4 and takes that row for 55 and up.
constexpr wound_tier wound_tiers[] = {
    {7, "%^s mumbles.", "%^s points at you and curses.", 8, 2, 4},
    {15, "%^s mumbles deeply.", "%^s points at you and curses horribly.", 23, 3, 8},
    {30, "%^s murmurs loudly.", "%^s points at you, incanting terribly.", 46, 4, 12},
    {55, "%^s cries out wrathfully.", "%^s points at you, screaming words of peril!", 95, 8, 15},
    {0, "%^s screams the word 'DIE!'", "%^s points at you, screaming the word DIE!", 0, 0, 0},
};

void wound(const spell_cast& c) {
    // Takes the first row whose limit lies above the power: 20 passes 7 and 15 and stops at the
    // row for 30.
    int tier = 0;
    while (tier < 4 && c.power >= wound_tiers[tier].below) ++tier;
    const wound_tier& t = wound_tiers[tier];
    say(c, t.blind, t.plain);
    // A higher caster level widens the roll and so weakens the save: at level 40 the roll is 0 to
    // 89, and a saving throw of 45 resists half the time.
    if (static_cast<int>(random_below(c.level / 2 + 70)) < player->saving_throw) {
        show_message_formatted("You resist the effects%c", c.power < 30 ? '.' : '!');
        return;
    }
    // The two forms meet at power 75, where 4 * 75 is 300 as well; beyond that each point of power
    // adds one point of damage.
    const int damage =
        c.power < 75 ? roll_spell_damage(4 * c.power, 6) : roll_spell_damage(300, 6) + c.power - 75;
    hurt_player(damage, c.killer);
    // The top tier sets the cut to 1200 whatever it was; the others add to the present cut, the
    // weakest by 8 + 2d4, or 10 to 16.
    if (tier == 4)
        set_cut_level(1200);
    else
        set_cut_level(player->cut_severity + t.base + roll_dice(t.dice, t.sides));
}

// A curse the player escapes by an ability, then by the saving throw: the counter becomes its
// value (0 when it is not added to) plus base plus rand(spread).
struct curse_row {
    int spell;
    const char* blind;
    const char* plain;
    int ability;
    const char* unaffected;
    const char* resisted;
    bool (*set)(int);
    // Null for a counter that starts afresh: BLIND sets 12 to 15 however long the player is
    // already blind, while the others lengthen what is running.
    int16_t player_record::*added_to;
    int base, spread;
};
constexpr curse_row curse_rows[] = {
    {SCARE, "%^s mumbles, and you hear scary noises.", "%^s casts a fearful illusion.", ability_res_fear,
     "You refuse to be frightened.", "You refuse to be frightened.", set_timed_afraid, &player_record::timer_fear, 3, 3},
    {BLIND, "%^s mumbles.", "%^s casts a spell, burning your eyes!", ability_res_blind, "You are unaffected!",
     "You resist the effects!", set_timed_blind, nullptr, 12, 4},
    {SLOW, "%^s drains power from your muscles!", "%^s drains power from your muscles!", ability_free_act,
     "You are unaffected!", "You resist the effects!", set_timed_slow, &player_record::timer_slowness, 6, 6},
    {HOLD, "%^s mumbles.", "%^s stares deep into your eyes!", ability_free_act, "You are unaffected!",
     "You resist the effects!", set_timed_paralyzed, &player_record::timer_paralysis, 4, 4},
};

// Returns true once a row matches the spell, even if the player resists it, so the caller does not
// go on to the summons.
bool curse_by_row(const spell_cast& c) {
    for (const curse_row& r : curse_rows) {
        if (r.spell != c.spell) continue;
        say(c, r.blind, r.plain);
        // A player with the ability is not asked for a saving throw.
        if (has_ability(r.ability))
            show_message(r.unaffected);
        else if (roll_saving_throw(100))
            show_message(r.resisted);
        else
            r.set(plus(r.added_to ? player->*r.added_to : 0, r.base, r.spread));
        return true;
    }
    return false;
}

struct summon_row {
    int spell;
    const char* plain;
    const char* blind;  // null: "%^s mumbles."
    int kind, count;
    const char* heard;
};
constexpr const char* many_heard = "You hear many things appear nearby.";
constexpr const char* one_heard = "You hear something appear nearby.";
constexpr summon_row summon_rows[] = {
    {S_MONSTER, "%^s magically summons help!", nullptr, summon_any, 1, one_heard},
    {S_MONSTERS, "%^s magically summons monsters!", nullptr, summon_any, 4, many_heard},
    {S_ANT, "%^s magically summons ants.", nullptr, summon_ant, 6, many_heard},
    {S_SPIDER, "%^s magically summons spiders.", nullptr, summon_spider, 6, many_heard},
    {S_HOUND, "%^s magically summons hounds.", nullptr, summon_hound, 6, many_heard},
    {S_ANIMAL, "%^s magically summons natural creatures.", nullptr, summon_animal, 6, many_heard},
    {S_THIEF, "%^s whistles up a den of thieves!", "%^s whistles.", summon_thief, 4,
     "You hear many sneaky things appear nearby."},
    {S_DRAGON, "%^s magically summons a dragon!", nullptr, summon_dragon, 1, one_heard},
    {S_HI_DRAGON, "%^s magically summons ancient dragons!", nullptr, summon_high_dragon, 4,
     "You hear many powerful things appear nearby."},
    {S_DEMON, "%^s magically summons a hellish adversary!", nullptr, summon_demon, 1, one_heard},
    {S_HI_DEMON, "%^s magically summons greater demons!", nullptr, summon_high_demon, 6,
     "You hear many evil things appear nearby."},
    {S_UNDEAD, "%^s magically summons an undead adversary!", nullptr, summon_undead, 1, one_heard},
    {S_HI_UNDEAD, "%^s magically summons greater undead!", nullptr, summon_high_undead, 4,
     "You hear many creepy things appear nearby."},
    {S_WRAITH, "%^s magically summons mighty undead opponents!", nullptr, summon_wraith, 6,
     "You hear many creepy things appear nearby."},
    {S_UNIQUE, "%^s magically summons special opponents!", nullptr, summon_unique, 3,
     "You hear many powerful things appear nearby."},
};

int summon(const spell_cast& c, int kind, int count) {
    // summon_by_row can ask for 6 - arrived, which is 0 once six have come.
    if (count <= 0) return 0;
    // The monsters gather around the player, not around the caster.
    return summon_near_grid(player->grid_row, player->grid_column, false, c.level, kind, count);
}

void heard_if_blind(int arrived, const char* heard) {
    // A player who can see gets no such message, and a blind one only if something really came.
    if (player->timer_blindness && arrived > 0) show_message(heard);
}

void summon_kin_of(const spell_cast& c) {
    const monster_race& race = race_of(c);
    if (c.blind)
        show_message_formatted("%^s mumbles.", c.name);
    else
        show_message_formatted("%^s magically summons %s %s.", c.name, c.possessive,
                               (race.flags1 & mon1_UNIQUE) ? "minions" : "kin");
    // Must be set before the summon, as it tells summon_kin which symbol to look for.
    summon_kin_symbol = race.default_char;
    heard_if_blind(summon(c, summon_kin, race.level > 40 ? 4 : 3), many_heard);
}

void call_troll_band(const spell_cast& c) {
    // Summons before any message, so a call that brings nobody goes unannounced, unlike in the
    // table spells.
    if (summon(c, summon_troll_band, 2) <= 0) return;
    if (player->timer_blindness)
        show_message("You hear heavy footsteps approaching.");
    else
        show_message_formatted("%^s calls up his friends!", c.name);
}

bool summon_by_row(const spell_cast& c) {
    for (const summon_row& r : summon_rows) {
        if (r.spell != c.spell) continue;
        say(c, r.blind ? r.blind : "%^s mumbles.", r.plain);
        int arrived = summon(c, r.kind, r.count);
        // These two are filled up to six with greater undead: S_UNIQUE asks for 3, and if 2 come,
        // 4 undead are requested.
        if (c.spell == S_WRAITH || c.spell == S_UNIQUE) arrived += summon(c, summon_high_undead, 6 - arrived);
        heard_if_blind(arrived, r.heard);
        return true;
    }
    return false;
}

}  // namespace

void cast_curse_or_summon(spell_cast& c) {
    player_record* p = player;
    switch (c.spell) {
    case HASTE: haste(c); break;
    case ADD_MANA: add_mana(c); break;
    case HEAL: heal(c); break;
    case CURE: cure(c); break;
    case BLINK: teleport_self(c, 10, "%^s blinks away.", "%^s blinks."); break;
    case TPORT:
        // The distance is shorter when the small device option is on; without an options record
        // the longer one is used.
        teleport_self(c, options && options->option_values[opt_adult_small_device] ? 25 : 45, "%^s teleports away.",
                      "%^s teleports.");
        break;
    case TELE_SELF_TO: teleport_self_to(c); break;
    case TELE_TO: {
        show_message_formatted("%^s commands you to return.", c.name);
        const monster& m = caster(c);
        teleport_player_to_grid(m.row, m.column, 0);
        break;
    }
    case TELE_AWAY:
        show_message_formatted("%^s teleports you away.", c.name);
        teleport_player_random(100, 0);
        break;
    case TELE_LEVEL: tele_level(c); break;
    case DARKNESS:
        say(c, "%^s mumbles.", "%^s gestures in shadow.");
        darken_player_surroundings(0, 3);
        break;
    case TRAPS:
        say(c, "%^s mumbles, and then cackles evilly.", "%^s casts a spell and cackles evilly.");
        make_traps_around_player();
        break;
    case FORGET:
        show_message_formatted("%^s tries to blank your mind.", c.name);
        // A failed save gives a message only if something was really forgotten.
        if (roll_saving_throw(100))
            show_message("You resist the effects!");
        else if (forget_all_object_knowledge())
            show_message("Your memories fade away.");
        break;
    case DRAIN_MANA: drain_mana(c); break;
    case DISPEL: dispel(c); break;
    case MIND_BLAST:
        if (mind_attack(c, "%^s gazes deep into your eyes.")) {
            confuse_unless_resisted();
            hurt_player(roll_dice(8, 8), c.killer);
        }
        break;
    case BRAIN_SMASH:
        if (mind_attack(c, "%^s looks deep into your eyes.")) {
            // The damage comes before the after-effects. Blindness, confusion and paralysis each
            // have their own protection; the slowing has none once the save has failed.
            hurt_player(roll_dice(12, 15), c.killer);
            if (!has_ability(ability_res_blind)) set_timed_blind(plus(p->timer_blindness, 8, 8));
            confuse_unless_resisted();
            if (!has_ability(ability_free_act)) set_timed_paralyzed(plus(p->timer_paralysis, 4, 4));
            set_timed_slow(plus(p->timer_slowness, 4, 4));
        }
        break;
    case WOUND: wound(c); break;
    case HUNGER:
        say(c, "You suddenly feel hungry.", "%^s gestures at you, and you suddenly feel hungry.");
        // The roll is 1 to 100, so a saving throw of 30 leaves a 70 percent chance to lose a third
        // of the nourishment, as from 9000 to 6000.
        if (static_cast<int>(random_below(100)) + 1 > p->saving_throw)
            set_food_level(p->nourishment - p->nourishment / 3);
        else
            show_message("You resist the effects!");
        break;
    case CONF:
        say(c, "%^s mumbles, and you hear puzzling noises.", "%^s creates a mesmerising illusion.");
        // Resistance and a good save end in the same message. Confusion is not in curse_rows
        // because it is resisted by element and not by an ability.
        if (resists_element(element_confusion) || roll_saving_throw(100))
            show_message("You disbelieve the feeble spell.");
        else
            set_timed_confused(plus(p->timer_confusion, 4, 4));
        break;
    case S_KIN: summon_kin_of(c); break;
    case S_TROLL_BAND: call_troll_band(c); break;
    default:
        // The summons are tried only if no curse matched; a number found in neither table has no
        // effect.
        if (!curse_by_row(c)) summon_by_row(c);
        break;
    }
}
