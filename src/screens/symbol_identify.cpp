/*
 * Explains a map symbol and lets the player page through the monsters that go with it. The command
 * reads a key, turns it into a filter and a heading, and gathers the matching races as a list of
 * race numbers. A second key decides whether the list is sorted, shown in number order or not
 * shown. Sorting goes through the shared hooks, with the comparison and swap functions given here,
 * and browsing then walks the finished list without changing it.
 */
#include "screens/symbol_identify.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "foundation/sort.h"
#include "foundation/term.h"
#include "game/tracking.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "game/player_turn.h"
#include "interface/options.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "monsters/monster_recall.h"

// Searched from the top by character, so the order is free. Some characters, such as 'A', 'N' and
// 'x', have no row and are reported as unknown.
const symbol_description symbol_descriptions[] = {
    {' ', "A dark grid"},
    {'!', "A potion (or oil)"},
    {'"', "An amulet (or necklace)"},
    {'#', "A wall (or secret door)"},
    {'$', "Treasure (gold or gems)"},
    {'%', "A vein (magma or quartz)"},
    {'\'', "An open door"},
    {'(', "Soft armor"},
    {')', "A shield"},
    {'*', "A vein with treasure"},
    {'+', "A closed door"},
    {',', "Food (or mushroom patch)"},
    {'-', "A wand (or rod)"},
    {'.', "Floor"},
    {'/', "A polearm (Axe/Pike/etc)"},
    {'1', "Entrance to General Store"},
    {'2', "Entrance to Armory"},
    {'3', "Entrance to Weaponsmith"},
    {'4', "Entrance to Temple"},
    {'5', "Entrance to Alchemy shop"},
    {'6', "Entrance to Magic store"},
    {'7', "Entrance to Black Market"},
    {'8', "Entrance to your home"},
    {'9', "Entrance to Bookseller"},
    {':', "Rubble"},
    {';', "A glyph of warding"},
    {'<', "An up staircase"},
    {'=', "A ring"},
    {'>', "A down staircase"},
    {'?', "A scroll"},
    {'@', "You"},
    {'B', "Bird"},
    {'C', "Canine"},
    {'D', "Ancient Dragon/Wyrm"},
    {'E', "Elemental"},
    {'F', "Dragon Fly"},
    {'G', "Ghost"},
    {'H', "Hybrid"},
    {'I', "Insect"},
    {'J', "Snake"},
    {'K', "Killer Beetle"},
    {'L', "Lich"},
    {'M', "Mummy"},
    {'O', "Ogre"},
    {'P', "Giant Humanoid"},
    {'Q', "Pulsing Flesh Mound"},
    {'R', "Reptile/Amphibian"},
    {'S', "Spider/Scorpion/Tick"},
    {'T', "Troll"},
    {'U', "Major Demon"},
    {'V', "Vampire"},
    {'W', "Wight/Wraith/etc"},
    {'X', "Xorn/Xaren/etc"},
    {'Y', "Yeti"},
    {'Z', "Zephyr Hound"},
    {'[', "Hard armor"},
    {'\\', "A hafted weapon (mace/whip/etc)"},
    {']', "Misc. armor"},
    {'^', "A trap"},
    {'_', "A staff"},
    {'`', "A tool or junk"},
    {'a', "Ant"},
    {'b', "Bat"},
    {'c', "Centipede"},
    {'d', "Dragon"},
    {'e', "Floating Eye"},
    {'f', "Feline"},
    {'g', "Golem"},
    {'h', "Halfling/Elf/Dwarf"},
    {'i', "Icky Thing"},
    {'j', "Jelly"},
    {'k', "Kobold"},
    {'l', "Louse"},
    {'m', "Mold"},
    {'n', "Naga"},
    {'o', "Orc"},
    {'p', "Person/Human"},
    {'q', "Quadruped"},
    {'r', "Rodent"},
    {'s', "Skeleton"},
    {'t', "Townsperson"},
    {'u', "Minor Demon"},
    {'v', "Vortex"},
    {'w', "Worm/Worm-Mass"},
    {'y', "Yelper"},
    {'z', "Zombie/Mummy"},
    {'{', "A missile (arrow/bolt/shot)"},
    {'|', "An edged weapon (sword/dagger/etc)"},
    {'}', "A launcher (bow/crossbow/sling)"},
    {'~', "A chest or light"},
};
// Taken from the array itself, so it follows when rows are added.
const int symbol_description_count = sizeof symbol_descriptions / sizeof symbol_descriptions[0];

