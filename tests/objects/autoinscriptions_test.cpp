// Kind autoinscriptions: the list's setter and its refusals, and the notice work that gives
// pack and floor objects their kind's inscription once the kind is recognised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/records.h"
#include "game/work_rows.h"
#include "interface/game_link.h"
#include "interface/intern.h"
#include "interface/messages.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "library_fixture.h"
#include "objects/autoinscriptions.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "world/level_layers.h"

namespace {

constexpr int grid_row = 30, grid_column = 100;

// Works on the library's own kinds, with the player on a fixed grid so that dropped objects lie
// underfoot. The notice work is installed for real, so tests can set an inscription and then let
// process_notice_flags apply it.
class Autoinscriptions : public LibraryObjects {
protected:
    int spike = 0, knife = 0, stiletto = 0, arrow = 0;
    void SetUp() override {
        LibraryObjects::SetUp();
        character_ready = 1;  // messages are logged
        install_pending_work_rows();
        player->grid_row = grid_row;
        player->grid_column = grid_column;
        // Kinds are looked up by name, so the tests do not depend on their numbers in the library.
        spike = kind_named(5, "& Iron Spike~");
        knife = kind_named(23, "& Bone Knife~");
        stiletto = kind_named(23, "& Stiletto~");
        arrow = kind_named(17, "& Reed Arrow~");
    }
    void TearDown() override {
        reset_pending_work();
        character_ready = 0;
        LibraryObjects::TearDown();
    }
    static object made(int kind) {
        object obj{};
        init_object_from_kind(&obj, kind);
        return obj;
    }
    // A new object on top of the player's grid.
    static int drop(int kind) {
        int i = claim_object_slot();
        object_list[i] = made(kind);
        object_list[i].y = grid_row;
        object_list[i].x = grid_column;
        int16_t& head = cave_object_index[layer_index(grid_row, grid_column)];
        // The old head must be linked behind the new object before head is overwritten, or the
        // rest of the pile is lost. The object dropped last is thus the first in the pile.
        object_list[i].next_object = head;
        head = static_cast<int16_t>(i);
        return i;
    }
    static std::string note_of(const object& obj) { return get_interned_text(obj.note); }
    // Writes the list as "kind:text" in index order, so one comparison checks kinds, texts and
    // positions together.
    static std::vector<std::string> entries() {
        std::vector<std::string> out;
        for (int i = 0; i < autoinscription_count; i++)
            out.push_back(std::to_string(autoinscriptions[i].kind) + ":" +
                          get_interned_text(autoinscriptions[i].text));
        return out;
    }
    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        // Age 0 is the newest message, so counting down gives the oldest first and back() is the
        // latest.
        for (int age = count_logged_messages() - 1; age >= 0; age--) out.push_back(get_logged_message_text(age));
        return out;
    }
    using lines = std::vector<std::string>;
};

TEST_F(Autoinscriptions, SetReplaceAndDeleteKeepTheOrderOfAdding) {
    const std::string s = std::to_string(spike), k = std::to_string(knife), a = std::to_string(arrow);
    EXPECT_TRUE(set_kind_autoinscription(spike, "@v1"));
    EXPECT_TRUE(set_kind_autoinscription(knife, "=g"));
    EXPECT_TRUE(set_kind_autoinscription(arrow, "@f0"));
    EXPECT_TRUE(set_kind_autoinscription(spike, "@v2"));  // replaced in its place
    EXPECT_EQ(entries(), (lines{s + ":@v2", k + ":=g", a + ":@f0"}));
    // The arrow was added third and stays at index 2, because replacing the spike's text reused
    // index 0.
    EXPECT_EQ(find_kind_autoinscription(arrow), 2);
    EXPECT_STREQ(kind_autoinscription_text(knife), "=g");

    EXPECT_TRUE(set_kind_autoinscription(spike, ""));  // an empty text deletes; the rest move down
    EXPECT_EQ(entries(), (lines{k + ":=g", a + ":@f0"}));
    EXPECT_TRUE(set_kind_autoinscription(arrow, nullptr));
    EXPECT_EQ(find_kind_autoinscription(arrow), -1);
    EXPECT_EQ(kind_autoinscription_text(arrow), nullptr);
    EXPECT_FALSE(delete_kind_autoinscription(arrow));
    EXPECT_TRUE(delete_kind_autoinscription(knife));
    EXPECT_EQ(autoinscription_count, 0);

    // Kind 0, a negative kind and the first number past the table are all refused, and the count
    // below shows that none left an entry.
    for (int kind : {0, -1, static_cast<int>(limits->object_kind_count)})
        EXPECT_FALSE(set_kind_autoinscription(kind, "x")) << kind;
    EXPECT_EQ(autoinscription_count, 0);
}

