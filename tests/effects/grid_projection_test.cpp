// The grid pass and the object pass: terrain changed or marked for afterwards, and the objects
// of a pile destroyed, spared or unlocked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/effect_types.h"
#include "effects/projection.h"
#include "effects/projection_passes.h"
#include "foundation/random.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "world/doors_traps.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"
#include "projection_fixture.h"

namespace {

using messages = std::vector<std::string>;

constexpr int gr = 5, gc = 20;  // the grid under test; the player stands at (10, 10)
// Trap features follow one another from feat_trap_first, so the number of a trap kind is its
// offset from there.
constexpr uint8_t pit_trap = feat_trap_first + int{trap_pit};
// The player remembers the grid and has it in sight, so changes there can be noticed. The glow is
// left out, so a test that needs it adds it or lets light set it.
constexpr uint8_t all_known = grid_remembered | grid_seen | grid_in_view;
// The work asked for when a grid starts or stops blocking sight, such as granite turned to floor
// or a door made on floor.
constexpr uint32_t view_bits = update_recompute_view | update_monster_views;
// Light, dark and hold ask for this wider set on a grid in view, even where the feature stays the
// same.
constexpr uint32_t light_bits = view_bits | update_clear_view;

class GridPass : public ProjectionTest {
protected:
    // The grid gets the feature and the flags.
    static void prepare(uint8_t feature, uint8_t flags) {
        // The level is rebuilt for each case, so no feature, mark or pile from the case before can
        // reach this one.
        open_level(10, 10);
        set_grid_feature(gr, gc, feature);
        uint8_t& f = cave_flags[pack_grid(gr, gc)];
        // The wall bit belongs to the feature just placed and is kept; the other bits become
        // exactly those asked for. This has to follow set_grid_feature, so that nothing it does to
        // the flags survives.
        f = static_cast<uint8_t>((f & grid_wall) | flags);
        // Cleared after the grid is built, so the bits and messages a test reads come from the
        // pass and not from the preparation.
        player->update_flags = 0;
        take_messages();
    }
    static int feature() { return cave_feature[layer_index(gr, gc)]; }
    // The flags are indexed through pack_grid, while the feature, monster and object layers go
    // through layer_index; a new helper has to use the one that fits its layer.
    static uint8_t flags() { return cave_flags[pack_grid(gr, gc)]; }
    static int pile() { return cave_object_index[layer_index(gr, gc)]; }
};

TEST_F(GridPass, OneTableOfEffectsAndFeatures) {
    // A row gives the effect, the grid before and its distance from the centre, then the grid,
    // mark, return value, work and messages afterwards. Rows with flags of 0 or just
    // grid_remembered show that a grid out of sight can still change while the pass returns false.
    // The marks depend on distance: plasma at 1 marks its grid, hellfire at 2 does not, though
    // stone to mud still works at 3.
    const struct {
        int effect;
        uint8_t feature;
        int distance;
        uint8_t flags;
        int after;           // the feature afterwards
        bool marked, noticed;
        uint32_t updates;
        messages said;
    } cases[] = {
        // Marks for the aftermath, near the centre only.
        {effect_fire, feat_floor, 0, all_known, feat_floor, true, false, 0, {}},
        {effect_plasma, feat_granite, 1, all_known, feat_granite, true, false, 0, {}},
        {effect_hellfire, feat_floor, 2, all_known, feat_floor, false, false, 0, {}},
        {effect_cold, feat_lava, 1, all_known, feat_lava, true, false, 0, {}},
        {effect_ice, feat_floor, 0, all_known, feat_floor, false, false, 0, {}},
        {effect_water, feat_floor, 1, all_known, feat_floor, true, false, 0, {}},
        {effect_storm, feat_lava, 0, all_known, feat_lava, false, false, 0, {}},
        {effect_storm, feat_floor, 2, all_known, feat_floor, false, false, 0, {}},
        // Stone to mud by class, remembered or not.
        {effect_stone_to_mud, feat_solid_granite, 3, all_known, feat_floor, false, true, view_bits,
         {"The wall turns into mud."}},
        {effect_stone_to_mud, feat_granite, 0, 0, feat_floor, false, false, view_bits, {}},
        {effect_stone_to_mud, feat_quartz, 0, all_known, feat_floor, false, true, view_bits,
         {"The vein turns into mud."}},
        {effect_stone_to_mud, feat_secret_door, 0, all_known, feat_floor, false, true, view_bits,
         {"The door turns into mud!"}},
        {effect_stone_to_mud, feat_closed_door, 0, all_known, feat_floor, false, true, view_bits,
         {"The door turns into mud!"}},
        {effect_stone_to_mud, feat_tree, 0, all_known, feat_tree, false, false, 0, {}},
        {effect_stone_to_mud, feat_permanent, 0, all_known, feat_permanent, false, false, 0, {}},
        {effect_stone_to_mud, feat_floor, 0, all_known, feat_floor, false, false, 0, {}},
        // Doors destroyed.
        {effect_destroy_doors, feat_open_door, 0, all_known, feat_floor, false, true, 0,
         {"There is a bright flash of light!"}},
        {effect_destroy_doors, feat_jammed_door_first + 3, 0, all_known, feat_floor, false, true, view_bits,
         {"There is a bright flash of light!"}},
        {effect_destroy_doors, feat_secret_door, 0, grid_remembered, feat_floor, false, false, 0, {}},
        {effect_destroy_doors, feat_trap_first, 0, all_known, feat_trap_first, false, false, 0, {}},
        // Locks and secret doors opened.
        {effect_disarm, feat_locked_door_first + 2, 0, all_known, feat_closed_door, false, true, 0, {"Click!"}},
        {effect_disarm, feat_secret_door, 0, grid_remembered, feat_closed_door, false, false, 0, {}},
        {effect_disarm, feat_jammed_door_first, 0, all_known, feat_jammed_door_first, false, false, 0, {}},
        // Doors and traps made on bare floor.
        {effect_make_doors, feat_floor, 0, all_known, feat_closed_door, false, true, view_bits, {}},
        {effect_make_doors, feat_floor, 0, 0, feat_closed_door, false, false, view_bits, {}},
        {effect_make_doors, feat_rubble, 0, all_known, feat_rubble, false, false, 0, {}},
        {effect_make_traps, feat_floor, 0, all_known, feat_hidden_trap, false, false, 0, {}},
        {effect_make_traps, feat_open_door, 0, all_known, feat_open_door, false, false, 0, {}},
        // Hold jams the door hardest and lights like light.
        {effect_hold, feat_locked_door_first, 0, all_known, feat_jammed_door_last, false, true, light_bits,
         {"You cast a binding spell on the door."}},
        {effect_hold, feat_floor, 0, grid_remembered, feat_floor, false, false, 0, {}},
        // Light and dark.
        {effect_weak_light, feat_floor, 0, all_known, feat_floor, false, true, light_bits, {}},
        {effect_light, feat_floor, 0, grid_remembered, feat_floor, false, false, 0, {}},
        {effect_dark, feat_floor, 0, all_known, feat_floor, false, true, light_bits, {}},
        {effect_weak_dark, feat_granite, 0, grid_remembered, feat_granite, false, false, 0, {}},
        // Nothing for the others.
        {effect_acid, feat_floor, 0, all_known, feat_floor, false, false, 0, {}},
        {effect_nexus, feat_lava, 0, all_known, feat_lava, false, false, 0, {}},
    };
    for (const auto& c : cases) {
        prepare(c.feature, c.flags);
        const bool noticed = project_onto_grid(-1, gr, gc, c.distance, 30, c.effect);
        const std::string what = std::to_string(c.effect) + " on " + std::to_string(c.feature);
        EXPECT_EQ(noticed, c.noticed) << what;
        EXPECT_EQ(feature(), c.after) << what;
        // No row passes grid_temporary in, so the bit can only be there if the pass set it.
        EXPECT_EQ((flags() & grid_temporary) != 0, c.marked) << what;
        // The whole word is compared, so work asked for needlessly fails as well as work left out:
        // destroying an open door must ask for nothing, a jammed one in view for view_bits.
        EXPECT_EQ(player->update_flags, c.updates) << what;
        EXPECT_EQ(take_messages(), c.said) << what;
    }
}

TEST_F(GridPass, LightAndDarkChangeTheGlowAndDarkForgetsOnlyBareGrids) {
    prepare(feat_floor, all_known);
    project_onto_grid(-1, gr, gc, 0, 0, effect_light);
    EXPECT_TRUE(flags() & grid_glowing);
    // Works on the same grid without a new prepare, so the glow it removes is the one the light
    // just gave.
    project_onto_grid(-1, gr, gc, 0, 0, effect_dark);
    EXPECT_FALSE(flags() & grid_glowing);
    EXPECT_FALSE(flags() & grid_remembered) << "dark floor is forgotten";
    // The glow is given by hand here, so its loss can be seen without casting light first.
    prepare(feat_open_door, all_known | grid_glowing);
    project_onto_grid(-1, gr, gc, 0, 0, effect_weak_dark);
    EXPECT_FALSE(flags() & grid_glowing);
    EXPECT_TRUE(flags() & grid_remembered) << "a door stays remembered";
    prepare(feat_granite, 0);
    // The grid starts with no flags but the wall bit, so the glow comes from hold even where the
    // player neither sees nor remembers the grid.
    project_onto_grid(-1, gr, gc, 0, 0, effect_hold);
    EXPECT_TRUE(flags() & grid_glowing) << "hold lights every grid";
}

TEST_F(GridPass, StoneToMudTreasureAndRubbleLeaveTheirFindsRememberedOrNot) {
    for (uint8_t known : {all_known, uint8_t{0}}) {
        prepare(feat_magma_hidden_treasure, known);
        // The vein changes either way; the return value and both messages depend on whether the
        // player knew the grid.
        EXPECT_EQ(project_onto_grid(-1, gr, gc, 0, 25, effect_stone_to_mud), known != 0);
        EXPECT_EQ(feature(), feat_floor);
        ASSERT_GT(pile(), 0) << "the gold is always placed";
        EXPECT_EQ(object_list[pile()].tval, tval_gold);
        const messages vein{"The vein turns into mud.", "You have found something!"};
        EXPECT_EQ(take_messages(), known ? vein : messages{});
        // Prepare kept the wall bit of the vein, so the pass itself has to clear it along with the
        // feature.
        EXPECT_FALSE(flags() & grid_wall);

        // A roll of 0 is the one in 100 that uncovers an object; 1 is the nearest miss.
        for (int roll : {0, 1}) {
            // Built before the roll is fed, so the preparation cannot use it up; the feeding
            // likewise stops right after the pass.
            prepare(feat_rubble, known);
            feed_random_values({roll});
            const bool noticed = project_onto_grid(-1, gr, gc, 0, 25, effect_stone_to_mud);
            stop_feeding_random();
            EXPECT_EQ(feature(), feat_floor);
            EXPECT_EQ(pile() > 0, roll == 0) << "one in 100 buried, remembered or not";
            messages said;
            // The list is built in the order the messages must come: the rubble first, then the
            // find, which needs both a known grid and a roll of 0.
            if (known) said.push_back("The rubble turns into mud.");
            if (known && roll == 0) said.push_back("There was something buried in the rubble!");
            EXPECT_EQ(take_messages(), said) << int{known} << " " << roll;
            EXPECT_EQ(noticed, known != 0);
        }
    }
    // Seen but not remembered: the buried object is still announced.
    prepare(feat_rubble, grid_seen);
    feed_random_values({0});
    // The rubble message needs a remembered grid and is missing here, but the find needs only
    // sight and is enough to make the pass return true.
    EXPECT_TRUE(project_onto_grid(-1, gr, gc, 0, 25, effect_stone_to_mud));
    stop_feeding_random();
    EXPECT_EQ(take_messages(), messages{"There was something buried in the rubble!"});
}

TEST_F(GridPass, DisarmingATrapFailsOneTimeInTwentyAndSpringsItFarAway) {
    // The roll of 1 disarms the trap and 0 is the one in twenty that fails, so one loop covers
    // both sides of the chance.
    for (int roll : {1, 0}) {
        prepare(pit_trap, all_known);
        // Enough hit points to survive the pit, so the damage shows as a plain drop below 1000.
        player->hit_points_now = 1000;
        feed_random_values({roll});
        const bool noticed = project_onto_grid(-1, gr, gc, 0, 0, effect_disarm);
        stop_feeding_random();
        const messages said = take_messages();
        if (roll) {
            EXPECT_TRUE(noticed);
            EXPECT_EQ(feature(), feat_floor);
            EXPECT_EQ(said, messages{"There is a bright flash of light."});
        } else {
            // A failed disarm returns false although it prints a message: the return value tells
            // of a change seen on the grid, and the trap is still there.
            EXPECT_FALSE(noticed);
            EXPECT_EQ(feature(), pit_trap);
            // An assertion that stops the test, because the next line reads the first message.
            ASSERT_FALSE(said.empty());
            EXPECT_EQ(said[0], "Your magic was too weak!");
            // The player stands at (10, 10) and the trap is at (5, 20), so the harm does not come
            // from stepping on it.
            EXPECT_LT(player->hit_points_now, 1000) << "the pit springs on the player";
        }
    }
    // A hidden trap is revealed so that it can spring.
    prepare(feat_hidden_trap, 0);
    feed_random_values({0});
    EXPECT_FALSE(project_onto_grid(-1, gr, gc, 0, 0, effect_disarm));
    stop_feeding_random();
    // The test does not settle which trap is revealed, so any feature from the first trap to the
    // last will do.
    EXPECT_GE(feature(), feat_trap_first);
    EXPECT_LE(feature(), feat_trap_last);
    const messages said = take_messages();
    // The first message is the failure and at least one more must come from the trap. Its wording
    // depends on the trap revealed, so only the number is checked.
    ASSERT_GE(said.size(), 2u) << "the trap sprang";
    EXPECT_EQ(said[0], "Your magic was too weak!");
}

TEST_F(GridPass, DoorsAndTrapsAreMadeOnlyWhereNothingStandsOrLies) {
    prepare(feat_floor, all_known);
    // Only the layer entry is written; the player record still says (10, 10). The pass has to go
    // by the layer to see the grid as taken.
    cave_monster_index[layer_index(gr, gc)] = -1;  // the player
    EXPECT_FALSE(project_onto_grid(-1, gr, gc, 0, 0, effect_make_doors));
    project_onto_grid(-1, gr, gc, 0, 0, effect_make_traps);
    EXPECT_EQ(feature(), feat_floor);
    // The monster layer is emptied before the object layer is filled, so each obstacle is tested
    // alone.
    cave_monster_index[layer_index(gr, gc)] = 0;
    cave_object_index[layer_index(gr, gc)] = 1;
    project_onto_grid(-1, gr, gc, 0, 0, effect_make_doors);
    project_onto_grid(-1, gr, gc, 0, 0, effect_make_traps);
    EXPECT_EQ(feature(), feat_floor);
    // No object was claimed for index 1, so the made-up pile is taken away again before other code
    // can follow it.
    cave_object_index[layer_index(gr, gc)] = 0;
}

// ---- The object pass ----------------------------------------------------------------------

class ObjectPass : public GridPass {
protected:
    // An object of the first kind of the class on top of the grid's pile; its index.
    static int put(int tval, int number = 1, bool seen = true) {
        // The search starts at 1, as kind 0 marks an empty slot. It ends only on a match, so the
        // class must have a kind in the table.
        int kind = 1;
        while (object_kind_table[kind].tval != tval) kind++;
        const int i = claim_object_slot();
        object& o = object_list[i];
        init_object_from_kind(&o, kind);
        o.number = static_cast<uint8_t>(number);
        o.marked = seen;
        o.y = gr;
        o.x = gc;
        // The link to the old top is stored before the layer entry is overwritten, or the rest of
        // the pile would be lost. The object put last is therefore on top and walked first.
        o.next_object = cave_object_index[layer_index(gr, gc)];
        cave_object_index[layer_index(gr, gc)] = static_cast<int16_t>(i);
        return i;
    }
    // A destroyed object leaves kind 0 in its slot. The answer holds only until the slot is
    // claimed again, so ask before putting another object.
    static bool gone(int i) { return object_list[i].kind == 0; }
};

// Adds a flag of the third word to the object through its artifact-free kind copy: the pass
// reads the object's real flags.
void give_ignore(int index, uint32_t flag) {
    // The flag lands on the kind, which all its objects share and which outlives the test, so the
    // caller has to save flags3 first and restore it afterwards.
    object_kind_table[object_list[index].kind].flags3 |= flag;
}

TEST_F(ObjectPass, EachElementDestroysWhatItHatesOnItsRoll) {
    // An object is destroyed when its roll is below the chance: acid at damage 10 destroys a sword
    // on 9 and spares it on 10. With damage 1, cold shatters a potion on 0 and spares a flask on
    // 1. An empty list means no roll is expected, either because the effect does not harm the
    // class, as acid and potions, or because it destroys without a chance, as mana and meteor at
    // damage 0.
    const struct {
        int effect, tval, damage;
        std::vector<int64_t> rolls;
        bool destroyed;
        const char* note;
    } cases[] = {
        {effect_acid, tval_sword, 10, {9}, true, " melts!"},
        {effect_acid, tval_sword, 10, {10}, false, nullptr},
        {effect_acid, tval_potion, 99, {}, false, nullptr},
        {effect_lightning, tval_wand, 5, {4}, true, " is destroyed!"},
        {effect_lightning, tval_scroll, 40, {}, false, nullptr},
        {effect_fire, tval_scroll, 5, {4}, true, " burns up!"},
        {effect_fire, tval_scroll, 5, {5}, false, nullptr},
        {effect_cold, tval_potion, 1, {0}, true, " shatters!"},
        {effect_cold, tval_flask, 1, {1}, false, nullptr},
        {effect_ice, tval_bottle, 3, {2}, true, " shatters!"},
        {effect_sound, tval_potion, 3, {2}, true, " shatters!"},
        {effect_shards, tval_potion, 3, {3}, false, nullptr},
        {effect_force, tval_potion, 3, {0}, true, " shatters!"},
        {effect_mana, tval_food, 0, {}, true, " is destroyed!"},
        {effect_meteor, tval_scroll, 0, {}, true, " burns up!"},
        {effect_meteor, tval_potion, 0, {}, true, " shatters!"},
        {effect_plasma, tval_rod, 5, {0}, true, " is destroyed!"},
        {effect_plasma, tval_scroll, 5, {0}, true, " burns up!"},
        {effect_poison, tval_potion, 99, {}, false, nullptr},
        {effect_drain_orb, tval_potion, 99, {}, false, nullptr},
    };
    for (const auto& c : cases) {
        prepare(feat_floor, all_known);
        const int i = put(c.tval);
        feed_random_values(c.rolls.data(), static_cast<int>(c.rolls.size()));
        const bool noticed = project_onto_objects(-1, gr, gc, c.damage, c.effect);
        // Read while the feeding is still on. A value left over means the pass decided without the
        // roll the row expected, which the result alone might not show.
        const int left = fed_random_values_left();
        stop_feeding_random();
        const std::string what = std::to_string(c.effect) + " on tval " + std::to_string(c.tval);
        EXPECT_EQ(left, 0) << what << ": every roll asked";
        EXPECT_EQ(gone(i), c.destroyed) << what;
        EXPECT_EQ(noticed, c.destroyed) << what;
        const messages said = take_messages();
        if (c.note) {
            ASSERT_EQ(said.size(), 1u) << what;
            EXPECT_EQ(said[0].substr(0, 4), "The ") << what;
            // The object's name stands between the article and the note and depends on the kind
            // found, so only the two ends of the message are compared.
            EXPECT_EQ(said[0].substr(said[0].size() - std::string(c.note).size()), c.note) << what;
        } else {
            EXPECT_EQ(said, messages{}) << what;
        }
        // Survivors would otherwise keep their slots from one row to the next.
        reset_object_list();
    }
}

TEST_F(ObjectPass, IgnoreFlagsArtifactsAndPluralsAndTheUnseen) {
    prepare(feat_floor, all_known);
    // A stack of five potions shatters whole, with the plural note.
    int i = put(tval_potion, 5);
    // One value is fed for five potions: the stack is rolled for once and goes as a whole.
    feed_random_values({0});
    EXPECT_TRUE(project_onto_objects(-1, gr, gc, 10, effect_cold));
    EXPECT_TRUE(gone(i));
    messages said = take_messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].substr(said[0].size() - 9), " shatter!");
    // An artifact is unaffected, even by mana.
    i = put(tval_sword);
    object_list[i].artifact = 1;
    // The artifact stays, yet the pass returns true, because the message about a seen object
    // counts as notice.
    EXPECT_TRUE(project_onto_objects(-1, gr, gc, 10, effect_mana));
    EXPECT_FALSE(gone(i));
    said = take_messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].substr(said[0].size() - 15), " is unaffected!");
    object_list[i].artifact = 0;
    remove_object_index(i);
    // The ignore flag spares it; plasma's lightning replaces the fire's flag.
    i = put(tval_scroll, 2);
    const int kind = object_list[i].kind;
    // Saved before the flag is added, so that the kind can be put back as it was.
    const uint32_t kept = object_kind_table[kind].flags3;
    give_ignore(i, obj3_IGNORE_FIRE);
    // A roll of 0 against damage 10 would burn the scrolls, so only the flag can have spared them.
    feed_random_values({0});
    EXPECT_TRUE(project_onto_objects(-1, gr, gc, 10, effect_fire));
    EXPECT_FALSE(gone(i));
    said = take_messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].substr(said[0].size() - 16), " are unaffected!");
    // Ice ignores the flags: cold-proof potions still shatter.
    object_kind_table[kind].flags3 = kept;
    remove_object_index(i);
    i = put(tval_potion);
    const int potion_kind = object_list[i].kind;
    const uint32_t potion_kept = object_kind_table[potion_kind].flags3;
    give_ignore(i, obj3_IGNORE_COLD);
    feed_random_values({0});
    project_onto_objects(-1, gr, gc, 10, effect_ice);
    EXPECT_TRUE(gone(i)) << "ice is never ignored";
    object_kind_table[potion_kind].flags3 = potion_kept;
    take_messages();
    // An unseen object goes silently, and is no notice.
    i = put(tval_potion, 1, false);
    // The potion is destroyed, but with its mark off there is no message and the return value is
    // false.
    EXPECT_FALSE(project_onto_objects(-1, gr, gc, 10, effect_mana));
    EXPECT_TRUE(gone(i));
    EXPECT_EQ(take_messages(), messages{});
}