// The cast matters where char is signed, as a symbol above 127 would otherwise never match. The
// result is null when there is no row.
const char* describe_symbol(uint8_t symbol) {
    for (const symbol_description& d : symbol_descriptions)
        if (static_cast<uint8_t>(d.symbol) == symbol) return d.text;
    return nullptr;
}

// Tells whether entry i may stand before entry j in rising order. b points to the mode, the number
// of the first key used; a tie falls through to the next lower key. Mode 4 goes through life
// kills, total kills, level and experience, mode 2 only through level and experience. In mode 2
// two races of level 10 worth 30 and 40 are put in that order by experience.
bool compare_recall_entries(void* a, void* b, int i, int j) {
    const uint16_t* list = static_cast<const uint16_t*>(a);
    const int mode = *static_cast<const uint16_t*>(b);
    const int w1 = list[i], w2 = list[j];
    const race_lore* l1 = lore_record(w1);
    const race_lore* l2 = lore_record(w2);
    const monster_race* r1 = race_record(w1);
    const monster_race* r2 = race_record(w2);
    if (l1 && l2 && r1 && r2) {
        if (mode >= 4 && l1->life_kills != l2->life_kills) return l1->life_kills < l2->life_kills;
        if (mode >= 3 && l1->total_kills != l2->total_kills) return l1->total_kills < l2->total_kills;
        if (mode >= 2 && r1->level != r2->level) return r1->level < r2->level;
        if (mode >= 1 && r1->exp != r2->exp) return r1->exp < r2->exp;
    }
    // The race number settles full ties and also any pair with a missing record.
    return w1 <= w2;
}

// Exchanges places i and j of the list; the second argument is not needed for that.
void swap_recall_entries(void* a, void*, int i, int j) {
    uint16_t* list = static_cast<uint16_t*>(a);
    const uint16_t held = list[i];
    list[i] = list[j];
    list[j] = held;
}

namespace {

// Keeps the low five bits, as the control key does: 'A' is 0x41 and gives 1.
constexpr uint8_t control(char c) { return static_cast<uint8_t>(c & 0x1F); }
constexpr int search_text_size = 61;  // 60 characters
constexpr int race_name_compared = 80;

enum class race_filter { symbol, all, uniques, others, search };

// Decides whether a race goes on the list. search must already be in lower case, since only the
// race's name is lowered here; an empty search matches every name.
bool race_listed(int r, race_filter filter, uint8_t symbol, const char* search) {
    const monster_race* race = race_record(r);
    const race_lore* lore = lore_record(r);
    if (!race || !lore) return false;
    const bool ghost = race->flags2 & mon2_PLAYER_GHOST;
    // A race must have been seen, unless the knowledge option is on. Player ghosts are not covered
    // by the option and always need a sighting.
    if (!lore->sightings && !(option_on(opt_cheat_know) && !ghost)) return false;
    const bool unique = race->flags1 & mon1_UNIQUE;
    switch (filter) {
    case race_filter::all:
        return true;
    case race_filter::uniques:
        return unique;
    case race_filter::others:
        return !unique;
    case race_filter::search: {
        char name[race_name_compared + 1];
        std::snprintf(name, sizeof name, "%s", race_name(r));
        // tolower is undefined for negative values, hence the cast to unsigned char.
        for (char* c = name; *c; c++) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        return std::strstr(name, search) != nullptr;
    }
    case race_filter::symbol:
        return race->default_char == symbol;
    }
    return false;
}

// Where browsing starts: the highest race level not above the depth, the later entry on ties.
int starting_entry(const uint16_t* list, int count) {
    // At depth 10, levels 5, 10, 10, 12 give index 2, because >= lets the later of two equals win.
    // When all levels are deeper the result is 0, the first entry.
    int best = -1, best_level = -1;
    for (int i = 0; i < count; i++) {
        // Races without a record were kept off the list, so the pointer is used untested.
        const int level = race_record(list[i])->level;
        if (level <= player->current_depth && level >= best_level) {
            best = i;
            best_level = level;
        }
    }
    return best < 0 ? 0 : best;
}

void draw_entry_texts(int race, int entry, int count) {
    show_recall_title(race);
    term_add_text(-1, 1, "[(r)ecall, ESC]");
    char where[32];
    std::snprintf(where, sizeof where, "(#%d of %d)", entry + 1, count);
    draw_white_text_at(where, 0, 65);
}

// Shows one entry at a time until escape; count must be at least 1. The recall setting stays on
// while moving from entry to entry.
void browse_races(uint16_t* list, int count) {
    bool recall = false;
    int entry = starting_entry(list, count);
    for (;;) {
        const int race = list[entry];
        track_monster_race(race);
        run_pending_work();
        draw_entry_texts(race, entry, count);
        if (recall) {
            // The recall text is drawn over a saved screen, and the title and position are drawn
            // again on top of it.
            save_screen();
            show_monster_recall(race);
            draw_entry_texts(race, entry, count);
        }
        add_key_button("-", '-');
        redraw_status_line();
        term_event event{};
        read_input_event(&event);
        // Must come before the 'r' key flips the setting, so that each restore answers a save made
        // in the same pass.
        if (recall) restore_screen();
        if (event.key == 'r') {
            recall = !recall;
            continue;
        }
        if (event.key == key_escape) return;
        // '-' goes back and every other key goes forward; both wrap round at the ends of the list.
        if (event.key == '-')
            entry = entry == 0 ? count - 1 : entry - 1;
        else
            entry = entry == count - 1 ? 0 : entry + 1;
    }
}

}  // namespace

