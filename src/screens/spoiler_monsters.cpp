/*
 * Writes three monster spoilers: full descriptions in sentences, a one-line-per-race table, and
 * counts from a long run of random monster picks. In the full one, small writers turn a race's
 * flags, spells and blows into fragments passed to say, which adds them to one shared line buffer
 * that breaks at word ends. A null text ends the paragraph and empties that buffer, so each
 * paragraph must finish with one. The table and the pick counts skip the buffer and use
 * spoiler_printf. Each spoiler starts by opening its file, gives up if that fails, and closes the
 * file last.
 */
#include "screens/spoiler_monsters.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "data/monster_records.h"
#include "data/record_cache.h"
#include "data/startup.h"
#include "foundation/colour.h"
#include "foundation/format.h"
#include "foundation/sort.h"
#include "foundation/term.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "interface/screen_text.h"
#include "monsters/monster_races.h"
#include "monsters/race_allocation.h"
#include "screens/spoiler_output.h"
#include "screens/symbol_identify.h"

namespace {

// The paragraph's line: at most 75 characters, with room to spare.
constexpr size_t wrap_width = 75;
// Marks a line with no blank to break at. The largest size_t can't be a real position in the
// 256-character buffer, while 0 would look like an index.
constexpr size_t no_blank = static_cast<size_t>(-1);

// The line being built, kept between calls so that a sentence can arrive in many pieces. There is
// one for the whole program, so two wrapped texts can't be written at the same time.
struct spoiler_line_buffer {
    char line[256];
    // Count of characters held, and so the index where the next one goes. It never passes
    // wrap_width, because a character that comes at 75 forces a break first.
    size_t pos = 0;
    // Index of the latest blank on this line, the place to cut when a word runs over the edge.
    size_t last_blank = no_blank;
} spoiler_line;

// Writes the first length characters of the line, without trailing blanks, and a line break.
void write_wrapped_line(size_t length) {
    while (length && spoiler_line.line[length - 1] == ' ') length--;
    spoiler_text().append(spoiler_line.line, length);
    spoiler_text() += '\n';
}

// Nothing is put between the texts of two calls, so the fragments must carry their own blanks and
// punctuation. That is why so many literals here begin with a blank or end in two.
void say(const char* text) { write_spoiler_wrapped(text); }

// The attribute lets the compiler check the arguments against the format string, which it wouldn't
// otherwise do for a hand-written variadic function.
void sayf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void sayf(const char* format, ...) {
    // Longer results are cut at 255 characters by vsnprintf and still end in a zero. Texts of
    // unknown length, such as a race's description or name, therefore go through say.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    say(text);
}

// The first index is 0 for the start of a sentence and 1 for the middle; the second is 0 for
// neither sex, 1 for male and 2 for female.
const char* const pronouns[2][3] = {{"It", "He", "She"}, {"it", "he", "she"}};

// A sentence's items, joined by ", " with the last connector before the last.
struct text_list {
    // Holds pointers, not copies, so the texts must outlive the list; the callers here add string
    // literals. 96 is room for three 32-bit spell words, which is what write_spells may gather in
    // one list.
    const char* item[96];
    int n = 0;
    // A null is ignored, so the lookup functions can return null for a bit without words and
    // callers needn't test for it. Items past the 96th are dropped.
    void add(const char* text) {
        if (text && n < 96) item[n++] = text;
    }
    // With last as " or ", three items come out as "a, b or c", two as "a or b" and a single one
    // bare. The items stay in the list, so n has to be set to 0 before it is used again.
    void write(const char* last) const {
        for (int i = 0; i < n; i++) {
            if (i) say(i == n - 1 ? last : ", ");
            say(item[i]);
        }
    }
};

// The shift is on an unsigned word, so bit 31 works like the others; bit must be 0 to 31.
bool has(uint32_t word, int bit) { return (word >> bit) & 1u; }

// Innate attacks and breaths: the first spell word.
const char* innate_text(int bit, int power, uint32_t f2) {
    // Bits 0 to 7 have words here and the breaths begin at bit 8, so a bit of the first spell word
    // lands in one of the two lists and never in both. Power picks the wording: at bit 4, power 10
    // is past 8 but below 15 and gives "shoot arrows".
    switch (bit) {
        case 0: return "shriek for help";
        case 1: return "lash you if nearby";
        case 2: return power < 10 ? "throw rocks" : "throw boulders";
        case 3: return power < 5 ? "sling pebbles" : power < 15 ? "sling leaden pellets" : "sling seeker shot";
        case 4: return power < 8 ? "shoot little arrows" : power < 15 ? "shoot arrows" : "shoot seeker arrows";
        case 5: return power < 8 ? "fire bolts" : power < 15 ? "fire crossbow quarrels" : "fire seeker bolts";
        case 6: return power < 8 ? "fire little missiles" : power < 15 ? "fire missiles" : "fire heavy missiles";
        case 7: return (f2 & mon2_SHADOW_MAGIC) ? "hurl black darts" : "whip poisoned darts";
        default: return nullptr;
    }
}

// Indexed by bit minus 8, so the 19 rows stand for bits 8 to 26 in order. Moving a row changes
// which breath it names.
const char* const breath_texts[19] = {
    "acid",      "lightning", "fire",    "frost",   "poison", "plasma", "light",  "darkness",
    "confusion", "sound",     "shards",  "inertia", "gravity", "force", "nexus", "nether",
    "chaos",     "disenchantment", "time"};

// Null below bit 8, where the innate attacks are. Bits 27 to 31 are past the table and become
// "something" before the index is formed. Bit 15 is row 7, "darkness", which shadow magic renames
// "Night".
const char* breath_text(int bit, uint32_t f2) {
    if (bit < 8) return nullptr;
    if (bit > 26) return "something";
    if (bit == 15 && (f2 & mon2_SHADOW_MAGIC)) return "Night";
    return breath_texts[bit - 8];
}

// Balls, bolts, beams and arcs: the second spell word.
const char* ball_and_bolt_text(int bit, int power, uint32_t f2) {
    // The two flags change only the wording, each for its own spells: inferno for bits 2 and 30,
    // shadow for bits 3, 4 and 6. At bit 2 and power 80 a race with inferno magic would "invoke
    // storms of Inferno-fire", another would "produce fire storms".
    const bool inferno = f2 & mon2_INFERNO_MAGIC, shadow = f2 & mon2_SHADOW_MAGIC;
    static const char* const bolts[10] = {"produce acid bolts",   "produce lightning bolts", "produce fire bolts",
                                          "produce frost bolts",  "produce poison bolts",    "produce plasma bolts",
                                          "produce ice bolts",    "produce water bolts",     "produce nether bolts",
                                          "produce mana bolts"};
    // The bolts are a solid run of ten bits with no power steps, so they come from a table. Bit 18
    // is row 2, fire bolts.
    if (bit >= 16 && bit <= 25) return bolts[bit - 16];
    switch (bit) {
        case 0: return power < 70 ? "produce acid balls" : "produce acid storms";
        case 1: return power < 70 ? "produce lightning balls" : "produce lightning storms";
        case 2:
            if (inferno)
                return power < 70    ? "produce balls of hellfire"
                       : power < 110 ? "invoke storms of Inferno-fire"
                                     : "call upon the fires of the Inferno";
            return power < 70 ? "produce fire balls" : "produce fire storms";
        case 3:
            if (shadow) return power < 70 ? "produce spheres of deadly cold" : "invoke storms of deadly cold";
            return power < 70 ? "produce frost balls" : "produce frost storms";
        case 4:
            if (shadow)
                return power < 15   ? "produce clouds of venom"
                       : power < 70 ? "produce venomous balls"
                                    : "raise storms of venom";
            return power < 15 ? "produce stinking clouds" : power < 70 ? "produce poison balls" : "produce storms of poison";
        case 5:
            return power < 15 ? "produce spheres of light" : power < 70 ? "produce explosions of light" : "invoke starbursts";
        case 6:
            if (shadow) return power < 70 ? "produce spheres of Night" : "conjure up storms of Night";
            return power < 70 ? "produce balls of darkness" : "produce storms of darkness";
        case 7: return power < 70 ? "produce confusion balls" : "produce storms of confusion";
        case 8:
            return power < 15 ? "produce explosions of sound" : power < 70 ? "produce thunderclaps" : "unleash storms of sound";
        case 9:
            return power < 15   ? "produce blasts of shards"
                   : power < 90 ? "produce whirlwinds of shards"
                                : "call up shardstorms";
        case 10: return power < 30 ? "produce little storms" : power < 70 ? "produce whirlpools" : "call up raging storms";
        case 11: return power < 30 ? "produce nether orbs" : power < 70 ? "produce nether balls" : "invoke nether storms";
        case 12:
            return power < 20   ? "produce spheres of chaos"
                   : power < 70 ? "produce explosions of chaos"
                                : "call up maelstroms of raw chaos";
        case 13: return power < 40 ? "produce manabursts" : power < 90 ? "produce balls of mana" : "invoke mana storms";
        case 27: return "shoot sparks of lightning";
        case 28: return "cast lances of ice";
        case 29: return power < 40 ? "cast lances of nether" : power < 90 ? "shoot rays of death" : nullptr;
        case 30:
            if (inferno)
                return power < 50    ? "produce a column of hellfire"
                       : power < 100 ? "envelop you in hellfire"
                                     : "breath like a fire-demon";
            return power < 50 ? "produce a column of fire" : power < 100 ? "envelop you in fire" : nullptr;
        case 31:
            return power < 50    ? "thrust you away"
                   : power < 100 ? "hurls you away"
                                 : "snatches you up, and throws you away";
        // Null leaves the spell out of the sentence, since text_list::add skips it.
        default: return nullptr;
    }
}

// The third spell word by bit; WOUND (bit 20) goes by power.
const char* const self_spell_texts[32] = {
    "haste-self",     "restore mana",        "heal-self",         "cure what ails it", "blink-self",
    "teleport-self",  nullptr,               nullptr,             "teleport to",       "teleport away",
    "teleport level", nullptr,               "create darkness",   "create traps",      "cause amnesia",
    "drain mana",     "dispel magic",        nullptr,             "cause mind blasting", "cause brain smashing",
    nullptr,          nullptr,               nullptr,             nullptr,             nullptr,
    nullptr,          nullptr,               "terrify",           "blind",             "confuse",
    "slow",           "paralyze"};

// The table is read without a range check, so bit must be 0 to 31. Bit 20 has to be caught first
// because its row is null; at power 20, for example, it gives "cause serious wounds".
const char* self_spell_text(int bit, int power) {
    if (bit == 20)
        return power < 7    ? "cause light wounds"
               : power < 15 ? "cause medium wounds"
               : power < 30 ? "cause serious wounds"
               : power < 50 ? "cause critical wounds"
                            : "cause mortal wounds";
    return self_spell_texts[bit];
}

// The fourth spell word by bit.
const char* const summon_texts[32] = {
    nullptr,          nullptr,           nullptr,           "summon a monster",       "summon monsters",
    nullptr,          nullptr,           nullptr,           "summon ants",            "summon spiders",
    "summon hounds",  "summon natural creatures", nullptr,  nullptr,                  "summon thieves",
    "summon his friends", nullptr,       nullptr,           nullptr,                  nullptr,
    "summon a dragon", "summon Ancient Dragons", nullptr,   nullptr,                  "summon a demon",
    "summon Greater Demons", nullptr,    nullptr,           "summon an undead",       "summon Greater Undead",
    "summon the Wraith-lords", "summon Unique Monsters"};

// One row of a table that pairs a flag with its words. A row doesn't say which flag word it
// belongs to; the caller must pass the matching one.
struct flag_text {
    uint32_t flag;
    const char* text;
};

// Tested against flags2. The order of the rows is the order in which the abilities are named in
// the sentence.
const flag_text movement_texts[] = {
    {mon2_OPEN_DOOR, "open doors"},         {mon2_BASH_DOOR, "bash down doors"},
    {mon2_PASS_WALL, "pass through walls"}, {mon2_KILL_WALL, "bore through walls"},
    {mon2_MOVE_BODY, "push past weaker monsters"}, {mon2_KILL_BODY, "destroy weaker monsters"},
    {mon2_TAKE_ITEM, "pick up objects"},    {mon2_KILL_ITEM, "destroy objects"},
};

// Also tested against flags2, but each row is the rest of a whole sentence after the pronoun, with
// its own leading blank and closing full stop.
const flag_text single_sentences[] = {
    {mon2_PLAYER_GHOST, " is a player ghost template.  "},
    {mon2_INVISIBLE, " is invisible.  "},
    {mon2_COLD_BLOOD, " is cold blooded.  "},
    {mon2_EMPTY_MIND, " is not detected by telepathy.  "},
    {mon2_WEIRD_MIND, " is rarely detected by telepathy.  "},
    {mon2_MULTIPLY, " breeds explosively.  "},
    {mon2_REGENERATE, " regenerates quickly.  "},
};

constexpr uint32_t mon3_HURT_FIRE = 1u << 14;
constexpr uint32_t mon3_HURT_COLD = 1u << 15;

// Tested against flags3, as are the immunities below.
const flag_text vulnerability_texts[] = {
    {mon3_HURT_ROCK, "rock remover"},
    {mon3_HURT_LITE, "bright light"},
    {mon3_HURT_FIRE, "fire"},
    {mon3_HURT_COLD, "cold"},
};

const flag_text immunity_texts[] = {
    {mon3_IM_ACID, "acid"}, {mon3_IM_ELEC, "lightning"}, {mon3_IM_FIRE, "fire"},
    {mon3_IM_COLD, "cold"}, {mon3_IM_POIS, "poison"},
};

// Adds to whatever the list already holds, in row order. Callers that reuse a list empty it first,
// or the last sentence's items would be repeated.
void collect_texts(text_list& list, uint32_t word, const flag_text* rows, size_t count) {
    for (size_t i = 0; i < count; i++)
        if (word & rows[i].flag) list.add(rows[i].text);
}

// A sentence of the pronoun, the first connector and the items, when there are any.
void write_sentence(const char* pronoun, const char* first, const text_list& list, const char* last,
                    const char* ending) {
    // Without this a race lacking the trait would get a stump such as "It resists .".
    if (!list.n) return;
    say(pronoun);
    say(first);
    list.write(last);
    say(ending);
}

// Case counts, and the start may be the whole name.
bool name_starts(const char* name, const char* start) { return std::strncmp(name, start, std::strlen(start)) == 0; }

// Eleven texts for the ten limits below: the first is for values above every limit, the last for a
// value at or below all of them. Adding a limit needs a text as well.
const char* const alertness_texts[] = {
    " prefers to ignore", " pays very little attention to", " pays little attention to", " tends to overlook",
    " takes quite a while to see", " takes a while to see", " is fairly observant of", " is observant of",
    " is very observant of", " is vigilant for", " is ever vigilant for"};
// Must stay in falling order, because write_alertness stops at the first limit that the race's
// sleep value exceeds.
const int alertness_bands[] = {200, 95, 75, 45, 25, 10, 5, 3, 1, 0};

// Indexed by the blow's method number, with null for numbers that have no verb. Row 0 is never
// shown, as a blow with method 0 counts as an empty slot.
const char* const blow_method_texts[25] = {
    nullptr,   "hit",          "touch",        "punch", "kick",  "claw",           "bite",  "sting",
    nullptr,   "butt",         "crush",        "engulf", nullptr, "crawl on you",  "drool on you", "spit",
    nullptr,   "gaze",         "wail",         "release spores", nullptr, "beg",   "insult", "moan",
    "offer to trade"};

const char* const blow_effect_texts[29] = {
    nullptr,
    "attack",
    "poison",
    "disenchant",
    "drain charges",
    "steal gold",
    "steal items",
    "eat your food",
    "absorb light",
    "shoot acid",
    "electrify",
    "burn",
    "freeze",
    "blind",
    "confuse",
    "terrify",
    "paralyze",
    "reduce strength",
    "reduce intelligence",
    "reduce wisdom",
    "reduce dexterity",
    "reduce constitution",
    "reduce charisma",
    "reduce all stats",
    "shatter",
    "lower experience (by 10d6+)",
    "lower experience (by 20d6+)",
    "lower experience (by 40d6+)",
    "lower experience (by 80d6+)"};

const char* blow_method_text(int method) {
    const char* text = method >= 0 && method < 25 ? blow_method_texts[method] : nullptr;
    return text ? text : "???";
}

const char* blow_effect_text(int effect) {
    const char* text = effect >= 0 && effect < 29 ? blow_effect_texts[effect] : nullptr;
    return text ? text : "???";
}

// Writes the opening sentence, such as "This evil dragon moves a bit erratically.". Natural, evil
// and undead can all appear together, but only one kind is named.
void write_kind_and_movement(const monster_race& race) {
    const uint32_t f1 = race.flags1, f3 = race.flags3;
    say("This");
    if (f3 & mon3_ANIMAL) say(" natural");
    if (f3 & mon3_EVIL) say(" evil");
    if (f3 & mon3_UNDEAD) say(" undead");
    // The first match wins, so a race flagged as both dragon and demon is called a dragon. With
    // none of the five flags it is a "creature".
    say((f3 & mon3_DRAGON)  ? " dragon"
        : (f3 & mon3_DEMON) ? " demon"
        : (f3 & mon3_GIANT) ? " giant"
        : (f3 & mon3_TROLL) ? " troll"
        : (f3 & mon3_ORC)   ? " orc"
                            : " creature");
    say(" moves");
    const bool r50 = f1 & mon1_RAND_50, r25 = f1 & mon1_RAND_25;
    // The two random movement flags add up, so the case with both must be tested before either
    // alone.
    say(r50 && r25 ? " extremely erratically"
        : r50      ? " somewhat erratically"
        : r25      ? " a bit erratically"
                   : " normally");
    if (f1 & mon1_NEVER_MOVE) say(", but does not deign to chase intruders");
    say(".  ");
}

// Sorts the set bits of four spell words into three lists, then writes up to two sentences: innate
// attacks in one, breaths and spells together in the other. The second is built in parts and left
// open until the frequency closes it.
void write_spells(const monster_race& race, const char* pronoun) {
    const uint32_t f2 = race.flags2;
    const int power = race.spell_power;
    text_list innate, breaths, spells;
    for (int bit = 0; bit < 32; bit++) {
        // Both lookups get every set bit of this word; the one it doesn't belong to returns null
        // and adds nothing.
        if (!has(race.spells1, bit)) continue;
        innate.add(innate_text(bit, power, f2));
        breaths.add(breath_text(bit, f2));
    }
    for (int bit = 0; bit < 32; bit++)
        if (has(race.spells2, bit)) spells.add(ball_and_bolt_text(bit, power, f2));
    for (int bit = 0; bit < 32; bit++)
        if (has(race.spells3, bit)) spells.add(self_spell_text(bit, power));
    for (int bit = 0; bit < 32; bit++)
        if (has(race.spells4, bit)) spells.add(summon_texts[bit]);

    write_sentence(pronoun, (f2 & mon2_ARCHER) ? " may frequently " : " may ", innate, ", or ", ".  ");
    // No full stop follows here, because the spells may continue the sentence with ", and is also"
    // and the frequency comes after them.
    if (breaths.n) {
        say(pronoun);
        say(" may breathe ");
        breaths.write(" or ");
        if (f2 & mon2_POWERFUL) say(" powerfully");
    }
    if (spells.n) {
        if (breaths.n) {
            say(", and is also");
        } else {
            say(pronoun);
            say(" is");
        }
        say(" magical, casting");
        const bool inferno = f2 & mon2_INFERNO_MAGIC, shadow = f2 & mon2_SHADOW_MAGIC;
        say(inferno && shadow ? " perilous spells of the Inferno and of Shadow"
            : shadow          ? " Shadow-spells"
            : inferno         ? " spells of the Inferno"
                              : " spells");
        if (f2 & mon2_SMART) say(" intelligently");
        say(" which ");
        spells.write(" or ");
    }
    // Closes the sentence left open above. The division is in whole numbers, so a spell_freq of 15
    // gives 100 / 15 = 6, "1 time in 6". The innate sentence has already ended and carries no
    // frequency.
    if (breaths.n || spells.n) {
        // A stored chance of 0 has no "1 time in" to give.
        if (race.spell_freq)
            sayf("; 1 time in %d.  ", 100 / race.spell_freq);
        else
            say(".  ");
    }
}

// Runs through movement, traits, weaknesses, immunities, further resistances and conditions, a
// sentence or more for each that applies. One list serves them all and is emptied between uses.
// The name is needed because some resistances are read from how it begins.
void write_defences(const monster_race& race, const char* name, const char* pronoun) {
    const uint32_t f2 = race.flags2, f3 = race.flags3, s1 = race.spells1;
    text_list list;
    collect_texts(list, f2, movement_texts, std::size(movement_texts));
    write_sentence(pronoun, " can ", list, " and ", ".  ");
    for (const flag_text& row : single_sentences)
        if (f2 & row.flag) {
            say(pronoun);
            say(row.text);
        }
    list.n = 0;
    collect_texts(list, f3, vulnerability_texts, std::size(vulnerability_texts));
    write_sentence(pronoun, " is hurt by ", list, " and ", ".  ");
    list.n = 0;
    collect_texts(list, f3, immunity_texts, std::size(immunity_texts));
    write_sentence(pronoun, " resists ", list, " and ", ".  ");

    // These resistances are mostly worked out from other facts: a race that breathes an element is
    // listed as resisting it, and orcs are listed for darkness. They form a second "resists"
    // sentence after the immunities.
    list.n = 0;
    if (s1 & mspell1_BRTH_LITE) list.add("light");
    if ((s1 & mspell1_BRTH_DARK) || (f2 & mon2_SHADOW_MAGIC) || (f3 & mon3_ORC)) list.add("darkness");
    if (s1 & mspell1_BRTH_CONFU) list.add("confusion");
    if (s1 & mspell1_BRTH_SOUND) list.add("sound");
    if (s1 & mspell1_BRTH_SHARD) list.add("shards");
    if (s1 & mspell1_BRTH_INER) list.add("inertia");
    if (s1 & mspell1_BRTH_GRAV) list.add("gravity");
    if (s1 & mspell1_BRTH_FORCE) list.add("force");
    if ((f3 & mon3_RES_WATE) || name_starts(name, "Water")) list.add("water");
    // The last condition asks whether anything is listed yet, so the order of these lines matters.
    // A race immune to fire that also breathes light has one item by now and gains plasma; with no
    // earlier item, fire immunity alone doesn't add it.
    if ((s1 & mspell1_BRTH_PLAS) || (f3 & mon3_RES_PLAS) || name_starts(name, "Plasma") ||
        (list.n && (f3 & (mon3_IM_ELEC | mon3_IM_FIRE))))
        list.add("plasma");
    if ((f3 & mon3_RES_NEXU) || (s1 & mspell1_BRTH_NEXUS) || name_starts(name, "Nexus")) list.add("nexus");
    if ((f3 & (mon3_UNDEAD | mon3_RES_NETH)) || (s1 & mspell1_BRTH_NETHR)) list.add("nether");
    if ((f3 & mon3_RES_DISE) || (s1 & mspell1_BRTH_DISEN) || name_starts(name, "Disen")) list.add("disenchantment");
    if (s1 & mspell1_BRTH_TIME) list.add("time");
    write_sentence(pronoun, " resists ", list, " and ", ".  ");

    // Breathing sound or force counts as proof against stunning, and breathing confusion or chaos
    // as proof against being confused, even without the flag.
    list.n = 0;
    if ((f3 & mon3_NO_STUN) || (s1 & (mspell1_BRTH_SOUND | mspell1_BRTH_FORCE))) list.add("stunned");
    if (f3 & mon3_NO_FEAR) list.add("frightened");
    if ((f3 & mon3_NO_CONF) || (s1 & (mspell1_BRTH_CONFU | mspell1_BRTH_CHAOS))) list.add("confused");
    if (f3 & mon3_NO_SLEEP) list.add("slept");
    write_sentence(pronoun, " cannot be ", list, " or ", ".  ");
}

void write_alertness(const monster_race& race, const char* pronoun, const char* lower) {
    // Counts how many limits the sleep value is at or below, and that count is the text's index. A
    // sleep of 30 passes 200, 95, 75 and 45 but not 25, so band is 4, "takes quite a while to
    // see"; 0 passes all ten and gives "is ever vigilant for".
    size_t band = 0;
    while (band < std::size(alertness_bands) && race.sleep <= alertness_bands[band]) band++;
    say(pronoun);
    say(alertness_texts[band]);
    // Vision is turned into feet at 10 a unit, or 5 with the small device option: a vision of 20
    // reads as 200 or 100 feet.
    const int feet = race.vision * (option_on(opt_adult_small_device) ? 5 : 10);
    sayf(" intruders, which %s may notice from %d feet.  ", lower, feet);
}

// Adds up an upper limit for the number of drops and how far out of depth they are, then builds
// the noun phrase around them. DROP_TWO with DROP_PLUS_10 gives "one or two objects or treasures
// 10 levels out of depth".
void write_drops(const monster_race& race, const char* pronoun) {
    const uint32_t f1 = race.flags1;
    unsigned n = 0, depth = 0;
    if (f1 & mon1_DROP_40) n += 1;
    if (f1 & mon1_DROP_60) n += 1;
    if (f1 & mon1_DROP_ONE) n += 1;
    if (f1 & mon1_DROP_TWO) n += 2;
    // The two PLUS flags add to the number only for races that carry nothing but gold; for others
    // they show up just as extra depth.
    if (f1 & mon1_ONLY_GOLD) {
        if (f1 & mon1_DROP_PLUS_5) n += 3;
        if (f1 & mon1_DROP_PLUS_10) n += 6;
    }
    if (f1 & mon1_DROP_PLUS_5) depth += 5;
    if (f1 & mon1_DROP_PLUS_10) depth += 10;
    // Depth alone writes nothing, as there would be no object for it to describe.
    if (!n) return;
    say(pronoun);
    say(" will carry");
    const bool one = n == 1;
    if (one)
        say(" a");
    else if (n == 2)
        say(" one or two");
    else
        sayf(" up to %u", n);
    // The chain goes from the most telling flag down, and only the first that matches is named.
    if (f1 & mon1_DROP_GREAT) {
        // Joins the " a" just written to make "an" before a vowel. This works because say puts
        // nothing between fragments.
        if (one) say("n");
        say(" exceptional object");
    } else if (f1 & mon1_DROP_GOOD) {
        say(" good object");
    } else if (f1 & mon1_DROP_CHEST) {
        say(" chest");
    } else if (f1 & mon1_ONLY_ITEM) {
        if (one) say("n");
        say(" object");
    } else if (f1 & mon1_ONLY_GOLD) {
        say(" treasure");
    } else {
        if (one) say("n");
        say(one ? " object" : " objects");
        say(" or treasure");
    }
    // Makes the plural for whichever noun was written last, so the branches above leave theirs
    // singular; in the final branch that noun is "treasure".
    if (!one) say("s");
    if (depth) sayf(" %u levels out of depth", depth);
    if (f1 & mon1_DROP_CHOSEN) say(", in addition to chosen objects");
    say(".  ");
}

void write_blows(const monster_race& race, const char* pronoun) {
    // Slots may be empty anywhere among the blows, so the last used one is found beforehand; ",
    // and " has to go before it and not before the last slot.
    int last = -1;
    for (int i = 0; i < monster_blow_max; i++)
        if (race.blows[i].method) last = i;
    bool first = true;
    for (int i = 0; i < monster_blow_max; i++) {
        const monster_blow& blow = race.blows[i];
        if (!blow.method) continue;
        if (first) {
            say(pronoun);
            say(" can ");
        } else {
            say(i == last ? ", and " : ", ");
        }
        first = false;
        say(blow_method_text(blow.method));
        if (blow.effect) {
            say(" to ");
            say(blow_effect_text(blow.effect));
        }
        // Both must be set for damage to be shown. One-sided dice always give the same total, so
        // 30 dice of 1 side print as "30" and not "30d1".
        if (blow.dice && blow.sides) {
            say(" with damage");
            if (blow.sides == 1)
                sayf(" %d", blow.dice);
            else
                sayf(" %dd%d", blow.dice, blow.sides);
        }
    }
    // If first is still true, no slot was used. The race then gets a sentence only when it is
    // flagged as never attacking; otherwise nothing is written about blows.
    if (!first)
        say(".  ");
    else if (race.flags1 & mon1_NEVER_BLOW)
        sayf("%s has no physical attacks.  ", pronoun);
}

}  // namespace

