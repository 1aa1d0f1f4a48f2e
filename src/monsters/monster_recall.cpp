/*
 * Writes a race's recall as running English at the cursor, as far as the lore record knows it.
 * write_race_recall prepares a recall_state, and say_recall passes it through the say_ functions
 * in reading order; these emit text piece by piece, so a sentence may stay open until a later
 * branch ends it. The show_ functions clear screen space, write the body and then the title on row
 * 0. The reveal tests weigh kill and blow counts and fetch the lore record themselves, so full
 * knowledge is written into that record for the duration and then taken out again.
 */
#include "monsters/monster_recall.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>

#include "data/flag_names.h"
#include "data/record_cache.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "game/specialties.h"
#include "interface/display_flags.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "interface/screen_text.h"
#include "monsters/ghosts.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "monsters/monster_view.h"
#include "objects/pack.h"

namespace {

// Extra bits the recall reads, by their place in the flag words.
constexpr uint32_t mon3_HURT_FIRE = 1u << 14;
constexpr uint32_t mon3_HURT_COLD = 1u << 15;
// Bits 0 to 7, so evil is among them; one kill reveals them all in write_race_recall.
constexpr uint32_t mon3_kinds = 0xFFu;  // ORC .. ANIMAL

constexpr uint8_t blow_effect_ACID = 9;
constexpr int spell_book_tval = 90;

// Monster spell numbers: word 1 starts at 96.
constexpr int sp_SHRIEK = 96, sp_LASH = 97, sp_BOULDER = 98, sp_SHOT = 99, sp_ARROW = 100,
              sp_BOLT = 101, sp_MISSL = 102, sp_PMISSL = 103;
// Breaths begin at bit 8 of the first spell word (96 + 8), the same bits as mspell1_BRTH_ACID
// onward: 111 is bit 15, BRTH_DARK.
constexpr int sp_BRTH_first = 104, sp_BRTH_DARK = 111;
constexpr int sp_BALL_ACID = 128, sp_BALL_ELEC = 129, sp_BALL_FIRE = 130, sp_BALL_COLD = 131,
              sp_BALL_POIS = 132, sp_BALL_LITE = 133, sp_BALL_DARK = 134, sp_BALL_CONFU = 135,
              sp_BALL_SOUND = 136, sp_BALL_SHARD = 137, sp_BALL_STORM = 138, sp_BALL_NETHR = 139,
              sp_BALL_CHAOS = 140, sp_BALL_MANA = 141;
constexpr int sp_BOLT_ACID = 144, sp_BEAM_ELEC = 155, sp_BEAM_ICE = 156, sp_BEAM_NETHR = 157,
              sp_ARC_HFIRE = 158, sp_ARC_FORCE = 159;
constexpr int sp_WOUND = 180;
constexpr int sp_summon_first = 192, sp_S_KIN = 192;
// Four words of 32 spells from 96 on end at 223.
constexpr int sp_last = 223;

const char* const pronouns[3] = {"it", "he", "she"};
const char* const pronouns_capital[3] = {"It", "He", "She"};
const char* const possessives[3] = {"its", "his", "her"};

const char* const breath_texts[24] = {
    "acid",  "lightning", "fire",    "frost",  "poison",  "plasma", "light", "darkness",
    "confusion", "sound", "shards",  "inertia", "gravity", "force", "nexus", "nether",
    "chaos", "disenchantment", "time", "something", "something", "something", "something",
    "something"};

const char* const bolt_texts[10] = {"produce acid bolts",   "produce lightning bolts",
                                    "produce fire bolts",   "produce frost bolts",
                                    "produce poison bolts", "produce plasma bolts",
                                    "produce ice bolts",    "produce water bolts",
                                    "produce nether bolts", "produce mana bolts"};

// Spells 160-191 with one text; null where there is none.
const char* const other_spell_texts[32] = {
    "haste-self", "restore mana", "heal-self", "cure what ails it", "blink-self",
    "teleport-self", nullptr, "teleport toward you", "teleport to", "teleport away",
    "teleport level", nullptr, "create darkness", "create traps", "cause amnesia", "drain mana",
    "dispel magic", nullptr, "cause mind blasting", "cause brain smashing", nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, "terrify", "blind", "confuse", "slow",
    "paralyze"};

// Indexed from 192. The first entry stays null because spell_text answers sp_S_KIN itself; a null
// elsewhere means that word_list leaves the spell out of the sentence.
const char* const summon_texts[32] = {
    nullptr, nullptr, nullptr, "a monster", "monsters", nullptr, nullptr, nullptr, "ants",
    "spiders", "hounds", "natural creatures", nullptr, nullptr, "thieves", "his friends",
    nullptr, nullptr, nullptr, nullptr, "a dragon", "Ancient Dragons", nullptr, nullptr,
    "a demon", "Greater Demons", nullptr, nullptr, "an undead", "Greater Undead",
    "the Wraith-lords", "Unique Monsters"};

// A method without a text is told as doing something weird, whereas an effect without one ends the
// blow after its method.
const char* const method_texts[blow_method_count] = {
    nullptr, "hit", "touch", "punch", "kick", "claw", "bite", "sting", nullptr, "butt",
    "crush", "engulf", nullptr, "crawl on you", "drool on you", "spit", nullptr, "gaze",
    "wail", "release spores", nullptr, "beg", "insult", "sneer", "offer to trade"};

const char* const effect_texts[blow_effect_count] = {
    nullptr, "attack", "poison", "disenchant", "drain charges", "steal gold", "steal items",
    "eat your food", "absorb light", "shoot acid", "electrify", "burn", "freeze", "blind",
    "confuse", "terrify", "paralyze", "reduce strength", "reduce intelligence",
    "reduce wisdom", "reduce dexterity", "reduce constitution", "reduce charisma",
    "reduce all stats", "shatter", "lower experience (by 10d6+)",
    "lower experience (by 20d6+)", "lower experience (by 40d6+)",
    "lower experience (by 80d6+)"};

// The text by the first threshold p falls below, else the last.
const char* by_power(int p, int t1, const char* a, const char* b) { return p < t1 ? a : b; }
// Thresholds belong to the stronger text: with 5 and 15, power 4 gives the first, 5 to 14 the
// second, 15 the third.
const char* by_power(int p, int t1, const char* a, int t2, const char* b, const char* c) {
    return p < t1 ? a : p < t2 ? b : c;
}

// One recall in progress, filled by write_race_recall. The lore pointer leads to the live record,
// while known is a separate copy that may hold more than the lore does.
struct recall_state {
    int race;
    const monster_race* r;
    race_lore* lore;
    // Learned bits the race really has, plus those told without study. A text that depends on
    // learning must test these, not r's own flags.
    uint32_t known[lore_flag_word_count];
    int power;
    int sex;
};

bool known_bit(const recall_state& s, int word, uint32_t bit) { return (s.known[word] & bit) != 0; }
bool known_spell(const recall_state& s, int n) {
    // Spell 130 is 34 past 96, so it is bit 2 of the second spell word.
    int i = n - monster_spell_first;
    return (s.known[lore_spell_word_first + i / 32] >> (i % 32)) & 1u;
}

void say(uint8_t colour, const char* text) { emit_text_to_screen(colour, text); }
void say(const char* text) { emit_text_to_screen(1, text); }
void sayf(uint8_t colour, const char* format, ...) __attribute__((format(printf, 2, 3)));
void sayf(uint8_t colour, const char* format, ...) {
    // One piece is held to 256 bytes; the race description goes through say, which needs no
    // buffer.
    char buf[256];
    va_list args;
    va_start(args, format);
    vstrnfmt(buf, sizeof buf, format, args);
    va_end(args);
    emit_text_to_screen(colour, buf);
}

// A list with its lead-in and joiners, each element in the list's colour.
constexpr int list_capacity = 128;
// Keeps pointers, not copies, so the texts must outlive the list; the ones added here are literals
// or table entries. Null is ignored, which lets callers add spell_text's result unchecked.
struct word_list {
    const char* items[list_capacity];
    int n = 0;
    void add(const char* text) {
        if (text && n < list_capacity) items[n++] = text;
    }
};

void say_list(const word_list& list, const char* lead_in, bool with_and, uint8_t colour) {
    // One item gives 'a', two 'a and b', three 'a, b, and c'. The lead-in belongs to the first
    // item, so an empty list writes nothing.
    for (int j = 0; j < list.n; j++) {
        if (j == 0) say(lead_in);
        else if (j < list.n - 1) say(", ");
        else if (j == 1) say(with_and ? " and " : " or ");
        else say(with_and ? ", and " : ", or ");
        say(colour, list.items[j]);
    }
}

// The pronoun sentence with the list, or nothing for an empty list.
void say_pronoun_list(const recall_state& s, const word_list& list, const char* lead_in,
                      bool with_and, uint8_t colour) {
    if (!list.n) return;
    say(pronouns_capital[s.sex]);
    say_list(list, lead_in, with_and, colour);
    say(".  ");
}

// Gives the phrase for one spell, or null when there is none. Power picks the stronger wording,
// and learned SHADOW_MAGIC or INFERNO_MAGIC changes it, so the same spell can read differently as
// more is known.
const char* spell_text(const recall_state& s, int n) {
    const int p = s.power;
    const bool shadow = known_bit(s, lore_flags2, mon2_SHADOW_MAGIC);
    const bool inferno = known_bit(s, lore_flags2, mon2_INFERNO_MAGIC);
    switch (n) {
    case sp_SHRIEK: return "shriek for help";
    case sp_LASH:
        // A race with acid as its first blow or known to be an animal spits; the rest lash.
        return known_bit(s, lore_flags3, mon3_ANIMAL) || s.r->blows[0].effect == blow_effect_ACID
                   ? "spit at you from a distance"
                   : "lash you if nearby";
    case sp_BOULDER: return by_power(p, 10, "throw rocks", "throw boulders");
    case sp_SHOT: return by_power(p, 5, "sling pebbles", 15, "sling leaden pellets", "sling seeker shots");
    case sp_ARROW: return by_power(p, 8, "shoot little arrows", 15, "shoot arrows", "shoot seeker arrows");
    case sp_BOLT: return by_power(p, 8, "fire bolts", 15, "fire crossbow quarrels", "fire seeker bolts");
    case sp_MISSL: return by_power(p, 8, "fire little missiles", 15, "fire missiles", "fire heavy missiles");
    case sp_PMISSL: return shadow ? "hurl black darts" : "whip poisoned darts";
    case sp_BALL_ACID: return by_power(p, 70, "produce acid balls", "produce acid storms");
    case sp_BALL_ELEC: return by_power(p, 70, "produce lightning balls", "produce lightning storms");
    case sp_BALL_FIRE:
        // Fire at power 100 is a storm of Inferno-fire here, since 100 lies from 70 up to 110;
        // without the flag it is a fire storm.
        if (inferno)
            return by_power(p, 70, "produce balls of hellfire", 110, "invoke storms of Inferno-fire",
                            "call upon the fires of the Inferno");
        return by_power(p, 70, "produce fire balls", "produce fire storms");
    case sp_BALL_COLD:
        if (shadow) return by_power(p, 70, "produce spheres of deadly cold", "invoke storms of deadly cold");
        return by_power(p, 70, "produce frost balls", "produce frost storms");
    case sp_BALL_POIS:
        if (shadow)
            return by_power(p, 15, "produce clouds of venom", 70, "produce venomous balls", "raise storms of venom");
        return by_power(p, 15, "produce stinking clouds", 70, "produce poison balls", "produce storms of poison");
    case sp_BALL_LITE:
        return by_power(p, 15, "produce spheres of light", 70, "produce explosions of light", "invoke starbursts");
    case sp_BALL_DARK:
        if (shadow) return by_power(p, 70, "produce spheres of Night", "conjure up storms of Night");
        return by_power(p, 70, "produce balls of darkness", "produce storms of darkness");
    case sp_BALL_CONFU: return by_power(p, 70, "produce confusion balls", "produce storms of confusion");
    case sp_BALL_SOUND:
        return by_power(p, 15, "produce explosions of sound", 70, "produce thunderclaps", "unleash storms of sound");
    case sp_BALL_SHARD:
        return by_power(p, 15, "produce blasts of shards", 90, "produce whirlwinds of shards", "call up shardstorms");
    case sp_BALL_STORM:
        return by_power(p, 30, "produce little storms", 70, "produce whirlpools", "call up raging storms");
    case sp_BALL_NETHR:
        return by_power(p, 30, "produce nether orbs", 70, "produce nether balls", "invoke nether storms");
    case sp_BALL_CHAOS:
        return by_power(p, 20, "produce spheres of chaos", 70, "produce explosions of chaos",
                        "call up maelstroms of raw chaos");
    case sp_BALL_MANA:
        return by_power(p, 40, "produce manabursts", 90, "produce balls of mana", "invoke mana storms");
    case sp_BEAM_ELEC: return "shoot sparks of lightning";
    case sp_BEAM_ICE: return "cast lances of ice";
    case sp_BEAM_NETHR:
        return by_power(p, 40, "cast beams of nether", 90, "hurl lances of nether", "shoot rays of death");
    case sp_ARC_HFIRE:
        if (inferno)
            return by_power(p, 50, "produce columns of hellfire", 100, "envelop you in hellfire",
                            "breath like a fire-demon");
        return by_power(p, 50, "produce columns of fire", 100, "envelop you in fire", "envelop you in flamestrikes");
    case sp_ARC_FORCE:
        return by_power(p, 50, "thrust you away", 100, "hurl you away", "snatch you up, and throws you away");
    case sp_WOUND:
        if (p < 7) return "cause light wounds";
        if (p < 15) return "cause medium wounds";
        if (p < 30) return "cause serious wounds";
        if (p < 50) return "cause critical wounds";
        return "cause mortal wounds";
    // Answered here because the wording depends on the summoner, ahead of the table lookup below.
    case sp_S_KIN: return (s.r->flags1 & mon1_UNIQUE) ? "its minions" : "similar monsters";
    default: break;
    }
    if (n >= sp_BOLT_ACID && n < sp_BOLT_ACID + 10) return bolt_texts[n - sp_BOLT_ACID];
    if (n >= 160 && n < 192) return other_spell_texts[n - 160];
    if (n >= sp_summon_first && n <= sp_last) return summon_texts[n - sp_summon_first];
    return nullptr;
}

// Full knowledge, written into the lore record (which the caller puts back).
void fill_lore(race_lore& l, const monster_race& r) {
    // Counts are set high enough to pass the tests elsewhere: 255 wakings or ignores open
    // say_alertness, 255 blows tell each used blow and 255 casts leave the frequency unrounded.
    // Deaths and life_kills stay as they are, being history and not knowledge.
    l.total_kills = 32767;
    l.wake_count = l.ignore_count = 255;
    for (int i = 0; i < monster_blow_max; i++)
        if (r.blows[i].method || r.blows[i].effect) l.blow_counts[i] = 255;
    // The upper bound that say_drops reports: DROP_60 with DROP_TWO gives 1 + 2 = 3. Both counts
    // start from it, and an ONLY flag then clears one of them.
    int n = ((r.flags1 & mon1_DROP_60) ? 1 : 0) + ((r.flags1 & mon1_DROP_40) ? 1 : 0) +
            ((r.flags1 & mon1_DROP_ONE) ? 1 : 0) + ((r.flags1 & mon1_DROP_TWO) ? 2 : 0);
    l.item_drops = l.gold_drops = static_cast<uint8_t>(n);
    if (r.flags1 & mon1_DROP_PLUS_5) l.drop_quality = static_cast<uint8_t>(l.drop_quality + 5);
    if (r.flags1 & mon1_DROP_PLUS_10) l.drop_quality = static_cast<uint8_t>(l.drop_quality + 10);
    if (r.flags1 & mon1_ONLY_GOLD) l.item_drops = 0;
    if (r.flags1 & mon1_ONLY_ITEM) l.gold_drops = 0;
    if (r.flags1 & mon1_ONLY_GOLD) {
        if (r.flags1 & mon1_DROP_PLUS_5) l.gold_drops = static_cast<uint8_t>(l.gold_drops + 3);
        if (r.flags1 & mon1_DROP_PLUS_10) l.gold_drops = static_cast<uint8_t>(l.gold_drops + 6);
    }
    l.innate_casts = l.spell_casts = 255;
    // The order must match the lore_flags and spell word indexes, since known_bit and known_spell
    // look words up by position.
    const uint32_t words[lore_flag_word_count] = {r.flags1,  r.flags2,  r.flags3, r.spells1,
                                                  r.spells2, r.spells3, r.spells4};
    for (int i = 0; i < lore_flag_word_count; i++) l.known_flags[i] = words[i];
}

void say_kills(const recall_state& s) {
    const race_lore& l = *s.lore;
    const char* p = pronouns_capital[s.sex];
    // A unique can die once, so its kills aren't counted: max_num 0 means it is slain. With no
    // deaths and no victory the function writes nothing.
    if (s.r->flags1 & mon1_UNIQUE) {
        const bool slain = s.r->max_num == 0;
        if (l.deaths > 0) {
            sayf(1, "%s has slain ", p);
            sayf(1, "%d ", l.deaths);
            say("of your ancestors");
            if (slain) sayf(1, ", but you have avenged %s!  ", l.deaths == 1 ? "him" : "them");
            else sayf(1, ", who %s unavenged.  ", l.deaths == 1 ? "remains" : "remain");
        } else if (slain) {
            say("You have slain this foe.  ");
        }
        return;
    }
    if (l.deaths > 0) {
        sayf(1, "%d ", l.deaths);
        sayf(1, "of your ancestors %s been killed by this creature, ", l.deaths == 1 ? "has" : "have");
        // The player's own kills come before those of all characters, and the ancestors are named
        // only when the player has none.
        if (l.life_kills > 0) {
            say("and you have exterminated at least ");
            sayf(1, "%d ", l.life_kills);
            say("of the creatures.  ");
        } else if (l.total_kills > 0) {
            say("and your ancestors have exterminated at least ");
            sayf(1, "%d ", l.total_kills);
            say("of the creatures.  ");
        } else {
            sayf(4, "and %s is not ever known to have been defeated.  ", pronouns[s.sex]);
        }
    } else if (l.life_kills > 0) {
        say("You have killed at least ");
        sayf(1, "%d ", l.life_kills);
        say("of these creatures.  ");
    } else if (l.total_kills > 0) {
        say("Your ancestors have killed at least ");
        sayf(1, "%d ", l.total_kills);
        say("of these creatures.  ");
    } else {
        say(4, "No battles to the death are recalled.  ");
    }
}

void say_movement(const recall_state& s) {
    const monster_race& r = *s.r;
    const char* p = pronouns_capital[s.sex];
    // Tells whether a clause already stands, for the town or a depth. The movement then joins it
    // with 'and'; otherwise it needs its own pronoun.
    bool open = false;
    if (r.level == 0) {
        sayf(2, "%s lives in the town", p);
        open = true;
    } else if (s.lore->total_kills > 0) {
        char depth[64];
        if (option_on(opt_depth_in_feet) && option_on(opt_use_metric))
            format_to_buffer(depth, sizeof depth, "at depths of %d meters", r.level * 15);
        else if (option_on(opt_depth_in_feet))
            format_to_buffer(depth, sizeof depth, "at depths of %d feet", r.level * 50);
        else
            format_to_buffer(depth, sizeof depth, "on dungeon level %d", r.level);
        const int deepest = player->deepest_depth;
        // With a deepest level of 20, levels 22 and up are coloured 4, those under 15 are 2 and 15
        // to 21 stay 1.
        const uint8_t colour = r.level > deepest + 1 ? 4 : r.level < deepest - 5 ? 2 : 1;
        if (known_bit(s, lore_flags1, mon1_QUESTOR)) {
            sayf(1, "%s is always found ", p);
        } else {
            const char* rarity = describe_race_rarity(r.rarity, (r.flags1 & mon1_UNIQUE) != 0);
            if (known_bit(s, lore_flags1, mon1_FORCE_DEPTH)) sayf(1, "%s is %s, always found ", p, rarity);
            else sayf(1, "%s is %s, normally found ", p, rarity);
        }
        say(colour, depth);
        open = true;
    }
    if (open) say(", and ");
    else sayf(1, "%s ", p);
    say(known_bit(s, lore_flags1, mon1_NEVER_MOVE) ? "acts" : "moves");
    const bool r50 = known_bit(s, lore_flags1, mon1_RAND_50), r25 = known_bit(s, lore_flags1, mon1_RAND_25);
    if (r50 || r25) {
        say(r50 && r25 ? " extremely" : r50 ? " somewhat" : " a bit");
        say(" erratically");
        // A speed of 110 adds 'at normal speed' directly; other speeds need the 'and', as in
        // 'moves a bit erratically, and quickly'.
        if (r.speed != 110) say(", and");
    }
    // 110 is the middle: 111 to 115 is fairly quick, 116 to 120 quick; below it, 100 to 109 is
    // slow and 90 to 99 very slow.
    const int v = r.speed;
    if (v > 130) { say(7, " incredibly"); say(7, " quickly"); }
    else if (v > 120) { say(7, " very"); say(7, " quickly"); }
    else if (v > 115) say(7, " quickly");
    else if (v > 110) { say(7, " fairly"); say(7, " quickly"); }
    else if (v == 110) say(7, " at normal speed");
    else if (v >= 100) say(7, " slowly");
    else if (v >= 90) { say(7, " very"); say(7, " slowly"); }
    else { say(7, " extremely"); say(7, " slowly"); }
    if (known_bit(s, lore_flags1, mon1_NEVER_MOVE)) {
        say(", but ");
        say("does not deign to chase intruders");
    }
    say(".  ");
}

struct kind_word {
    uint32_t bit;
    const char* word;
};
// Order matters: first_kind takes the first known bit, so a race that is both dragon and demon is
// called a dragon.
constexpr kind_word kind_words[] = {{mon3_DRAGON, " dragon"}, {mon3_DEMON, " demon"},
                                    {mon3_GIANT, " giant"},   {mon3_TROLL, " troll"},
                                    {mon3_ORC, " orc"}};

const char* first_kind(const recall_state& s) {
    for (const kind_word& k : kind_words)
        if (known_bit(s, lore_flags3, k.bit)) return k.word;
    return nullptr;
}

void say_worth(const recall_state& s) {
    const monster_race& r = *s.r;
    const bool unique = known_bit(s, lore_flags1, mon1_UNIQUE);
    const char* kind = first_kind(s);
    if (s.lore->total_kills > 0) {
        say(unique ? "Killing this" : "A kill of this");
        if (known_bit(s, lore_flags3, mon3_ANIMAL)) say(6, " natural");
        if (known_bit(s, lore_flags3, mon3_EVIL)) say(6, " evil");
        if (known_bit(s, lore_flags3, mon3_UNDEAD)) say(6, " undead");
        if (kind) say(6, kind);
        else say(" creature");
        say(" is worth ");
        const long level = player->character_level > 0 ? player->character_level : 1;
        // Worth is race level times exp over the character's level. For level 10, exp 25 and
        // character level 7: 250 / 7 is 35 with 5 left, (5000 / 7 + 5) / 10 is 71, so 35.71. The
        // level was raised to at least 1 above, which keeps the divisions defined.
        const long product = long{r.level} * static_cast<long>(r.exp);
        const long whole = product / level;
        const long hundredths = ((product % level) * 1000 / level + 5) / 10;
        sayf(10, "%ld.%02ld ", whole, hundredths);
        sayf(1, "point%s", whole == 1 && hundredths == 0 ? "" : "s");
        const long last = level % 10;
        // Tens digit 1 overrides the last digit: 12 takes th, 22 takes nd. The next call writes
        // 'an' for 8, 11 and 18.
        const char* suffix = level / 10 == 1 ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
        sayf(1, " for a%s %lu%s level character.  ", level == 8 || level == 11 || level == 18 ? "n" : "",
             static_cast<unsigned long>(level), suffix);
        return;
    }
    // Without a kill, at least one learned kind bit is needed for a sentence.
    if (!(s.known[lore_flags3] & mon3_kinds)) return;
    if (unique) sayf(1, "%s is a", pronouns_capital[s.sex]);
    else say("It is a");
    bool before = false;
    if (known_bit(s, lore_flags3, mon3_ANIMAL)) { say(" natural"); before = true; }
    // The sentence so far ends in 'a', so the first word starting with a vowel brings its own n:
    // 'an evil dragon', but 'a natural evil dragon'. The before flag tells whether a word already
    // stands there.
    if (known_bit(s, lore_flags3, mon3_EVIL)) { say(before ? " evil" : "n evil"); before = true; }
    if (known_bit(s, lore_flags3, mon3_UNDEAD)) { say(before ? " undead" : "n undead"); before = true; }
    if (kind) say(!before && std::strcmp(kind, " orc") == 0 ? "n orc" : kind);
    else say(" creature");
    say(".  ");
}

// Innate attacks, breaths, spells, frequency and mana.
void say_magic(const recall_state& s) {
    const monster_race& r = *s.r;
    const char* p = pronouns_capital[s.sex];
    // Three lists are built by number range: innate attacks 96 to 103, breaths 104 to 127, then
    // spells from 128. Innate attacks get a sentence of their own; breaths and spells share one.
    word_list innate;
    for (int n = sp_SHRIEK; n <= sp_PMISSL; n++)
        if (known_spell(s, n)) innate.add(spell_text(s, n));
    if (innate.n) {
        say(p);
        say_list(innate, known_bit(s, lore_flags2, mon2_ARCHER) ? " may frequently " : " may ", false, 12);
        say(".  ");
    }
    word_list breaths;
    for (int n = sp_BRTH_first; n < 128; n++) {
        if (!known_spell(s, n)) continue;
        if (n == sp_BRTH_DARK && known_bit(s, lore_flags2, mon2_SHADOW_MAGIC)) breaths.add("Night");
        else breaths.add(breath_texts[n - sp_BRTH_first]);
    }
    // Marks a breath sentence left without its full stop, so the spells can join it and the
    // frequency can follow.
    bool breath_open = false;
    if (breaths.n) {
        say(p);
        say_list(breaths, " may breathe ", false, 12);
        if (known_bit(s, lore_flags2, mon2_POWERFUL)) say(" powerfully");
        breath_open = true;
    }
    word_list spells;
    for (int n = 128; n < sp_summon_first; n++)
        if (known_spell(s, n)) spells.add(spell_text(s, n));
    // Summons are appended after the other spells, so this count is also the index of the first
    // summon text.
    const int plain = spells.n;
    for (int n = sp_summon_first; n <= sp_last; n++)
        if (known_spell(s, n)) spells.add(spell_text(s, n));
    bool spell_said = false;
    if (spells.n) {
        if (breath_open) say(", and is also");
        else sayf(1, "%s is", p);
        say(" magical, casting");
        const bool inferno = known_bit(s, lore_flags2, mon2_INFERNO_MAGIC);
        const bool shadow = known_bit(s, lore_flags2, mon2_SHADOW_MAGIC);
        if (inferno && shadow) say(4, " perilous spells of the Inferno and of Shadow");
        else if (shadow) say(4, " Shadow-spells");
        else if (inferno) { say(" spells of"); say(4, " the Inferno"); }
        else say(" spells");
        if (known_bit(s, lore_flags2, mon2_SMART) && !(inferno && shadow)) say(" intelligently");
        const int n = spells.n;
        for (int j = 0; j < n; j++) {
            // At the first summon the list changes to 'or summon'. With plain 2 and n 4 it reads
            // 'which a, b, or summon c or d'; the last pair drops its comma as plain is n - 2.
            if (j == plain && plain < n) {
                if (plain > 1) say(",");
                if (plain > 0) say(" or");
                say(12, " summon ");
            } else if (j == 0) say(" which ");
            else if (j < n - 1) say(", ");
            else if (j == 1) say(" or ");
            else if (plain < n && plain == n - 2) say(" or ");
            else say(", or ");
            say(12, spells.items[j]);
        }
        spell_said = true;
    }
    if (!breath_open && !spell_said) return;
    const int casts = s.lore->innate_casts + s.lore->spell_casts;
    int f = r.spell_freq;
    // Under 100 observed casts the frequency is rounded up to tens: 12 becomes 20 and reads '1
    // time in 5', while from 100 casts on it reads '1 time in 8'.
    if (casts < 100) f = (f + 9) / 10 * 10;
    if (casts > 0 && f > 0) {
        say("; ");
        say(13, "1 ");
        say("time in ");
        sayf(13, "%d", 100 / f);
    }
    if (r.mana && is_mana_revealed(s.race)) {
        say(" with a mana rating of ");
        sayf(13, "%d", r.mana);
    }
    say(".  ");
}

void say_armour(const recall_state& s) {
    const monster_race& r = *s.r;
    if (!is_armour_revealed(s.race)) return;
    sayf(1, "%s has an armour rating of ", pronouns_capital[s.sex]);
    sayf(13, "%d", r.ac);
    // Known FORCE_MAXHP means full hit dice: 10d9 gives 90. Otherwise the mean is told, 10 * 10 /
    // 2 = 50.
    if (known_bit(s, lore_flags1, mon1_FORCE_MAXHP)) {
        say(" and a life rating of ");
        sayf(13, "%d", r.hit_dice * r.hit_sides);
    } else {
        say(" and an average life rating of ");
        sayf(13, "%d", r.hit_dice * (r.hit_sides + 1) / 2);
    }
    say(".  ");
}

// A known bit in one flag word and its text. In single_texts the text is a format that takes the
// pronoun; in the other tables it is a list item.
struct flag_text {
    int word;
    uint32_t bit;
    const char* text;
};

constexpr flag_text ability_texts[] = {
    {lore_flags2, mon2_OPEN_DOOR, "open doors"},        {lore_flags2, mon2_BASH_DOOR, "bash down doors"},
    {lore_flags2, mon2_PASS_WALL, "pass through walls"}, {lore_flags2, mon2_KILL_WALL, "bore through walls"},
    {lore_flags2, mon2_MOVE_BODY, "push past other monsters"},
    {lore_flags2, mon2_KILL_BODY, "destroy weaker monsters"},
    {lore_flags2, mon2_TAKE_ITEM, "pick up objects"},   {lore_flags2, mon2_KILL_ITEM, "destroy objects"}};
constexpr flag_text single_texts[] = {
    {lore_flags2, mon2_INVISIBLE, "%s is invisible.  "},
    {lore_flags2, mon2_COLD_BLOOD, "%s is cold blooded.  "},
    {lore_flags2, mon2_EMPTY_MIND, "%s is not detected by telepathy.  "},
    {lore_flags2, mon2_WEIRD_MIND, "%s is rarely detected by telepathy.  "},
    {lore_flags2, mon2_MULTIPLY, "%s breeds explosively.  "},
    {lore_flags2, mon2_REGENERATE, "%s regenerates quickly.  "}};
constexpr flag_text hurt_texts[] = {{lore_flags3, mon3_HURT_ROCK, "rock remover"},
                                    {lore_flags3, mon3_HURT_LITE, "bright light"},
                                    {lore_flags3, mon3_HURT_FIRE, "fire"},
                                    {lore_flags3, mon3_HURT_COLD, "cold"}};
constexpr flag_text immunity_texts[] = {
    {lore_flags3, mon3_IM_ACID, "acid"}, {lore_flags3, mon3_IM_ELEC, "lightning"},
    {lore_flags3, mon3_IM_FIRE, "fire"}, {lore_flags3, mon3_IM_COLD, "cold"},
    {lore_flags3, mon3_IM_POIS, "poison"}};

constexpr int breath_word = lore_spell_word_first;

template <size_t N>
void collect(const recall_state& s, const flag_text (&table)[N], word_list& list) {
    for (const flag_text& f : table)
        if (known_bit(s, f.word, f.bit)) list.add(f.text);
}

bool name_begins(const recall_state& s, const char* prefix) {
    // Matches the start of the name, case included, for races whose name implies a resistance.
    // race_name gives an empty name rather than null for an unknown race, so the comparison holds.
    return std::strncmp(race_name(s.race), prefix, std::strlen(prefix)) == 0;
}

void say_abilities(const recall_state& s) {
    const char* p = pronouns_capital[s.sex];
    word_list list;
    collect(s, ability_texts, list);
    say_pronoun_list(s, list, " can ", true, 15);
    for (const flag_text& f : single_texts)
        if (known_bit(s, f.word, f.bit)) sayf(15, f.text, p);
    word_list hurt;
    collect(s, hurt_texts, hurt);
    say_pronoun_list(s, hurt, " is hurt by ", true, 11);
    word_list immune;
    collect(s, immunity_texts, immune);
    say_pronoun_list(s, immune, " resists ", true, 3);

    auto br = [&](uint32_t bit) { return known_bit(s, breath_word, bit); };
    auto f3 = [&](uint32_t bit) { return known_bit(s, lore_flags3, bit); };
    word_list res;
    // For the breaths tested here, having learned the breath counts as knowing the resistance.
    if (br(mspell1_BRTH_LITE)) res.add("light");
    if (br(mspell1_BRTH_DARK) || known_bit(s, lore_flags2, mon2_SHADOW_MAGIC) || f3(mon3_ORC)) res.add("darkness");
    if (br(mspell1_BRTH_CONFU)) res.add("confusion");
    if (br(mspell1_BRTH_SOUND)) res.add("sound");
    if (br(mspell1_BRTH_SHARD)) res.add("shards");
    if (br(mspell1_BRTH_INER)) res.add("inertia");
    if (br(mspell1_BRTH_GRAV)) res.add("gravity");
    if (br(mspell1_BRTH_FORCE)) res.add("force");
    if (f3(mon3_RES_WATE) || name_begins(s, "Water")) res.add("water");
    // The list's own length is read here: known immunity to lightning or fire adds plasma only if
    // a test above has already added something. Moving this line, or the ones before it, changes
    // the text.
    if (br(mspell1_BRTH_PLAS) || f3(mon3_RES_PLAS) || (res.n && (f3(mon3_IM_ELEC) || f3(mon3_IM_FIRE))) ||
        name_begins(s, "Plasma"))
        res.add("plasma");
    if (f3(mon3_RES_NEXU) || br(mspell1_BRTH_NEXUS) || name_begins(s, "Nexus")) res.add("nexus");
    if (f3(mon3_UNDEAD) || f3(mon3_RES_NETH) || br(mspell1_BRTH_NETHR)) res.add("nether");
    if (f3(mon3_RES_DISE) || br(mspell1_BRTH_DISEN) || name_begins(s, "Disen")) res.add("disenchantment");
    if (br(mspell1_BRTH_TIME)) res.add("time");
    say_pronoun_list(s, res, " resists ", true, 3);

    word_list cannot;
    // Known sound or force breath rules out stunning, and confusion or chaos breath rules out
    // confusion, even before the NO_ flag is learned.
    if (f3(mon3_NO_STUN) || br(mspell1_BRTH_SOUND) || br(mspell1_BRTH_FORCE)) cannot.add("stunned");
    if (f3(mon3_NO_FEAR)) cannot.add("frightened");
    if (f3(mon3_NO_CONF) || br(mspell1_BRTH_CONFU) || br(mspell1_BRTH_CHAOS)) cannot.add("confused");
    if (f3(mon3_NO_SLEEP)) cannot.add("slept");
    say_pronoun_list(s, cannot, " cannot be ", false, 11);
}

void say_alertness(const recall_state& s) {
    const monster_race& r = *s.r;
    const race_lore& l = *s.lore;
    // Its alertness is known in three ways: wakings squared above the sleep value, so sleep 80
    // needs 9 wakings (81, where 8 give 64); an ignore count of 255; or, at sleep 0, 10 recorded
    // kills. The condition is negated to leave early.
    if (!(long{l.wake_count} * l.wake_count > r.sleep || l.ignore_count == 255 ||
          (r.sleep == 0 && l.total_kills >= 10)))
        return;
    const int v = r.sleep;
    // Bounds are exclusive, so 150 still prefers to ignore and 151 is nearly oblivious; 0 falls
    // through to ever vigilant.
    const char* words = v > 150 ? "is nearly oblivious of"
                        : v > 95 ? "prefers to ignore"
                        : v > 75 ? "pays little attention to"
                        : v > 45 ? "tends to overlook"
                        : v > 25 ? "takes quite a while to see"
                        : v > 10 ? "takes a while to see"
                        : v > 5  ? "is fairly observant of"
                        : v > 3  ? "is observant of"
                        : v > 1  ? "is very observant of"
                        : v > 0  ? "is vigilant for"
                                 : "is ever vigilant for";
    sayf(1, "%s %s intruders, which %s may notice from ", pronouns_capital[s.sex], words, pronouns[s.sex]);
    // Vision counts in grids, 10 feet each or 5 with opt_adult_small_device: 20 is 200 or 100
    // feet.
    sayf(1, "%d feet.  ", r.vision * (option_on(opt_adult_small_device) ? 5 : 10));
}

void say_drops(const recall_state& s) {
    const monster_race& r = *s.r;
    const race_lore& l = *s.lore;
    if (!l.gold_drops && !l.item_drops) return;
    // The larger count sets the number for the whole sentence, so items and gold share one article
    // and plural.
    const int n = l.gold_drops > l.item_drops ? l.gold_drops : l.item_drops;
    sayf(1, "%s may carry", pronouns_capital[s.sex]);
    if (n == 1) say(" a");
    else if (n == 2) say(" one or two");
    else sayf(1, " up to %d", n);
    const char* quality = "";
    // A known GREAT outranks GOOD, and a positive drop_quality raises either by one step or stands
    // alone as above average.
    if (known_bit(s, lore_flags1, mon1_DROP_GREAT)) quality = l.drop_quality > 0 ? " extraordinary" : " exceptional";
    else if (known_bit(s, lore_flags1, mon1_DROP_GOOD)) quality = l.drop_quality > 0 ? " very good" : " good";
    else if (l.drop_quality > 0) quality = " above average";
    const bool chest = (r.flags1 & mon1_DROP_CHEST) != 0;
    // 'good' and 'very good' start with a consonant and take 'a'; the other qualities, and a bare
    // 'object', need 'an', which the n below completes.
    const bool good = std::strcmp(quality, " good") == 0 || std::strcmp(quality, " very good") == 0;
    if (l.item_drops > 0) {
        if (n == 1 && !chest && !good) say("n");
        say(quality);
        say(chest ? " chest" : " object");
        if (n != 1) say("s");
    }
    if (l.gold_drops > 0) {
        // With items named first the quality was already said, so gold just follows the 'or'.
        if (l.item_drops > 0) {
            say(" or");
        } else {
            if (n == 1 && quality[0] && !good) say("n");
            say(quality);
        }
        say(" treasure");
        if (n != 1) say("s");
    }
    say(".  ");
}

void say_blows(const recall_state& s) {
    const monster_race& r = *s.r;
    // Observed blows are gathered first so the joiners know which is last. The blow's own position
    // is kept, as the counts and is_blow_damage_revealed go by position, and gaps are possible.
    int told[monster_blow_max];
    int count = 0;
    for (int i = 0; i < monster_blow_max; i++)
        if (r.blows[i].method && s.lore->blow_counts[i]) told[count++] = i;
    for (int k = 0; k < count; k++) {
        const monster_blow& b = r.blows[told[k]];
        if (k == 0) sayf(1, "%s can ", pronouns_capital[s.sex]);
        else if (k < count - 1) say(", ");
        else say(", and ");
        // Numbers past the table are treated as having no text, which keeps the lookup within its
        // bounds whatever the record holds.
        const char* method = b.method < blow_method_count ? method_texts[b.method] : nullptr;
        say(method ? method : "do something weird");
        const char* effect = b.effect < blow_effect_count ? effect_texts[b.effect] : nullptr;
        if (effect) {
            say(" to ");
            say(12, effect);
            if (b.dice && b.sides && is_blow_damage_revealed(s.race, told[k])) {
                say(" with damage");
                sayf(5, " %dd%d", b.dice, b.sides);
            }
        }
    }
    if (count) say(".  ");
    else if (known_bit(s, lore_flags1, mon1_NEVER_BLOW)) sayf(1, "%s has no physical attacks.  ", pronouns_capital[s.sex]);
    else sayf(1, "Nothing is known about %s attack.  ", possessives[s.sex]);
}

// Runs the sections in reading order. Each closes its own sentences, and a section with nothing
// known writes nothing or says so. The description and the kill history need opt_show_details.
void say_recall(recall_state& s) {
    const monster_race& r = *s.r;
    const bool details = option_on(opt_show_details);
    if (details) {
        text_indent = 0;
        say(14, get_record_text(data_monster, r.text));
        say("  ");
    }
    if ((r.flags2 & mon2_PLAYER_GHOST) && ghost_speech_type == 2) sayf(14, "%s  ", ghost_speech_text);
    if (known_bit(s, lore_flags1, mon1_QUESTOR)) say(10, "You feel an intense desire to kill this monster...  ");
    say("\n");
    if (details) say_kills(s);
    say_movement(s);
    say_worth(s);
    const char* p = pronouns_capital[s.sex];
    if (known_bit(s, lore_flags1, mon1_ESCORT) || known_bit(s, lore_flags1, mon1_ESCORTS))
        sayf(1, "%s usually appears with escorts.  ", p);
    else if (known_bit(s, lore_flags1, mon1_FRIEND) || known_bit(s, lore_flags1, mon1_FRIENDS))
        sayf(1, "%s usually appears in groups.  ", p);
    say_magic(s);
    say_armour(s);
    say_abilities(s);
    say_alertness(s);
    say_drops(s);
    say_blows(s);
    say("\n");
}

// k doubled by the specialty, then the two tests.
bool kills_reveal(int race, bool doubled) {
    const monster_race* r = race_record(race);
    const race_lore* l = lore_record(race);
    if (!r || !l) return false;
    // Kills must exceed a quotient that falls with level: at level 12, 304 / 16 is 19, so 20
    // kills, or 10 when doubled. A unique may also pass 304 / 53 = 5, so 6 kills are enough.
    long k = l->total_kills;
    if (doubled) k *= 2;
    if (k > 304 / (r->level + 4)) return true;
    return (r->flags1 & mon1_UNIQUE) && k > 304 / (5 * r->level / 4 + 38);
}

// A glyph at the cursor, which moves past it.
void add_glyph(uint8_t colour, uint8_t character) {
    int column = 0, row = 0;
    term_query_cursor(&column, &row);
    draw_list_glyph(column, row, colour, character);
    term_move_cursor(column + 1, row);
}

}  // namespace

