/*
 * Writes the object and artifact reports and runs the menu that starts all six. Each report opens
 * the shared output, appends its text and closes it, and gives up at once when the opening fails.
 * The object and artifact tables walk the same list of groups, which fixes the order of their
 * sections. An artifact passes through three steps: an object is built from its record, a
 * description is filled from that object, and the description is printed. The generation report
 * instead draws objects in a long loop and prints the counts.
 */
#include "screens/spoilers.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/startup.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "objects/generate.h"
#include "objects/object_core.h"
#include "objects/object_description.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/object_record.h"
#include "screens/knowledge_menu.h"
#include "screens/spoiler_monsters.h"
#include "screens/spoiler_output.h"

namespace {

// One item type in a section. A null title means that the type belongs to the section of the row
// above it.
struct object_group {
    uint8_t tval;
    const char* title;
};

// Row order is print order. The last row, with tval 0, ends the walk; its title is empty but not
// null, because the object table writes a section out only when it meets the next titled row, and
// without this one the last section would be lost.
const object_group spoiler_object_groups[] = {
    {16, "Ammo"},
    {17, nullptr},
    {18, nullptr},
    {19, "Bows"},
    {23, "Weapons"},
    {22, nullptr},
    {21, nullptr},
    {20, nullptr},
    {36, "Armour (Body)"},
    {37, nullptr},
    {38, nullptr},
    {35, "Armour (Misc)"},
    {34, nullptr},
    {32, nullptr},
    {33, nullptr},
    {31, nullptr},
    {30, nullptr},
    {40, "Amulets"},
    {45, "Rings"},
    {70, "Scrolls"},
    {75, "Potions"},
    {80, "Food"},
    {66, "Rods"},
    {65, "Wands"},
    {55, "Staffs"},
    {90, "Books (Mage)"},
    {91, "Books (Priest)"},
    {92, "Stones (Druid)"},
    {93, "Books (Necro)"},
    {7, "Chests"},
    {5, "Various"},
    {39, nullptr},
    {77, nullptr},
    {3, nullptr},
    {2, nullptr},
    {1, nullptr},
    {0, ""},
};

// ---- Artifacts ----

const spoiler_flag_name stat_names[] = {
    {obj1_STR, "STR"}, {obj1_INT, "INT"}, {obj1_WIS, "WIS"}, {obj1_DEX, "DEX"}, {obj1_CON, "CON"}, {obj1_CHR, "CHR"},
};
// These share the "+N to" line with the stats, as they take the same pval.
const spoiler_flag_name pval_ability_names[] = {
    {obj1_MAGIC_MASTERY, "Magical Item Skill"}, {obj1_STEALTH, "Stealth"}, {obj1_SEARCH, "Searching"},
    {obj1_INFRA, "Infravision"},                {obj1_TUNNEL, "Tunneling"}, {obj1_SPEED, "Speed"},
};
const spoiler_flag_name launcher_names[] = {
    {obj1_MIGHT2, "+2 Extra Might"}, {obj1_SHOTS, "Extra Shots"}, {obj1_MIGHT1, "+1 Extra Might"},
};
// In this and the other name tables the row order is the order of the names in print.
const spoiler_flag_name slay_names[] = {
    {obj1_SLAY_ANIMAL, "Animal"}, {obj1_SLAY_EVIL, "Evil"},   {obj1_SLAY_UNDEAD, "Undead"},
    {obj1_SLAY_DEMON, "Demon"},   {obj1_SLAY_ORC, "Orc"},     {obj1_SLAY_TROLL, "Troll"},
    {obj1_SLAY_GIANT, "Giant"},   {obj1_SLAY_DRAGON, "Dragon"},
};
const spoiler_flag_name brand_names[] = {
    {obj1_BRAND_ACID, "Acid Brand"},   {obj1_BRAND_ELEC, "Lightning Brand"}, {obj1_BRAND_FIRE, "Flame Tongue"},
    {obj1_BRAND_COLD, "Frost Brand"},  {obj1_BRAND_POIS, "Poison Brand"},
};
const spoiler_flag_name resist_names[] = {
    {obj2_RES_ACID, "Acid"},        {obj2_RES_ELEC, "Lightning"},  {obj2_RES_FIRE, "Fire"},
    {obj2_RES_COLD, "Cold"},        {obj2_RES_POIS, "Poison"},     {obj2_RES_FEAR, "Fear"},
    {obj2_RES_LITE, "Light"},       {obj2_RES_DARK, "Dark"},       {obj2_RES_BLIND, "Blindness"},
    {obj2_RES_CONFU, "Confusion"},  {obj2_RES_SOUND, "Sound"},     {obj2_RES_SHARD, "Shards"},
    {obj2_RES_NEXUS, "Nexus"},      {obj2_RES_NETHR, "Nether"},    {obj2_RES_CHAOS, "Chaos"},
    {obj2_RES_DISEN, "Disenchantment"},
};
const spoiler_flag_name immunity_names[] = {
    {obj2_IM_ACID, "Acid"}, {obj2_IM_ELEC, "Lightning"}, {obj2_IM_FIRE, "Fire"}, {obj2_IM_COLD, "Cold"},
};
const spoiler_flag_name sustain_names[] = {
    {obj2_SUST_STR, "STR"}, {obj2_SUST_INT, "INT"}, {obj2_SUST_WIS, "WIS"},
    {obj2_SUST_DEX, "DEX"}, {obj2_SUST_CON, "CON"}, {obj2_SUST_CHR, "CHR"},
};
const spoiler_flag_name misc_names[] = {
    {obj3_SLOW_DIGEST, "Slow Digestion"},
    {obj3_FEATHER, "Feather Falling"},
    {obj3_LITE, "Permanent Light"},
    {obj3_REGEN, "Regeneration"},
    {obj3_TELEPATHY, "ESP"},
    {obj3_SEE_INVIS, "See Invisible"},
    {obj3_FREE_ACT, "Free Action"},
    {obj3_HOLD_LIFE, "Hold Life"},
    {obj3_BLESSED, "Blessed Blade"},
    {obj3_IMPACT, "Earthquake impact on hit"},
    {obj3_TELEPORT, "Induces random teleportation"},
    {obj3_AGGRAVATE, "Aggravates"},
    {obj3_DRAIN_EXP, "Drains Experience"},
};

// All six sustain bits, so that a full set can be told from a partial one.
constexpr uint32_t sustain_all = obj2_SUST_STR | obj2_SUST_INT | obj2_SUST_WIS | obj2_SUST_DEX | obj2_SUST_CON |
                                 obj2_SUST_CHR;
// Any one of these bits makes an artifact count as cursed in the list of other powers.
constexpr uint32_t curse_flags = obj3_LIGHT_CURSE | obj3_HEAVY_CURSE | obj3_PERMA_CURSE;

// The row count comes from the array type, so a table can grow without a count to keep in step.
// The growth is bounded by spoiler_list_room, which must hold the names and the closing null.
template <size_t N>
const char** collect(uint32_t bits, const spoiler_flag_name (&table)[N], const char** list) {
    return collect_flag_names(bits, table, list, N);
}

// A full set of stats becomes the single name "All stats"; otherwise each stat is named. The
// abilities follow in either case, and the null goes where collect stopped. The longest result is
// 6 stats, 6 abilities and the null, 13 entries.
void list_artifact_pval_effects(uint32_t f1, const char** list) {
    if ((f1 & obj1_pval_stats) == obj1_pval_stats)
        *list++ = "All stats";
    else
        list = collect(f1, stat_names, list);
    *collect(f1, pval_ability_names, list) = nullptr;
}
void list_artifact_slays(uint32_t f1, const char** list) { *collect(f1, slay_names, list) = nullptr; }
void list_artifact_launcher_powers(uint32_t f1, const char** list) { *collect(f1, launcher_names, list) = nullptr; }
void list_artifact_brands(uint32_t f1, const char** list) { *collect(f1, brand_names, list) = nullptr; }
// This is the longest table: 16 names and the null take 17 of the 40 places.
void list_artifact_resists(uint32_t f2, const char** list) { *collect(f2, resist_names, list) = nullptr; }
void list_artifact_immunities(uint32_t f2, const char** list) { *collect(f2, immunity_names, list) = nullptr; }
void list_artifact_sustains(uint32_t f2, const char** list) {
    // Every bit must be set; five sustains out of six are still listed by name.
    if ((f2 & sustain_all) == sustain_all) {
        *list++ = "All stats";
        *list = nullptr;
    } else {
        *collect(f2, sustain_names, list) = nullptr;
    }
}
// Adds two entries that no single flag gives, the light radius and the curse. At most 13 names,
// these two and the null are written, 16 entries.
void list_artifact_misc_powers(const object* obj, uint32_t f3, const char** list) {
    list = collect(f3, misc_names, list);
    if (obj->tval == tval_light) *list++ = "Permanent Light(3)";
    // The curse bits say it even where the object was not marked cursed.
    if ((obj->ident & ident_cursed) || (f3 & curse_flags))
        *list++ = (f3 & obj3_PERMA_CURSE)   ? "Permanently Cursed"
                  : (f3 & obj3_HEAVY_CURSE) ? "Heavily Cursed"
                                            : "Cursed";
    *list = nullptr;
}

// The weight is kept in tenths, and stays in tenths after the conversion, so the whole part and
// the digit are split the same way for both units: 155 prints as "15.5".
void format_artifact_level_line(char* line, size_t size, const artifact& art) {
    int32_t tenths = art.weight;
    const bool metric = option_on(opt_use_metric);
    if (metric) tenths = convert_pounds_to_kilograms(tenths);
    format_to_buffer(line, size, metric ? "Level %u, Rarity %u, %d.%d kgs, %ld Gold" : "Level %u, Rarity %u, %d.%d lbs, %ld Gold",
                     static_cast<unsigned>(art.level), static_cast<unsigned>(art.rarity),
                     static_cast<int>(tenths / 10), static_cast<int>(tenths % 10), static_cast<long>(art.cost));
}

// The name is made in a full-sized buffer first and then copied, which cuts it to the caller's
// size and blanks the characters that a plain text file should not hold.
void get_artifact_spoiler_name(char* name, size_t size, const object* obj) {
    char text[object_name_size];
    describe_object_aware(text, obj, true, name_mode_combat);
    printable_copy(name, size, text);
}

// Prints a filled description. The list writer prints nothing for an empty list, so an artifact
// gets lines only for the powers it has and no tests are needed here.
void write_artifact_spoiler_entry(const artifact_spoiler_description& desc) {
    spoiler_printf("%s\n", desc.name);
    if (desc.pval[0]) {
        char header[32];
        // A pval of 3 on strength and speed comes out as "+3 to STR, Speed". Without a pval the
        // whole line is left out, even if the flags name effects.
        format_to_buffer(header, sizeof header, "%s to", desc.pval);
        write_spoiler_flag_list(header, desc.pval_effects, ',');
    }
    write_spoiler_flag_list("Slay", desc.slays, ',');
    write_spoiler_flag_list("", desc.launcher, ';');
    write_spoiler_flag_list("", desc.brands, ';');
    write_spoiler_flag_list("Immunity to", desc.immunities, ',');
    write_spoiler_flag_list("Resist", desc.resists, ',');
    write_spoiler_flag_list("Sustain", desc.sustains, ',');
    write_spoiler_flag_list("", desc.misc, ';');
    if (desc.activation) spoiler_printf("%sActivates for %s\n", "    ", desc.activation);
    // The level line and an empty line close every entry.
    spoiler_printf("%s%s\n\n", "    ", desc.level_line);
}

// ---- Object kinds ----

void write_kind_section(std::vector<int>& kinds) {
    // The sort keys are kept beside the kind, so the comparisons need not build an object each
    // time.
    struct entry {
        int kind, level;
        int32_t value;
    };
    std::vector<entry> entries;
    entries.reserve(kinds.size());
    for (const int k : kinds) {
        entry e{k, 0, 0};
        // With null buffers only the level and the value are worked out, which is all the sort
        // needs.
        get_kind_spoiler_info(nullptr, nullptr, nullptr, &e.level, &e.value, k);
        entries.push_back(e);
    }
    // A stable exchange sort: by value, then level; ties keep their index order.
    for (size_t i = 0; i < entries.size(); i++)
        for (size_t j = entries.size() - 1; j > i; j--) {
            // Each pass carries the smallest entry left down to place i. Both comparisons are
            // strict, so equal entries never pass each other: values 50, 20, 20 for kinds 7, 8, 9
            // end as 8, 9, 7. An empty section never gets here, so size() - 1 does not wrap round.
            const entry& a = entries[j - 1];
            const entry& b = entries[j];
            if (a.value > b.value || (a.value == b.value && a.level > b.level)) std::swap(entries[j - 1], entries[j]);
        }
    for (const entry& e : entries) {
        char name[object_name_size], damage[32], weight[32];
        int level = 0;
        int32_t value = 0;
        // The second call gives all three buffers and so gets the texts as well.
        get_kind_spoiler_info(name, damage, weight, &level, &value, e.kind);
        spoiler_printf("     %-45s%8s%7s%5d%9ld\n", name, damage, weight, level, static_cast<long>(value));
    }
    // The caller goes on filling the same vector, so it must be empty for the next section.
    kinds.clear();
}

// Keys '1' to '6' and their files.

struct spoiler_choice {
    // The text shown in the menu repeats the file name given below; the two have to be changed
    // together.
    const char* row;
    int screen_row;
    const char* file;
    void (*write)(const char* name);
};

// The place in the table is the key: '1' picks the first row and '6' the last. A new row also
// needs a wider key test in the menu.
const spoiler_choice spoiler_choices[6] = {
    {"(1) Brief Object Info   (obj-desc.spo)", 5, "obj-desc.spo", write_object_spoiler},
    {"(2) Brief Artifact Info (artifact.spo)", 6, "artifact.spo", write_artifact_spoiler},
    {"(3) Brief Monster Info  (mon-desc.spo)", 7, "mon-desc.spo", write_monster_brief_spoiler},
    {"(4) Full Monster Info   (mon-info.spo)", 8, "mon-info.spo", write_monster_full_spoiler},
    {"(5) See what objects appear on this level  (obj-gen.spo)", 10, "obj-gen.spo", write_object_generation_spoiler},
    {"(6) See what monsters appear on this level (mon-gen.spo)", 11, "mon-gen.spo", write_monster_generation_spoiler},
};

}  // namespace

