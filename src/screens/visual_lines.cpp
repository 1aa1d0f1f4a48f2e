/*
 * Turns the live monster, object, terrain, flavour and colour tables into preference text, going
 * through each by index. The four visual writers share write_entry; the colour writer formats its
 * own line, which has four value bytes. Each writer stops at the first failed write and returns
 * false, so the file may then hold only part of a table. A null table or null limits counts as
 * nothing to write, not as a failure.
 */
#include "screens/visual_lines.h"

#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "foundation/colour.h"

namespace {

// Kind 'R', index 5, attr 1 and char 0x6F give the value line R:5:0x01:0x6F. The stream may
// buffer, so true means only that the text was accepted; a full disk can still show at the flush
// or close.
bool write_entry(std::FILE* file, const char* name, char kind, int index, uint8_t attr, uint8_t character) {
    return std::fprintf(file, "# %s\n%c:%d:0x%02X:0x%02X\n\n", name, kind, index, attr, character) > 0;
}

}  // namespace

bool write_monster_visual_lines(std::FILE* file) {
    if (!limits || !monster_race_table) return true;
    bool ok = true;
    for (int i = 0; ok && i < limits->monster_race_count; i++) {
        const monster_race& r = monster_race_table[i];
        if (!r.name) continue;
        ok = write_entry(file, get_record_name(data_monster, r.name), 'R', i, r.display_attr, r.display_char);
    }
    return ok;
}

bool write_object_visual_lines(std::FILE* file) {
    if (!limits || !object_kind_table) return true;
    bool ok = true;
    for (int i = 0; ok && i < limits->object_kind_count; i++) {
        const object_kind& k = object_kind_table[i];
        if (!k.name) continue;
        ok = write_entry(file, get_record_name(data_object, k.name), 'K', i, k.display_attr, k.display_char);
    }
    return ok;
}

bool write_terrain_visual_lines(std::FILE* file) {
    if (!limits || !terrain_table) return true;
    bool ok = true;
    for (int i = 0; ok && i < limits->terrain_count; i++) {
        const terrain& t = terrain_table[i];
        if (i != 2 && (!t.name || t.mimic != i)) continue;
        ok = write_entry(file, get_record_name(data_terrain, t.name), 'F', i, t.display_attr, t.display_char);
    }
    return ok;
}

bool write_flavor_visual_lines(std::FILE* file) {
    if (!limits || !flavor_table) return true;
    bool ok = true;
    // There is no test for an unused record here, so every index gets an entry.
    for (int i = 0; ok && i < limits->flavor_count; i++) {
        const flavor& f = flavor_table[i];
        ok = write_entry(file, get_record_text(data_flavor, f.text), 'L', i, f.display_attr, f.display_char);
    }
    return ok;
}

bool write_colour_lines(std::FILE* file) {
    bool ok = true;
    for (int i = 0; ok && i < 256; i++) {
        const colour_entry& c = colour_table[i];
        // An entry whose four bytes are all 0 leaves no line, so the file says nothing about it.
        if (!c.extra && !c.red && !c.green && !c.blue) continue;
        const char* name = i < 16 ? colour_names[i] : "unknown";
        ok = std::fprintf(file, "# Color '%s'\nV:%d:0x%02X:0x%02X:0x%02X:0x%02X\n\n", name, i, c.extra, c.red,
                          c.green, c.blue) > 0;
    }
    return ok;
}

// These drop the result; a caller that must know of a failed write needs the bool forms.
void dump_monster_visuals(std::FILE* file) { write_monster_visual_lines(file); }
void dump_object_visuals(std::FILE* file) { write_object_visual_lines(file); }
void dump_terrain_visuals(std::FILE* file) { write_terrain_visual_lines(file); }
void dump_flavor_visuals(std::FILE* file) { write_flavor_visual_lines(file); }
void dump_colours(std::FILE* file) { write_colour_lines(file); }