bool is_armour_revealed(int race) { return kills_reveal(race, player_has_specialty(specialty_lore)); }

bool is_mana_revealed(int race) {
    // The doubling here needs both a realm that reads these books and the specialty.
    return kills_reveal(race, realm_book_tval() == spell_book_tval && player_has_specialty(specialty_strong_magic));
}

bool is_blow_damage_revealed(int race, int blow) {
    const monster_race* r = race_record(race);
    const race_lore* l = lore_record(race);
    if (!r || !l || blow < 0 || blow >= monster_blow_max) return false;
    const long a = player_has_specialty(specialty_lore) ? 3L * r->level / 2 + 10 : r->level;
    const long c = l->blow_counts[blow];
    // Harder blows take longer to learn, up to a cap of 100. At level 20, 3d8 is 24 and 24 * c
    // must exceed 1920: 81 blows, 41 for a unique. The lore specialty makes a 40, and 44 blows do.
    long m = long{r->blows[blow].dice} * r->blows[blow].sides;
    if (m > 100) m = 100;
    if ((a + 4) * c > 80 * m) return true;
    return (r->flags1 & mon1_UNIQUE) && 2 * (a + 4) * c > 80 * m;
}

const char* describe_race_rarity(int rarity, bool unique) {
    // The text is copied to a static buffer, so the result lasts until the next call overwrites
    // it; say_movement prints it at once. The longest text here has 24 characters and fits.
    static char buf[32];
    const char* text;
    if (unique) {
        text = rarity == 1   ? "very often encountered"
               : rarity == 2 ? "often encountered"
               : rarity == 3 ? "fairly often encountered"
               : rarity == 4 ? "infrequently encountered"
               : rarity == 5 || rarity == 6 ? "seldom encountered"
               : rarity >= 10 ? "almost never encountered"
                              : "very seldom encountered";
    } else {
        text = rarity == 1   ? "very common"
               : rarity == 2 ? "common"
               : rarity == 3 ? "not very common"
               : rarity == 4 || rarity == 5 ? "fairly rare"
               : rarity >= 9 ? "extremely rare"
                             : "rare";
    }
    copy_bounded(buf, text, sizeof buf);
    return buf;
}