// Four control keys choose whole lists or a name search; any other key is taken as the symbol
// itself. The heading stays on the screen when no race matches.
void cmd_identify_symbol() {
    uint8_t symbol = 0;
    if (!ask_key("Enter character to be identified: ", &symbol)) return;
    char heading[128];
    char search[search_text_size] = "";
    race_filter filter = race_filter::symbol;
    if (symbol == control('A')) {
        filter = race_filter::all;
        std::snprintf(heading, sizeof heading, "Full monster list.");
    } else if (symbol == control('U')) {
        filter = race_filter::uniques;
        std::snprintf(heading, sizeof heading, "Unique monster list.");
    } else if (symbol == control('N')) {
        filter = race_filter::others;
        std::snprintf(heading, sizeof heading, "Non-unique monster list.");
    } else if (symbol == control('F')) {
        filter = race_filter::search;
        if (!ask_text("Substring to search: ", search, sizeof search)) return;
        // Race names are lowered before the comparison, so the search text has to be as well.
        for (char* c = search; *c; c++) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        std::snprintf(heading, sizeof heading, "Monsters matching '%s'", search);
    } else {
        const char* text = describe_symbol(symbol);
        std::snprintf(heading, sizeof heading, "%c - %s.", symbol, text ? text : "Unknown Symbol");
    }
    erase_and_draw_white_text(heading, 0, 0);

    const int race_count = limits ? limits->monster_race_count : 0;
    // Race 0 is never listed, so a count of 1 also means that there is nothing to show.
    if (race_count <= 1) return;
    // One place for each race is enough, as a race is added once at most.
    std::unique_ptr<uint16_t[]> list(new uint16_t[race_count]);
    int count = 0;
    for (int r = 1; r < race_count; r++)
        if (race_listed(r, filter, symbol, search)) list[count++] = static_cast<uint16_t>(r);
    if (!count) return;

    draw_white_text_at("Recall details? (k/p/y/n): ", 0, 40);
    // No return follows from here on, so the saved buttons are always put back at the end.
    save_key_buttons();
    remove_all_key_buttons();
    add_key_button("ESC", key_escape);
    for (const char* key : {"k", "p", "y", "n"}) add_key_button(key, static_cast<uint8_t>(key[0]));
    redraw_status_line();
    term_event event{};
    read_input_event(&event);
    erase_and_draw_white_text(heading, 0, 0);

    // 'k' sorts by kills first and 'p' by level first. 'y' browses in race number order, and any
    // other key skips the browsing.
    uint16_t mode = 0;
    const bool sorted = event.key == 'k' || event.key == 'p';
    if (event.key == 'k') mode = 4;
    if (event.key == 'p') mode = 2;
    if (sorted || event.key == 'y') {
        for (uint8_t key : {'k', 'p', 'y'}) remove_key_button(key);
        add_key_button("r", 'r');
        if (sorted) {
            // The hooks are shared by all sorting code, so both are set just before the call.
            sort_compare_hook = compare_recall_entries;
            sort_swap_hook = swap_recall_entries;
            sort_with_hooks(list.get(), &mode, count);
        }
        browse_races(list.get(), count);
    }
    // Browsing writes its position on the top row, so the heading is drawn again.
    erase_and_draw_white_text(heading, 0, 0);
    remove_all_key_buttons();
    restore_key_buttons();
    redraw_status_line();
}
