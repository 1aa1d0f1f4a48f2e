/*
 * Writes the game's global state directly, so a test starts from a known pack, equipment and floor
 * without running the game's commands. Item makers take and return objects by value, so their
 * calls can be nested. What wear and put_on_floor store is then recounted by expect_counts_right,
 * which compares the slots with the running totals in the player record.
 */
#include "pack_fixture.h"

#include "game/work_rows.h"
#include "interface/game_link.h"
#include "interface/intern.h"
#include "interface/messages.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/flavours.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "objects/quiver.h"
#include "support/interface_state.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"

void PackTest::SetUp() {
    LibraryObjects::SetUp();
    restore_default_visuals();
    install_pending_work_rows();
    character_ready = 1;
    player->grid_row = row;
    player->grid_column = column;
    set_grid_feature(row, column, feat_floor);
}

void PackTest::TearDown() {
    reset_interface_globals();
    LibraryObjects::TearDown();
}

int kind_of(int tval, const char* name) { return kind_named(tval, name); }

object PackTest::item(int tval, const char* name, int number) {
    object obj{};
    init_object_from_kind(&obj, kind_named(tval, name));
    obj.number = static_cast<uint8_t>(number);
    return obj;
}

object PackTest::known(object obj) {
    mark_object_known(&obj);
    return obj;
}

object PackTest::inscribed(object obj, const char* text) {
    obj.note = intern_text(text);
    return obj;
}

// Expects an empty slot: the totals are only added to, so overwriting an object would leave the
// old one counted.
void PackTest::wear(int slot, const object& obj) {
    inventory[slot] = obj;
    player->equipment_count++;
    player->carried_weight = static_cast<int16_t>(player->carried_weight + obj.number * obj.weight);
    update_quiver_slots();
}

int PackTest::put_on_floor(const object& obj) {
    int16_t index = claim_object_slot();
    object& placed = object_list[index];
    placed = obj;
    placed.y = row;
    placed.x = column;
    // A reference into the grid's table: the old head must go into next_object before it is
    // overwritten, or the rest of the pile is lost.
    int16_t& head = cave_object_index[layer_index(row, column)];
    placed.next_object = head;
    head = index;
    return index;
}

std::vector<int> PackTest::floor_pile() {
    std::vector<int> pile;
    for (int i = cave_object_index[layer_index(row, column)]; i; i = object_list[i].next_object) pile.push_back(i);
    return pile;
}

std::vector<int> PackTest::kinds_in(int first, int end) {
    std::vector<int> kinds;
    for (int slot = first; slot < end; slot++) kinds.push_back(inventory[slot].kind);
    return kinds;
}

std::vector<std::string> PackTest::messages_since(int count) {
    std::vector<std::string> texts;
    // Age 0 is the newest message. With 7 logged and a count of 5, ages 1 and 0 are read, oldest
    // first.
    for (int age = count_logged_messages() - count - 1; age >= 0; age--) texts.push_back(get_logged_message_text(age));
    return texts;
}

void PackTest::expect_counts_right() {
    int weight = 0, pack = 0, worn = 0;
    for (int slot = 0; slot < inventory_size; slot++) {
        const object& obj = inventory[slot];
        // A slot emptied but not yet tidied keeps its kind, so it still counts as used and adds no
        // weight.
        if (!obj.kind) continue;
        weight += obj.number * obj.weight;
        (slot <= overflow_slot ? pack : worn)++;
    }
    EXPECT_EQ(player->carried_weight, weight);
    EXPECT_EQ(player->pack_count, pack);
    EXPECT_EQ(player->equipment_count, worn);
    // The notice work that every change asks for counts the quiver again.
    if (!(player->notice_flags & notice_combine)) {
        // Rounds up to whole slots of 99: a load of 99 gives 1, a load of 100 gives 2.
        EXPECT_EQ(player->quiver_slots_used, (count_quiver_load() + 98) / 99);
    }
}