TEST_F(ObjectPass, DrainOrbTakesTheCursedAndDisarmUnlocksTrappedChests) {
    prepare(feat_floor, all_known);
    const int plain = put(tval_potion);
    const int cursed = put(tval_potion);
    object_list[cursed].ident |= ident_cursed;
    project_onto_objects(-1, gr, gc, 10, effect_drain_orb);
    EXPECT_FALSE(gone(plain));
    EXPECT_TRUE(gone(cursed));
    take_messages();

    const int chest = put(tval_chest);
    object_list[chest].pval = 31;
    EXPECT_TRUE(project_onto_objects(-1, gr, gc, 0, effect_disarm));
    // Unlocking flips the sign and keeps the size of the value, 31 becoming -31. A chest already
    // below zero is left alone, so the second pass returns false.
    EXPECT_EQ(object_list[chest].pval, -31);
    EXPECT_TRUE(object_list[chest].ident & ident_known);
    EXPECT_FALSE(gone(chest));
    EXPECT_EQ(take_messages(), messages{"Click!"});
    EXPECT_FALSE(project_onto_objects(-1, gr, gc, 0, effect_disarm)) << "already open";
    object_list[chest].pval = 5;
    object_list[chest].marked = 0;
    EXPECT_FALSE(project_onto_objects(-1, gr, gc, 0, effect_disarm)) << "unseen: no click";
    // The lock opens whether or not the chest was seen; the mark decides only the click and the
    // return value.
    EXPECT_EQ(object_list[chest].pval, -5);
    EXPECT_EQ(take_messages(), messages{});
}

TEST_F(ObjectPass, APileLosingItsMiddleIsWalkedToTheEndAndABrokenPileEnds) {
    prepare(feat_floor, all_known);
    const int bottom = put(tval_potion);
    const int middle = put(tval_potion);
    const int top = put(tval_food);
    // One roll for each potion; both are 0, so both shatter at damage 10. The food on top
    // survives, so the walk has to pass a spared object and then a destroyed one to reach the
    // bottom.
    feed_random_values({0, 0});
    project_onto_objects(-1, gr, gc, 10, effect_cold);
    EXPECT_TRUE(gone(middle));
    EXPECT_TRUE(gone(bottom)) << "the walk went on past the removed one";
    EXPECT_FALSE(gone(top));
    take_messages();
    // A loop and a link out of the list end the walk.
    object_list[top].next_object = static_cast<int16_t>(top);
    project_onto_objects(-1, gr, gc, 10, effect_acid);
    object_list[top].next_object = static_cast<int16_t>(object_list_limit() + 5);
    project_onto_objects(-1, gr, gc, 10, effect_acid);
    // A link of 0 ends a pile, so this mends it before anything else walks it.
    object_list[top].next_object = 0;
    EXPECT_FALSE(gone(top));
}

}  // namespace
