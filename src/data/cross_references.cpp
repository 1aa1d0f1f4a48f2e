/*
 * Walks the loaded record tables and looks up the numbers and tval/sval pairs by which one record
 * names another, along with vault map sizes and allocation levels. The entry point at the bottom
 * clears the shared problem counter, runs the four walks and returns the counter; the walks return
 * nothing and count a finding by calling report. The record arrays and limits have to be in place
 * before the call, since the walks index the arrays up to the counts in limits.
 */
#include "data/cross_references.h"

#include <cstdarg>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/parse_monster.h"
#include "data/parse_player.h"
#include "data/player_records.h"
#include "data/record_cache.h"
#include "foundation/format.h"

namespace {

int problems = 0;

// The message is built in two steps: the caller's arguments go into what, then the file name and
// record number are put in front of it. The call also counts the problem, so it is made once per
// finding.
void report(const char* file, long record, const char* format, ...) {
    char what[256], text[320];
    va_list args;
    va_start(args, format);
    vstrnfmt(what, sizeof what, format, args);
    va_end(args);
    format_to_buffer(text, sizeof text, "%s.txt record %ld: %s", file, record, what);
    show_data_message(text);
    problems++;
}

// A linear search from kind 1, so a pair held by kind 0 does not count, nor does one held by a
// kind without a name.
bool is_object_kind(int tval, int sval) {
    for (int k = 1; k < limits->object_kind_count; k++) {
        const object_kind& kind = object_kind_table[k];
        if (kind.name && kind.tval == tval && kind.sval == sval) return true;
    }
    return false;
}

void check_terrain() {
    for (long f = 0; f < limits->terrain_count; f++) {
        const terrain& t = terrain_table[f];
        // The range test has to come first: with 100 features, a mimic of 120 is reported without
        // reading terrain_table[120].
        if (t.name && (t.mimic >= limits->terrain_count || !terrain_table[t.mimic].name))
            report("terrain", f, "mimics feature %d, which is not defined", t.mimic);
    }
}

void check_items() {
    for (long s = 0; s < limits->set_item_count; s++) {
        const set_item& set = set_item_table[s];
        // item_count comes from the set's "C:" line, not from its "P:" lines. A count of 3 with
        // two members given leaves the third with artifact 0, which is reported unless artifact 0
        // has a name.
        for (int i = 0; i < set.item_count && i < set_element_slots; i++) {
            int a = set.elements[i].artifact;
            if (a >= limits->artifact_count || !artifact_table[a].name)
                report("set_item", s, "member %d is artifact %d, which is not defined", i + 1, a);
        }
    }
    for (long a = 1; a < limits->artifact_count; a++) {
        const artifact& art = artifact_table[a];
        if (art.name && !is_object_kind(art.tval, art.sval))
            report("artifact", a, "no object kind has tval %d and sval %d", art.tval, art.sval);
    }
    for (long e = 1; e < limits->ego_item_count; e++) {
        const ego_item& ego = ego_item_table[e];
        if (ego.rarity && ego.level > max_alloc_level)
            report("ego_item", e, "level %d is above %d", ego.level, max_alloc_level);
    }
}

void check_monsters_and_vaults() {
    for (long r = 1; r < limits->monster_race_count; r++) {
        const monster_race& race = monster_race_table[r];
        if (race.rarity && race.level > max_alloc_level)
            report("monster", r, "level %d is above %d", race.level, max_alloc_level);
    }
    // The check stops at the first bad vault and leaves its index in parse_error_record, so at
    // most one vault is reported per run.
    if (int code = check_vault_maps(&data_file_headers[data_vault]))
        report("vault", parse_error_record, "the map does not fit its size (%s)", get_parse_error_text(code));
}

void check_player_data() {
    for (long r = 0; r < limits->p_race_count; r++) {
        const p_race& race = p_race_table[r];
        if (!race.name) continue;
        for (int c = 0; c < 16; c++) {
            // Bit c of class_choices stands for class c: a value of 5 lets classes 0 and 2 be
            // chosen.
            if ((race.class_choices >> c & 1) && (c >= limits->p_class_count || !p_class_table[c].name))
                report("p_race", r, "class %d may be chosen but is not defined", c);
        }
    }
    bool in_races = false;
    // After a failure in_races tells which table parse_error_record indexes.
    if (check_history_charts(&data_file_headers[data_p_race], &data_file_headers[data_p_hist], &in_races)) {
        if (in_races) {
            report("p_race", parse_error_record, "history chart %d has no complete entry",
                   p_race_table[parse_error_record].history_chart);
        } else {
            report("p_hist", parse_error_record, "next chart %d has no complete entry",
                   p_hist_table[parse_error_record].next_chart);
        }
    }
    for (long c = 0; c < limits->p_class_count; c++) {
        const p_class& cls = p_class_table[c];
        if (!cls.name) continue;
        for (int i = 0; i < class_start_item_max; i++) {
            const class_start_item& item = cls.start_items[i];
            if (item.tval && !is_object_kind(item.tval, item.sval))
                report("p_class", c, "start item %d has tval %d and sval %d, no object kind", i + 1,
                       item.tval, item.sval);
        }
    }
    uint32_t owners = uint32_t{limits->owners_per_store} * store_count;
    for (long o = 0; o < owners; o++) {
        const shop_own& owner = shop_own_table[o];
        if (owner.name && (owner.owner_race >= limits->p_race_count || !p_race_table[owner.owner_race].name))
            report("shop_own", o, "race %d is not defined", owner.owner_race);
    }
}

}  // namespace

int check_data_cross_references() {
    problems = 0;
    // Without limits the table sizes are unknown, so nothing is checked and the result is the same
    // 0 as for no problems.
    if (!limits) return 0;
    check_terrain();
    check_items();
    check_monsters_and_vaults();
    check_player_data();
    return problems;
}
