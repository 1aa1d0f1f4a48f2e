// The library's world and item files (limits, terrain, object kinds, flavours, ego items,
// artifacts, item sets, chests, store owners and price factors) loaded through the real
// parsers and checked rule by rule; every failure names the rule and the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content_check.h"
#include "data/data_files.h"
#include "data/flag_names.h"
#include "data/object_records.h"
#include "data/player_records.h"
#include "game/floor_traps.h"

namespace {

// These are the counts the rules demand of limits.txt. They also bound the loops over chest tables
// and prices, and race_count is the row length of the price table.
constexpr int race_count = 13;
constexpr int class_count = 9;

// Bit of an object flag by its data-file name: word 0..2 and mask.
struct flag_bit {
    // A mask of 0 means that the name was not found. The word is then 0 as well and says nothing.
    int word;
    uint32_t mask;
};

// The search returns the bit number and stores the number of the table it was found in, which
// serves as the word index. A negative result becomes the empty mask.
flag_bit flag(const char* name) {
    int table = -1;
    int bit = find_flag_in_tables(object_flag_names, object_flag_word_count, name, &table);
    return bit < 0 ? flag_bit{0, 0} : flag_bit{table, 1u << bit};
}

// A name that is in no table counts as a flag not carried, so the names written in the rules must
// be spelled as in the data files.
bool has_flag(uint32_t f1, uint32_t f2, uint32_t f3, const char* name) {
    flag_bit b = flag(name);
    uint32_t words[3] = {f1, f2, f3};
    return b.mask && (words[b.word] & b.mask);
}

// Works for any record with flags1 to flags3, which lets kinds, egos and artifacts share the same
// rule code.
template <typename R>
bool has(const R& r, const char* name) {
    return has_flag(r.flags1, r.flags2, r.flags3, name);
}

// STR .. SPEED: the flags whose strength is the pval.
constexpr uint32_t pval_flags_mask = 0x1FFF;

// The header keeps its records untyped, so T must be the type the file was loaded with; nothing
// here checks it.
template <typename T>
const T* records_of(const data_file_header& h) {
    return static_cast<const T*>(h.records);
}

// The name at a buffer offset of a loaded file; "" for none or an offset past the buffer.
std::string name_at(const data_file_header* h, uint32_t offset) {
    // Offset 0 stands for "no name", so the text at the start of the buffer is not returned as
    // one.
    return offset && h->names && offset < h->name_size ? std::string(h->names + offset) : std::string();
}

// Gives texts such as "object.txt record 12 (name)", or just the part before the bracket for a
// nameless record. The test with broken records searches for this form, so a change here has to be
// made there too.
std::string label(const data_file_header& h, const char* file, long index, uint32_t name) {
    std::string text = std::string(file) + " record " + std::to_string(index);
    std::string n = name_at(&h, name);
    return n.empty() ? text : text + " (" + n + ")";
}

// ---- object kinds ---------------------------------------------------------------------------

bool is_flavoured(const object_kind& k) {
    // Class 80 is split: svals below 32 are flavoured, the rest are plain and need an article and
    // a plural in their names. check_flavours repeats both the class list and this split, so the
    // two must change together.
    switch (k.tval) {
    case 40: case 45: case 55: case 65: case 66: case 70: case 75: return true;
    case 80: return k.sval < 32;
    default: return false;
    }
}

// Returns the first named kind with this pair in record order, or 0 when there is none. Record 0
// is left out of the search, which is what frees 0 to mean "not found"; callers test for it before
// using the index.
long find_kind(const data_file_header& h, int tval, int sval) {
    const object_kind* kinds = records_of<object_kind>(h);
    for (long i = 1; i < h.record_count; i++) {
        if (kinds[i].name && kinds[i].tval == tval && kinds[i].sval == sval) return i;
    }
    return 0;
}

// One slot with a nonzero rarity is enough, at whatever level.
bool kind_is_allocated(const object_kind& k) {
    for (int s = 0; s < object_alloc_slots; s++) {
        if (k.alloc_rarity[s]) return true;
    }
    return false;
}

// (tval, sval) pairs every store kind table asks for.
const std::vector<std::pair<int, int>>& store_stock_pairs() {
    // Built once, on the first call, and kept for later ones. The list is written out by hand and
    // has to follow the store tables.
    static const std::vector<std::pair<int, int>> pairs = [] {
        std::vector<std::pair<int, int>> p = {
            {80, 35}, {80, 32}, {80, 33}, {80, 39}, {80, 38}, {39, 0}, {39, 1}, {77, 0}, {5, 0}, {16, 1},
            {17, 1}, {18, 1}, {20, 1}, {20, 4}, {35, 1}, {30, 2}, {30, 3}, {32, 2}, {32, 3}, {32, 5},
            {36, 2}, {36, 4}, {36, 6}, {36, 7}, {36, 11}, {37, 3}, {37, 4}, {37, 6}, {37, 7}, {37, 8},
            {37, 9}, {31, 1}, {31, 2}, {34, 1}, {34, 2}, {34, 3}, {34, 4}, {23, 4}, {23, 5}, {23, 7},
            {23, 8}, {23, 10}, {23, 11}, {23, 12}, {23, 16}, {23, 17}, {23, 18}, {23, 20}, {23, 21},
            {23, 25}, {22, 2}, {22, 5}, {22, 8}, {22, 10}, {22, 11}, {22, 28}, {22, 22}, {19, 2},
            {19, 12}, {19, 13}, {19, 23}, {21, 2}, {21, 3}, {21, 5}, {21, 8}, {21, 12}, {21, 13},
            {21, 15}, {70, 37}, {70, 14}, {70, 33}, {70, 34}, {70, 22}, {75, 28}, {75, 32}, {75, 34},
            {75, 31}, {75, 36}, {75, 27}, {75, 26}, {75, 30}, {75, 41}, {75, 35}, {70, 17}, {70, 18},
            {70, 16}, {70, 9}, {70, 10}, {70, 12}, {70, 24}, {70, 8}, {70, 36}, {70, 25}, {70, 11},
            {70, 28}, {70, 29}, {70, 30}, {70, 32}, {70, 42}, {75, 42}, {75, 43}, {75, 44}, {75, 45},
            {75, 46}, {75, 47}, {45, 23}, {45, 7}, {45, 16}, {40, 7}, {40, 3}, {40, 4}, {65, 9},
            {65, 10}, {65, 8}, {65, 15}, {65, 14}, {45, 9}, {45, 8}, {45, 6}, {55, 12}, {55, 13},
            {55, 10}, {55, 11}, {55, 14}, {55, 15}, {55, 4}, {55, 5}, {65, 5}, {65, 6}, {65, 13},
            {55, 8}, {55, 9}, {55, 0}, {55, 1}};
        // Adds the first four books of the four realms, 4 * 4 = 16 pairs.
        for (int tval = 90; tval <= 93; tval++) {
            for (int sval = 0; sval <= 3; sval++) p.push_back({tval, sval});
        }
        return p;
    }();
    return pairs;
}

// Both ends of the range count. For class 80, svals 0 to 41 less the 13 listed in without leave 29
// that need a kind.
struct sval_range {
    int tval;
    int first, last;
    std::vector<int> without;  // svals with no effect
};

bool in_list(std::initializer_list<int> list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Ring and amulet svals whose new objects get a rolled pval, or any rolled number at all.
bool jewellery_rolls_pval(int tval, int sval) {
    // Any tval other than 45 is read as an amulet, so callers must have narrowed the class to 40
    // or 45 first.
    return tval == 45 ? in_list({0, 2, 3, 23, 24, 26, 27, 31, 40, 41}, sval) : in_list({0, 2, 5, 6, 7, 8}, sval);
}
// A superset of the pval list: rings such as 15 and 28 roll other numbers but no pval. They need
// no pval powers, yet they are also not required to be known on sight.
bool jewellery_rolls_numbers(int tval, int sval) {
    return jewellery_rolls_pval(tval, sval) || (tval == 45 && in_list({15, 16, 17, 18, 19, 28, 29, 30}, sval));
}

// The powers that go with a kind's fixed role: jewellery generation rolls pvals, bonuses and
// curses by sval, and the activating rings and dragon scales breathe or cast one element each.
void check_fixed_powers(const data_file_header& h, rule_log& report) {
    const object_kind* kinds = records_of<object_kind>(h);
    auto where = [&](long i) { return label(h, "object.txt", i, kinds[i].name); };
    for (long i = 1; i < h.record_count; i++) {
        const object_kind& k = kinds[i];
        // Kinds with INSTA_ART are passed over, since the rules below concern what ordinary new
        // jewellery rolls by its sval.
        if (!k.name || (k.tval != 40 && k.tval != 45) || has(k, "INSTA_ART")) continue;
        bool pval_powers = (k.flags1 & pval_flags_mask) != 0;
        // Reports a mismatch either way: pval powers on a kind whose pval is not rolled, and a
        // rolled pval with no power to apply it to.
        if (pval_powers != jewellery_rolls_pval(k.tval, k.sval))
            report.check(false, "jewellery has pval powers exactly when its pval is rolled", where(i));
        // Rings 0, 2 and 3 and amulet 0 are the always-cursed ones.
        bool always_cursed = k.tval == 45 ? in_list({0, 2, 3}, k.sval) : k.sval == 0;
        if (always_cursed && !has(k, "LIGHT_CURSE")) report.check(false, "always-cursed jewellery carries LIGHT_CURSE", where(i));
        // Where nothing is rolled there is no number left to find out, so such a kind has to be
        // known at once.
        if (!jewellery_rolls_numbers(k.tval, k.sval) && !has(k, "EASY_KNOW"))
            report.check(false, "jewellery without rolled numbers is known on sight (EASY_KNOW)", where(i));
    }
    struct element_fit {
        int tval, sval;
        std::vector<const char*> flags;
    };
    // Several flags in a row mean that the kind needs all of them: scale mail 6 must resist all
    // five elements listed, and each one lacking adds its own entry to the log.
    const element_fit fits[] = {
        {45, 15, {"RES_ELEC"}}, {45, 17, {"RES_ACID"}}, {45, 18, {"RES_FIRE"}}, {45, 19, {"RES_COLD"}},
        {38, 1, {"RES_ACID"}}, {38, 2, {"RES_ELEC"}}, {38, 3, {"RES_COLD"}}, {38, 4, {"RES_FIRE"}},
        {38, 5, {"RES_POIS"}}, {38, 6, {"RES_ACID", "RES_ELEC", "RES_FIRE", "RES_COLD", "RES_POIS"}},
        {38, 10, {"RES_LITE", "RES_DARK"}}, {38, 12, {"RES_SOUND", "RES_SHARD"}}, {38, 14, {"RES_CONFU"}},
        {38, 16, {"RES_SOUND"}}, {38, 18, {"RES_CHAOS", "RES_DISEN"}},
        {38, 20, {"RES_SOUND", "RES_SHARD", "RES_CHAOS", "RES_DISEN"}},
        {38, 30, {"RES_ACID", "RES_ELEC", "RES_FIRE", "RES_COLD"}},
    };
    for (const element_fit& f : fits) {
        long i = find_kind(h, f.tval, f.sval);
        if (!i) continue;  // a missing kind is reported with its role
        for (const char* flag : f.flags)
            if (!has(kinds[i], flag)) report.check(false, "rings and scales resist what they cast or breathe", where(i));
    }
}

// Checks one record at a time first, then the roles that particular pairs must fill, then coins,
// store stock and the spread over depths. Broken rules are logged and the walk goes on, so one run
// shows them together. Everything is read through h, because the test with broken records passes a
// header that points at an altered copy.
void check_object_kinds(const data_file_header& h, rule_log& report) {
    const object_kind* kinds = records_of<object_kind>(h);
    const int count = h.record_count;
    auto name_of = [&](long i) { return name_at(&h, kinds[i].name); };
    auto where = [&](long i) { return label(h, "object.txt", i, kinds[i].name); };

    // Index 477 needs a count of at least 478. A smaller file is logged and still checked, apart
    // from an empty one, where reading record 0 below would already be out of bounds.
    if (count <= 477) report.check(false, "kind 477 exists (more than 477 kinds)", "limits.txt K");
    if (count == 0) return;
    if (!kinds[0].name || !kinds[0].default_char) report.check(false, "kind 0 holds the pile glyph", where(0));

    std::set<std::pair<int, int>> pairs;
    bool town = false;
    for (long i = 1; i < count; i++) {
        const object_kind& k = kinds[i];
        // Nameless records are gaps in the numbering and are held to none of the rules in this
        // loop.
        if (!k.name) continue;
        std::string name = name_of(i);
        // The insert fails for the second record with a pair, so the higher record number is the
        // one reported.
        if (!pairs.insert({k.tval, k.sval}).second) report.check(false, "every (tval, sval) pair is unique", where(i));
        if (name.find('|') != std::string::npos) report.check(false, "no '|' in kind names", where(i));
        // The search gives npos when there is no '&'. Otherwise it must be the first character
        // with a blank after it, so both "&Sword" and "Sword &" would be reported.
        size_t amp = name.find('&');
        if (amp != std::string::npos && (amp != 0 || name.compare(0, 2, "& ") != 0))
            report.check(false, "'&' only at the start, followed by a blank", where(i));
        bool insta = has(k, "INSTA_ART");
        // Coins, flavoured kinds and books get their article and plural from a pattern for the
        // class, so the marks may not stand in the name. A flavoured kind or book with INSTA_ART
        // goes to the other branch and must have them, like a plain kind.
        if (k.tval == 100 || ((is_flavoured(k) || (k.tval >= 90 && k.tval <= 93)) && !insta)) {
            if (name.find_first_of("&~#") != std::string::npos)
                report.check(false, "class-patterned and coin kinds carry no '&', '~' or '#'", where(i));
        } else if (name.compare(0, 2, "& ") != 0 || name.find('~') == std::string::npos) {
            report.check(false, "plain kinds name their article and plural ('& ' and '~')", where(i));
        }
        if ((k.tval == 55 || k.tval == 65 || k.tval == 66) && k.pval <= 0)
            report.check(false, "staffs and wands have charges, rods a recharge time (pval above 0)", where(i));
        if (k.tval == 70 && k.sval > 59) report.check(false, "scroll svals stay below 60", where(i));
        if (has(k, "LIGHT_CURSE") && k.cost > 0) report.check(false, "LIGHT_CURSE only on cursed kinds", where(i));
        if (k.tval == 39 && !has(k, "EASY_KNOW")) report.check(false, "lights are known on sight (EASY_KNOW)", where(i));
        // A new torch or lantern burns 1 + rand(pval) turns; without fuel it gives no light.
        if (k.tval == 39 && k.sval <= 1 && k.pval <= 0) report.check(false, "torches and lanterns come fuelled (pval above 0)", where(i));
        // Compares two truth values, so it catches a small chest with sval 5 or more as well as a
        // chest below 5 whose name lacks "Small".
        if (k.tval == 7 && (name.find("Small") != std::string::npos) != (k.sval < 5))
            report.check(false, "chests of sval below 5 are the small ones", where(i));
        if (has(k, "THROWING") && (k.tval < 20 || k.tval > 23))
            report.check(false, "THROWING only on diggers and weapons", where(i));
        for (int s = 0; s < object_alloc_slots; s++) {
            // A rarity of 0 marks an unused slot. Its level must be skipped, because an empty slot
            // usually holds level 0 and would pass for town stock.
            if (!k.alloc_rarity[s]) continue;
            if (k.alloc_level[s] == 0) town = true;
            if (k.alloc_level[s] > 127) report.check(false, "allocation levels stay within 0-127", where(i));
            if (k.tval == 100) report.check(false, "coins are never allocated as objects", where(i));
        }
    }
    // One level-0 slot among all the kinds is enough. Without any, building the allocation tables
    // stops the game with "No town objects!".
    if (!town) report.check(false, "level-0 allocation entries stock the town", "object.txt");

    // The effects known for each class, as inclusive sval ranges with the gaps taken out. A new
    // effect must be added here for its kind to be demanded.
    const std::vector<sval_range> effects = {
        {80, 0, 41, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 34}},
        {75, 0, 60, {3, 8, 10, 12, 14}},
        {70, 0, 48, {6, 31, 43}},
        {55, 0, 43, {27, 34, 35, 36, 37, 38, 39}},
        {65, 0, 43, {32, 33, 34, 35, 36, 37, 38, 39}},
        {66, 0, 43, {6, 12, 33, 34, 35, 36, 37, 38, 39}},
    };
    // Looks up each sval that is not excepted. When the broken-record test turns (80, 32) into a
    // second (80, 35), this loop reports (80, 32) as missing.
    for (const sval_range& r : effects) {
        for (int sval = r.first; sval <= r.last; sval++) {
            if (std::find(r.without.begin(), r.without.end(), sval) != r.without.end()) continue;
            if (!find_kind(h, r.tval, sval))
                report.check(false, "every sval with an effect has a kind",
                            "object.txt (" + std::to_string(r.tval) + ", " + std::to_string(sval) + ")");
        }
    }

    // A null flag means that the kind merely has to exist. With a flag, the kind must carry it
    // too.
    struct required {
        int tval, sval;
        const char* rule;
        const char* flag;
    };
    std::vector<required> needed;
    for (int s : {0, 1, 2, 3, 5, 16, 23, 24, 26, 27, 28, 29, 30, 31, 40, 41}) needed.push_back({45, s, "rings with fixed roles", nullptr});
    for (int s : {15, 17, 18, 19}) needed.push_back({45, s, "activating rings", "ACTIVATE"});
    for (int s : {0, 2, 5, 6, 7, 8}) needed.push_back({40, s, "amulets with fixed roles", nullptr});
    for (int s : {9, 15}) needed.push_back({40, s, "activating amulets", "ACTIVATE"});
    for (int s : {1, 2, 3, 4, 5, 6, 10, 12, 14, 16, 18, 20, 30}) needed.push_back({38, s, "dragon scale mails", "ACTIVATE"});
    for (auto [t, s] : std::vector<std::pair<int, int>>{{39, 0}, {39, 1}, {77, 0}, {5, 0}, {20, 1}, {20, 4},
                                                       {16, 1}, {16, 2}, {17, 1}, {17, 2}, {18, 1}, {18, 2},
                                                       {21, 50}, {33, 50}, {19, 24}, {21, 20}, {21, 4},
                                                       {22, 30}, {22, 14}, {23, 30}, {23, 28}, {34, 10},
                                                       {37, 30}, {37, 25}, {37, 20}})
        needed.push_back({t, s, "kinds the game names by number", nullptr});
    // Nine books for each of the four realms, 36 pairs. The store stock asks for the first four of
    // each again, but with a positive cost.
    for (int t = 90; t <= 93; t++) {
        for (int s = 0; s <= 8; s++) needed.push_back({t, s, "books of every realm, svals 0-8", nullptr});
    }
    for (const required& r : needed) {
        long i = find_kind(h, r.tval, r.sval);
        std::string which = "object.txt (" + std::to_string(r.tval) + ", " + std::to_string(r.sval) + ")";
        // The flag is looked at only when the kind was found. Index 0 would otherwise lead to the
        // flags of the pile record.
        if (!i) report.check(false, r.rule, which);
        else if (r.flag && !has(kinds[i], r.flag)) report.check(false, std::string(r.rule) + " carry " + r.flag, where(i));
    }
    check_fixed_powers(h, report);
    for (int sval : {2, 12, 13, 23, 24}) {
        long i = find_kind(h, 19, sval);
        // A launcher that is not there is passed over at this point: sval 24 is reported from the
        // list of needed kinds, the other four from the store stock.
        if (i && kinds[i].dice_count < 2) report.check(false, "launchers give their multiplier as the dice count", where(i));
    }
    // The count is tested before record 477 is read, since a short file was only logged above.
    if (count > 477 && (kinds[477].tval != 39 || !kinds[477].name)) report.check(false, "kind 477 is a light", where(477));
    for (int tval : {1, 2, 3, 7}) {
        bool any = false;
        for (long i = 1; i < count; i++) any = any || (kinds[i].name && kinds[i].tval == tval);
        if (!any) report.check(false, "chests and junk classes have kinds", "object.txt tval " + std::to_string(tval));
    }

    // Coins: (100, 1) and the eleven kinds after it, ascending in level.
    long first = find_kind(h, 100, 1);
    std::set<int> coin_svals;
    // Starts at -1 so that the first coin may have level 0. Each later coin must be strictly above
    // the one before it.
    int last_level = -1;
    for (long i = first, n = 0; first && n < 12; i++, n++) {
        // The bound is tested first so that a run of coins reaching the end of the table does not
        // read past it. A gap ends the walk, because the records after it need not be coins.
        if (i >= count || kinds[i].tval != 100 || !kinds[i].name || kinds[i].cost <= 0) {
            report.check(false, "twelve coin kinds in a row from (100, 1), each with a value", "object.txt record " + std::to_string(i));
            break;
        }
        if (kinds[i].level <= last_level) report.check(false, "coin kinds ascend in level", where(i));
        // Twelve kinds with different svals from 0 to 11 use each value exactly once, so a run
        // that passes has all the metals asked for below.
        if (kinds[i].sval > 11 || coin_svals.count(kinds[i].sval)) report.check(false, "coin svals are 0-11, one kind each", where(i));
        last_level = kinds[i].level;
        coin_svals.insert(kinds[i].sval);
    }
    for (int s : {1, 2, 4, 10, 11}) {
        if (!coin_svals.count(s)) report.check(false, "coins of copper, silver, gold, starsilver and adamantite", "object.txt (100, " + std::to_string(s) + ")");
    }

    for (auto [tval, sval] : store_stock_pairs()) {
        long i = find_kind(h, tval, sval);
        // A stock kind of cost 0 is treated like a missing one, so both give the same entry.
        if (!i || kinds[i].cost <= 0)
            report.check(false, "store stock kinds exist with a positive cost",
                        "object.txt (" + std::to_string(tval) + ", " + std::to_string(sval) + ")");
    }

    // Vault symbols ask for a class at depth + 3 (chests + 5) from depth 1 down.
    for (int tval : {7, 21, 22, 23, 30, 31, 32, 33, 34, 35, 36, 37, 38, 40, 45, 55, 65, 66, 70, 75, 80}) {
        for (int depth = 1; depth <= 127; depth++) {
            // A sword class at depth 1 may use levels up to 4, a chest up to 6. The cap holds the
            // result at 127, the highest allocation level, so depth 126 also reaches 127.
            int reach = std::min(depth + (tval == 7 ? 5 : 3), 127);
            bool found = false;
            for (long i = 1; i < count && !found; i++) {
                const object_kind& k = kinds[i];
                if (!k.name || k.tval != tval || k.cost <= 0) continue;
                // One slot within reach is enough. Reach only grows with depth, so a class that
                // passes at depth 1 passes at the deeper ones too.
                for (int s = 0; s < object_alloc_slots; s++) found = found || (k.alloc_rarity[s] && k.alloc_level[s] <= reach);
            }
            if (!found) {
                report.check(false, "vault object classes exist at every depth", "object.txt tval " + std::to_string(tval) + " at depth " + std::to_string(depth));
                // Stops at the first failing depth, which keeps one lacking class from filling the
                // log with up to 127 lines.
                break;
            }
        }
    }
    // Weapons and armour keep appearing: every depth 5-80 has a kind allocated within 30 levels above it.
    for (int tval : {21, 22, 23, 30, 31, 32, 33, 34, 35, 36, 37}) {
        // Unlike the vault rule this is a moving window: at depth 50 only levels 20 to 50 count. A
        // class can therefore pass near the surface and fail further down, when its last kinds are
        // more than 30 levels behind.
        for (int depth = 5; depth <= 80; depth++) {
            bool found = false;
            for (long i = 1; i < count && !found; i++) {
                const object_kind& k = kinds[i];
                if (!k.name || k.tval != tval) continue;
                for (int s = 0; s < object_alloc_slots; s++)
                    found = found || (k.alloc_rarity[s] && k.alloc_level[s] <= depth && k.alloc_level[s] + 30 >= depth);
            }
            if (!found) {
                report.check(false, "weapons and armour at each depth", "object.txt tval " + std::to_string(tval) + " at depth " + std::to_string(depth));
                break;
            }
        }
    }
}

// ---- the tests ------------------------------------------------------------------------------

// The library's files loaded through their real parsers under the sizes of limits.txt, which
// the parsers also read while the files load.
struct loaded {
    // The member order matters: sizes is read and the old limits pointer is saved before the
    // constructor body replaces that pointer.
    limits_record sizes = library_limits();
    limits_record* saved = limits;
    std::map<std::string, std::unique_ptr<library_file>> files;
    std::string error;

