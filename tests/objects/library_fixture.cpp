/*
 * Gives each test the game's own library in a known state and finds its records by name. SetUp
 * loads the data, keeps a copy of the kinds and flavours, and then deals the flavours; a later
 * deal starts again from that copy. The lookups read the loaded tables, so they work only between
 * SetUp and TearDown.
 */
#include "game/game_start.h"
#include "library_fixture.h"

#include <cstring>

#include "data/chosen_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "data/startup.h"
#include "foundation/random.h"
#include "interface/display_flags.h"
#include "interface/player_record.h"
#include "objects/flavours.h"
#include "interface/options.h"

void LibraryObjects::SetUp() {
    HeadlessTermTest::SetUp();
    reset_option_record();
    lib = std::make_unique<test_library>(CW_SOURCE_LIB);
    init_game_data();
    options->option_values[opt_auto_more] = 1;
    *player = player_record{};
    forget_player_records();
    seed_random(2024);
    random_quick_mode = 0;
    // Copied before the first deal, because deal writes these back over the tables ahead of
    // assign_flavours.
    loaded_kinds.assign(object_kind_table, object_kind_table + limits->object_kind_count);
    loaded_flavours.assign(flavor_table, flavor_table + limits->flavor_count);
    deal(1);
}

void LibraryObjects::TearDown() {
    // SetUp leaves these two alone, so a value set by one test would otherwise reach the next.
    graphics_mode = 0;
    small_screen_flag = 0;
    forget_player_records();
    lib.reset();
    reset_option_record();
    HeadlessTermTest::TearDown();
}

void LibraryObjects::deal(uint32_t seed) {
    std::copy(loaded_kinds.begin(), loaded_kinds.end(), object_kind_table);
    std::copy(loaded_flavours.begin(), loaded_flavours.end(), flavor_table);
    flavour_seed = seed;
    assign_flavours();
}

namespace {

template <typename T>
int find_named(const T* table, int count, data_file_id file, const char* name, bool (*fits)(const T&)) {
    // Entry 0 is skipped because 0 is the answer for no match.
    for (int i = 1; i < count; i++)
        if (table[i].name && fits(table[i]) && std::strcmp(get_record_name(file, table[i].name), name) == 0) return i;
    ADD_FAILURE() << "no record named " << name;
    return 0;
}

// The filter is a plain function pointer, which a capturing lambda cannot become, so kind_named
// passes the tval through here.
int wanted_tval;

}  // namespace

int kind_named(int tval, const char* name) {
    wanted_tval = tval;
    return find_named<object_kind>(object_kind_table, limits->object_kind_count, data_object, name,
                                   [](const object_kind& k) { return k.tval == wanted_tval; });
}

int flavour_named(int tval, const char* text) {
    for (int i = 1; i < limits->flavor_count; i++)
        if (flavor_table[i].tval == tval && std::strcmp(get_record_text(data_flavor, flavor_table[i].text), text) == 0)
            return i;
    ADD_FAILURE() << "no flavour " << text;
    return 0;
}

int artifact_named(const char* name) {
    return find_named<artifact>(artifact_table, limits->artifact_count, data_artifact, name,
                                [](const artifact&) { return true; });
}

int ego_named(const char* name) {
    return find_named<ego_item>(ego_item_table, limits->ego_item_count, data_ego_item, name,
                                [](const ego_item&) { return true; });
}
