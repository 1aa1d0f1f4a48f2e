/*
 * Gives each monster test a small world built from the fixture's own members. SetUp fills race,
 * object and terrain tables, points the game's globals at them, and then allocates the level
 * layers and lists, whose sizes come from those globals. The helpers act on the same global state,
 * so a test sees their effect through the real game functions. TearDown releases everything in
 * reverse order and restores the borrowed pointers, because the tables vanish with the fixture
 * object.
 */
#include "monster_fixture.h"

#include "data/record_cache.h"
#include "foundation/colour.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "game/tracking.h"
#include "interface/game_link.h"
#include "interface/input.h"
#include "interface/intern.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "monsters/ghosts.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "monsters/race_allocation.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "interface/options.h"
#include "support/logged_messages.h"
#include "world/level_layers.h"
#include "world/map_output.h"
#include "world/map_panel.h"

namespace {

// A compact source row that SetUp widens into a full monster_race. An empty name, never a null
// one, marks the nameless race, since SetUp looks at the first character.
struct race_row {
    const char* name;
    char symbol;
    uint8_t colour;
    uint8_t level, hit_dice, hit_sides, speed;
    int16_t sleep;
    uint32_t flags1, flags2;
};

// Indexed by fixture_race.
const race_row race_rows[fixture_race_count] = {
    {"Player", '@', colour_white, 0, 0, 0, 110, 0, 0, 0},
    {"Cave orc", 'o', colour_umber, 7, 11, 10, 110, 30, mon1_MALE, 0},
    {"Kobold", 'k', colour_green, 2, 3, 7, 110, 10, 0, 0},
    {"Grip, Farmer's dog", 'C', colour_white, 5, 5, 5, 120, 0, mon1_UNIQUE | mon1_MALE, 0},
    {"Shadow queen", 'p', colour_violet, 40, 30, 10, 120, 50, mon1_UNIQUE | mon1_FEMALE, 0},
    {"Ochre jelly", 'j', colour_yellow, 13, 13, 10, 120, 1, 0, 0},
    {"imp", 'u', colour_red, 17, 6, 8, 110, 20, 0, 0},
    {"Poltergeist", 'G', colour_white, 3, 8, 8, 130, 0, 0, mon2_PLAYER_GHOST},
    {"Giant louse", 'I', colour_slate, 1, 1, 1, 120, 10, 0, mon2_MULTIPLY},
    {"Will o' wisp", 'v', colour_white, 30, 20, 10, 130, 0, mon1_ATTR_MULTI, 0},
    {"", 'x', colour_white, 1, 1, 1, 110, 0, 0, 0},
    {"Villager", 't', colour_white, 0, 1, 4, 110, 0, 0, 0},
};

// Indexed by fixture_object_kind. Row 0 only fills the place of k_none: SetUp starts copying at 1.
const struct {
    uint8_t tval, sval;
} kind_rows[fixture_object_kind_count] = {{0, 0}, {tval_potion, 3}, {tval_sword, 2}};

// Holds the real header between SetUp and TearDown, while its name pointer leads into the
// fixture's string.
data_file_header saved_monster_header;

}  // namespace