// Adds text to the shared line, writing out each line as it fills. A null ends the paragraph: a
// pending line is written with a blank line after it, and if nothing is pending just the blank
// line is written.
void write_spoiler_wrapped(const char* text) {
    spoiler_line_buffer& b = spoiler_line;
    if (!text) {
        size_t n = b.pos;
        while (n && b.line[n - 1] == ' ') n--;
        if (n) {
            spoiler_text().append(b.line, n);
            spoiler_text() += "\n\n";
        } else {
            spoiler_text() += '\n';
        }
        b.pos = 0;
        b.last_blank = no_blank;
        return;
    }
    for (const char* p = text; *p; p++) {
        char c = *p;
        // Control characters and bytes from 127 up become blanks, so they also count as places to
        // break. The casts matter where char is signed, as high bytes would otherwise be negative.
        if (c != '\n' && (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127)) c = ' ';
        // Three things end a line: a line break in the text, any character once 75 are held, and a
        // blank from position 73 on, which saves starting a word that would hardly fit.
        if (c == '\n' || b.pos >= wrap_width || (c == ' ' && b.pos >= wrap_width - 2)) {
            // Example: with 75 characters held and the last blank at 70, the first 70 are written
            // and the 4 after the blank move to the front. A word with no blank before it on the
            // line can't be moved and is cut at 75.
            if (c != ' ' && c != '\n' && b.last_blank != no_blank) {
                // The word being written moves whole to the next line.
                const size_t start = b.last_blank + 1, carried = b.pos - start;
                write_wrapped_line(b.last_blank);
                // Must come after the line is written, since it overwrites the front of the same
                // buffer. The ranges can overlap, hence memmove.
                std::memmove(b.line, b.line + start, carried);
                b.pos = carried;
            } else {
                write_wrapped_line(b.pos);
                b.pos = 0;
            }
            // The new line is empty or holds part of one word, so the old blank position means
            // nothing in it.
            b.last_blank = no_blank;
            if (c == '\n') continue;
        }
        if (c == ' ') {
            // Blanks never begin a line. This swallows the blank that caused a break and the
            // second of the two after a full stop.
            if (b.pos == 0) continue;
            b.last_blank = b.pos;
        }
        b.line[b.pos++] = c;
    }
}