// Makes a throwaway object of the kind and reads everything from it, so the price and the texts
// describe a plain, fully known item. name needs object_name_size characters, damage and weight 32
// each; level and value must not be null.
void get_kind_spoiler_info(char* name, char* damage, char* weight, int* level, int32_t* value, int kind) {
    const object_kind* record = kind_record(kind);
    *level = 0;
    *value = 0;
    // The results are emptied before the record is tested, so an unknown kind leaves blank texts
    // and zeros instead of old values.
    if (name) name[0] = '\0';
    if (damage) damage[0] = '\0';
    if (weight) weight[0] = '\0';
    if (!record) return;
    object obj{};
    init_object_from_kind(&obj, kind);
    // Bonuses set up with the object would change its price and name, so they are cleared before
    // either is taken.
    obj.pval = 0;
    obj.to_h = obj.to_d = obj.to_a = 0;
    mark_object_known(&obj);
    *level = record->level;
    *value = price_known_object(&obj);
    // Callers that only want level and value stop here and skip the costlier description.
    if (!name || !damage || !weight) return;
    describe_object_aware(name, &obj, false, name_mode_plain);
    const int tval = record->tval;
    // Two ranges show damage dice and one shows armour. Type 19, the bows, lies between the two
    // dice ranges and gets no dice; types outside all ranges keep the empty text.
    if ((tval >= tval_shot && tval <= 18) || (tval >= 20 && tval <= tval_sword))
        format_to_buffer(damage, 32, "%dd%d", obj.dd, obj.ds);
    else if (tval >= tval_boots && tval <= tval_dragon_armour)
        format_to_buffer(damage, 32, "%d", obj.ac);
    // The weight is in tenths here too: 5 becomes "  0.5".
    int32_t tenths = obj.weight;
    if (option_on(opt_use_metric)) tenths = convert_pounds_to_kilograms(tenths);
    format_to_buffer(weight, 32, "%3d.%d", static_cast<int>(tenths / 10), static_cast<int>(tenths % 10));
}