void MonsterTest::SetUp() {
    HeadlessTermTest::SetUp();
    // A leading NUL makes offset 0 an empty name, which a race with no name keeps. "Player" then
    // starts at offset 1 and takes seven bytes with its terminator, so "Cave orc" starts at 8.
    names.assign(1, '\0');
    for (int r = 0; r < fixture_race_count; r++) {
        const race_row& row = race_rows[r];
        monster_race& race = races[r];
        if (row.name[0]) {
            race.name = static_cast<uint32_t>(names.size());
            names.append(row.name).push_back('\0');
        }
        race.default_char = race.display_char = static_cast<uint8_t>(row.symbol);
        race.default_attr = race.display_attr = row.colour;
        race.level = row.level;
        race.hit_dice = row.hit_dice;
        race.hit_sides = row.hit_sides;
        race.speed = row.speed;
        race.sleep = row.sleep;
        race.flags1 = row.flags1;
        race.flags2 = row.flags2;
        race.rarity = 1;
        // A unique can have one living member. The 100 for other races is more than the 15 usable
        // slots of the list, so it never limits a test by itself.
        race.max_num = (row.flags1 & mon1_UNIQUE) ? 1 : 100;
    }
    for (int k = 1; k < fixture_object_kind_count; k++) {
        kinds[k].tval = kind_rows[k].tval;
        kinds[k].sval = kind_rows[k].sval;
        kinds[k].weight = 10;
        kinds[k].aware = 1;
    }
    for (int f = 0; f < terrain_records_needed; f++) {
        terrains[f].mimic = static_cast<uint8_t>(f);
        terrains[f].default_attr = terrains[f].display_attr = colour_white;
        terrains[f].default_char = terrains[f].display_char = f == feat_nothing ? ' ' : f == feat_floor ? '.' : '#';
    }
    saved_monster_header = data_file_headers[data_monster];
    // The pointer is taken only after the last append, because a growing string may move its
    // buffer.
    data_file_headers[data_monster].names = names.data();
    data_file_headers[data_monster].name_size = static_cast<uint32_t>(names.size());

    sizes.terrain_count = terrain_records_needed;
    sizes.monster_race_count = fixture_race_count;
    sizes.object_kind_count = fixture_object_kind_count;
    sizes.level_monster_max = fixture_monster_limit;
    sizes.level_object_max = fixture_object_limit;
    saved_limits = limits;
    // This has to come before the allocations below: the list sizes are read through this pointer.
    limits = &sizes;
    monster_race_table = races;
    object_kind_table = kinds;
    terrain_table = terrains;

    start_logged_messages();
    seed_generator(1);  // the same rolls whatever ran before
    game_turn = 1;
    bones_number = 0;
    ghost_spoke = 0;
    std::snprintf(ghost_name, sizeof ghost_name, "%s", "Casper");

    allocate_level_layers();
    for (int row = 0; row < level_height; row++)
        for (int column = 0; column < level_width; column++) set_grid_feature(row, column, feat_floor);
    // Keeps the level marked as unfinished, which among other things silences the message about a
    // full monster list. Tests that want it set this to 1.
    level_ready = 0;
    allocate_monster_lore();
    allocate_monster_list();
    shimmer_monsters = 0;  // the last test's many-coloured monsters are gone
    allocate_object_lists();
    panel_first_row = 0;
    panel_last_row = level_height - 1;
    panel_first_col = 0;
    panel_last_col = level_width - 1;
    put_player_on_grid(player_row, player_column);
    race_restriction_hook = nullptr;
    allocation_total = 0;
    // use_table replaces these globals with storage that dies with the fixture, so the old values
    // are kept for TearDown.
    saved_allocation_table = monster_alloc_table;
    saved_allocation_count = monster_alloc_count;
    // A disturbance then asks for the pending input to be dropped, which tells it happened.
    options->option_values[opt_flush_disturb] = 1;
    input_discard_request = 0;
}

// Undoes SetUp backwards: objects, monsters, lore, then layers, with the limits put back only once
// everything sized by them has been released. The base class goes last because SetUp called it
// first.
void MonsterTest::TearDown() {
    race_restriction_hook = nullptr;
    monster_alloc_table = saved_allocation_table;
    monster_alloc_count = saved_allocation_count;
    release_object_lists();
    release_monster_list();
    release_monster_lore();
    release_level_layers();
    level_ready = 0;
    stop_logged_messages();
    monster_race_table = nullptr;
    object_kind_table = nullptr;
    terrain_table = nullptr;
    data_file_headers[data_monster] = saved_monster_header;
    limits = saved_limits;
    HeadlessTermTest::TearDown();
}

// Rebuilds the table from nothing on each call and leaves the given levels in the race records
// too, so table and races agree. The global pointer leads into the vector and is set after the
// last insertion, which could still move the storage.
void MonsterTest::use_table(std::initializer_list<table_row> rows) {
    allocation_entries.clear();
    for (const table_row& row : rows) {
        race_record(row.race)->level = static_cast<uint8_t>(row.level);
        alloc_entry e{static_cast<int16_t>(row.race), static_cast<uint8_t>(row.level), 100, 100, 100};
        // Finds the place behind all entries of the same or a lower level, so equal levels keep
        // the order given. Levels 5, 2, 5 become 2, first 5, second 5.
        auto at = allocation_entries.begin();
        while (at != allocation_entries.end() && at->level <= e.level) at++;
        allocation_entries.insert(at, e);
    }
    monster_alloc_table = allocation_entries.data();
    monster_alloc_count = static_cast<int32_t>(allocation_entries.size());
}

