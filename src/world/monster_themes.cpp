/*
 * Chooses which monster races may be drawn for a themed area and enforces the choice. A
 * one-character code is turned into limits in the shared monster_theme_state, and theme_monster_ok
 * is then installed as the allocation hook that tests races against them. The order is fixed:
 * clear the old limits, fill in the new ones, and only then install, because the hook reads the
 * shared state. There is one such state, so a new theme replaces the last one together with its
 * name.
 */
#include "world/monster_themes.h"

#include <cstdlib>
#include <cstring>

#include "foundation/format.h"

#include "foundation/random.h"
#include "interface/player_record.h"
#include "monsters/monster_races.h"
#include "monsters/race_allocation.h"

monster_theme_record monster_theme_state = {};

// Each string holds 13 codes, and the array leaves one more place for the terminating zero. The
// codes are those choose_monster_theme takes, "*" for a random race's symbol included.
const char pit_theme_symbols[pit_theme_band_count][pit_theme_code_count + 1] = {
    "AA333ky**1a2S", "A33ooN1*Cfa2S", "A3ooou*##SE2Z", "A33oTT#phf1*Z", "A3TTuPPpvd1S2", "AATPPNdphfvgZ",
    "A3TPNudpHE1*2", "AATPNudphgE*Z", "APNudd*phvE*Z", "NNUUDD*phvTBZ", "ANUUDD*phWG*Z", "NNUUDD*phv*DZ",
};

