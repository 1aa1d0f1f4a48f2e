/*
 * Builds the lists behind the knowledge menu and supplies the hooks with which the browser sorts,
 * names, draws, recalls and edits them. Each show function collects what the player may see into
 * an array of numbers and hands it over with its hooks; cmd_check_knowledge offers these functions
 * as a menu. Artifacts, object kinds and terrain are listed by their own record number. Monsters
 * and ego items can stand in several groups, so their entries are positions in knowledge_entries,
 * which must be set while their browser runs. The hooks return addresses inside the record tables,
 * so visual edits take effect at once.
 */
#include "screens/knowledge_menu.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "foundation/colour.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "monsters/monster_recall.h"
#include "objects/autoinscriptions.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/object_record.h"
#include "screens/knowledge_browser.h"
#include "screens/object_info.h"
#include "screens/self_knowledge.h"
#include "screens/visual_editors.h"

// The position of a row is its group number, so the order here is the order of the groups on the
// screen. The row with tval 0 ends the table. Moving the ammunition row or changing the number of
// rows also touches object_group_lookup, which returns 4 for it, and object_group_name, which
// accepts 0 to 32.
const object_group_row object_group_table[] = {
    {23, "Sword"},       {22, "Polearm"},      {21, "Hafted Weapon"},     {19, "Bow"},
    {17, "Ammunition"},  {18, nullptr},        {16, nullptr},             {34, "Shield"},
    {33, "Crown"},       {32, "Helm"},         {31, "Gloves"},            {30, "Boots"},
    {35, "Cloak"},       {38, "Dragon Scale Mail"}, {37, "Hard Armor"},   {36, "Soft Armor"},
    {45, "Ring"},        {40, "Amulet"},       {39, "Lite"},              {75, "Potion"},
    {70, "Scroll"},      {65, "Wand"},         {55, "Staff"},             {66, "Rod"},
    {91, "Priest Book"}, {90, "Magic Book"},   {92, "Stone of Lore"},     {93, "Necromantic Tome"},
    {5, "Spike"},        {20, "Digger"},       {80, "Food"},              {77, "Flask"},
    {3, "Junk"},         {0, nullptr},
};

// Turns a tval into a group number: 33 is found at row 8, Crown. Tvals that are out of range or
// not in the table give -1, and the lists use that to leave a record out.
int object_group_lookup(int tval) {
    if (tval <= 0 || tval > 100) return -1;
    for (int i = 0; object_group_table[i].tval; i++) {
        if (object_group_table[i].tval != tval) continue;
        if (tval == 18 || tval == 16) return 4;  // with the ammunition
        return i;
    }
    return -1;
}

