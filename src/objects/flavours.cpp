/*
 * Deals looks to object kinds so that one seed gives the same result each time, given the same
 * data. assign_flavours lends the quick generator its seed, binds the fixed flavours, deals the
 * free ones class by class and then makes the scroll titles. All draws come from one sequence, so
 * changing their order or number changes what a stored seed yields. Awareness is settled
 * afterwards from the flavour indices, and the lookups read the finished tables. Resetting symbols
 * and colours is independent of the deal.
 */
#include "objects/flavours.h"

#include <cstring>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "interface/display_flags.h"
#include "interface/prefs.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"

uint32_t flavour_seed = 0;
char scroll_titles[scroll_title_count][scroll_title_size];
uint8_t object_class_colours[object_class_count];

// Syllables are drawn by position, so reordering or inserting entries changes the titles of a
// stored seed. None is longer than 4 letters, which the word buffer relies on: 2 * 4 and a
// terminator make 9.
const char* const title_syllables[title_syllable_count] = {
    "a",    "ab",   "ag",   "aks",  "ala",  "an",   "ankh", "app",  "arg",  "arze", "ash",  "aus",  "ban",  "bar",
    "bat",  "bek",  "bie",  "bin",  "bit",  "bjor", "blu",  "bot",  "bu",   "byt",  "can",  "comp", "con",  "cos",
    "cre",  "czra", "dalf", "dan",  "den",  "der",  "doe",  "dok",  "dora", "eep",  "el",   "eng",  "er",   "ere",
    "erk",  "esh",  "evs",  "fa",   "fid",  "fin",  "flit", "for",  "fri",  "fu",   "gan",  "gar",  "glen", "gop",
    "gre",  "ha",   "he",   "hyd",  "i",    "ing",  "ion",  "ip",   "ish",  "it",   "ite",  "iv",   "jo",   "kho",
    "kli",  "klis", "la",   "lech", "man",  "mar",  "me",   "mi",   "mic",  "mik",  "mon",  "mung", "mur",  "nag",
    "nej",  "nelg", "nep",  "ner",  "nes",  "nis",  "nih",  "nin",  "o",    "od",   "ood",  "org",  "orn",  "ox",
    "oxy",  "pay",  "pet",  "ple",  "plu",  "po",   "pot",  "prok", "qua",  "qur",  "re",   "rea",  "rhov", "ri",
    "ro",   "rog",  "rok",  "rol",  "sa",   "san",  "sat",  "see",  "sef",  "seh",  "shu",  "ski",  "sna",  "sne",
    "snik", "sno",  "so",   "sol",  "sri",  "sta",  "sun",  "ta",   "tab",  "tem",  "ther", "ti",   "tox",  "trol",
    "tue",  "turs", "u",    "ulk",  "um",   "un",   "uni",  "ur",   "val",  "viv",  "vly",  "vom",  "wah",  "wed",
    "werg", "wex",  "whon", "wun",  "x",    "yerg", "yp",   "zun",  "tri",  "blaa",
};

namespace {

// The order in which classes take their free flavours.
constexpr uint8_t flavoured_classes[] = {
    tval_ring, tval_amulet, tval_staff, tval_wand, tval_rod, tval_food, tval_potion, tval_scroll,
};

constexpr int mushroom_sval_limit = 32;
constexpr size_t title_text_limit = 15;  // the leading blank and 14 characters
constexpr size_t title_prefix_length = 4;

// Gives 0 until both the limits and the table are loaded, which makes the loops over kinds empty.
int kind_count() { return limits && object_kind_table ? limits->object_kind_count : 0; }
int flavour_count() { return limits && flavor_table ? limits->flavor_count : 0; }

// Puts back the quick mode and its state, whatever way the deal ends.
struct quick_mode_scope {
    // These initialisers run before the constructor body, so they save the mode and state before
    // the seed replaces them.
    uint8_t mode = random_quick_mode;
    uint32_t state = random_state.quick_state;
    explicit quick_mode_scope(uint32_t seed) {
        random_state.quick_state = seed;
        random_quick_mode = 1;
    }
    ~quick_mode_scope() {
        random_quick_mode = mode;
        random_state.quick_state = state;
    }
    quick_mode_scope(const quick_mode_scope&) = delete;
    quick_mode_scope& operator=(const quick_mode_scope&) = delete;
};

// One word of one or two syllables into word (room for 9); its length.
size_t make_title_word(char* word) {
    // Draws 0..29 give one syllable, so about 30 words in 100 are short.
    int syllables = random_below(100) < 30 ? 1 : 2;
    size_t length = 0;
    for (int i = 0; i < syllables; i++) {
        const char* s = title_syllables[random_below(title_syllable_count)];
        size_t n = std::strlen(s);
        std::memcpy(word + length, s, n);
        length += n;
    }
    word[length] = 0;
    return length;
}

void make_title(char* title) {
    char text[title_text_limit + 1];
    size_t length = 0;
    for (;;) {
        char word[9];
        size_t n = make_title_word(word);
        // The extra 1 is the blank before the word. At length 9 a 5-letter word just fits (15),
        // and a 6-letter word ends the title. The first word needs at most 9, so a title is never
        // empty. The rejected word has already used its draws.
        if (length + n + 1 > title_text_limit) break;
        text[length++] = ' ';
        std::memcpy(text + length, word, n);
        length += n;
    }
    text[length] = 0;
    std::memcpy(title, text + 1, length);  // without the leading blank, terminator included
}

void build_scroll_titles() {
    for (int i = 0; i < scroll_title_count; i++) {
        bool repeated;
        do {
            make_title(scroll_titles[i]);
            repeated = false;
            // Titles must differ within their first 4 characters, blanks included, not merely as a
            // whole. A clash redraws the entire title.
            for (int j = 0; j < i && !repeated; j++)
                repeated = std::strncmp(scroll_titles[i], scroll_titles[j], title_prefix_length) == 0;
        } while (repeated);
    }
}

// Kinds already bound to a fixed flavour are passed over, which is why binding has to come first.
bool takes_random_flavour(const object_kind& kind, int tval) {
    return kind.tval == tval && !kind.flavor_index && (tval != tval_food || kind.sval < mushroom_sval_limit);
}

template <typename T>
void reset_visuals(T* table, int count) {
    if (!table) return;
    for (int i = 0; i < count; i++) {
        table[i].display_attr = table[i].default_attr;
        table[i].display_char = table[i].default_char;
    }
}

}  // namespace