// Walks the groups and gathers kinds until a titled row shows that the section is complete; the
// section is then sorted and printed, and the new heading follows.
void write_object_spoiler(const char* file_name) {
    if (!open_spoiler_file(file_name)) return;
    spoiler_printf("Spoiler File -- Basic Items (2.?.?)\n\n\n");
    // The five blanks follow the name column here but come before it in the rows, so both take 50
    // characters and the later columns line up.
    spoiler_printf("%-45s     %8s%7s%5s%9s\n", "Description", "Dam/AC", "Wgt", "Lev", "Cost");
    spoiler_printf("%-45s     %8s%7s%5s%9s\n", "----------------------------------------", "------", "---", "---",
                   "----");
    std::vector<int> kinds;
    // Without loaded limits the count is 0 and the file holds only its headings.
    const int count = limits ? limits->object_kind_count : 0;
    kinds.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (const object_group& group : spoiler_object_groups) {
        // The kinds gathered so far belong to the heading already printed, so they go out before
        // the new one. On the first row there are none and nothing is printed.
        if (group.title) {
            write_kind_section(kinds);
            if (group.tval == 0) break;
            spoiler_printf("\n\n%s\n\n", group.title);
        }
        // Numbering starts at 1; entry 0 is not listed.
        for (int k = 1; k < count; k++) {
            const object_kind* record = kind_record(k);
            // Kinds marked obj3_INSTA_ART are kept out of this table.
            if (record->tval == group.tval && !(record->flags3 & obj3_INSTA_ART)) kinds.push_back(k);
        }
    }
    close_spoiler_file();
}

