/*
 * Builds a character from the library's own tables and puts the shared game globals back
 * afterwards. SetUp loads the data, lays out a level and makes a first character; a test may then
 * make another, dress its slots with wear and take_off, and run a recalculation. The kind table is
 * copied once after loading, so flags a test adds to a kind last only until the next
 * make_character. messages_seen ties the log to new_messages, which make_character also calls, so
 * that a test reads only what came after its character was made.
 */
#include "character_fixture.h"

#include <algorithm>
#include <cstring>

#include "data/chosen_records.h"
#include "data/flag_names.h"
#include "data/object_records.h"
#include "data/records.h"
#include "data/startup.h"
#include "effects/bonuses.h"
#include "game/game_start.h"
#include "game/game_state.h"
#include "interface/game_link.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "interface/options.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"
#include "world/view.h"

void CharacterTest::SetUp() {
    HeadlessTermTest::SetUp();
    lib = std::make_unique<test_library>(CW_SOURCE_LIB);
    init_game_data();
    options->option_values[opt_auto_more] = 1;
    message_line_shown = 0;
    character_ready = 1;  // messages are logged
    quiet_recalculation = 0;
    library_kinds.assign(object_kind_table, object_kind_table + limits->object_kind_count);
    // The update work's view step walks from the character's grid: a floor inside permanent
    // rock, as a game's level is, and the view tables built, whatever ran before.
    for (int y = 0; y < level_height; y++)
        for (int x = 0; x < level_width; x++)
            set_grid_feature(y, x, grid_fully_inside(y, x) ? feat_floor : feat_solid_permanent);
    build_view_tables();
    // Has to come after the loading and the copy of the kinds, since it points the player at its
    // records and writes the copy back over the table.
    make_character(race_lowlander, class_sellsword, 1);
}

void CharacterTest::TearDown() {
    quiet_recalculation = 0;
    character_ready = 0;
    message_line_shown = 0;
    forget_player_records();
    *player = {};
    reset_pending_work();
    lib.reset();
    reset_option_record();
    HeadlessTermTest::TearDown();
}

void CharacterTest::make_character(int race, int cls, int level, int stat) {
    *player = {};
    player->race_index = static_cast<uint8_t>(race);
    player->class_index = static_cast<uint8_t>(cls);
    ASSERT_TRUE(point_player_records());
    player->character_level = static_cast<int16_t>(level);
    for (int s = 0; s < stat_count; s++) player->stat_peak[s] = player->stat_now[s] = static_cast<int16_t>(stat);
    // The entries are running totals, not single rolls: level 3 holds 30.
    for (int l = 1; l <= player_level_max; l++) player->hit_point_rolls[l] = static_cast<int16_t>(10 * l);
    std::memset(player->learned_specialties, no_specialty, sizeof player->learned_specialties);
    player->grid_row = 10;
    player->grid_column = 10;
    for (int slot = 0; slot < inventory_size; slot++) inventory[slot] = object{};
    std::copy(library_kinds.begin(), library_kinds.end(), object_kind_table);
    cave_flags[player->grid_row * flag_row_width + player->grid_column] = 0;
    new_messages();
}

object& CharacterTest::wear(int slot, int tval, int sval, bool known) {
    // The returned reference is the slot itself, so what a test changes on it is changed on the
    // worn object.
    object& obj = inventory[slot];
    init_object_from_kind(&obj, find_kind_index(tval, sval));
    EXPECT_NE(obj.kind, 0) << "no library kind " << tval << ":" << sval;
    obj.ident = known ? ident_known : 0;
    return obj;
}

void CharacterTest::take_off(int slot) { inventory[slot] = object{}; }

void CharacterTest::add_kind_flags(const object& obj, uint32_t f1, uint32_t f2, uint32_t f3) {
    object_kind& kind = object_kind_table[obj.kind];
    kind.flags1 |= f1;
    kind.flags2 |= f2;
    kind.flags3 |= f3;
}

void CharacterTest::learn(int specialty) {
    // With no free entry the loop runs out and the specialty is not added.
    for (uint8_t& entry : player->learned_specialties) {
        if (entry != no_specialty) continue;
        entry = static_cast<uint8_t>(specialty);
        break;
    }
    player->specialties_in_use = learned_specialty_max;
}

std::vector<std::string> CharacterTest::new_messages() {
    std::vector<std::string> texts;
    int total = count_logged_messages();
    // Age 0 is the newest message. With 12 logged and 9 seen, the loop reads ages 2, 1 and 0,
    // which is oldest first.
    for (int age = total - messages_seen - 1; age >= 0; age--) texts.push_back(get_logged_message_text(age));
    // A fresh mark keeps a message repeated later from merging with one already read.
    log_message(("mark " + std::to_string(++marks)).c_str(), 0);
    // Counted after the mark is logged, so that the next call does not return the mark.
    messages_seen = count_logged_messages();
    return texts;
}

void CharacterTest::recalculate() { compute_player_bonuses(false); }

void CharacterTest::recalculate_silently() { compute_player_bonuses(true); }

void CharacterTest::clear_pending() {
    player->notice_flags = player->update_flags = player->redraw_flags = player->subwindow_flags = 0;
}
