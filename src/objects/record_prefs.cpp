/*
 * Applies preference lines to the loaded record tables: display looks, autoinscriptions, squelch
 * settings and class colours. Each handler splits its text into fields, turns them into numbers,
 * checks them and only then writes, so a refused line leaves the tables here as they were. The
 * handlers are reached through the hooks in pref_record_lines, which are empty of these functions
 * until install_record_pref_lines has run.
 */
#include "objects/record_prefs.h"

#include <cstdlib>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/records.h"
#include "interface/prefs.h"
#include "objects/autoinscriptions.h"
#include "objects/flavours.h"
#include "objects/squelch.h"

namespace {

constexpr int accepted = 0;
constexpr int refused = 1;

// Base 0 lets the prefix choose the radix: "0x1F" gives 31, but "010" is octal and gives 8. Text
// without a leading number gives 0, and anything after the number is ignored.
long read_number(const char* text) { return std::strtol(text, nullptr, 0); }

bool in_range(long value, long low, long high) { return value >= low && value <= high; }

// A value of 0 leaves the byte as it is.
void set_unless_zero(uint8_t* target, uint8_t value) {
    if (value) *target = value;
}

// A missing limits record or table counts as 0 records, so the range checks built on it refuse
// every index and the loops over it do not run.
int record_count(uint16_t limits_record::*field, const void* table) {
    return limits && table ? limits->*field : 0;
}

// The display bytes of record `index` of a loaded table; false outside 0 to count - 1.
template <typename T>
bool find_display_bytes(T* table, uint16_t limits_record::*field, long index, uint8_t** attr, uint8_t** ch) {
    if (!in_range(index, 0, record_count(field, table) - 1)) return false;
    *attr = &table[index].display_attr;
    *ch = &table[index].display_char;
    return true;
}

// "F:", "K:", "R:" and "L:": the user colour and character of one record.
int apply_record_visual(char letter, char* text) {
    char* f[4];
    if (!split_pref_fields_exactly(text, 3, f)) return refused;
    long index = read_number(f[0]);
    uint8_t attr, ch;
    if (!read_pref_visual(f, &attr, &ch)) return refused;
    uint8_t* a = nullptr;
    uint8_t* c = nullptr;
    bool found = false;
    switch (letter) {
        case 'F':
            found = find_display_bytes(terrain_table, &limits_record::terrain_count, index, &a, &c);
            break;
        case 'K':
            found = find_display_bytes(object_kind_table, &limits_record::object_kind_count, index, &a, &c);
            break;
        case 'R':
            found = find_display_bytes(monster_race_table, &limits_record::monster_race_count, index, &a, &c);
            break;
        // 'L' lands here, as does any letter without a case of its own.
        default:
            found = find_display_bytes(flavor_table, &limits_record::flavor_count, index, &a, &c);
            break;
    }
    if (!found) return refused;
    set_unless_zero(a, attr);
    set_unless_zero(c, ch);
    return accepted;
}

int object_kind_count() { return record_count(&limits_record::object_kind_count, object_kind_table); }

// "U:class:colour:char": the default look of every kind of the class.
int apply_class_visual(char* text) {
    char* f[4];
    if (!split_pref_fields_exactly(text, 3, f)) return refused;
    long tval = read_number(f[0]);
    uint8_t attr, ch;
    if (!read_pref_visual(f, &attr, &ch)) return refused;
    // Starts at 1, so kind 0 is left alone. A class that matches no kind is still accepted and
    // changes nothing.
    for (int i = 1; i < object_kind_count(); i++) {
        object_kind& k = object_kind_table[i];
        if (k.tval != tval) continue;
        set_unless_zero(&k.default_attr, attr);
        set_unless_zero(&k.default_char, ch);
    }
    return accepted;
}

int apply_autoinscription(char* text) {
    char* f[2];
    if (split_pref_fields(text, 2, f) != 2) return refused;
    long kind = read_number(f[0]);
    if (!in_range(kind, 1, object_kind_count() - 1)) return refused;
    return set_kind_autoinscription(static_cast<int>(kind), f[1]) ? accepted : refused;
}

// The field count picks the form: two fields set the squelch level of a quality group, four set
// the squelch byte of one object kind.
int apply_squelch(char* text) {
    char* f[5];
    int n = split_pref_fields(text, 5, f);
    if (n == 2) {
        long group = read_number(f[0]);
        long level = read_number(f[1]);
        if (!in_range(group, 0, quality_group_count - 1) || !in_range(level, 0, quality_level_count - 1))
            return refused;
        quality_squelch_levels[group] = static_cast<uint8_t>(level);
        return accepted;
    }
    if (n != 4) return refused;
    long index = read_number(f[0]);
    long tval = read_number(f[1]);
    long sval = read_number(f[2]);
    long squelch = read_number(f[3]);
    if (!in_range(squelch, 0, 255)) return refused;
    // Does no bounds check of its own, so the index must be in range before this is called.
    auto matches = [&](long i) {
        return object_kind_table[i].tval == tval && object_kind_table[i].sval == sval;
    };
    int count = object_kind_count();
    // The index is only a hint, and tval and sval decide. If kind 40 no longer has the given pair
    // but kind 43 does, 43 is used. The range test must come first, as it guards the table read in
    // matches.
    if (!in_range(index, 1, count - 1) || !matches(index)) {
        index = 0;
        // Index 0 means not found, which works because the search starts at 1; the first match
        // ends it.
        for (int i = 1; i < count && !index; i++)
            if (matches(i)) index = i;
        if (!index) return refused;
    }
    object_kind_table[index].squelch = static_cast<uint8_t>(squelch);
    return accepted;
}

int apply_class_colour(char* text) {
    char* f[3];
    if (!split_pref_fields_exactly(text, 2, f)) return refused;
    long colour = read_number(f[1]);
    if (!in_range(colour, 0, 255)) return refused;
    // The mask keeps the subscript within 0 to 127, so class 130 sets entry 2. Colour 0 is
    // accepted but leaves the entry unchanged.
    if (colour) object_class_colours[read_number(f[0]) & 0x7F] = static_cast<uint8_t>(colour);
    return accepted;
}

}  // namespace

void install_record_pref_lines() {
    pref_record_lines.apply_record_visual = apply_record_visual;
    pref_record_lines.apply_class_visual = apply_class_visual;
    pref_record_lines.apply_class_colour = apply_class_colour;
    pref_record_lines.apply_autoinscription = apply_autoinscription;
    pref_record_lines.apply_squelch = apply_squelch;
}