// Stays open after each report until escape is pressed. The screen is saved once before the loop
// and restored once after it, so escape must leave by the break.
void run_spoiler_menu() {
    save_screen();
    for (;;) {
        // The writers show messages and progress on the screen, so the menu is drawn afresh each
        // time.
        term_clear_screen();
        draw_white_text_at("Create a spoiler file.", 2, 0);
        for (const spoiler_choice& choice : spoiler_choices) draw_white_text_at(choice.row, choice.screen_row, 5);
        draw_white_text_at("Command: ", 12, 0);
        const uint8_t key = read_input_char();
        if (key == key_escape) break;
        if (key >= '1' && key <= '6') {
            // The test above keeps the index within 0 to 5.
            const spoiler_choice& choice = spoiler_choices[key - '1'];
            choice.write(choice.file);
        } else {
            ring_error_bell("Illegal command for spoilers!");
        }
        // This comes before the next pass clears the screen, where the report's closing message
        // would be lost.
        flush_message_line();
    }
    restore_screen();
}

// Draws objects with the game's own generator and counts them by kind, by level, and as artifacts
// or ego items. A draw that yields nothing is skipped but still uses up a turn, so the counts can
// add up to less than a million.
void write_object_generation_spoiler(const char* file_name) {
    if (!open_spoiler_file(file_name)) return;
    show_message("This may take a while...");
    refresh_unless_fresh_after();
    spoiler_printf("Object Generation Spoiler for Cryptward Version %d.%d.%d\n", spoiler_version_major,
                   spoiler_version_minor, spoiler_version_patch);
    const int count = limits ? limits->object_kind_count : 0;
    std::vector<long> by_kind(static_cast<size_t>(count > 0 ? count : 0), 0);
    long by_level[spoiler_levels] = {};
    long artifacts = 0, egos = 0;
    for (long n = 0; n < spoiler_draws; n++) {
        // Called before any draw can be skipped, so no progress step is missed.
        show_draw_progress("%ld objects created", n);
        object obj{};
        clear_object(&obj);
        if (!generate_object(&obj, false, false, false)) continue;
        const object_kind* kind = kind_record(obj.kind);
        if (!kind) continue;
        by_kind[static_cast<size_t>(obj.kind)]++;
        // A kind at level 128 or deeper is left out of the level table, but the count by kind
        // still has it.
        if (kind->level < spoiler_levels) by_level[kind->level]++;
        if (artifact* art = artifact_record(obj.artifact)) {
            artifacts++;
            // Without this each artifact could be counted once at most, and later draws would not
            // follow the same odds.
            art->created = 0;  // free to appear again
        }
        if (obj.ego) egos++;
    }
    spoiler_printf("\n\n\nartifacts:  %ld\nego-items:  %ld\n\n\n", artifacts, egos);
    spoiler_printf("Number of objects created (1,000,000 total)\n");
    spoiler_printf("         Generation Level:  %d\n\n", player->current_depth);
    for (int k = 1; k < count; k++) {
        // Kinds that were never drawn get no line.
        if (!by_kind[static_cast<size_t>(k)]) continue;
        char name[object_name_size], plain[object_name_size];
        kind_base_name(name, sizeof name, k, true);
        // Unprintable characters turn into blanks, which may leave some in front of the name; they
        // are skipped so that the names start in one column. A name of blanks alone is left out.
        printable_copy(plain, sizeof plain, name);
        const char* start = plain;
        while (*start == ' ') start++;
        if (!*start) continue;
        spoiler_printf("%-40s:%6ld\n", start, by_kind[static_cast<size_t>(k)]);
    }
    spoiler_printf("\n\n\nObject distribution by depth\n\n");
    write_level_counts(by_level);
    close_spoiler_file();
}