void write_race_recall(int race) {
    if (!is_monster_race(race)) return;
    race_lore* lore = lore_record(race);
    if (!lore) return;
    recall_state s{};
    s.race = race;
    s.r = race_record(race);
    s.lore = lore;
    const bool full = option_on(opt_cheat_know) || (s.r->flags2 & mon2_PLAYER_GHOST);
    // The whole record is copied because fill_lore writes into the shared one. It has to: the
    // reveal tests called on the way fetch the lore by race and would not see a private copy.
    const race_lore saved = *lore;
    if (full) fill_lore(*lore, *s.r);
    const uint32_t words[lore_flag_word_count] = {s.r->flags1,  s.r->flags2,  s.r->flags3, s.r->spells1,
                                                  s.r->spells2, s.r->spells3, s.r->spells4};
    // Learned bits the race does not have are masked off, so the text can't claim them.
    for (int i = 0; i < lore_flag_word_count; i++) s.known[i] = lore->known_flags[i] & words[i];
    // Sex, uniqueness, quest status and company are told without any study; the sex is needed at
    // once for the pronouns.
    s.known[lore_flags1] |= s.r->flags1 & (mon1_UNIQUE | mon1_QUESTOR | mon1_MALE | mon1_FEMALE | mon1_FRIEND |
                                           mon1_FRIENDS | mon1_ESCORT | mon1_ESCORTS);
    // One recorded kill teaches the kinds and the two FORCE flags, which say_movement and
    // say_armour put into words.
    if (lore->total_kills > 0) {
        s.known[lore_flags3] |= s.r->flags3 & mon3_kinds;
        s.known[lore_flags1] |= s.r->flags1 & (mon1_FORCE_DEPTH | mon1_FORCE_MAXHP);
    }
    s.sex = (s.r->flags1 & mon1_FEMALE) ? 2 : (s.r->flags1 & mon1_MALE) ? 1 : 0;
    s.power = s.r->spell_power;
    say_recall(s);
    // Nothing between the filling and this line may return early, or the invented counts would
    // stay in the player's lore.
    if (full) *lore = saved;
}