namespace {

// Gives an empty string rather than null for a group without a name, so the result can be printed
// and measured directly.
const char* object_group_name(int group) {
    return group >= 0 && group < 33 && object_group_table[group].name ? object_group_table[group].name : "";
}

int compare_text(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : ""); }
int sign(long v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// Monster and ego entries are positions in this list.
struct knowledge_entry {
    // A monster race number or an ego item number, depending on the list being browsed.
    int index;
    int group;
};
// Global because the hooks are plain function pointers and cannot carry the list with them. The
// show function owns the memory and clears this pointer after the browse.
knowledge_entry* knowledge_entries = nullptr;

// ---- Monsters ----

struct monster_group {
    // Each character of the string belongs to the group. Null for the uniques, which are picked by
    // a race flag instead.
    const char* symbols;
    const char* name;
};
const monster_group monster_group_table[] = {
    {nullptr, "Uniques"},
    {"a", "Ants"}, {"b", "Bats"}, {"B", "Birds"}, {"C", "Canines"}, {"c", "Centipedes"},
    {"uU", "Demons"}, {"dD", "Dragons"}, {"E", "Elementals"}, {"e", "Eyes"}, {"f", "Felines"},
    {"G", "Ghosts"}, {"OP", "Giants/Ogres"}, {"g", "Golems"}, {"H", "Hybrids"}, {"h", "Hominids"},
    {"i", "Icky Things"}, {"FI", "Insects"}, {"j", "Jellies"}, {"K", "Killer Beetles"},
    {"k", "Kobolds"}, {"l", "Lice"}, {"L", "Liches"}, {"$?!_=.-", "Mimics"}, {"m", "Molds"},
    {"M", "Mummies"}, {",", "Mushroom Patches"}, {"n", "Nagas"}, {"o", "Orcs"}, {"tp", "People"},
    {"q", "Quadrupeds"}, {"Q", "Flesh Mounds"}, {"R", "Reptiles/Amphibians"}, {"r", "Rodents"},
    {"S", "Scorpions/Spiders"}, {"s", "Skeletons/Drujs"}, {"J", "Snakes"}, {"T", "Trolls"},
    {"V", "Vampires"}, {"v", "Vortices"}, {"W", "Wights/Wraiths"}, {"w", "Worms/Worm Masses"},
    {"X", "Xorns/Xarens"}, {"Y", "Yeti"}, {"Z", "Zephyr Hounds"}, {"z", "Zombies"},
};
// Must equal the number of rows above, as the loops and the name lookup run up to it.
constexpr int monster_group_count = 46;

// A race without a name or a lore record is left out even when the cheat option shows the unseen
// ones.
bool race_known(int r) {
    const monster_race* race = race_record(r);
    const race_lore* lore = lore_record(r);
    if (!race || !race->name || !lore) return false;
    return option_on(opt_cheat_know) || lore->sightings != 0;
}

// Calls out(race, group) for each entry of a known race.
template <typename F>
void each_monster_entry(F out) {
    const int count = limits && monster_race_table ? limits->monster_race_count : 0;
    for (int r = 0; r < count; r++) {
        if (!race_known(r)) continue;
        const monster_race* race = race_record(r);
        if (race->flags1 & mon1_UNIQUE) out(r, 0);
        // Starts at 1 because the uniques row has no symbols to search. The test for a zero
        // character matters too: strchr would find the end of every string and put the race in all
        // groups. default_char is used, so editing display_char does not move a race.
        for (int g = 1; g < monster_group_count; g++)
            if (race->default_char && std::strchr(monster_group_table[g].symbols, race->default_char)) out(r, g);
    }
}

const char* monster_group_name(int g) { return g >= 0 && g < monster_group_count ? monster_group_table[g].name : ""; }

// Orders by group, place of the symbol in its group, level, name and race number. In "dD" all the
// 'd' races come before the 'D' ones, whatever their levels.
int compare_monster_knowledge(int a, int b) {
    const knowledge_entry& x = knowledge_entries[a];
    const knowledge_entry& y = knowledge_entries[b];
    if (x.group != y.group) return x.group - y.group;
    const monster_race* r1 = race_record(x.index);
    const monster_race* r2 = race_record(y.index);
    // Group 0 has no symbols to compare. In the others the search succeeds, since the entry was
    // made by finding the same character.
    if (x.group != 0) {
        const char* s = monster_group_table[x.group].symbols;
        const long p1 = std::strchr(s, r1->default_char) - s, p2 = std::strchr(s, r2->default_char) - s;
        if (p1 != p2) return sign(p1 - p2);
    }
    if (r1->level != r2->level) return r1->level - r2->level;
    const int c = compare_text(race_name(x.index), race_name(y.index));
    return c ? c : x.index - y.index;
}

int monster_entry_group(int e) { return knowledge_entries[e].group; }

void show_monster_knowledge_row(int column, int row, bool at_cursor, int e) {
    const int r = knowledge_entries[e].index;
    const monster_race* race = race_record(r);
    term_put_text_at(column, row, -1, at_cursor ? colour_light_blue : colour_white, race_name(r));
    // A larger tile would not fit in one text row, so the symbol and the kill column are dropped.
    if (double_tile_flag || triple_tile_flag) return;
    draw_visual_cell(small_screen_flag ? 40 : 66, row, race->display_attr, race->display_char);
    char text[16];
    // A unique shows whether it is alive, from cur_num; other races show the kills of this life.
    if (race->flags1 & mon1_UNIQUE)
        std::snprintf(text, sizeof text, "%s", race->cur_num ? "alive" : " dead");
    else
        std::snprintf(text, sizeof text, "%5d", lore_record(r)->life_kills);
    term_put_text_at(70, row, -1, colour_white, text);
}

// Waits for one event, so the recall stays up until the player reacts; the browser then redraws
// everything.
void recall_monster_entry(int e) {
    show_monster_recall(knowledge_entries[e].index);
    term_event event{};
    read_input_event(&event);
}

// The total runs over all races instead of the entries: a unique listed in two groups would be
// counted twice, and races not in the list still count.
void show_monster_kill_summary(int group_position, const int* entries, int members, int first, int row, int column) {
    long group_kills = 0, total = 0;
    for (int i = 0; i < members; i++) group_kills += lore_record(knowledge_entries[entries[first + i]].index)->life_kills;
    const int count = limits && monster_race_table ? limits->monster_race_count : 0;
    for (int r = 0; r < count; r++)
        if (const race_lore* l = lore_record(r)) total += l->life_kills;
    char text[120];
    const monster_race* lead = race_record(knowledge_entries[entries[0]].index);
    // group_position counts the groups shown, not the table rows, so position 0 is the uniques
    // only when the first sorted entry belongs to group 0.
    if (group_position == 0 && lead && (lead->flags1 & mon1_UNIQUE) && knowledge_entries[entries[0]].group == 0)
        std::snprintf(text, sizeof text, "%d known uniques, %ld slain.", members, group_kills);
    else
        std::snprintf(text, sizeof text, "Creatures slain: %ld/%ld (in group/in total)", group_kills, total);
    term_put_text_at(column, row, -1, colour_light_blue, text);
}

// The address of the race record's own byte, which the visual editor writes to. The index comes
// from a listed race, so it lies inside the table.
uint8_t* race_attr(int e) { return &monster_race_table[knowledge_entries[e].index].display_attr; }
uint8_t* race_char(int e) { return &monster_race_table[knowledge_entries[e].index].display_char; }

// ---- Artifacts ----

const char* artifact_name(int a) { return get_record_name(data_artifact, artifact_table[a].name); }

int compare_artifact_knowledge(int a, int b) {
    const artifact& x = artifact_table[a];
    const artifact& y = artifact_table[b];
    // Compares groups, not tvals: tvals 16, 17 and 18 share group 4 and must stay together for the
    // browser to see one run.
    const int g = object_group_lookup(x.tval) - object_group_lookup(y.tval);
    if (g) return g;
    if (x.sval != y.sval) return x.sval - y.sval;
    const int c = compare_text(artifact_name(a), artifact_name(b));
    return c ? c : a - b;
}
int artifact_group(int a) { return object_group_lookup(artifact_table[a].tval); }

// Makes a temporary object so that the name is worded by the same code as a real item, with its
// numbers.
void show_artifact_knowledge_row(int column, int row, bool at_cursor, int a) {
    object obj{};
    char name[160];
    if (build_artifact_object(&obj, a))
        describe_object_known(name, &obj, true, 0);
    else
        std::snprintf(name, sizeof name, "%s", artifact_name(a));  // no kind of its tval and sval
    term_put_text_at(column, row, -1, at_cursor ? colour_light_blue : colour_white, name);
}

void recall_artifact_entry(int a) {
    object obj{};
    if (!build_artifact_object(&obj, a)) return;
    // Marked known before the info screen is built, since the object starts as a bare copy made
    // from its kind.
    mark_object_known(&obj);
    run_pending_work();
    show_object_info(&obj, 1);
}

// ---- Ego items ----

const char* ego_name(int i) { return get_record_name(data_ego_item, ego_item_table[i].name); }

int compare_ego_item_knowledge(int a, int b) {
    const knowledge_entry& x = knowledge_entries[a];
    const knowledge_entry& y = knowledge_entries[b];
    if (x.group != y.group) return x.group - y.group;
    const int c = compare_text(ego_name(x.index), ego_name(y.index));
    return c ? c : x.index - y.index;
}

void show_ego_item_knowledge_row(int column, int row, bool at_cursor, int e) {
    const int i = knowledge_entries[e].index;
    // Ego items not yet seen are in the list just through the cheat option, and are drawn darker.
    const bool known = ego_item_table[i].seen;
    const uint8_t colour = known ? (at_cursor ? colour_light_blue : colour_white) : (at_cursor ? colour_blue : colour_slate);
    term_put_text_at(column, row, -1, colour, ego_name(i));
}

void describe_ego_item_knowledge(int e) {
    const knowledge_entry& entry = knowledge_entries[e];
    const ego_item& ego = ego_item_table[entry.index];
    save_screen();
    erase_rows_from(0);
    char heading[160];
    std::snprintf(heading, sizeof heading, "%s %s", object_group_name(entry.group), ego_name(entry.index));
    term_put_text_at(0, 0, -1, colour_light_blue, heading);
    term_move_cursor(0, 1);
    emit_text_to_screen(colour_white, get_record_text(data_ego_item, ego.text));
    static const char* const powers[] = {"sustain", "higher resistance", "ability"};
    int row = 0, column = 0;
    // The description takes as many rows as it needs, so the cursor tells where it ended and the
    // next lines start one row below.
    term_query_cursor(&column, &row);
    row++;
    // Doubles as the bounds check for powers: 1 is sustain, 2 higher resistance, 3 ability. Other
    // values print nothing.
    if (ego.xtra >= 1 && ego.xtra <= 3) {
        char text[80];
        std::snprintf(text, sizeof text, "It provides one random %s.", powers[ego.xtra - 1]);
        term_put_text_at(0, row++, -1, colour_white, text);
    }
    // Tests the strongest curse first, so an item with several of the bits gets one line: bits 31
    // and 29 together read "permanently cursed".
    const char* curse = (ego.flags3 & (1u << 31)) ? "permanently cursed"
                        : (ego.flags3 & (1u << 30)) ? "heavily cursed"
                        : (ego.flags3 & (1u << 29)) ? "cursed" : nullptr;
    if (curse) {
        char text[80];
        std::snprintf(text, sizeof text, "It is %s.", curse);
        term_put_text_at(0, row, -1, colour_red, text);
    }
    // Drops input that is already waiting, which would otherwise close the screen before it can be
    // read.
    term_discard_events();
    term_event event{};
    read_input_event(&event);
    restore_screen();
}

// ---- Object kinds ----

int kind_count() { return limits && object_kind_table ? limits->object_kind_count : 0; }

// A kind without a flavour has nothing to find out and counts as known; a flavoured one needs to
// be aware.
bool kind_looks_known(int k) { return !object_kind_table[k].flavor_index || object_kind_table[k].aware; }

// Null for a kind without a flavour and for a flavour number past the table, so callers must test
// the result.
const flavor* kind_flavour(int k) {
    const int f = object_kind_table[k].flavor_index;
    return f && flavor_table && limits && f < limits->flavor_count ? &flavor_table[f] : nullptr;
}

// Known kinds come first in a group, by cost and then by name. Unknown ones are ordered by the
// flavour text, so their place in the list does not give away what they cost or are called.
int compare_object_knowledge(int a, int b) {
    const object_kind& x = object_kind_table[a];
    const object_kind& y = object_kind_table[b];
    const int g = object_group_lookup(x.tval) - object_group_lookup(y.tval);
    if (g) return g;
    const bool ka = kind_looks_known(a), kb = kind_looks_known(b);
    if (ka != kb) return ka ? -1 : 1;
    int c = 0;
    if (ka) {
        if (x.cost != y.cost) return x.cost < y.cost ? -1 : 1;
        c = compare_text(get_record_name(data_object, x.name), get_record_name(data_object, y.name));
    } else {
        const flavor* fa = kind_flavour(a);
        const flavor* fb = kind_flavour(b);
        c = compare_text(fa ? get_record_text(data_flavor, fa->text) : "", fb ? get_record_text(data_flavor, fb->text) : "");
    }
    return c ? c : a - b;
}
int object_kind_group(int k) { return object_group_lookup(object_kind_table[k].tval); }

// Stands in for an unknown kind that has no flavour record to show. It can be written to because
// the editor expects addresses it may change, and it is shared by all such kinds.
uint8_t blank_visual[2] = {0, ' '};

// Chooses the record that a visual edit will change. An unknown kind uses its flavour's colour. A
// known one uses its own, unless that is 0 and it has a flavour, in which case the flavour's is
// used.
uint8_t* kind_attr(int k) {
    object_kind& kind = object_kind_table[k];
    const flavor* f = kind_flavour(k);
    if (kind_looks_known(k)) return kind.display_attr || !f ? &kind.display_attr : &flavor_table[kind.flavor_index].display_attr;
    if (f) return &flavor_table[kind.flavor_index].display_attr;
    return player->debug_mode_on ? &kind.display_attr : &blank_visual[0];
}
uint8_t* kind_char(int k) {
    object_kind& kind = object_kind_table[k];
    if (kind_looks_known(k)) return &kind.display_char;
    if (kind_flavour(k)) return &flavor_table[kind.flavor_index].display_char;
    return player->debug_mode_on ? &kind.display_char : &blank_visual[1];
}

void show_object_knowledge_row(int column, int row, bool at_cursor, int k) {
    const bool known = kind_looks_known(k);
    char name[120];
    kind_name_for_menu(name, sizeof name, k, known || option_on(opt_cheat_know));
    const uint8_t colour = known ? (at_cursor ? colour_light_blue : colour_white) : (at_cursor ? colour_blue : colour_slate);
    term_put_text_at(column, row, -1, colour, name);
    // The inscription is shown for known kinds alone, matching the key hint.
    if (known)
        if (const char* note = kind_autoinscription_text(k)) term_put_text_at(55, row, -1, colour_yellow, note);
    if (!double_tile_flag && !triple_tile_flag) draw_visual_cell(76, row, *kind_attr(k), *kind_char(k));
}

void recall_object_kind_entry(int k) {
    object obj{};
    init_object_from_kind(&obj, k);
    // Only kinds without a flavour are marked known here, so the info screen of a flavoured one
    // does not treat the sample as identified.
    if (!object_kind_table[k].flavor_index) mark_object_known(&obj);
    run_pending_work();
    show_object_info(&obj, 0);
}

// The text is appended to the prompt with %s, so the answer for nothing to add is an empty string
// and not null.
const char* get_object_knowledge_key_hint(int k) {
    if (!kind_looks_known(k)) return "";
    return kind_autoinscription_text(k) ? ", '{', '}'" : ", '{'";
}

// Called by the browser with each key it has no use for, so other keys than the two braces must
// fall through without effect.
void inscribe_object_kind(int key, int k) {
    if (!object_kind_table[k].seen) return;
    if (key == '}') {
        // The pack is looked at again only when there was an inscription to remove.
        if (delete_kind_autoinscription(k)) {
            player->notice_flags |= notice_inscribe;
            player->subwindow_flags |= window_pack | window_equipment;
        }
        return;
    }
    if (key != '{') return;
    // Saved after the early returns, so that each save meets its restore below.
    save_screen();
    char text[81];
    const char* old = kind_autoinscription_text(k);
    // The old inscription is offered for editing, cut to 80 characters. If the prompt is
    // cancelled, it stays as it was.
    std::snprintf(text, sizeof text, "%s", old ? old : "");
    if (ask_text("Inscribe with: ", text, sizeof text)) {
        set_kind_autoinscription(k, text);
        player->notice_flags |= notice_inscribe;
        player->subwindow_flags |= window_pack | window_equipment;
    }
    restore_screen();
}

// ---- Terrain ----

const char* const terrain_group_names[] = {"Ground", "Traps", "Doors", "Stairs/Paths", "Walls",
                                           "Streamers", "Obstructions", "Stores", "Other"};

const char* terrain_name(int f) { return get_record_name(data_terrain, terrain_table[f].name); }
const char* terrain_group_name(int g) { return g >= 0 && g < 9 ? terrain_group_names[g] : ""; }

int compare_terrain_knowledge(int a, int b) {
    const int g = classify_terrain_group(a) - classify_terrain_group(b);
    if (g) return g;
    const int c = compare_text(terrain_name(a), terrain_name(b));
    return c ? c : a - b;
}

void show_terrain_knowledge_row(int column, int row, bool at_cursor, int f) {
    term_put_text_at(column, row, -1, at_cursor ? colour_light_blue : colour_white, terrain_name(f));
    if (!double_tile_flag && !triple_tile_flag)
        draw_visual_cell(68, row, terrain_table[f].display_attr, terrain_table[f].display_char);
}

// Clears the screen without saving it, as the browser draws everything again after a recall.
void recall_terrain_entry(int f) {
    erase_rows_from(0);
    draw_visual_cell(0, 0, terrain_table[f].display_attr, terrain_table[f].display_char);
    char heading[120];
    std::snprintf(heading, sizeof heading, "- %s", terrain_name(f));
    term_put_text_at(3, 0, -1, colour_light_blue, heading);
    term_move_cursor(0, 1);
    const char* text = get_record_text(data_terrain, terrain_table[f].text);
    if (text && *text) {
        emit_text_to_screen(colour_white, text);
        emit_text_to_screen(colour_white, "\n");
    }
    term_event event{};
    read_input_event(&event);
}

uint8_t* terrain_attr(int f) { return &terrain_table[f].display_attr; }
uint8_t* terrain_char(int f) { return &terrain_table[f].display_char; }

// Takes the hooks by value so that callers can write them as a braced list. The browser needs a
// copy it can write to, because it switches visual on and off there.
void browse_entries(const char* title, int* entries, int count, int limit, knowledge_hooks hooks) {
    browse_knowledge(title, entries, count, limit, &hooks);
}

}  // namespace