namespace {

constexpr int elemental_themed_level = 1;
constexpr int undead_invisible_depth = 40;  // shallower, invisible undead stay out of themes
// Bits 8 to 11, which are acid, lightning, fire and cold; five_basic_breaths adds poison, bit 12.
constexpr uint32_t four_elemental_breaths = 0xF00;
constexpr uint8_t arcane_colour = 10;

// Matched with case and anywhere in the name, so a longer word that begins with "Fire" counts too.
const char* const elemental_words[] = {"Fire", "Hell", "Frost", "Cold", "Acid", "Water", "Energy"};

constexpr int any_race_tries = 2500;
constexpr int near_depth_tries = 200;
constexpr int undead_tries = 499;
constexpr int undead_theme_level = 40;
constexpr uint32_t breath_elec = 1u << 9, breath_fire = 1u << 10, breath_cold = 1u << 11, breath_poison = 1u << 12;
constexpr uint32_t breath_acid = 1u << 8, breath_light = 1u << 14, breath_dark = 1u << 15;
constexpr uint32_t breath_confusion = 1u << 16, breath_sound = 1u << 17;

const char ordered_symbols[] = "knosuyzGLMOPTUVW";
const char mimic_symbols[] = "!?=~|.";
const char treasure_symbols[] = "$!?=~|.";

// The names of themes that keep "misc", by symbol.
const char* const symbol_names[] = {
    "B:bird",        "C:canine",        "D:dragon",       "E:elemental",  "F:dragon fly", "G:ghost",
    "H:hybrid",      "I:insect",        "J:snake",        "K:killer beetle", "L:lich",    "M:mummy",
    "O:ogre",        "P:giant",         "Q:flesh mound",  "R:reptile",    "S:spider",     "T:troll",
    "U:demon",       "V:vampire",       "W:wraith",       "Y:yeti",       "Z:zephyr hound", "a:ant",
    "b:bat",         "c:centipede",     "d:dragon",       "e:floating eye", "f:feline",   "g:golem",
    "h:humanoid",    "i:icky thing",    "j:jelly",        "k:kobold",     "l:louse",      "m:mold",
    "n:naga",        "o:orc",           "p:human",        "q:quadruped",  "r:rodent",     "s:skeleton",
    "t:townsperson", "u:demon",         "v:vortex",       "w:worm",       "y:yelper",     "z:zombie",
    ",:mushroom patch",
};

// The breath kinds of dragon themes, by the roll that picks them.
struct dragon_kind {
    // The highest roll that still picks this kind; the table must stay in rising order, since the
    // first entry that reaches the roll wins.
    int last_roll;
    const char* name;
    uint32_t breaths;
};
const dragon_kind dragon_kinds[] = {
    {3, "dragon - acid", breath_acid},
    {7, "dragon - electricity", breath_elec},
    {11, "dragon - fire", breath_fire},
    {15, "dragon - cold", breath_cold},
    {19, "dragon - poison", breath_poison},
    {23, "dragon - multihued", five_basic_breaths},
    {25, "dragon - confusion", breath_confusion},
    {27, "dragon - sound", breath_sound},
    {29, "dragon - ethereal", breath_light | breath_dark},
};

// A named colour group of a theme.
struct colour_group {
    const char* name;
    // Shorter lists are filled up with zeros, which theme_monster_ok skips; the first colour must
    // be nonzero or the limit is off.
    uint8_t colours[theme_colour_count];
};
const colour_group elemental_groups[] = {
    {"fire", {4}}, {"frost", {9, 1}}, {"air", {14, 6}}, {"earth & water", {5, 15, 7, 2}}};
const colour_group human_groups[] = {{"school of sorcery", {4, 12, 10}},
                                     {"temple of piety", {5, 13, 1, 9}},
                                     {"gathering of nature", {3, 11}},
                                     {"den of thieves", {6, 14, 2, 8}},
                                     {"fighter's hall", {7, 15}}};

// strchr would find the terminating zero when asked for symbol 0, so that symbol is refused first.
bool symbol_in(char symbol, const char* pattern) { return symbol && std::strchr(pattern, symbol); }

void set_name(const char* name) { format_to_buffer(monster_theme_state.name, sizeof monster_theme_state.name, "%s", name); }
void set_symbols(const char* symbols) {
    format_to_buffer(monster_theme_state.symbols, sizeof monster_theme_state.symbols, "%s", symbols);
}
void set_colours(const uint8_t* colours) { std::memcpy(monster_theme_state.colours, colours, theme_colour_count); }

int race_count() { return limits && monster_race_table ? limits->monster_race_count : 0; }
// Gives 1 to race_count() - 1 and never race 0. It needs at least two races, which both searches
// check before drawing.
int random_race() { return 1 + static_cast<int>(random_below(race_count() - 1)); }
bool near_depth(const monster_race& race) {
    const int depth = player->current_depth;
    // At depth 20 the difference must be below 20 / 4 + 1 = 6, so levels 15 to 25 pass. At depth 0
    // only level 0 does.
    return std::abs(race.level - depth) < depth / 4 + 1;
}

// A symbol of some race that may appear at the level, nearer the depth at first; 0 for none.
char find_any_race_symbol(int level) {
    if (race_count() < 2) return 0;
    for (int t = 0; t < any_race_tries; t++) {
        const monster_race& race = monster_race_table[random_race()];
        if (!race.rarity || (race.flags1 & mon1_UNIQUE) || !race.level || race.level > level) continue;
        // The first 200 tries insist on a race near the player's depth; the other 2300 accept any
        // race up to the level, so a symbol is usually found even where few races are near.
        if (t < near_depth_tries && !near_depth(race)) continue;
        return static_cast<char>(race.default_char);
    }
    return 0;
}

// The symbol of a deep undead race near the depth; 0 for none.
char find_undead_symbol() {
    if (race_count() < 2) return 0;
    // The depth condition is never relaxed here, so the search can fail; the caller then falls
    // back to undead of every symbol.
    for (int t = 0; t < undead_tries; t++) {
        const monster_race& race = monster_race_table[random_race()];
        if (!(race.flags3 & mon3_UNDEAD) || (race.flags1 & mon1_UNIQUE)) continue;
        if (!symbol_in(static_cast<char>(race.default_char), "GLWV") || !near_depth(race)) continue;
        return static_cast<char>(race.default_char);
    }
    return 0;
}

void choose_dragon_theme(int level, bool* ordered) {
    set_symbols("dD");
    // A mixed theme sets no breath or colour limit, so any d or D passes.
    if (one_in(6)) {
        set_name("dragon - mixed");
        *ordered = false;
        return;
    }
    // The range of the roll opens more kinds with level. Below 24 it is 0 to 23, the five single
    // breaths and multihued; from 24 it reaches confusion and sound, from 33 ethereal. Rolls of 30
    // and more fall through the table to arcane: 2 in 32 above level 45, 5 in 35 above 70.
    const int n = level > 70 ? 35 : level > 45 ? 32 : level >= 33 ? 30 : level >= 24 ? 28 : 24;
    const int roll = static_cast<int>(random_below(n));
    *ordered = true;
    for (const dragon_kind& kind : dragon_kinds) {
        if (roll > kind.last_roll) continue;
        set_name(kind.name);
        monster_theme_state.breath_mask = kind.breaths;
        return;
    }
    // Arcane dragons are limited by colour and not by breath; theme_monster_ok recognises this
    // theme by its first colour and turns multihued breathers away.
    set_name("dragon - arcane");
    static const uint8_t arcane[theme_colour_count] = {10, 14, 13};
    set_colours(arcane);
}

// The limits of the code; code is the symbol a "*" search found.
void set_theme_limits(char code, int level, bool* ordered) {
    const char alone[2] = {code, 0};
    // Kept because the general rule below overwrites *ordered, while codes 6 and 7 hand the
    // caller's value back.
    const bool was_ordered = *ordered;
    // These are the defaults for a code that is simply a race symbol; the cases override what
    // differs. Breaths, colours and flags are set only where needed, so clear_monster_theme must
    // have run before.
    set_name("misc");
    set_symbols(alone);
    *ordered = symbol_in(code, ordered_symbols);
    switch (code) {
        case '!':
        case '.':
        case '=':
        case '?':
        case '~':
        case '|':
            set_name("mimic");
            set_symbols(mimic_symbols);
            *ordered = false;
            break;
        case '#':
        case 'X':
            set_name("creatures of earth");
            set_symbols("X#");
            *ordered = false;
            break;
        case '$':
            set_name("treasure");
            // Two times in three the item-like symbols join the "$", otherwise "$" stands alone.
            set_symbols(random_below(3) ? treasure_symbols : "$");
            *ordered = false;
            break;
        case '%':
            set_name("murkdeep");
            set_symbols("oOPT");
            *ordered = false;
            break;
        case '0':
            set_name("dungeon monsters");
            set_symbols("ykoOT");
            *ordered = false;
            break;
        case '1':
            set_name("insect");
            set_symbols("aclFIK");
            *ordered = false;
            break;
        case '2':
            set_name("reptile");
            set_symbols("nJR");
            *ordered = false;
            break;
        case '3':
            set_name("jelly");
            set_symbols("ijm,");
            *ordered = false;
            break;
        case '6': {
            static const uint8_t green[theme_colour_count] = {2};
            set_symbols("vEZ");
            set_colours(green);
            // Overrides what the caller asked for, as code 7 does too.
            monster_theme_state.uniques_allowed = 1;
            *ordered = was_ordered;
            break;
        }
        case '7': {
            static const uint8_t blue[theme_colour_count] = {9, 1}, red[theme_colour_count] = {4};
            set_symbols("vE");
            set_colours(one_in(2) ? blue : red);
            monster_theme_state.uniques_allowed = 1;
            *ordered = was_ordered;
            break;
        }
        case 'A':
            set_name("animal");
            // An empty list lifts the symbol limit, which would otherwise still be the code
            // itself, and leaves the flag to decide alone.
            set_symbols("");
            monster_theme_state.flag_mask = mon3_ANIMAL;
            *ordered = false;
            break;
        case 'D':
        case 'd': choose_dragon_theme(level, ordered); break;
        case 'E':
        case 'v':
            set_name(code == 'E' ? "elemental" : "vortex");
            *ordered = false;
            // Two times in three the theme stays with its one symbol; otherwise it takes both v
            // and E, limited to the colours of one group.
            if (random_below(3)) break;
            {
                const colour_group& group = elemental_groups[random_below(4)];
                set_name(group.name);
                set_symbols("vE");
                set_colours(group.colours);
            }
            break;
        case 'N': {
            // Above level 40, one time in three, a single undead symbol near the depth is tried.
            // Only success makes the theme ordered; symbol 0 leads to the flag limit over all
            // undead.
            const char symbol = level > undead_theme_level && one_in(3) ? find_undead_symbol() : 0;
            const char found[2] = {symbol, 0};
            *ordered = symbol != 0;
            if (symbol) {
                set_symbols(found);
            } else {
                set_name("undead");
                set_symbols("");
                monster_theme_state.flag_mask = mon3_UNDEAD;
            }
            break;
        }
        case 'P':
            set_name("giant");
            set_symbols(player->current_depth < 30 && one_in(3) ? "O" : "P");
            *ordered = true;
            break;
        case 'T':
            set_name("troll");
            *ordered = true;
            break;
        case 'U':
        case 'u':
            set_name("demon");
            // Level 39 gives u, levels 40 to 55 give both and level 56 gives U.
            set_symbols(level >= 40 && level <= 55 ? "uU" : level < 40 ? "u" : "U");
            *ordered = true;
            break;
        case 'h':
        case 'p':
            set_name(code == 'h' ? "humanoid" : "human");
            *ordered = false;
            // Two times in three only the code's own symbol is used. Of the rest, a quarter (1 in
            // 12 overall) mixes p and h freely, and the others are limited to the colours of one
            // of five groups.
            if (random_below(3)) break;
            set_symbols("ph");
            if (one_in(4)) {
                set_name("humans and humanoids");
            } else {
                const colour_group& group = human_groups[random_below(5)];
                set_name(group.name);
                set_colours(group.colours);
            }
            break;
        case 'o':
            set_name("orc");
            *ordered = true;
            break;
        default: break;
    }
    // A case that named its theme is finished. Otherwise the name is looked up by code, past the
    // symbol and the colon of the entry; a code without an entry, such as 6, stays "misc".
    if (std::strcmp(monster_theme_state.name, "misc") != 0) return;
    for (const char* entry : symbol_names)
        if (entry[0] == code) set_name(entry + 2);
}

}  // namespace

