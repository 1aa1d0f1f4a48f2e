#include "screens/spoilers.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/startup.h"
#include "foundation/files.h"
#include "foundation/colour.h"
#include "foundation/format.h"
#include "foundation/sort.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "interface/player_record.h"
#include "monsters/monster_races.h"
#include "monsters/race_allocation.h"
#include "objects/object_core.h"
#include "objects/generate.h"
#include "objects/kind_allocation.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/object_record.h"
#include "platform/files.h"
#include "screens/symbol_identify.h"

namespace {

constexpr size_t path_room = 1024;

// The open spoiler file: the text is gathered here and written whole when the file closes.
struct spoiler_output {
    int file = invalid_raw_file;
    char path[path_room]{};
    char fresh[path_room + 8]{};
    std::string text;
} spoiler_file;

void spoiler_printf(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    spoiler_file.text += line;
}

// Opens the named file of the user data folder, beside its old copy until it is whole.
bool open_spoiler_file(const char* name) {
    spoiler_file.text.clear();
    if (!user_data_file_path(spoiler_file.path, sizeof spoiler_file.path, name) ||
        format_to_buffer(spoiler_file.fresh, sizeof spoiler_file.fresh, "%s.new", spoiler_file.path) + 1 >=
            sizeof spoiler_file.fresh) {
        show_message("Cannot create spoiler file.");
        return false;
    }
    if (platform_is_file(spoiler_file.fresh)) platform_delete_file(spoiler_file.fresh);  // left by a crash
    spoiler_file.file = create_raw_file(spoiler_file.fresh);
    if (spoiler_file.file < 0) {
        show_message("Cannot create spoiler file.");
        return false;
    }
    return true;
}

void close_spoiler_file() {
    bool written = write_raw_file(spoiler_file.file, spoiler_file.text.data(), spoiler_file.text.size()) == 0;
    written = close_raw_file(spoiler_file.file) == 0 && written;
    spoiler_file.file = invalid_raw_file;
    spoiler_file.text.clear();
    spoiler_file.text.shrink_to_fit();
    if (!written || !platform_rename_file(spoiler_file.fresh, spoiler_file.path)) {
        platform_delete_file(spoiler_file.fresh);
        show_message("Cannot close spoiler file.");
        return;
    }
    show_message("Successfully created a spoiler file.");
}

struct object_group {
    uint8_t tval;
    const char* title;
};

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

void write_kind_section(std::vector<int>& kinds) {
    struct entry {
        int kind, level;
        int32_t value;
    };
    std::vector<entry> entries;
    entries.reserve(kinds.size());
    for (const int k : kinds) {
        entry e{k, 0, 0};
        get_kind_spoiler_info(nullptr, nullptr, nullptr, &e.level, &e.value, k);
        entries.push_back(e);
    }
    // A stable exchange sort: by value, then level; ties keep their index order.
    for (size_t i = 0; i < entries.size(); i++)
        for (size_t j = entries.size() - 1; j > i; j--) {
            const entry& a = entries[j - 1];
            const entry& b = entries[j];
            if (a.value > b.value || (a.value == b.value && a.level > b.level)) std::swap(entries[j - 1], entries[j]);
        }
    for (const entry& e : entries) {
        char name[object_name_size], damage[32], weight[32];
        int level = 0;
        int32_t value = 0;
        get_kind_spoiler_info(name, damage, weight, &level, &value, e.kind);
        spoiler_printf("     %-45s%8s%7s%5d%9ld\n", name, damage, weight, level, static_cast<long>(value));
    }
    kinds.clear();
}

// A printable copy of a data text, at most size - 1 characters.
void printable_copy(char* out, size_t size, const char* text) {
    size_t n = 0;
    for (; text && text[n] && n + 1 < size; n++) {
        const unsigned char c = static_cast<unsigned char>(text[n]);
        out[n] = c >= 32 && c < 127 ? static_cast<char>(c) : ' ';
    }
    out[n] = '\0';
}

void format_race_speed(char* out, size_t size, const char* format_plus, const char* format_minus, int speed) {
    if (speed >= 110)
        format_to_buffer(out, size, format_plus, speed - 110);
    else
        format_to_buffer(out, size, format_minus, 110 - speed);
}

void format_race_hit_points(char* out, size_t size, const monster_race* race) {
    if ((race->flags1 & mon1_FORCE_MAXHP) || race->hit_sides == 1)
        format_to_buffer(out, size, "%d", race->hit_dice * race->hit_sides);
    else
        format_to_buffer(out, size, "%dd%d", race->hit_dice, race->hit_sides);
}

void refresh_unless_fresh_after() {
    if (!option_on(opt_fresh_after)) term_refresh();
}

void show_draw_progress(const char* format, long done) {
    if (done % 10000 != 0) return;
    char text[64];
    format_to_buffer(text, sizeof text, format, done);
    erase_and_draw_white_text(text, 0, 0);
    refresh_unless_fresh_after();
}

constexpr int spoiler_levels = 128;
constexpr long spoiler_draws = 1000000;

void write_level_counts(const long* by_level) {
    for (int level = 0; level < spoiler_levels; level++)
        if (by_level[level]) spoiler_printf("Level %3d:%6ld\n", level, by_level[level]);
}

// Keys '1' to '6' and their files; the writers not yet made say so.
void spoiler_file_not_ready(const char*) { show_message("That spoiler file is not available yet."); }

struct spoiler_choice {
    const char* row;
    int screen_row;
    const char* file;
    void (*write)(const char* name);
};

const spoiler_choice spoiler_choices[6] = {
    {"(1) Brief Object Info   (obj-desc.spo)", 5, "obj-desc.spo", write_object_spoiler},
    {"(2) Brief Artifact Info (artifact.spo)", 6, "artifact.spo", spoiler_file_not_ready},
    {"(3) Brief Monster Info  (mon-desc.spo)", 7, "mon-desc.spo", write_monster_brief_spoiler},
    {"(4) Full Monster Info   (mon-info.spo)", 8, "mon-info.spo", spoiler_file_not_ready},
    {"(5) See what objects appear on this level  (obj-gen.spo)", 10, "obj-gen.spo", write_object_generation_spoiler},
    {"(6) See what monsters appear on this level (mon-gen.spo)", 11, "mon-gen.spo", write_monster_generation_spoiler},
};

}  // namespace