// Sorts terrain by its default character, so a changed display character does not move it to
// another group. The result is a position in terrain_group_names.
int classify_terrain_group(int f) {
    const char* name = terrain_name(f);
    int symbol = terrain_table[f].default_char;
    static const char* const obstructions[] = {"web", "trees", "lava", "water", "empty space"};
    for (const char* o : obstructions)
        if (name && std::strcmp(name, o) == 0) symbol = ':';
    switch (symbol) {
        case '<': case '>': return 3;
        case '^': return 1;
        case ':': case ';': return 6;
        case '#': return 4;
        case '%': case '*': return 5;
        case '\'': case '+': return 2;
        case '.': return 0;
        // Digits are the store entrances, group 7; what remains goes to group 8.
        default: return std::isdigit(terrain_table[f].default_char) ? 7 : 8;
    }
}

// Counts entries and not races, so a unique with a symbol group counts twice.
// show_monster_knowledge sizes its arrays by this number.
int tally_known_monsters() {
    int n = 0;
    each_monster_entry([&](int, int) { n++; });
    return n;
}

void show_monster_knowledge() {
    const int count = tally_known_monsters();
    std::unique_ptr<knowledge_entry[]> list(new knowledge_entry[count > 0 ? count : 1]);
    std::unique_ptr<int[]> entries(new int[count > 0 ? count : 1]);
    int n = 0;
    each_monster_entry([&](int r, int g) {
        if (n < count) {
            list[n] = {r, g};
            entries[n] = n;
            n++;
        }
    });
    // Set before the browse, as its first sort already calls compare_monster_knowledge. The arrays
    // must live until the browse is over.
    knowledge_entries = list.get();
    browse_entries("monsters", entries.get(), n, 47,
                   {monster_group_name, compare_monster_knowledge, monster_entry_group, show_monster_kill_summary,
                    show_monster_knowledge_row, recall_monster_entry, race_char, race_attr, nullptr, nullptr, 0,
                    "          Sym  Kills"});
    knowledge_entries = nullptr;
}