    // The global pointer now leads into this object until it is destroyed, so a test keeps it
    // alive for as long as it loads or reads files.
    loaded() { limits = &sizes; }
    ~loaded() { limits = saved; }
    // A copy would hold its own sizes while limits still pointed at the first object, and both
    // would restore the pointer at their end.
    loaded(const loaded&) = delete;
    loaded& operator=(const loaded&) = delete;

    // The file's header, or none with the reason in error.
    const data_file_header* load(const char* name) {
        // A file asked for twice is parsed once, and both callers get the same header.
        auto found = files.find(name);
        if (found != files.end()) return &found->second->header;
        const data_file_kind* kind = find_data_file_kind(name);
        uint32_t count = kind ? kind->record_count(sizes) : 0;
        // The count is narrowed to 16 bits below, so a larger one is refused here and not cut
        // short. An unknown name has no kind and ends the same way.
        if (!kind || count > UINT16_MAX) {
            error = std::string(name) + ": no such data file, or too many records";
            return nullptr;
        }
        std::string file = std::string(name) + ".txt";
        // Must exist before the parse starts, so that the messages raised during it can be added
        // to the error text.
        captured_data_messages messages;
        auto parsed = std::make_unique<library_file>(file.c_str(), static_cast<uint16_t>(count), kind->record_size,
                                                     kind->parser, sizes);
        // The code stays -1 when the file could not be opened, so a missing file also ends here. A
        // failed file is not kept in the map.
        if (parsed->code != 0) {
            error = file + ": " + parsed->failure();
            for (const std::string& line : messages.lines) error += " / " + line;
            return nullptr;
        }
        // The file object stays at its heap address when its pointer moves into the map. The
        // header returned is therefore good for as long as this loader lives, even after further
        // loads.
        return &(files[name] = std::move(parsed))->header;
    }
};

// Lets the limits test pass over a data file the library does not have, which load would return as
// an error.
bool library_has(const char* name) {
    std::FILE* stream = std::fopen(library_path(std::string("edit/") + name + ".txt").c_str(), "rb");
    if (stream) std::fclose(stream);
    return stream != nullptr;
}

TEST(content_items, limits_give_every_file_its_room) {
    // Without this, a missing limits.txt would go unnoticed: library_limits falls back to built-in
    // sizes, and the rules below would be measured against those.
    ASSERT_TRUE(library_has("limits"));
    loaded l;
    const limits_record& s = l.sizes;
    rule_log report;
    auto need = [&](bool ok, const char* rule) {
        if (!ok) report.check(false, rule, "limits.txt");
    };
    need(s.terrain_count >= 96, "terrain count at least 96");
    need(s.object_kind_count > 477, "more than 477 object kinds");
    // An exact count, unlike the minimums around it. check_artifacts puts the standard artifacts
    // at 1-209 and leaves the records from 210 up for those made at birth.
    need(s.artifact_count == 250, "exactly 250 artifacts");
    need(s.ego_item_count >= 128, "at least 128 ego items");
    need(s.monster_race_count >= 454, "at least 454 monster races");
    need(s.vault_count >= 7, "at least 7 vaults");
    need(s.p_race_count == race_count, "13 player races");
    need(s.p_class_count == class_count, "9 classes");
    need(s.p_magic_count == s.p_class_count && s.p_chest_count == s.p_class_count,
         "one spell list and one chest table per class");
    need(s.owners_per_store >= 2, "two or more owners per store");
    need(s.level_object_max >= 1024 && s.level_monster_max >= 1024, "level lists of at least 1024");
    need(s.flavor_count > 0 && s.set_item_count > 1, "flavours and item sets");
    // Every data file present parses inside the shared buffers (the parsers refuse a name or
    // text that leaves fewer than 8 bytes).
    for (const char* name : {"terrain", "object", "artifact", "set_item", "ego_item", "monster", "vault", "p_hist",
                             "p_race", "p_class", "flavor", "p_chest", "p_magic", "cost_adj", "shop_own"}) {
        // Loading is itself the check. The reason for a failure is taken from the loader's error,
        // which holds the parse code, line and record.
        if (library_has(name) && !l.load(name)) report.check(false, "every data file loads within the limits", l.error);
    }
    EXPECT_EQ(report.report(), "");
}

TEST(content_items, terrain_features_keep_their_numbers) {
    loaded l;
    const data_file_header* h = l.load("terrain");
    ASSERT_TRUE(h) << l.error;
    const terrain* t = records_of<terrain>(*h);
    rule_log report;
    auto where = [&](int i) { return label(*h, "terrain.txt", i, t[i].name); };
    // Lists the features that must be defined: 0-10, 16-72 and 80-95. The numbers 11-15 and 73-79
    // are left free and may be nameless.
    std::vector<int> named;
    for (int i = 0; i <= 10; i++) named.push_back(i);
    for (int i = 16; i <= 31; i++) named.push_back(i);
    for (int i = 32; i <= 72; i++) named.push_back(i);
    for (int i = 80; i <= 95; i++) named.push_back(i);
    for (int i : named) {
        if (i >= h->record_count || !t[i].name) report.check(false, "every feature the game uses is defined", "terrain.txt record " + std::to_string(i));
    }
    // The rules below index features up to 72 without testing the count again. They may run only
    // when each listed feature was found, which also proves that the table is long enough.
    if (report.broken.empty()) {
        // Features first to last, both included, must show the mimic's look: {57, 59, 56} means
        // that 57, 58 and 59 all appear as 56.
        struct mimic_rule {
            int first, last, mimic;
        };
        for (mimic_rule m : {mimic_rule{2, 2, 1}, {48, 48, 56}, {52, 52, 50}, {53, 53, 51}, {57, 59, 56}, {61, 63, 60}})
            for (int i = m.first; i <= m.last; i++)
                if (t[i].mimic != m.mimic) report.check(false, "hidden features look like what they hide", where(i));
        // Each of these doors may look like the plain door 32 or like itself, so a library can
        // show or hide the difference.
        for (int i = 33; i <= 47; i++)
            if (t[i].mimic != 32 && t[i].mimic != i) report.check(false, "locked and jammed doors look like doors", where(i));
        // Feature 48 looks like 56 in play through its mimic, but its own record must differ in
        // character or colour. Sharing just one of the two is allowed.
        if (t[48].default_char == t[56].default_char && t[48].default_attr == t[56].default_attr)
            report.check(false, "the secret door has a glyph of its own", where(48));
        if (t[1].default_attr != 1) report.check(false, "the floor is white", where(1));
        const char* plain[] = {"lava", "water", "trees"};
        for (int i = 8; i <= 10; i++)
            if (name_at(h, t[i].name) != plain[i - 8]) report.check(false, "lava, water and trees by those names", where(i));
        // Feature 64 must show '1' and feature 72 must show '9'.
        for (int s = 0; s < 9; s++)
            if (t[64 + s].default_char != '1' + s) report.check(false, "store entrances show digits 1-9", where(64 + s));
        // Goes over the whole table, not just the listed features. The blank after the article
        // matters: a name like "ash" is not reported.
        for (int i = 1; i < h->record_count; i++) {
            std::string n = name_at(h, t[i].name);
            if (!n.empty() && (n.compare(0, 2, "a ") == 0 || n.compare(0, 3, "an ") == 0 || n.compare(0, 4, "the ") == 0))
                report.check(false, "feature names take their article from the game", where(i));
        }
    }
    EXPECT_EQ(report.report(), "");
}

TEST(content_items, every_trap_feature_is_named_for_its_effect_and_drawn_as_a_trap) {
    loaded l;
    const data_file_header* h = l.load("terrain");
    ASSERT_TRUE(h) << l.error;
    const terrain* t = records_of<terrain>(*h);
    rule_log report;
    for (int i = 0; i < floor_trap_count; i++) {
        // Ties entry i of floor_trap_table to feature 16 + i, so the order of that table has to
        // follow the terrain numbers.
        int feature = 16 + i;
        if (feature >= h->record_count || !t[feature].name) {
            report.check(false, "every trap feature is defined", "terrain.txt record " + std::to_string(feature));
            continue;
        }
        std::string where = label(*h, "terrain.txt", feature, t[feature].name);
        std::string name = name_at(h, t[feature].name);
        // The keyword may stand anywhere in the name, in the same upper and lower case.
        if (name.find(floor_trap_table[i].keyword) == std::string::npos)
            report.check(false, std::string("a trap's name says what it does (\"") + floor_trap_table[i].keyword + "\")",
                         where);
        // Held as unsigned so that a byte of 128 or more compares as a large number and not a
        // negative one. What passes is 33 to 126, the visible ASCII characters, except for the
        // floor's glyph.
        unsigned char glyph = t[feature].default_char;
        if (glyph <= ' ' || glyph >= 127 || glyph == t[1].default_char)
            report.check(false, "a trap has a glyph of its own, not the floor's", where);
        // Only the low four bits are looked at, so an attribute of 16 counts as no visible colour,
        // just like 0.
        if ((t[feature].default_attr & 0x0F) == 0) report.check(false, "a trap is drawn in a colour that shows", where);
        if (t[feature].mimic != feature) report.check(false, "a visible trap looks like itself", where);
    }
    EXPECT_EQ(report.report(), "");
}

TEST(content_items, object_kinds_fill_every_role) {
    loaded l;
    const data_file_header* h = l.load("object");
    ASSERT_TRUE(h) << l.error;
    rule_log report;
    check_object_kinds(*h, report);
    EXPECT_EQ(report.report(), "");
}

// Compares, for each flavoured class, the flavours open to any sval with the kinds that have no
// flavour of their own. With 30 kinds of which 4 have a fixed flavour, 26 free ones are needed; 25
// would be reported as "25 for 26".
void check_flavours(const data_file_header& kinds_h, const data_file_header& h, rule_log& report) {
    const object_kind* kinds = records_of<object_kind>(kinds_h);
    const flavor* f = records_of<flavor>(h);
    if (h.record_count && f[0].text) report.check(false, "flavour 0 stays empty (0 means none)", "flavor.txt record 0");
    for (int tval : {45, 40, 55, 65, 66, 80, 75, 70}) {
        int free = 0, wanted = 0;
        for (int i = 1; i < h.record_count; i++) free += f[i].text && f[i].tval == tval && f[i].sval == flavor_any_sval;
        for (int i = 1; i < kinds_h.record_count; i++) {
            const object_kind& k = kinds[i];
            // Food from sval 32 up has no flavour and must not raise the demand, as in
            // is_flavoured.
            if (!k.name || k.tval != tval || (tval == 80 && k.sval >= 32)) continue;
            bool fixed = false;
            // A flavour tied to exactly this sval serves the kind, so it takes nothing from the
            // free ones.
            for (int j = 1; j < h.record_count; j++) fixed = fixed || (f[j].text && f[j].tval == tval && f[j].sval == k.sval);
            wanted += !fixed;
        }
        if (free < wanted)
            report.check(false, "enough free flavours for every flavoured kind",
                        "flavor.txt tval " + std::to_string(tval) + " (" + std::to_string(free) + " for " + std::to_string(wanted) + ")");
    }
}

TEST(content_items, flavours_cover_every_flavoured_kind) {
    loaded l;
    const data_file_header* kinds = l.load("object");
    const data_file_header* h = l.load("flavor");
    ASSERT_TRUE(kinds && h) << l.error;
    rule_log report;
    check_flavours(*kinds, *h, report);
    EXPECT_EQ(report.report(), "");
}

// Turns the stored byte into a signed limit: values up to 128 stand for themselves, higher ones
// are negative. So 5 gives 5, 130 gives -2 and 255 gives -127. The ego rules compare this result
// and not the raw byte.
int ego_limit(uint8_t byte) { return byte > 128 ? 128 - byte : byte; }

// One slot with one of the classes is enough; the ego need not fit all the classes named.
bool ego_fits(const ego_item& e, std::initializer_list<int> tvals) {
    for (int s = 0; s < ego_kind_slots; s++)
        for (int t : tvals)
            if (e.tval[s] == t) return true;
    return false;
}

TEST(content_items, ego_items_keep_their_numbers) {
    loaded l;
    const data_file_header* h = l.load("ego_item");
    ASSERT_TRUE(h) << l.error;
    const ego_item* e = records_of<ego_item>(*h);
    rule_log report;
    auto where = [&](int i) { return label(*h, "ego_item.txt", i, e[i].name); };
    if (h->record_count < 128) report.check(false, "at least 128 ego records", "limits.txt E");
    for (int i = 1; i < h->record_count; i++) {
        if (!e[i].name) continue;
        std::string n = name_at(h, e[i].name);
        if (n.compare(0, 3, "of ") != 0) report.check(false, "ego names begin \"of \"", where(i));
        if (e[i].xtra > 3) report.check(false, "extra power kind 0-3", where(i));
        if (!e[i].tval[0]) report.check(false, "every ego fits some class", where(i));
        // A single negative limit makes the ego a cursed one, even when the other limits are
        // positive.
        bool negative = ego_limit(e[i].max_to_h) < 0 || ego_limit(e[i].max_to_d) < 0 ||
                        ego_limit(e[i].max_to_a) < 0 || ego_limit(e[i].max_pval) < 0;
        if (negative && !has(e[i], "LIGHT_CURSE")) report.check(false, "cursed egos carry LIGHT_CURSE", where(i));
        if (has(e[i], "LIGHT_CURSE") && e[i].cost > 0) report.check(false, "cursed egos are worthless", where(i));
        // A limit of 0 would leave the powers without strength. A negative one is accepted here,
        // since cursed egos may lower what they affect.
        if ((e[i].flags1 & pval_flags_mask) && !ego_limit(e[i].max_pval))
            report.check(false, "egos with pval powers give a pval", where(i));
    }
    // Ties a record number used by the game to the classes it must fit and, where flag is not
    // null, to one power. Moving an ego to another number in the data file breaks these rules.
    struct fixed_ego {
        int index;
        std::initializer_list<int> tvals;
        const char* flag;
        const char* rule;
    };
    const fixed_ego fixed[] = {
        {10, {36, 37}, nullptr, "10 is the light body-armour ego"},
        {77, {21, 22, 23}, "BRAND_FIRE", "77 is the fire-branded heavy weapon"},
        {104, {19}, nullptr, "104 and 105 are launcher egos"},
        {105, {19}, nullptr, "104 and 105 are launcher egos"},
        {107, {19}, nullptr, "107 and 108 are a launcher pair"},
        {108, {19}, nullptr, "107 and 108 are a launcher pair"},
        {119, {16, 17, 18}, "BRAND_ACID", "119-123 are branded ammunition"},
        {120, {16, 17, 18}, "BRAND_ELEC", "119-123 are branded ammunition"},
        {121, {16, 17, 18}, "BRAND_FIRE", "119-123 are branded ammunition"},
        {122, {16, 17, 18}, "BRAND_COLD", "119-123 are branded ammunition"},
        {123, {16, 17, 18}, "BRAND_POIS", "119-123 are branded ammunition"},
        {125, {16, 17, 18}, "LIGHT_CURSE", "125 is backbiting ammunition"},
        {126, {21, 22, 23}, "LIGHT_CURSE", "126 is the blasted weapon"},
        {127, {36, 37}, "LIGHT_CURSE", "127 is the blasted armour"},
    };
    for (const fixed_ego& f : fixed) {
        // The index is tested before the record is read. A missing ego is named by its number
        // alone, since there is no name to show.
        if (f.index >= h->record_count || !e[f.index].name) {
            report.check(false, f.rule, "ego_item.txt record " + std::to_string(f.index));
            continue;
        }
        if (!ego_fits(e[f.index], f.tvals) || (f.flag && !has(e[f.index], f.flag))) report.check(false, f.rule, where(f.index));
    }
    // The savefile reader takes a 108 with a pval above 1 for a 107.
    if (h->record_count > 108 && e[107].name && e[108].name &&
        (ego_limit(e[108].max_pval) > 1 || ego_limit(e[107].max_pval) < 2))
        report.check(false, "108 gives a pval of at most 1 and 107 one above 1", where(108));
    // Launcher powers: 104 wakes on accuracy, 105 on damage.
    if (h->record_count > 105 && ((e[104].name && ego_limit(e[104].max_to_h) <= 0) || (e[105].name && ego_limit(e[105].max_to_d) <= 0)))
        report.check(false, "104 adds to-hit and 105 to-dam", "ego_item.txt records 104 and 105");
    EXPECT_EQ(report.report(), "");
}

// Activation numbers that have a text.
bool documented_activation(int n) {
    // Includes 100, which has a text but no effect; check_artifacts excludes that number itself.
    static const std::set<int> known = {
        1, 2, 3, 4, 5, 7, 8, 10, 11, 12, 13, 14, 15, 22, 23, 24, 25, 26, 27, 28, 32, 33, 34, 37, 38,
        41, 42, 43, 44, 45, 52, 53, 54, 55, 56, 57, 61, 62, 63, 66, 67, 68, 69, 70, 71, 72, 73, 78,
        79, 80, 81, 82, 83, 84, 89, 90, 91, 92, 93, 94, 99, 100, 101};
    // Adds the runs 135-212 and 220-225 and the single number 245. Both ends of the runs count.
    return known.count(n) || (n >= 135 && n <= 212) || (n >= 220 && n <= 225) || n == 245;
}

// The breath activation that dragon scale mail of a sval gets.
int scale_breath(int sval) {
    static const std::map<int, int> breath = {{1, 202}, {2, 200},  {3, 201},  {4, 204},  {5, 203},
                                              {6, 205}, {10, 211}, {12, 209}, {14, 206}, {16, 207},
                                              {18, 208}, {20, 210}, {30, 212}};
    auto found = breath.find(sval);
    // A sval without a breath gives 0, so a dragon scale artifact on such a kind passes only with
    // no activation at all.
    return found == breath.end() ? 0 : found->second;
}

// Checks the artifact records against the object kinds they are made on. Both headers may point at
// altered copies, as in the test with broken records, so nothing is taken from the loader
// directly.
void check_artifacts(const data_file_header& kinds_h, const data_file_header& h, rule_log& report) {
    const artifact* a = records_of<artifact>(h);
    auto where = [&](long i) { return label(h, "artifact.txt", i, a[i].name); };
    if (h.record_count != 250) report.check(false, "250 artifact records", "limits.txt A");
    // Random artifacts are saved with 16-bit name and text offsets.
    if (h.name_size >= 65536) report.check(false, "the artifact name buffer stays under 64 KB", "artifact.txt");
    if (h.text_size >= 65536) report.check(false, "the artifact text buffer stays under 64 KB", "artifact.txt");
    int standard = 0;
    int bands[5] = {};
    for (long i = 0; i < h.record_count; i++) {
        if (!a[i].name) continue;
        if (i == 0 || i >= 210) {
            // Records outside 1-209 are reported and then left out of the counts, so they cannot
            // help to reach the required totals.
            report.check(false, "artifacts only at 1-209 (210 and up are made at birth)", where(i));
            continue;
        }
        standard++;
        // Sorts by level into bands of 25, the last one open: level 30 falls into band 1, while
        // level 110 gives 4 and stays in the last band.
        bands[std::min(a[i].level / 25, 4)]++;
        long kind = find_kind(kinds_h, a[i].tval, a[i].sval);
        // Stays null when no kind matches. The later rules about the kind test for that, so a
        // missing kind is reported once and record 0 is not taken for it.
        const object_kind* base = kind ? &records_of<object_kind>(kinds_h)[kind] : nullptr;
        if (!base) report.check(false, "every artifact names an existing kind", where(i));
        else if (base->cost <= 0)
            report.check(false, "artifact kinds have a value (objects of a kind of cost 0 are broken)", where(i));
        bool special = a[i].tval == 39 || a[i].tval == 40 || a[i].tval == 45 || a[i].tval == 55 ||
                       a[i].tval == 65 || a[i].tval == 66;
        if (i < 23 && !special) report.check(false, "artifacts below 23 are lights, jewellery or devices", where(i));
        // Made outright below 23 and for jewellery and devices; the quest drops only by their
        // monsters; every other one on an object of its kind, which must then be generated.
        bool made_outright = i < 23 || (special && a[i].tval != 39);
        // The two must agree. Artifact 40 with INSTA_ART is reported for carrying it, and 51
        // without it for lacking it. Artifacts made outright may carry the flag freely.
        bool quest_drop = i == 51 || i == 158;
        if (quest_drop != (!made_outright && has(a[i], "INSTA_ART")))
            report.check(false, "only the quest drops 51 and 158 stay out of generation (INSTA_ART)", where(i));
        // Such an artifact needs an ordinary object of its kind to appear first. A kind without an
        // allocation slot, or one with INSTA_ART itself, would keep it out of the game.
        if (base && !made_outright && !quest_drop && (!kind_is_allocated(*base) || has(*base, "INSTA_ART")))
            report.check(false, "generated artifacts sit on kinds that are generated", where(i));
        if (a[i].activation && (!documented_activation(a[i].activation) || a[i].activation == 100))
            report.check(false, "activation numbers are documented ones with an effect (100 has none)", where(i));
        if (a[i].tval == 38 && a[i].activation != scale_breath(a[i].sval))
            report.check(false, "dragon scale artifacts breathe as their scales do", where(i));
        if (a[i].activation && !has(a[i], "ACTIVATE")) report.check(false, "activating artifacts carry ACTIVATE", where(i));
        if (has(a[i], "LIGHT_CURSE")) report.check(false, "standard artifacts are not cursed", where(i));
        // Reported in both directions: powers without a strength, and a pval with no power to use
        // it.
        if (((a[i].flags1 & pval_flags_mask) != 0) != (a[i].pval != 0))
            report.check(false, "artifacts have a pval exactly when they have pval powers", where(i));
    }
    if (standard < 40) report.check(false, "at least forty standard artifacts", "artifact.txt");
    // Needs three artifacts in each band. The text names the lower end, so band 1 reads "levels
    // 25+".
    for (int b = 0; b < 5; b++)
        if (bands[b] < 3) report.check(false, "artifacts spread over the depths", "artifact.txt levels " + std::to_string(b * 25) + "+");
    struct drop {
        long index;
        int tval, sval;
    };
    // The tests run from the bound to the name to the pair, so a short table is reported and not
    // read past its end.
    for (drop d : {drop{51, 33, 50}, drop{158, 21, 50}})
        if (d.index >= h.record_count || !a[d.index].name || a[d.index].tval != d.tval || a[d.index].sval != d.sval)
            report.check(false, "quest drops 51 and 158 on kinds (33, 50) and (21, 50)", "artifact.txt record " + std::to_string(d.index));
}

void check_sets(const data_file_header& arts_h, const data_file_header& h, rule_log& report) {
    const artifact* a = records_of<artifact>(arts_h);
    const set_item* s = records_of<set_item>(h);
    auto where = [&](long i) { return label(h, "set_item.txt", i, s[i].name); };
    if (h.record_count && (s[0].name || s[0].item_count)) report.check(false, "set 0 never acts as a set", where(0));
    // Declared outside the loop over sets, so an artifact used in two different sets is caught as
    // well as one listed twice in the same set.
    std::set<int> members;
    for (long i = 1; i < h.record_count; i++) {
        if (!s[i].name) continue;
        int n = s[i].item_count;
        // Also guards the member loop: a count of 7 would read past the six elements. The members
        // of such a set are not looked at.
        if (n < 2 || n > set_element_slots) {
            report.check(false, "a set has 2-6 members", where(i));
            continue;
        }
        for (int m = 0; m < n; m++) {
            const set_element& el = s[i].elements[m];
            // The range is tested before the artifact is read. The limit of 210 keeps out the
            // records made at birth, which have no fixed powers to build a set on.
            if (el.artifact < 1 || el.artifact >= 210 || el.artifact >= arts_h.record_count || !a[el.artifact].name) {
                report.check(false, "set members are standard artifacts", where(i));
                continue;
            }
            if (!members.insert(el.artifact).second) report.check(false, "an artifact is in at most one set element", where(i));
            const artifact& art = a[el.artifact];
            // Compares word by word. A flag found on both sides would give the member nothing new
            // when the set is complete.
            if ((el.flags1 & art.flags1) || (el.flags2 & art.flags2) || (el.flags3 & art.flags3))
                report.check(false, "set flags are new to the member", where(i));
        }
    }
}

TEST(content_items, artifacts_and_sets_fit_together) {
    loaded l;
    const data_file_header* kinds = l.load("object");
    const data_file_header* arts = l.load("artifact");
    const data_file_header* sets = l.load("set_item");
    ASSERT_TRUE(kinds && arts && sets) << l.error;
    rule_log report;
    check_artifacts(*kinds, *arts, report);
    check_sets(*arts, *sets, report);
    EXPECT_EQ(report.report(), "");
}

// A new object of a worthless kind is marked broken, and nothing takes that mark off again:
// no ego type or artifact may be made on such a kind.
TEST(content_items, egos_and_artifacts_never_sit_on_worthless_kinds) {
    loaded l;
    const data_file_header* kinds_h = l.load("object");
    const data_file_header* egos_h = l.load("ego_item");
    const data_file_header* arts_h = l.load("artifact");
    ASSERT_TRUE(kinds_h && egos_h && arts_h) << l.error;
    const object_kind* kinds = records_of<object_kind>(*kinds_h);
    const ego_item* egos = records_of<ego_item>(*egos_h);
    const artifact* arts = records_of<artifact>(*arts_h);
    rule_log report;
    for (int k = 1; k < kinds_h->record_count; k++) {
        // Looks at the named kinds of cost 0 or less; those with a value can carry egos and
        // artifacts.
        if (!kinds[k].name || kinds[k].cost > 0) continue;
        for (int e = 1; e < egos_h->record_count; e++) {
            // An ego slot of class 0 is unused. In the others both ends of the sval range count,
            // and an ego that reaches two worthless kinds is logged for each of them.
            for (int s = 0; egos[e].name && s < ego_kind_slots; s++)
                if (egos[e].tval[s] && egos[e].tval[s] == kinds[k].tval && kinds[k].sval >= egos[e].min_sval[s] &&
                    kinds[k].sval <= egos[e].max_sval[s])
                    report.check(false, "no ego range reaches a worthless kind", label(*egos_h, "ego_item.txt", e, egos[e].name));
        }
        for (int a = 1; a < arts_h->record_count; a++)
            if (arts[a].name && arts[a].tval == kinds[k].tval && arts[a].sval == kinds[k].sval)
                report.check(false, "no artifact is made on a worthless kind", label(*arts_h, "artifact.txt", a, arts[a].name));
    }
    EXPECT_EQ(report.report(), "");
}

TEST(content_items, chests_owners_and_prices_fit_classes_and_races) {
    loaded l;
    const data_file_header* kinds_h = l.load("object");
    const data_file_header* chests = l.load("p_chest");
    const data_file_header* owners = l.load("shop_own");
    const data_file_header* prices = l.load("cost_adj");
    const data_file_header* terrain_h = l.load("terrain");
    ASSERT_TRUE(kinds_h && chests && owners && prices && terrain_h) << l.error;
    rule_log report;
    const object_kind* kinds = records_of<object_kind>(*kinds_h);

    const p_chest* c = records_of<p_chest>(*chests);
    // Stops at the shorter of the two counts. A table with too few records is reported after the
    // loop.
    for (int cls = 0; cls < class_count && cls < chests->record_count; cls++) {
        std::string where = "p_chest.txt record " + std::to_string(cls);
        if (!c[cls].count) report.check(false, "every class has chest contents", where);
        // The second bound keeps a count larger than the arrays from reading past them.
        for (int e = 0; e < c[cls].count && e < chest_entry_max; e++) {
            bool made = false;
            for (long i = 1; i < kinds_h->record_count && !made; i++)
                made = kinds[i].name && kinds[i].tval == c[cls].tvals[e] && kinds[i].cost > 0 && kind_is_allocated(kinds[i]);
            // A class passes when at least one of its kinds has a name, a value and an allocation
            // slot. Class 7 is refused even then, so a chest cannot hold another chest.
            if (!made || c[cls].tvals[e] == 7) report.check(false, "chest contents are classes objects can be made of", where);
            if (!c[cls].weights[e]) report.check(false, "chest entries have a weight", where);
        }
    }
    if (chests->record_count < class_count) report.check(false, "one chest table per class", "limits.txt X");

    const shop_own* o = records_of<shop_own>(*owners);
    for (long i = 0; i < owners->record_count; i++) {
        std::string where = label(*owners, "shop_own.txt", i, o[i].name);
        if (!o[i].name) {
            report.check(false, "every store has all its owners", where);
            continue;
        }
        if (o[i].purse < 10) report.check(false, "purse 10 or more", where);
        // With a final greed of 110 the asking greed must be 110 or more, and with a final greed
        // of 90 it must still be 100.
        if (o[i].final_greed <= 0 || o[i].asking_greed < 100 || o[i].asking_greed < o[i].final_greed)
            report.check(false, "greed above 0, asking greed 100 or more and not below the final", where);
        if (!o[i].haggle_step || !o[i].insult_limit) report.check(false, "a haggle percent and an insult limit", where);
        if (o[i].owner_race >= race_count) report.check(false, "owner race below the race count", where);
    }
    const terrain* t = records_of<terrain>(*terrain_h);
    for (int s = 0; s < 9; s++)
        if (64 + s >= terrain_h->record_count || !t[64 + s].name) report.check(false, "store names are features 64-72", "terrain.txt record " + std::to_string(64 + s));

    // The price table is plain bytes, one per record, row after row. The factor in row 2, column 5
    // is byte 2 * 13 + 5 = 31.
    const uint8_t* factor = static_cast<const uint8_t*>(prices->records);
    bool square = prices->record_count == race_count * race_count;
    if (!square) report.check(false, "a 13 x 13 price table", "limits.txt P");
    // Runs only for a table of exactly 13 * 13 = 169 records. With any other size the row
    // arithmetic would point at wrong factors or past the end.
    for (int r = 0; square && r < race_count; r++)
        for (int p = 0; p < race_count; p++) {
            int v = factor[r * race_count + p];
            std::string where = "cost_adj.txt row " + std::to_string(r) + " column " + std::to_string(p);
            if (v < 80 || v > 150) report.check(false, "price factors stay within 80-150 percent", where);
            if (r == p && v != 100) report.check(false, "owners charge their own folk 100 percent", where);
        }
    EXPECT_EQ(report.report(), "");
}

// The checks name the rule and the record, and never read past a record array.
TEST(content_items, broken_records_are_named_with_their_rule) {
    loaded l;
    const data_file_header* kinds = l.load("object");
    const data_file_header* arts = l.load("artifact");
    const data_file_header* sets = l.load("set_item");
    ASSERT_TRUE(kinds && arts && sets) << l.error;

    // The changes are made on copies, so the records kept by the loader stay as they were read.
    std::vector<object_kind> kind_copy(records_of<object_kind>(*kinds), records_of<object_kind>(*kinds) + kinds->record_count);
    // Record numbers are looked up by pair and not written down, so the library may reorder its
    // kinds.
    long ration = find_kind(*kinds, 80, 35);
    long biscuit = find_kind(*kinds, 80, 32);
    long staff = find_kind(*kinds, 55, 5);
    ASSERT_TRUE(ration && biscuit && staff);
    // Breaks two rules at once: the pair (80, 35) is now there twice, and (80, 32) has no kind
    // left.
    kind_copy[biscuit].sval = 35;  // a second ration pair
    kind_copy[staff].pval = 0;     // a staff without charges
    long might = find_kind(*kinds, 45, 24);
    ASSERT_TRUE(might);
    kind_copy[might].flags1 &= ~pval_flags_mask;  // a rolled pval that does nothing
    // The copied header shares the name buffer and the count, and just its records pointer is
    // replaced. Labels therefore still show the real names.
    data_file_header broken_kinds = *kinds;
    broken_kinds.records = kind_copy.data();
    rule_log kind_report;
    check_object_kinds(broken_kinds, kind_report);
    std::string text = kind_report.report();
    // Looks for one entry within the report instead of comparing all of it, because one change can
    // break several rules. The later of the two records is the one named.
    EXPECT_NE(text.find("every (tval, sval) pair is unique: object.txt record " + std::to_string(std::max(ration, biscuit))),
              std::string::npos) << text;
    EXPECT_NE(text.find("pval above 0): object.txt record " + std::to_string(staff)), std::string::npos) << text;
    EXPECT_NE(text.find("every sval with an effect has a kind: object.txt (80, 32)"), std::string::npos) << text;
    EXPECT_NE(text.find("pval is rolled: object.txt record " + std::to_string(might)), std::string::npos) << text;

    std::vector<set_item> set_copy(records_of<set_item>(*sets), records_of<set_item>(*sets) + sets->record_count);
    ASSERT_GE(set_copy.size(), 2u);
    set_copy[1].elements[0].artifact = 250;  // outside every array
    // A count of 7 makes check_sets skip the members, so the bad artifact number set just above
    // stays unreported in the first run.
    set_copy[1].item_count = 7;
    std::vector<artifact> art_copy(records_of<artifact>(*arts), records_of<artifact>(*arts) + arts->record_count);
    art_copy[30].tval = 99;  // names no kind
    flag_bit insta = flag("INSTA_ART");
    // Artifact 40 must be a named one of class 21, because there INSTA_ART breaks a rule; on
    // jewellery or devices the flag would be accepted.
    ASSERT_TRUE(insta.mask && art_copy.size() > 40 && art_copy[40].name && art_copy[40].tval == 21);
    (insta.word == 0 ? art_copy[40].flags1 : insta.word == 1 ? art_copy[40].flags2 : art_copy[40].flags3) |= insta.mask;
    data_file_header broken_sets = *sets, broken_arts = *arts;
    broken_sets.records = set_copy.data();
    broken_arts.records = art_copy.data();
    rule_log art_report;
    check_artifacts(*kinds, broken_arts, art_report);
    check_sets(broken_arts, broken_sets, art_report);
    text = art_report.report();
    EXPECT_NE(text.find("every artifact names an existing kind: artifact.txt record 30"), std::string::npos) << text;
    EXPECT_NE(text.find("a set has 2-6 members: set_item.txt record 1"), std::string::npos) << text;
    EXPECT_NE(text.find("(INSTA_ART): artifact.txt record 40"), std::string::npos) << text;
    // With a valid count the members are read, and the number 250 must be refused before it is
    // used as an index into the artifacts.
    set_copy[1].item_count = 2;
    // A fresh log, so that the entry found next can come only from this second run.
    rule_log member_report;
    check_sets(broken_arts, broken_sets, member_report);
    EXPECT_NE(member_report.report().find("set members are standard artifacts: set_item.txt record 1"), std::string::npos)
        << member_report.report();
}

}  // namespace