void get_kind_spoiler_info(char* name, char* damage, char* weight, int* level, int32_t* value, int kind) {
    const object_kind* record = kind_record(kind);
    *level = 0;
    *value = 0;
    if (name) name[0] = '\0';
    if (damage) damage[0] = '\0';
    if (weight) weight[0] = '\0';
    if (!record) return;
    object obj{};
    init_object_from_kind(&obj, kind);
    obj.pval = 0;
    obj.to_h = obj.to_d = obj.to_a = 0;
    mark_object_known(&obj);
    *level = record->level;
    *value = price_known_object(&obj);
    if (!name || !damage || !weight) return;
    describe_object_aware(name, &obj, false, name_mode_plain);
    const int tval = record->tval;
    if ((tval >= tval_shot && tval <= 18) || (tval >= 20 && tval <= tval_sword))
        format_to_buffer(damage, 32, "%dd%d", obj.dd, obj.ds);
    else if (tval >= tval_boots && tval <= tval_dragon_armour)
        format_to_buffer(damage, 32, "%d", obj.ac);
    int32_t tenths = obj.weight;
    if (option_on(opt_use_metric)) tenths = convert_pounds_to_kilograms(tenths);
    format_to_buffer(weight, 32, "%3d.%d", static_cast<int>(tenths / 10), static_cast<int>(tenths % 10));
}

void write_object_spoiler(const char* file_name) {
    if (!open_spoiler_file(file_name)) return;
    spoiler_printf("Spoiler File -- Basic Items (2.?.?)\n\n\n");
    spoiler_printf("%-45s     %8s%7s%5s%9s\n", "Description", "Dam/AC", "Wgt", "Lev", "Cost");
    spoiler_printf("%-45s     %8s%7s%5s%9s\n", "----------------------------------------", "------", "---", "---",
                   "----");
    std::vector<int> kinds;
    const int count = limits ? limits->object_kind_count : 0;
    kinds.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (const object_group& group : spoiler_object_groups) {
        if (group.title) {
            write_kind_section(kinds);
            if (group.tval == 0) break;
            spoiler_printf("\n\n%s\n\n", group.title);
        }
        for (int k = 1; k < count; k++) {
            const object_kind* record = kind_record(k);
            if (record->tval == group.tval && !(record->flags3 & obj3_INSTA_ART)) kinds.push_back(k);
        }
    }
    close_spoiler_file();
}