// Writes one race as a heading line, a line of figures and the running description, then ends the
// paragraph. The name is passed in because write_defences also reads it.
void write_race_spoiler_paragraph(int index, const monster_race& race, const char* name, const char* text) {
    const int sex = (race.flags1 & mon1_FEMALE) ? 2 : (race.flags1 & mon1_MALE) ? 1 : 0;
    const char* pronoun = pronouns[0][sex];
    const char* lower = pronouns[1][sex];
    say((race.flags1 & mon1_QUESTOR) ? "[Q] " : (race.flags1 & mon1_UNIQUE) ? "[U] " : "The ");
    say(name);
    say("  (");
    say(get_colour_short_name(race.default_attr));
    // A symbol outside printable ASCII is shown as a blank. The line break here and the one after
    // the figures make each of the two start on a new line.
    sayf(" '%c')\n", race.default_char >= 32 && race.default_char < 127 ? race.default_char : ' ');

    char speed[24], hit_points[32];
    // The speed text ends in two blanks of its own, so the next sayf puts "Hp:" straight after it.
    format_race_speed(speed, sizeof speed, "Spd:+%d  ", "Spd:-%d  ", race.speed);
    format_race_hit_points(hit_points, sizeof hit_points, &race);
    sayf("=== Num:%d  Lev:%d  Rar:%d  %sHp:%s  Ac:%d  Exp:%ld\n", index, race.level, race.rarity, speed, hit_points,
         race.ac, static_cast<long>(race.exp));

    if (text && *text) {
        say(text);
        say("  ");
    }
    write_kind_and_movement(race);
    // ESCORTS only chooses between "escorts" and "an escort"; without ESCORT it is not looked at.
    if (race.flags1 & mon1_ESCORT) {
        sayf("%s usually appears with ", pronoun);
        say((race.flags1 & mon1_ESCORTS) ? "escorts.  " : "an escort.  ");
    }
    if (race.flags1 & (mon1_FRIEND | mon1_FRIENDS)) sayf("%s usually appears in groups.  ", pronoun);
    write_spells(race, pronoun);
    write_defences(race, name, pronoun);
    write_alertness(race, pronoun, lower);
    write_drops(race, pronoun);
    write_blows(race, pronoun);
    // Writes out the unfinished last line and leaves a blank one. Without it the next race would
    // run on in the same paragraph.
    say(nullptr);
}