namespace {

// Tells whether the level still holds this artifact unidentified. Listing it then would tell the
// player what the item is.
bool artifact_unidentified_on_level(int a) {
    if (!object_list) return false;
    const int limit = object_list_limit();
    for (int i = 1; i < limit; i++) {
        const object& o = object_list[i];
        if (!o.kind || o.artifact != a) continue;
        if (o.ident & ident_known) continue;
        const object_kind* kind = object_kind_table && o.kind < kind_count() ? &object_kind_table[o.kind] : nullptr;
        // An item of an aware, easily known kind counts as identified even without the flag.
        if (kind && (kind->flags3 & obj3_EASY_KNOW) && kind->aware) continue;
        return true;
    }
    return false;
}

}  // namespace

// With a null list it only counts, so a caller can measure first and then pass an array with room
// for that many. The cheat option lists every named artifact, created or not.
int list_known_artifacts(int* list) {
    const int count = limits && artifact_table ? limits->artifact_count : 0;
    const bool all = option_on(opt_cheat_xtra);
    int n = 0;
    for (int a = 1; a < count; a++) {
        const artifact& art = artifact_table[a];
        if (!art.name || (!all && !art.created)) continue;
        if (!all && artifact_unidentified_on_level(a)) continue;
        if (list) list[n] = a;
        n++;
    }
    return n;
}