void run_spoiler_menu() {
    save_screen();
    for (;;) {
        term_clear_screen();
        draw_white_text_at("Create a spoiler file.", 2, 0);
        for (const spoiler_choice& choice : spoiler_choices) draw_white_text_at(choice.row, choice.screen_row, 5);
        draw_white_text_at("Command: ", 12, 0);
        const uint8_t key = read_input_char();
        if (key == key_escape) break;
        if (key >= '1' && key <= '6') {
            const spoiler_choice& choice = spoiler_choices[key - '1'];
            choice.write(choice.file);
        } else {
            ring_error_bell("Illegal command for spoilers!");
        }
        flush_message_line();
    }
    restore_screen();
}

void write_object_generation_spoiler(const char* file_name) {
    if (!open_spoiler_file(file_name)) return;
    show_message("This may take a while...");
    refresh_unless_fresh_after();
    spoiler_printf("Object Generation Spoiler for Cryptward Version %d.%d.%d\n", 1, 1, 0);
    const int count = limits ? limits->object_kind_count : 0;
    std::vector<long> by_kind(static_cast<size_t>(count > 0 ? count : 0), 0);
    long by_level[spoiler_levels] = {};
    long artifacts = 0, egos = 0;
    for (long n = 0; n < spoiler_draws; n++) {
        show_draw_progress("%ld objects created", n);
        object obj{};
        clear_object(&obj);
        if (!generate_object(&obj, false, false, false)) continue;
        const object_kind* kind = kind_record(obj.kind);
        if (!kind) continue;
        by_kind[static_cast<size_t>(obj.kind)]++;
        if (kind->level < spoiler_levels) by_level[kind->level]++;
        if (artifact* art = artifact_record(obj.artifact)) {
            artifacts++;
            art->created = 0;  // free to appear again
        }
        if (obj.ego) egos++;
    }
    spoiler_printf("\n\n\nartifacts:  %ld\nego-items:  %ld\n\n\n", artifacts, egos);
    spoiler_printf("Number of objects created (1,000,000 total)\n");
    spoiler_printf("         Generation Level:  %d\n\n", player->current_depth);
    for (int k = 1; k < count; k++) {
        if (!by_kind[static_cast<size_t>(k)]) continue;
        char name[object_name_size], plain[object_name_size];
        kind_base_name(name, sizeof name, k, true);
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

void write_monster_generation_spoiler(const char* file_name) {
    if (!open_spoiler_file(file_name)) return;
    spoiler_printf("Monster Generation Spoiler for Cryptward Version %d.%d.%d\n", 1, 1, 0);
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
    const bool quick = read_input_char() == 'y';
    show_message("This may take a while...");
    refresh_unless_fresh_after();
    const int depth = player->current_depth;
    const int count = limits ? limits->monster_race_count : 0;
    std::vector<long> by_race(static_cast<size_t>(count > 0 ? count : 0), 0);
    long by_level[spoiler_levels] = {};
    if (quick) pick_monster_race(depth);
    for (long n = 0; n < spoiler_draws; n++) {
        show_draw_progress("%ld monsters created", n);
        const int r = quick ? repick_monster_race(depth) : pick_monster_race(depth);
        const monster_race* race = r > 0 && r < count ? race_record(r) : nullptr;
        if (!race) continue;
        by_race[static_cast<size_t>(r)]++;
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

void write_monster_brief_spoiler(const char* file_name) {
    if (!open_spoiler_file(file_name)) return;
    spoiler_printf("Monster Spoilers for Cryptward Version %d.%d.%d\n", 1, 1, 0);
    spoiler_printf("------------------------------------------\n\n");
    spoiler_printf("%-40.40s%4s%4s%6s%8s%4s  %11.11s\n", "Name", "Lev", "Rar", "Spd", "Hp", "Ac", "Visual Info");
    spoiler_printf("%-40.40s%4s%4s%6s%8s%4s  %11.11s\n", "----", "---", "---", "---", "--", "--", "-----------");
    const int count = limits ? limits->monster_race_count : 0;
    std::vector<uint16_t> races;
    for (int r = 1; r < count; r++)
        if (race_name(r)[0]) races.push_back(static_cast<uint16_t>(r));
    uint16_t mode = 2;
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
        spoiler_printf("%-40.40s%4d%4d%6s%8s%4d  %11.11s\n", shown, race->level, race->rarity, speed, hit_points,
                       race->ac, visual);
    }
    spoiler_printf("\n");
    close_spoiler_file();
}