void write_monster_full_spoiler(const char* file_name) {
    if (!open_spoiler_file(file_name)) return;
    // The buffer outlives a spoiler, so it is emptied here in case text was left in it by an
    // earlier use.
    spoiler_line.pos = 0;
    spoiler_line.last_blank = no_blank;
    sayf("Monster Spoilers for Cryptward Version %d.%d.%d\n", spoiler_version_major, spoiler_version_minor,
         spoiler_version_patch);
    say("------------------------------------------\n");
    // The heading's own line break has already emptied the buffer, so this adds just one blank
    // line.
    say(nullptr);
    // With no limits loaded the count is 0 and the file holds only its heading.
    const int count = limits ? limits->monster_race_count : 0;
    for (int r = 1; r < count; r++) {
        const char* name = race_name(r);
        // Races with an empty name are passed over, and record 0 is never visited.
        if (!name[0]) continue;
        const monster_race& race = *race_record(r);
        write_race_spoiler_paragraph(r, race, name, get_record_text(data_monster, race.text));
    }
    close_spoiler_file();
}

// Asks which generator to use, picks a race spoiler_draws times at the player's current depth, and
// writes how often each race and each level came up. It draws over the whole screen and waits for
// a key.
void write_monster_generation_spoiler(const char* file_name) {
    if (!open_spoiler_file(file_name)) return;
    spoiler_printf("Monster Generation Spoiler for Cryptward Version %d.%d.%d\n", spoiler_version_major,
                   spoiler_version_minor, spoiler_version_patch);
    term_clear_screen();
    static const struct {
        int row;
        const char* text;
    } explanation[] = {
        {2, "Use the quick monster generator?."},
        {5, "Monster generation uses a three-level table:  The base probability, "},
        {6, "gotten from monster.txt, the modified probability as adjusted by , "},
        {7, "special monster restrictions (like only dragons), and the final , "},
        {8, "probability, which depends on values in the first two levels plus , "},
        {9, "the current generation depth.  , "},
        {11, "The quick monster generator builds the third probability level only ,"},
        {12, "once, and then draws monsters from it.  The standard method is to , "},
        {13, "rebuild the third probability level for each monster"},
    };
    for (const auto& line : explanation) draw_white_text_at(line.text, line.row, 5);
    draw_white_text_at("Command: ", 15, 0);
    // Only a small y chooses the quick generator; any other key means the standard one.
    const bool quick = read_input_char() == 'y';
    show_message("This may take a while...");
    refresh_unless_fresh_after();
    const int depth = player->current_depth;
    const int count = limits ? limits->monster_race_count : 0;
    // Indexed by race number, so it needs a slot for every race, including the unused 0.
    std::vector<long> by_race(static_cast<size_t>(count > 0 ? count : 0), 0);
    long by_level[spoiler_levels] = {};
    // Done once before the loop so that the repicks have a table to draw from, as the screen text
    // explains. Its result is dropped and not counted.
    if (quick) pick_monster_race(depth);
    for (long n = 0; n < spoiler_draws; n++) {
        show_draw_progress("%ld monsters created", n);
        const int r = quick ? repick_monster_race(depth) : pick_monster_race(depth);
        // A result of 0 or less, or past the last race, is no monster. Such draws are skipped, so
        // the counts can add up to less than the number of draws.
        const monster_race* race = r > 0 && r < count ? race_record(r) : nullptr;
        if (!race) continue;
        by_race[static_cast<size_t>(r)]++;
        // Guards the fixed array: a race at or above spoiler_levels is still counted by race but
        // is missing from the table by level.
        if (race->level < spoiler_levels) by_level[race->level]++;
    }
    spoiler_printf("\n\n\nNumber of monsters of various kinds (1,000,000 total)\n");
    spoiler_printf("         Generation Level:  %d\n\n", depth);
    for (int r = 1; r < count; r++) {
        if (!by_race[static_cast<size_t>(r)]) continue;
        char name[96];
        printable_copy(name, sizeof name, race_name(r));
        spoiler_printf("%-45s:%6ld\n", name, by_race[static_cast<size_t>(r)]);
    }
    spoiler_printf("\n\n\nMonster distribution by depth\n\n");
    write_level_counts(by_level);
    close_spoiler_file();
}