// Writes no closing null, so calls can be chained and the last caller adds it. list needs room for
// rows names.
const char** collect_flag_names(uint32_t bits, const spoiler_flag_name* table, const char** list, size_t rows) {
    for (size_t i = 0; i < rows; i++)
        if (bits & table[i].bit) *list++ = table[i].name;
    return list;
}

// Builds one line at a time and prints it when the next piece would not fit. The separator decides
// the break: ';' parts stand alone, so the next line starts at the usual indent, while a ',' list
// is indented further to show that it goes on.
void write_spoiler_flag_list(const char* header, const char* const* list, char separator) {
    if (!list || !list[0]) return;
    constexpr size_t width = 75;
    std::string line = "    ";
    if (header && *header) {
        line += header;
        line += ' ';
    }
    // Needs no reset after a break, because the piece that forced the break goes on the new line
    // at once.
    bool piece_on_line = false;
    for (size_t i = 0; list[i]; i++) {
        std::string piece = list[i];
        // The last name gets no separator.
        if (list[i + 1]) {
            piece += separator;
            piece += ' ';
        }
        // A line holding only its start takes the piece however long it is.
        if (piece_on_line && line.size() + piece.size() > width) {
            // The separator and blank count towards the width: a line of 70 characters and
            // "Nether, " make 78, so the line is printed first.
            if (line.size() >= 2 && line.compare(line.size() - 2, 2, "; ") == 0) {
                line.resize(line.size() - 2);
                spoiler_printf("%s\n", line.c_str());
                line = "    ";
            } else {
                // A comma at the end of the line stays.
                spoiler_printf("%s\n", line.c_str());
                line = "      ";
            }
        }
        line += piece;
        piece_on_line = true;
    }
    spoiler_printf("%s\n", line.c_str());
}