// Reads the same entries the game's global table points at, so it sees any weight written there. A
// race listed twice yields its first entry.
int MonsterTest::weight_of(int race) const {
    for (const alloc_entry& e : allocation_entries)
        if (e.index == race) return e.chance;
    return -1;
}

void MonsterTest::seed_generator(uint32_t seed) {
    random_quick_mode = 0;
    random_state.random_index = 0;  // seeding leaves the index where it was
    seed_random(seed);
}

// Appends the new name and moves the race's offset to it; the old text stays unused in the buffer.
// The append may move the string, so the header needs its pointer and size again.
void MonsterTest::rename_race(int race, const std::string& name) {
    races[race].name = static_cast<uint32_t>(names.size());
    names.append(name).push_back('\0');
    data_file_headers[data_monster].names = names.data();
    data_file_headers[data_monster].name_size = static_cast<uint32_t>(names.size());
}

// Empties the monster list as well, so call it before placing anything.
void MonsterTest::use_monster_limit(int limit) {
    release_monster_list();
    sizes.level_monster_max = static_cast<uint16_t>(limit);
    allocate_monster_list();
}

void MonsterTest::move_player(int row, int column) {
    // Putting the player down does not clear the grid left behind. Clearing it first also lets a
    // test name the grid the player already stands on.
    cave_monster_index[layer_index(player->grid_row, player->grid_column)] = 0;
    put_player_on_grid(row, column);
}

// Returns 0 when placement is refused; otherwise the slot is read back from the grid.
int MonsterTest::place(int race, int row, int column) {
    if (!place_single_monster(row, column, race, false)) return 0;
    return cave_monster_index[layer_index(row, column)];
}

namespace {

// The screen cell of a grid the map shows.
bool map_cell(int row, int column, int* x, int* y) {
    // Leaves x and y untouched when it returns false, so callers must check the result first.
    const map_geometry g = current_map_geometry();
    if (!grid_on_panel(g, row, column)) return false;
    *x = grid_screen_column(g, column);
    *y = grid_screen_row(g, row);
    return true;
}

}  // namespace

char MonsterTest::map_char(int row, int column) {
    int x, y;
    // A grid outside the panel therefore reads as NUL, distinct from the blank of an unremembered
    // floor.
    uint8_t colour = 0, character = 0;
    if (map_cell(row, column, &x, &y)) term_query_cell(x, y, &colour, &character);
    return static_cast<char>(character);
}

// Uses a character no fixture race or terrain has, so its disappearance proves a redraw.
void MonsterTest::mark_map_cell(int row, int column) {
    int x, y;
    if (map_cell(row, column, &x, &y)) term_put_char_at(x, y, colour_white, '$');
}

object MonsterTest::make_object(int kind, int number) {
    object obj{};
    init_object_from_kind(&obj, kind);
    obj.number = static_cast<uint8_t>(number);
    return obj;
}

int MonsterTest::put_floor_object(int kind, int row, int column, int number) {
    const int index = claim_object_slot();
    if (!index) return 0;
    object& obj = object_list[index];
    // Overwrites the whole record, so the position and the pile link must be set afterwards.
    obj = make_object(kind, number);
    obj.y = static_cast<uint8_t>(row);
    obj.x = static_cast<uint8_t>(column);
    int16_t& head = cave_object_index[layer_index(row, column)];
    // The old head becomes the second object before the grid points at the new one; the other
    // order would lose the pile.
    obj.next_object = head;
    head = static_cast<int16_t>(index);
    return index;
}

int MonsterTest::give(int slot, int kind, int number) {
    object obj = make_object(kind, number);
    return give_object_to_monster(slot, &obj);
}

// Goes around the checks of place_single_monster, which lets a test put down a ghost whatever the
// bones number is.
int MonsterTest::store(int race, int row, int column) {
    monster m{};
    m.race = static_cast<int16_t>(race);
    return store_new_monster(row, column, &m);
}

std::string MonsterTest::last_message() { return count_logged_messages() ? get_logged_message_text(0) : ""; }

std::vector<std::string> MonsterTest::messages() {
    std::vector<std::string> texts;
    // Age 0 is the newest message, so counting down gives the oldest first.
    for (int age = count_logged_messages() - 1; age >= 0; age--) texts.push_back(get_logged_message_text(age));
    return texts;
}

void MonsterTest::forget_messages() {
    release_message_log();
    allocate_message_log();
}