const char* scroll_title_of(int sval) {
    return sval >= 0 && sval < scroll_title_count ? scroll_titles[sval] : nullptr;
}

const flavor* kind_flavour(const object_kind* kind) {
    // Index 0 stands for "no flavour", so the loops over flavours start at 1.
    if (!kind || !kind->flavor_index || kind->flavor_index >= flavour_count()) return nullptr;
    return &flavor_table[kind->flavor_index];
}

void bind_fixed_flavours() {
    for (int f = 1; f < flavour_count(); f++) {
        const flavor& flav = flavor_table[f];
        if (!flav.tval || flav.sval == flavor_any_sval) continue;
        for (int k = 1; k < kind_count(); k++) {
            object_kind& kind = object_kind_table[k];
            // The search goes on after a match, so several kinds can share the flavour, and a
            // later flavour for the same sub-kind replaces an earlier one.
            if (kind.tval == flav.tval && kind.sval == flav.sval) kind.flavor_index = static_cast<uint16_t>(f);
        }
    }
}

void assign_random_flavours(int tval) {
    int free_count = 0;
    for (int f = 1; f < flavour_count(); f++)
        if (flavor_table[f].tval == tval && flavor_table[f].sval == flavor_any_sval) free_count++;
    for (int k = 1; k < kind_count(); k++) {
        object_kind& kind = object_kind_table[k];
        if (!takes_random_flavour(kind, tval)) continue;
        // The stop comes before the draw, which needs at least one free flavour to choose from.
        if (!free_count) stop_with_error_formatted("Not enough flavors for tval %d.", tval);
        int pick = static_cast<int>(random_below(free_count));
        for (int f = 1; f < flavour_count(); f++) {
            flavor& flav = flavor_table[f];
            if (flav.tval != tval || flav.sval != flavor_any_sval) continue;
            // The pick counts down over free entries only: with entries 5, 9 and 12 free, a pick
            // of 2 passes 5 and 9 and takes 12.
            if (pick-- == 0) {
                kind.flavor_index = static_cast<uint16_t>(f);
                // Writing the sub-kind takes the flavour out of the free ones, so no second kind
                // can draw it and free_count stays in step with the table.
                flav.sval = kind.sval;
                break;
            }
        }
        free_count--;
    }
}

bool kind_known_on_sight(int k) {
    const object_kind* kind = kind_record(k);
    if (!kind) return false;
    switch (kind->tval) {
        case tval_skeleton:
        case tval_bottle:
        case tval_junk:
        case tval_spike:
        case tval_rod:
        case tval_scroll:
        case tval_potion:
        case tval_flask:
        case tval_food:
        case tval_magic_book:
        case tval_prayer_book:
        case tval_lore_stone:
        case tval_tome:
            return true;
        case tval_light:
        case tval_amulet:
        case tval_ring:
            // Lights, amulets and rings depend on the kind's own flag, unlike the classes above.
            return (kind->flags3 & obj3_EASY_KNOW) != 0;
        default:
            return false;
    }
}

void assign_flavours() {
    {
        // The inner block ends the scope as soon as the draws are done, which puts the generator
        // back before the kinds are marked.
        quick_mode_scope quick(flavour_seed);
        bind_fixed_flavours();
        for (uint8_t tval : flavoured_classes) assign_random_flavours(tval);
        build_scroll_titles();
    }
    for (int k = 1; k < kind_count(); k++) {
        object_kind& kind = object_kind_table[k];
        if (!kind.name) continue;
        // Must follow the deal, since only then does index 0 mean that the kind has no flavour.
        // Awareness is only ever set here, so what flavoured kinds already have is kept.
        if (!kind.flavor_index) kind.aware = 1;
        kind.known_on_sight = kind_known_on_sight(k);
    }
}

const char* object_info_kind_text(int tval, int sval) {
    const object_kind* kind = kind_record(find_kind_index(tval, sval));
    switch (tval) {
        case tval_scroll:
            // Titles go by sub-kind alone, so this needs no matching kind record. The classes
            // below pass through kind_flavour, which accepts a missing kind.
            return scroll_title_of(sval);
        case tval_amulet:
        case tval_ring:
        case tval_staff:
        case tval_wand:
        case tval_rod:
        case tval_potion: {
            const flavor* flav = kind_flavour(kind);
            return flav ? get_record_text(data_flavor, flav->text) : nullptr;
        }
        default:
            return nullptr;
    }
}

int restore_default_visuals() {
    if (limits) {
        reset_visuals(terrain_table, limits->terrain_count);
        reset_visuals(object_kind_table, limits->object_kind_count);
        reset_visuals(monster_race_table, limits->monster_race_count);
        reset_visuals(flavor_table, limits->flavor_count);
    }
    std::memset(object_class_colours, 1, sizeof object_class_colours);
    // Read last so that its settings apply on top of the defaults; an earlier read would be
    // overwritten by the resets.
    return load_pref_file(graphics_mode ? "graf.prf" : "font.prf");
}