// Fills every field of desc, so the caller may pass it uninitialised. It also changes obj, which
// should therefore be a temporary one. The lists hold pointers to constant names, not copies.
void describe_artifact_for_spoiler(artifact_spoiler_description* desc, object* obj) {
    const artifact* art = artifact_record(obj->artifact);
    // The activation is put on the object first, because the name, the flags and the activation
    // text are all taken from the object.
    if (art && art->activation) {
        obj->extra_kind = extra_power_activation;
        obj->extra_index = art->activation;
    }
    get_artifact_spoiler_name(desc->name, sizeof desc->name, obj);
    desc->pval[0] = '\0';
    // The minus sign comes with the number, so only a plus is added: "+3" but "-2". Zero leaves
    // the text empty, which is the writer's sign to skip the line.
    if (obj->pval) format_to_buffer(desc->pval, sizeof desc->pval, "%s%d", obj->pval > 0 ? "+" : "", obj->pval);
    const object_flag_words f = object_flags_of(obj);
    list_artifact_pval_effects(f.f1, desc->pval_effects);
    list_artifact_slays(f.f1, desc->slays);
    list_artifact_launcher_powers(f.f1, desc->launcher);
    list_artifact_brands(f.f1, desc->brands);
    list_artifact_immunities(f.f2, desc->immunities);
    list_artifact_resists(f.f2, desc->resists);
    list_artifact_sustains(f.f2, desc->sustains);
    list_artifact_misc_powers(obj, f.f3, desc->misc);
    desc->activation = describe_object_activation(obj);
    // An object without an artifact record keeps an empty level line.
    desc->level_line[0] = '\0';
    if (art) format_artifact_level_line(desc->level_line, sizeof desc->level_line, *art);
}

// Prints each artifact as soon as it is described, so within a section they keep the order of
// their table.
void write_artifact_spoiler(const char* file_name) {
    if (!open_spoiler_file(file_name)) return;
    char title[80];
    format_to_buffer(title, sizeof title, "Artifact Spoilers for Cryptward Version %d.%d.%d", spoiler_version_major,
                     spoiler_version_minor, spoiler_version_patch);
    write_spoiler_underlined(title);
    // The table is indexed directly below, so a missing one must give a count of 0.
    const int count = limits && artifact_table ? limits->artifact_count : 0;
    for (const object_group& group : spoiler_object_groups) {
        // Nothing is held back between rows here, so the end row can stop the loop before its
        // title is looked at.
        if (group.tval == 0) break;
        if (group.title) {
            write_spoiler_blank_lines(2);
            write_spoiler_underlined(group.title);
            write_spoiler_blank_lines(1);
        }
        for (int a = 1; a < count; a++) {
            // The whole table is searched again for each group, and an artifact whose type is in
            // no group is not written.
            if (artifact_table[a].tval != group.tval) continue;
            object obj{};
            clear_object(&obj);
            // Artifacts that cannot be built are passed over without a line.
            if (!build_artifact_object(&obj, a)) continue;
            artifact_spoiler_description desc;
            describe_artifact_for_spoiler(&desc, &obj);
            write_artifact_spoiler_entry(desc);
        }
    }
    close_spoiler_file();
}
