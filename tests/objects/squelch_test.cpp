// Squelch rules: which objects are squelched by kind, ego type and quality, their hiding,
// their destruction and their drop from the pack.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "interface/intern.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "object_fixture.h"
#include "objects/inventory_slots.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/squelch.h"
#include "interface/options.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"

namespace {

constexpr int swords = 0, rings = quality_group_rings;

// Fixture for the squelch rules and for the two ways of clearing objects: destroying them, and
// dropping them through the notice flags. The levels, the pending work and the item filter are
// global, so TearDown puts them back as well.
class Squelch : public ObjectListTest {
protected:
    void SetUp() override {
        ObjectListTest::SetUp();
        std::memset(quality_squelch_levels, 0, sizeof quality_squelch_levels);
        reset_pending_work();
        // Installed after the reset, so that the work is in place when a test calls
        // process_notice_flags.
        install_squelch_work();
        set_grid_feature(player_row, player_column, feat_floor);  // where the drops land
    }
    void TearDown() override {
        std::memset(quality_squelch_levels, 0, sizeof quality_squelch_levels);
        // One test leaves this at 1 on purpose and expects it to survive the call, so it has to be
        // cleared here.
        item_filter_accept_all = 0;
        reset_pending_work();
        ObjectListTest::TearDown();
    }
    // A sensed object with a stored feeling.
    static object sensed(int kind, int feeling) {
        // Returns a loose copy that is in neither the floor list nor the pack; feelings run from 1
        // to 10 here.
        object obj = make(kind);
        obj.ident |= ident_sensed;
        obj.feeling = static_cast<uint8_t>(feeling);
        return obj;
    }
    // An object's note holds the number of an interned text, not the text itself. Being static,
    // this can be called from the case tables' lambdas, which capture nothing.
    static uint16_t inscribed(const char* text) { return intern_text(text); }
    // The kinds in a pile from its head, or in the pack from slot 0.
    static std::vector<int> floor_kinds() {
        std::vector<int> out;
        // Index 0 ends the pile. A later drop comes nearer the head, so expected lists read from
        // the newest object to the oldest.
        for (int i = cave_object_index[layer_index(player_row, player_column)]; i; i = object_list[i].next_object)
            out.push_back(object_list[i].kind);
        return out;
    }
    static std::vector<int> pack_kinds() {
        std::vector<int> out;
        // Stops at the first empty slot, so an expected list also proves that the pack was closed
        // up with no gap before its last object.
        for (int slot = 0; slot < pack_slot_count && inventory[slot].kind; slot++) out.push_back(inventory[slot].kind);
        return out;
    }
    // Give it the next free slot: the count goes up even if the slot was already filled.
    void put_in_pack(int slot, const object& obj) {
        inventory[slot] = obj;
        player->pack_count++;
    }
};

// A kind mark works unless the kind is flavoured and not yet aware. An ego mark needs the object
// to be known. An empty chest, pval 0, goes without any mark. Being an artifact, "!k" or "!*"
// keeps an object, while "!d" does not.
TEST_F(Squelch, KindEgoAndProtectionRules) {
    object_kind& potion = kinds[k_potion];
    const struct {
        const char* what;
        object obj;
        uint8_t kind_mark, aware, flavoured, ego_mark;
        bool squelched;
    } cases[] = {
        {"marked unflavoured kind", make(k_potion), 1, 1, 0, 0, true},
        {"marked unflavoured, unaware", make(k_potion), 1, 0, 0, 0, true},
        {"marked flavoured, aware", make(k_potion), 1, 1, 1, 0, true},
        {"marked flavoured, unaware", make(k_potion), 1, 0, 1, 0, false},
        {"unmarked", make(k_potion), 0, 1, 0, 0, false},
        {"!k", make(k_potion, [](object& o) { o.note = inscribed("spare!k"); }), 1, 1, 0, 0, false},
        {"!*", make(k_potion, [](object& o) { o.note = inscribed("!*"); }), 1, 1, 0, 0, false},
        {"!d guards only the drop", make(k_potion, [](object& o) { o.note = inscribed("!d"); }), 1, 1, 0, 0, true},
        {"an artifact", make(k_potion, [](object& o) { o.artifact = a_blade; }), 1, 1, 0, 0, false},
        {"an empty chest", make(k_chest, [](object& o) { o.pval = 0; }), 0, 1, 0, 0, true},
        {"a chest with a trap", make(k_chest, [](object& o) { o.pval = 5; }), 0, 1, 0, 0, false},
        {"an empty chest inscribed !k", make(k_chest, [](object& o) { o.note = inscribed("!k"); }), 0, 1, 0, 0, false},
        {"known marked ego", make(k_sword, [](object& o) { o.ego = e_power; o.ident |= ident_known; }), 0, 1, 0, 1, true},
        {"unknown marked ego", make(k_sword, [](object& o) { o.ego = e_power; o.ident |= ident_sensed; }), 0, 1, 0, 1, false},
        {"known unmarked ego", make(k_sword, [](object& o) { o.ego = e_power; o.ident |= ident_known; }), 0, 1, 0, 0, false},
    };
    // The kinds and egos are shared tables, so each case writes its kind's three fields and the
    // ego mark afresh; nothing is carried over from an earlier case of the same kind.
    for (const auto& c : cases) {
        object_kind& kind = kinds[c.obj.kind];
        kind.squelch = c.kind_mark;
        kind.aware = c.aware;
        kind.flavor_index = c.flavoured;
        egos[e_power].squelch = c.ego_mark;
        EXPECT_EQ(object_is_squelched(&c.obj), c.squelched) << c.what;
    }
    // A marked kind of a class outside the kind list squelches nothing.
    kinds[k_sword].squelch = 1;
    // This sword is neither known nor sensed and its group's level is 0, so the kind mark is the
    // one thing that could squelch it.
    const object sword = make(k_sword);
    EXPECT_FALSE(object_is_squelched(&sword));
    EXPECT_FALSE(object_is_squelched(&inventory[0])) << "an empty slot";
    potion.squelch = 0;
}

TEST_F(Squelch, EveryQualityLevelAgainstEveryFeeling) {
    // The feelings (1..10) each level squelches; '.' is no.
    const char* const levels[quality_level_count] = {
        "..........",  // none
        "1234......",  // cursed
        "1234.6....",  // average
        "1234.67...",  // good (strong)
        "1234.67..0",  // good (weak)
        "1234567890",  // everything but artifacts
    };
    // Feeling f is character f - 1 of a level's string, with '0' standing for 10. Feeling 10 at
    // level 4 reads '0' and is squelched; at level 3 it reads '.' and is kept.
    for (int level = 0; level < quality_level_count; level++) {
        quality_squelch_levels[swords] = static_cast<uint8_t>(level);
        for (int feeling = 1; feeling <= 10; feeling++) {
            object obj = sensed(k_sword, feeling);
            EXPECT_EQ(object_is_squelched(&obj), levels[level][feeling - 1] != '.')
                << "level " << level << " feeling " << feeling;
        }
        // Neither sensed nor known: never, at any level.
        object plain = make(k_sword);
        // Feeling 4 is squelched from level 1 up on a sensed object; here it has to be ignored
        // because the sensed bit is missing.
        plain.feeling = 4;
        EXPECT_FALSE(object_is_squelched(&plain)) << level;
    }

    // A known object is judged by its strong classification, not by a stored feeling.
    const struct {
        const char* what;
        object obj;
        // The feeling the object must be judged by. To-hit and to-dam are added: 3 - 2 = 1 is
        // good, 7, while 3 - 3 = 0 is average, 6. The "average" case stores feeling 4, which level
        // 1 would squelch, yet counts as 6 and is kept there.
        int feeling;
    } known[] = {
        {"broken", make(k_sword, [](object& o) { o.ident |= ident_broken; }), 1},
        {"cursed ego", make(k_sword, [](object& o) { o.ego = e_power; o.ident |= ident_cursed; }), 3},
        {"cursed", make(k_sword, [](object& o) { o.ident |= ident_cursed; }), 4},
        {"average", make(k_sword, [](object& o) { o.feeling = 4; }), 6},
        {"good armour bonus", make(k_sword, [](object& o) { o.to_a = 1; }), 7},
        {"good to-hit", make(k_sword, [](object& o) { o.to_h = 3; o.to_d = -2; }), 7},
        {"not good", make(k_sword, [](object& o) { o.to_h = 3; o.to_d = -3; }), 6},
        {"excellent", make(k_sword, [](object& o) { o.ego = e_power; }), 8},
    };
    for (int level = 0; level < quality_level_count; level++) {
        quality_squelch_levels[swords] = static_cast<uint8_t>(level);
        for (const auto& c : known) {
            // The table is const, so the known bit is set on a copy.
            object obj = c.obj;
            obj.ident |= ident_known;
            EXPECT_EQ(object_is_squelched(&obj), levels[level][c.feeling - 1] != '.') << c.what << " at " << level;
        }
        // The curse alone would squelch it from level 1 up; being an artifact overrides that, even
        // at level 5.
        object artifact = make(k_sword, [](object& o) { o.artifact = a_blade; o.ident |= ident_known | ident_cursed; });
        EXPECT_FALSE(object_is_squelched(&artifact)) << level;
    }
    // Known through an easy-know aware kind.
    kinds[k_ring].known_on_sight = 1;
    // Level 2 is the lowest that takes an average object, feeling 6. The ring has no known bit of
    // its own: it counts as known because its kind is known on sight and aware.
    quality_squelch_levels[rings] = 2;
    object ring = make(k_ring);
    EXPECT_TRUE(object_is_squelched(&ring)) << "average";
    kinds[k_ring].aware = 0;
    EXPECT_FALSE(object_is_squelched(&ring)) << "not known without awareness";
    // Classes without a quality group.
    quality_squelch_levels[swords] = 5;
    // Sensed as cursed, which would be enough for a sword, but potions belong to no quality group
    // and so no level applies to them.
    object potion = sensed(k_potion, 4);
    EXPECT_FALSE(object_is_squelched(&potion));
}

TEST_F(Squelch, HiddenOnlyWhileTheOptionHidesThem) {
    kinds[k_potion].squelch = 1;
    object potion = make(k_potion), scroll = make(k_scroll);
    // The potion is squelched already, by its kind mark; being hidden takes the option as well,
    // and the scroll below shows that the option alone is not enough.
    EXPECT_FALSE(object_is_hidden_by_squelch(&potion));
    options->option_values[opt_hide_squelchable] = 1;
    EXPECT_TRUE(object_is_hidden_by_squelch(&potion));
    EXPECT_FALSE(object_is_hidden_by_squelch(&scroll));
}

TEST_F(Squelch, DestroyingClearsFloorAndPackButNoArtifact) {
    kinds[k_potion].squelch = 1;
    quality_squelch_levels[swords] = 5;
    drop(k_scroll, player_row, player_column, 1);
    drop(k_potion, player_row, player_column, 2);
    int blade = drop(k_sword, player_row, player_column, 3);
    // Level 5 would take a sensed sword, so only its being an artifact keeps this one on the
    // floor.
    object_list[blade].artifact = a_blade;
    object_list[blade].ident |= ident_sensed;
    drop(k_potion, player_row + 1, player_column, 4);  // not under the player
    put_in_pack(0, make(k_potion, [](object& o) { o.number = 3; }));
    put_in_pack(1, make(k_scroll));
    // An average sword, feeling 6, which level 5 squelches; the artifact in the next slot stays.
    put_in_pack(2, sensed(k_sword, 6));
    put_in_pack(3, make(k_sword, [](object& o) { o.artifact = a_search; o.ident |= ident_sensed; }));
    item_filter_accept_all = 1;  // left set by some earlier command: it lets nothing more through

    destroy_squelched_objects();
    EXPECT_EQ(floor_kinds(), (std::vector<int>{k_sword, k_scroll}));
    EXPECT_EQ(pack_kinds(), (std::vector<int>{k_scroll, k_sword}));
    // Both swords have the same kind, so the artifact number tells which one moved up to slot 1.
    EXPECT_EQ(inventory[1].artifact, a_search);
    // Stacks are counted, not single objects: one potion on the floor, the three potions of slot 0
    // and the sword of slot 2 make 3.
    EXPECT_EQ(last_message(), "3 items squelched.");
    EXPECT_EQ(player->notice_flags & (notice_combine | notice_reorder), notice_combine | notice_reorder);
    // The filter flag has to come back as it was found, while the hook must be left null.
    EXPECT_EQ(item_filter_accept_all, 1);
    EXPECT_EQ(item_filter_hook, nullptr);
    EXPECT_EQ(object_list[cave_object_index[layer_index(player_row + 1, player_column)]].kind, k_potion);

    // One more, then none.
    put_in_pack(2, make(k_potion));
    // Two objects were left in the pack, so the new potion went into slot 2, the next free one.
    destroy_squelched_objects();
    EXPECT_EQ(last_message(), "1 item squelched.");
    int messages = logged_messages();
    // Cleared because the earlier calls asked for a combine and a reorder; a call that destroys
    // nothing must log no message and set no flag.
    player->notice_flags = 0;
    destroy_squelched_objects();
    EXPECT_EQ(logged_messages(), messages);
    EXPECT_EQ(player->notice_flags, 0u);

    // Objects hidden because they are squelched go as well.
    options->option_values[opt_hide_squelchable] = 1;
    drop(k_potion, player_row, player_column, 5);
    put_in_pack(2, make(k_potion));
    destroy_squelched_objects();
    // One potion from the floor and one from the pack: hiding them from view must not keep them
    // from being found here.
    EXPECT_EQ(last_message(), "2 items squelched.");
    EXPECT_EQ(floor_kinds(), (std::vector<int>{k_sword, k_scroll}));
    EXPECT_EQ(pack_kinds(), (std::vector<int>{k_scroll, k_sword}));
}

TEST_F(Squelch, TheNoticeWorkDropsSquelchedPackObjectsUnlessGuarded) {
    kinds[k_potion].squelch = 1;
    put_in_pack(0, make(k_potion, [](object& o) { o.note = intern_text("!d"); }));
    put_in_pack(1, make(k_potion, [](object& o) { o.number = 2; }));
    put_in_pack(2, make(k_scroll));
    put_in_pack(3, make(k_potion, [](object& o) { o.note = intern_text("!*"); }));
    // An inscription that is no guard: this potion is dropped like the plain ones in slot 1.
    put_in_pack(4, make(k_potion, [](object& o) { o.note = intern_text("@q1"); }));

    player->notice_flags = notice_squelch;  // the option is off: only the bit goes
    process_notice_flags();
    // With the option off the work asks for no combine or reorder either, so no flag at all
    // remains.
    EXPECT_EQ(player->notice_flags, 0u);
    EXPECT_EQ(pack_kinds().size(), 5u);

    options->option_values[opt_hide_squelchable] = 1;
    player->notice_flags = notice_squelch;
    process_notice_flags();
    // Slots 1 and 4 went and the rest moved up. The texts checked next tell the two potions apart
    // and show that the guarded ones stayed.
    EXPECT_EQ(pack_kinds(), (std::vector<int>{k_potion, k_scroll, k_potion}));
    EXPECT_STREQ(get_interned_text(inventory[0].note), "!d");
    EXPECT_STREQ(get_interned_text(inventory[2].note), "!*");
    EXPECT_EQ(floor_kinds(), std::vector<int>{k_potion});  // the two drops stack on the floor
    // Two potions from slot 1 and one from slot 4.
    EXPECT_EQ(object_list[cave_object_index[layer_index(player_row, player_column)]].number, 3);
    // The pack is tidied afterwards, even when nothing went.
    drop_squelched_pack_objects();
    EXPECT_EQ(pack_kinds().size(), 3u);
    // Unlike destroy_squelched_objects, which leaves the flags alone when nothing goes, this sets
    // both every time it gets past the option.
    EXPECT_EQ(player->notice_flags, notice_combine | notice_reorder);
}

TEST(SquelchTables, ClassNamesAndTheKindList) {
    const struct {
        int tval;
        const char* name;
        bool kind_list;
    } cases[] = {
        {1, "Skeletons", true}, {3, "Junk", true},      {7, "Chests", false},  {16, "Shots", false},
        {23, "Swords", false},  {38, "DSMails", false}, {39, "Lights", true},   {45, "Rings", true},
        {55, "Staves", true},   {77, "Flaskes", false}, {93, "Necromantic Tomes", true},
        {0, "????", false},     {4, "????", false},     {100, "????", false},  {255, "????", false},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(tval_name(c.tval), c.name) << c.tval;
        EXPECT_EQ(tval_in_kind_squelch_list(c.tval), c.kind_list) << c.tval;
    }
    // Ties the list to its test function: an entry the function did not accept would be offered
    // for marking while its marks had no effect.
    for (const tval_entry& e : kind_squelch_tvals) EXPECT_TRUE(tval_in_kind_squelch_list(e.tval)) << e.name;
    // Going from a group to its class and back must give the same group, so no two groups may
    // share a class.
    for (int g = 0; g < quality_group_count; g++) EXPECT_EQ(quality_group_of_tval(quality_group_tvals[g]), g);
}

}  // namespace