// Fills obj with a sample of the artifact. It is cleared first, so on false it is blank, or just
// empty of any artifact data, and must not be shown as one.
bool build_artifact_object(object* obj, int index) {
    clear_object(obj);
    if (!artifact_table || !limits || index <= 0 || index >= limits->artifact_count) return false;
    const artifact& art = artifact_table[index];
    if (!art.name) return false;
    const int k = find_kind_index(art.tval, art.sval);
    if (k <= 0) return false;
    // Has to come before the assignments below, which replace the kind's ordinary numbers with
    // those of the artifact.
    init_object_from_kind(obj, k);
    obj->artifact = static_cast<uint8_t>(index);
    obj->pval = art.pval;
    obj->ac = art.ac;
    obj->dd = art.dice_count;
    obj->ds = art.dice_sides;
    obj->to_a = art.to_a;
    obj->to_h = art.to_h;
    obj->to_d = art.to_d;
    obj->weight = art.weight;
    return true;
}

void show_artifact_knowledge() {
    const int count = list_known_artifacts(nullptr);
    std::unique_ptr<int[]> entries(new int[count > 0 ? count : 1]);
    int n = list_known_artifacts(entries.get());
    int kept = 0;
    for (int i = 0; i < n; i++)
        if (artifact_group(entries[i]) >= 0) entries[kept++] = entries[i];  // a tval without a group is not shown
    n = kept;
    browse_entries("artifacts", entries.get(), n, 100,
                   {object_group_name, compare_artifact_knowledge, artifact_group, nullptr,
                    show_artifact_knowledge_row, recall_artifact_entry, nullptr, nullptr, nullptr, nullptr, 0,
                    nullptr});
}