TEST_F(Autoinscriptions, AFullListRefusesANewKindButStillReplaces) {
    // The kinds serve only as fillers. The library needs at least one kind more than the list
    // holds, or the next call would be refused for its kind and not for the full list.
    for (int kind = 1; kind <= autoinscription_max; kind++)
        ASSERT_TRUE(set_kind_autoinscription(kind, "keep")) << kind;
    EXPECT_FALSE(set_kind_autoinscription(autoinscription_max + 1, "@r9"));
    EXPECT_EQ(messages().back(), "This inscription (@r9) cannot be added because the inscription array is full!");
    EXPECT_EQ(autoinscription_count, autoinscription_max);
    EXPECT_TRUE(set_kind_autoinscription(autoinscription_max, "@r9"));
    EXPECT_STREQ(kind_autoinscription_text(autoinscription_max), "@r9");
    EXPECT_EQ(autoinscription_count, autoinscription_max);
}

TEST_F(Autoinscriptions, ATextTheInternedTextsCannotHoldIsRefusedAndTheOldOneKept) {
    ASSERT_TRUE(set_kind_autoinscription(spike, "@v1"));
    // Each filler carries the current count, which makes it a new text. A repeated one would be
    // found again without taking space, and the loop would never end.
    while (intern_text(("filler " + std::to_string(interned_text_count)).c_str())) {
    }
    // The spike has an entry and the knife has none, so this pair checks that a refusal neither
    // damages an old entry nor leaves a new one half made.
    EXPECT_FALSE(set_kind_autoinscription(spike, "never stored"));
    EXPECT_FALSE(set_kind_autoinscription(knife, "never stored"));
    EXPECT_EQ(entries(), (lines{std::to_string(spike) + ":@v1"}));
    EXPECT_TRUE(set_kind_autoinscription(knife, "@v1")) << "a text already held";
}

TEST_F(Autoinscriptions, TheNoticeWorkInscribesThePackFromTheOverflowSlotDownThenTheFloor) {
    inventory[0] = made(spike);
    inventory[0].note = intern_text("old");
    inventory[5] = made(knife);  // no inscription for its kind
    inventory[overflow_slot] = made(spike);
    inventory[overflow_slot].number = 3;
    inventory[slot_weapon] = made(spike);  // worn objects are not the pack's
    // The spike is dropped last and lies on top, so its message must come before the stiletto's.
    int below = drop(stiletto), top = drop(spike);
    ASSERT_TRUE(set_kind_autoinscription(spike, "@v1"));
    ASSERT_TRUE(set_kind_autoinscription(stiletto, "@w2"));
    EXPECT_TRUE(player->notice_flags & notice_inscribe);
    process_notice_flags();
    // The message is worded before the note changes, which is why the spike in slot 0 still shows
    // {old} although it ends with @v1. The knife and the worn spike give no message.
    EXPECT_EQ(messages(), (lines{"You autoinscribe 3 Iron Spikes.", "You autoinscribe an Iron Spike {old}.",
                                 "You autoinscribe an Iron Spike.", "You autoinscribe a Stiletto (1d4)."}));
    EXPECT_EQ(note_of(inventory[0]), "@v1");
    EXPECT_EQ(note_of(inventory[overflow_slot]), "@v1");
    EXPECT_EQ(inventory[5].note, 0);
    EXPECT_EQ(inventory[slot_weapon].note, 0);
    EXPECT_EQ(note_of(object_list[top]), "@v1");
    EXPECT_EQ(note_of(object_list[below]), "@w2");

    // Objects that carry the text already are left alone.
    player->notice_flags |= notice_inscribe;
    process_notice_flags();
    EXPECT_EQ(messages().size(), 4u);

    // A pack that changed asks for its window.
    inventory[1] = made(spike);
    // Cleared first, so the exact comparison below sees only what this call asks for.
    player->subwindow_flags = 0;
    autoinscribe_pack_objects();
    EXPECT_EQ(player->subwindow_flags, window_pack);
    autoinscribe_floor_objects();
    // Only the new spike in slot 1 adds a message to the earlier four; the floor objects already
    // carry their texts.
    EXPECT_EQ(messages().size(), 5u);
}

TEST_F(Autoinscriptions, AnUnawareKindWaitsUntilItBecomesAware) {
    inventory[0] = made(spike);
    object_kind_table[spike].aware = 0;
    ASSERT_TRUE(set_kind_autoinscription(spike, "@v1"));
    process_notice_flags();
    EXPECT_EQ(inventory[0].note, 0);
    // The work is used up although nothing was inscribed, so the spike would stay bare if
    // mark_kind_aware did not raise the flag again.
    EXPECT_EQ(player->notice_flags, 0u);

    mark_kind_aware(&inventory[0]);
    EXPECT_TRUE(player->notice_flags & notice_inscribe);
    process_notice_flags();
    EXPECT_EQ(note_of(inventory[0]), "@v1");
    EXPECT_EQ(messages(), (lines{"You autoinscribe an Iron Spike."}));
}

}  // namespace