// Writes the table: collects the named races, sorts their numbers, then prints a row for each.
// Headings and rows use the same column widths, so a change to one format must be made in all
// three.
void write_monster_brief_spoiler(const char* file_name) {
    if (!open_spoiler_file(file_name)) return;
    spoiler_printf("Monster Spoilers for Cryptward Version %d.%d.%d\n", spoiler_version_major,
                   spoiler_version_minor, spoiler_version_patch);
    spoiler_printf("------------------------------------------\n\n");
    spoiler_printf("%-40.40s%4s%4s%6s%8s%4s  %11.11s\n", "Name", "Lev", "Rar", "Spd", "Hp", "Ac", "Visual Info");
    spoiler_printf("%-40.40s%4s%4s%6s%8s%4s  %11.11s\n", "----", "---", "---", "---", "--", "--", "-----------");
    const int count = limits ? limits->monster_race_count : 0;
    std::vector<uint16_t> races;
    for (int r = 1; r < count; r++)
        if (race_name(r)[0]) races.push_back(static_cast<uint16_t>(r));
    uint16_t mode = 2;
    // The sort takes no comparison argument and works through these two global hooks, so both must
    // be set before the call. They stay set afterwards.
    sort_compare_hook = compare_recall_entries;
    sort_swap_hook = swap_recall_entries;
    sort_with_hooks(races.data(), &mode, static_cast<int>(races.size()));
    for (const uint16_t r : races) {
        const monster_race* race = race_record(r);
        char name[96], shown[128], speed[16], hit_points[24], visual[32];
        printable_copy(name, sizeof name, race_name(r));
        const char* prefix = (race->flags1 & mon1_QUESTOR) ? "[Q] " : (race->flags1 & mon1_UNIQUE) ? "[U] " : "The ";
        format_to_buffer(shown, sizeof shown, "%s%s", prefix, name);
        format_race_speed(speed, sizeof speed, "+%d", "-%d", race->speed);
        format_race_hit_points(hit_points, sizeof hit_points, race);
        const unsigned char symbol = race->default_char >= 32 && race->default_char < 127 ? race->default_char : ' ';
        format_to_buffer(visual, sizeof visual, "%s '%c'", get_colour_short_name(race->default_attr), symbol);
        // The .40 and .11 cut long names and symbol descriptions as well as padding short ones,
        // which keeps the columns in line.
        spoiler_printf("%-40.40s%4d%4d%6s%8s%4d  %11.11s\n", shown, race->level, race->rarity, speed, hit_points,
                       race->ac, visual);
    }
    spoiler_printf("\n");
    close_spoiler_file();
}