const char* choose_monster_theme(char code, int level, bool* ordered, bool uniques_allowed) {
    bool unchanged = ordered ? *ordered : false;
    // The caller may pass null for ordered; the local then takes the writes, so the helpers can
    // store without testing.
    bool* out = ordered ? ordered : &unchanged;
    clear_monster_theme(uniques_allowed);
    if (!code) {
        set_name("misc");
        drop_monster_theme();
        return monster_theme_state.name;
    }
    if (code == '*') {
        code = find_any_race_symbol(level);
        if (!code) {
            // The limits are already cleared, so a hook left over from an earlier theme is taken
            // away as well.
            drop_monster_theme();
            return nullptr;
        }
    }
    set_theme_limits(code, level, out);
    // Comes after the limits are complete, because installing applies the hook to the allocation
    // table.
    install_monster_theme();
    return monster_theme_state.name;
}

bool is_elemental_race(int r) {
    const monster_race* race = race_record(r);
    if (!race) return false;
    if (race->default_char == 'U' || race->default_char == 'u') return true;
    const char* name = race_name(r);
    for (const char* word : elemental_words)
        if (std::strstr(name, word)) return true;
    return (race->spells1 & four_elemental_breaths) != 0;
}

bool theme_monster_ok(int r) {
    if (player->themed_level_now == elemental_themed_level) return is_elemental_race(r);
    const monster_race* race = race_record(r);
    if (!race) return false;
    const monster_theme_record& theme = monster_theme_state;
    const char symbol = static_cast<char>(race->default_char);
    // Every limit that is set must pass; an empty or zero one is skipped.
    if (theme.symbols[0] && !symbol_in(symbol, theme.symbols)) return false;
    if (theme.flag_mask) {
        if (!(race->flags3 & theme.flag_mask)) return false;
        // Applies only to themes with a flag limit: at depth 39 an invisible undead race is
        // refused, at depth 40 it is admitted.
        if (player->current_depth < undead_invisible_depth && (race->flags3 & mon3_UNDEAD) &&
            (race->flags2 & mon2_INVISIBLE))
            return false;
    }
    // The whole spell word is compared, so a race with the right breath and one more spell in that
    // word fails too.
    if (theme.breath_mask && race->spells1 != theme.breath_mask) return false;
    if (theme.colours[0]) {
        const bool dragons = std::strchr(theme.symbols, 'd') || std::strchr(theme.symbols, 'D');
        if (dragons && theme.colours[0] == arcane_colour && race->spells1 == five_basic_breaths) return false;
        bool matched = false;
        // Zero entries are padding and must not match a race whose colour is 0.
        for (uint8_t colour : theme.colours) matched |= colour && colour == race->default_attr;
        if (!matched) return false;
    }
    if (!(race->flags1 & mon1_UNIQUE)) return true;
    // Rolled afresh on each call, so the same unique may pass one test and fail the next.
    return theme.uniques_allowed && random_below(5) == 0;
}

void clear_monster_theme(bool uniques_allowed) {
    // Empties the name too, so a pointer returned earlier by choose_monster_theme reads as an
    // empty string from here on.
    monster_theme_state = {};
    monster_theme_state.uniques_allowed = uniques_allowed;
}

void install_monster_theme() {
    race_restriction_hook = theme_monster_ok;
    apply_race_restriction();
}

void drop_monster_theme() {
    // Only the hook goes; the limits and the name stay in the state, which lets
    // choose_monster_theme return "misc" after dropping.
    race_restriction_hook = nullptr;
    apply_race_restriction();
}

void set_symbol_theme(char symbol) {
    clear_monster_theme(true);
    // The cleared state supplies the zero that ends the string. Symbol 0 would leave it empty and
    // so set no symbol limit.
    monster_theme_state.symbols[0] = symbol;
    install_monster_theme();
}