void show_ego_item_knowledge() {
    const int egos = limits && ego_item_table ? limits->ego_item_count : 0;
    // Each ego item has up to three tvals and may give one entry for each, hence three places per
    // item.
    std::unique_ptr<knowledge_entry[]> list(new knowledge_entry[egos * 3 > 0 ? egos * 3 : 1]);
    std::unique_ptr<int[]> entries(new int[egos * 3 > 0 ? egos * 3 : 1]);
    int n = 0;
    for (int i = 0; i < egos; i++) {
        const ego_item& ego = ego_item_table[i];
        if (!ego.name || !(ego.seen || option_on(opt_cheat_xtra))) continue;
        int last = -2;
        for (int s = 0; s < 3 && ego.tval[s]; s++) {
            const int g = object_group_lookup(ego.tval[s]);
            // Different tvals can share a group: 17, 18 and 16 all give group 4, and the item is
            // then listed once there.
            if (g < 0 || (s > 0 && g == last)) continue;
            last = g;
            list[n] = {i, g};
            entries[n] = n;
            n++;
        }
    }
    knowledge_entries = list.get();
    browse_entries("ego items", entries.get(), n, 100,
                   {object_group_name, compare_ego_item_knowledge, [](int e) { return knowledge_entries[e].group; },
                    nullptr, show_ego_item_knowledge_row, describe_ego_item_knowledge, nullptr, nullptr, nullptr,
                    nullptr, 0, ""});
    knowledge_entries = nullptr;
}