void show_recall_title(int race) {
    const monster_race* r = race_record(race);
    // Race 0 has a record but no recall, so the test is by is_monster_race; r isn't read before it
    // passes.
    if (!is_monster_race(race)) return;
    term_erase_cells(0, 0, 255);
    term_move_cursor(0, 0);
    if (!(r->flags1 & mon1_UNIQUE)) term_add_text(-1, 1, "The ");
    // A ghost reads as its own name, then 'the' and its race.
    if (r->flags2 & mon2_PLAYER_GHOST) {
        term_add_text(-1, 1, ghost_name);
        term_add_text(-1, 1, ", the ");
    }
    term_add_text(-1, 1, race_name(race));
    if (double_tile_flag || triple_tile_flag) return;
    term_add_text(-1, 1, " ('");
    add_glyph(r->default_attr, r->default_char);
    term_add_text(-1, 1, "')");
    term_add_text(-1, 1, "/('");
    add_glyph(r->display_attr, r->display_char);
    // An attribute with the high bit set fills two columns in big tile mode, and the marker takes
    // the second one.
    if (big_tile_flag && (r->display_attr & 0x80)) add_glyph(term_big_tile_marker, term_big_tile_marker);
    term_add_text(-1, 1, "'):");
}

void show_monster_recall(int race) {
    show_message(nullptr);
    term_erase_cells(0, 1, 255);
    term_move_cursor(0, 1);
    // The title comes last, since it moves the cursor back to row 0; the body needs it at row 1.
    write_race_recall(race);
    show_recall_title(race);
}

void show_monster_recall_window(int race) {
    int width = 0, height = 0;
    term_query_size(&width, &height);
    // The whole window is cleared, as a longer recall from before would otherwise show below this
    // one.
    for (int row = 0; row < height; row++) term_erase_cells(0, row, width);
    term_move_cursor(0, 1);
    write_race_recall(race);
    show_recall_title(race);
}
