#pragma once
// The fixture of the commands that use a carried or worn object: the player record kept and put
// back, an empty pack, objects made of a kind, and a command run on typed keys.
#include <string>
#include <vector>

#include "foundation/random.h"
#include "interface/command_repeat.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_kinds.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "game_fixture.h"

class ItemUseTest : public GameTest {
protected:
    using strings = std::vector<std::string>;

    void SetUp() override {
        GameTest::SetUp();
        kept_player = *player;
        player_record* p = player;
        p->carried_weight = p->pack_count = p->equipment_count = p->quiver_slots_used = 0;
        p->command_item = 0;
        p->experience_points = p->peak_experience = 0;
        options->option_values[opt_auto_more] = 1;
        take_messages();
    }
    void TearDown() override {
        stop_feeding_random();
        *player = kept_player;
        GameTest::TearDown();
    }

    static object make(int tval, int sval, int number = 1) {
        object obj{};
        init_object_from_kind(&obj, find_kind_index(tval, sval));
        obj.number = static_cast<uint8_t>(number);
        return obj;
    }
    static int carry(const object& obj) { return add_to_pack(&obj); }
    // The object at the head of the player's grid's pile; its index.
    static int on_floor(const object& obj) {
        const int index = put_floor_object(start_row, start_column, obj.kind, obj.number);
        object_list[index] = obj;
        object_list[index].y = start_row;
        object_list[index].x = start_column;
        object_list[index].marked = 1;
        return index;
    }
    static object_kind& kind_of(int tval, int sval) { return *kind_record(find_kind_index(tval, sval)); }
    // The command on the keys from a fresh turn: its messages; the screen and the energy kept.
    strings run(void (*command)(), const char* keys) {
        player->energy_spent = 0;
        repeat_buffer = {};
        dump = play(keys, command);
        energy = player->energy_spent;
        return take_messages();
    }
    static bool said(const strings& messages, const std::string& text) {
        for (const std::string& m : messages)
            if (m == text) return true;
        return false;
    }

    std::string dump;
    int energy = 0;

private:
    player_record kept_player{};
};