void show_object_knowledge() {
    const int count = kind_count();
    std::unique_ptr<int[]> entries(new int[count > 0 ? count : 1]);
    int n = 0;
    for (int k = 1; k < count; k++) {
        const object_kind& kind = object_kind_table[k];
        if (!kind.name || object_group_lookup(kind.tval) < 0) continue;
        // An unseen kind with a flavour is listed too, and appears under its flavour until the
        // player is aware of it. Unseen plain kinds need the cheat option.
        if (kind.seen || kind.flavor_index || option_on(opt_cheat_xtra)) entries[n++] = k;
    }
    browse_entries("known objects", entries.get(), n, 100,
                   {object_group_name, compare_object_knowledge, object_kind_group, nullptr, show_object_knowledge_row,
                    recall_object_kind_entry, kind_char, kind_attr, get_object_knowledge_key_hint,
                    inscribe_object_kind, 0, "Inscribed          Sym"});
}

void show_terrain_knowledge() {
    const int count = limits && terrain_table ? limits->terrain_count : 0;
    std::unique_ptr<int[]> entries(new int[count > 0 ? count : 1]);
    int n = 0;
    for (int f = 0; f < count; f++)
        if (terrain_table[f].name) entries[n++] = f;
    browse_entries("features", entries.get(), n, 10,
                   {terrain_group_name, compare_terrain_knowledge, classify_terrain_group, nullptr,
                    show_terrain_knowledge_row, recall_terrain_entry, terrain_char, terrain_attr, nullptr, nullptr, 0,
                    "           Sym"});
}

void cmd_self_knowledge(void*, const char*) { show_self_knowledge(false); }

namespace {

bool any_ego_known() {
    const int egos = limits && ego_item_table ? limits->ego_item_count : 0;
    if (egos > 0 && option_on(opt_cheat_xtra)) return true;
    for (int i = 0; i < egos; i++)
        if (ego_item_table[i].seen) return true;
    return false;
}

struct knowledge_row {
    char key;
    const char* label;
    void (*handler)();
};
// The row order is tied to the enabled array in cmd_check_knowledge, and the keys must run on from
// '1', since the position is computed from the key.
const knowledge_row knowledge_menu_rows[] = {
    {'1', "Display object knowledge", show_object_knowledge},
    {'2', "Display artifact knowledge", show_artifact_knowledge},
    {'3', "Display ego item knowledge", show_ego_item_knowledge},
    {'4', "Display monster knowledge", show_monster_knowledge},
    {'5', "Display feature knowledge", show_terrain_knowledge},
    {'6', "Display self-knowledge", [] { cmd_self_knowledge(nullptr, nullptr); }},
};

}  // namespace

void cmd_check_knowledge() {
    // Worked out once, when the menu opens. The first row is enabled without a test, so the cursor
    // has a valid place to start.
    bool enabled[6] = {true, list_known_artifacts(nullptr) > 0, any_ego_known(), tally_known_monsters() > 0, true, true};
    save_screen();
    // This takes the backup slot for as long as the menu is open, including while a browser runs
    // on top of it.
    save_key_buttons();
    buttons_on_status_line = 0;
    int cursor = 0;
    for (;;) {
        erase_rows_from(0);
        redraw_status_line();
        term_put_text_at(0, 0, -1, colour_white, "Display current knowledge");
        for (int i = 0; i < 6; i++) {
            char line[80];
            std::snprintf(line, sizeof line, "%c) %s", knowledge_menu_rows[i].key, knowledge_menu_rows[i].label);
            const uint8_t colour = !enabled[i] ? colour_slate : i == cursor ? colour_light_blue : colour_white;
            term_put_text_at(0, 2 + i, -1, colour, line);
        }
        term_move_cursor(0, 2 + cursor);
        term_event event{};
        read_input_event(&event);
        if (event.kind == event_escape || (event.kind == event_key && event.key == key_escape)) break;
        int chosen = -1;
        if (event.kind == event_key) {
            if (event.key >= '1' && event.key <= '6') chosen = event.key - '1';
            if (event.key == '\r' || event.key == '\n') chosen = cursor;
            if (event.key == '8' || event.key == '2') {
                const int step = event.key == '8' ? -1 : 1;
                for (int i = 1; i <= 6; i++) {
                    // Steps over disabled rows and wraps around. The 60 keeps the sum from going
                    // negative: from row 0 going up, (0 - 1 + 60) % 6 = 5.
                    const int c = (cursor + step * i + 60) % 6;
                    if (enabled[c]) {
                        cursor = c;
                        break;
                    }
                }
            }
        } else if (event.kind == event_pointer && event.row >= 2 && event.row < 8) {
            // The rows start at screen row 2, so a tap on row 5 opens entry 3 at once.
            chosen = event.row - 2;
        }
        // Disabled rows ignore both key and tap, and the cursor stays where it was.
        if (chosen >= 0 && enabled[chosen]) {
            cursor = chosen;
            knowledge_menu_rows[chosen].handler();
            if (chosen != 5) {
                term_event wait{};
                if (term_next_event(&wait, false, false) == 0) {}
            }
        }
    }
    restore_screen();
    restore_key_buttons();
    buttons_on_status_line = 1;
    redraw_status_line();
}

// A day has 100000 turns and the clock starts a quarter of a day ahead: turn 0 gives d = 25000,
// which is 6:00 AM of day 1. The day number leaves that shift out, so it changes at 6:00 AM: turn
// 80000 reads 1:12 AM and is still day 1.
void format_time_of_day(char* buffer, int size, int32_t turn) {
    const long t = turn;
    const long day = t / 100000 + 1;
    const long d = (t % 100000) + 25000;
    const long hour = (d * 24 / 100000) % 24;
    const long minute = (d * 1440 / 100000) % 60;
    std::snprintf(buffer, static_cast<size_t>(size), "This is day %ld. The time is %ld:%02ld %s.", day,
                  hour % 12 ? hour % 12 : 12, minute, hour < 12 ? "AM" : "PM");
}

void cmd_show_time_of_day() {
    char text[80];
    format_time_of_day(text, sizeof text, game_turn);
    show_message(text);
}
