// Casting: the command's refusals and prompts, its costs (mana, over-exertion, energy, first
// experience) and the effects of the magic spells.
#include "game/spell_casting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/chosen_records.h"
#include "data/records.h"
#include "foundation/random.h"
#include "game/command_table.h"
#include "game/magic_spells.h"
#include "game/specialties.h"
#include "interface/command_repeat.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "monsters/monster_list.h"
#include "monsters/monster_record.h"
#include "objects/object_core.h"
#include "objects/object_record.h"
#include "world/grid_codes.h"
#include "world/level_grids.h"
#include "world/level_layers.h"
#include "game_fixture.h"

namespace {

using strings = std::vector<std::string>;

// Matches a substring anywhere in the batch, so the check holds when a cast prints other messages
// too. Tests that must prove nothing else was said compare the whole list with strings{...}
// instead.
bool has(const strings& messages, const std::string& text) {
    for (const auto& m : messages)
        if (m.find(text) != std::string::npos) return true;
    return false;
}

// Book 0 holds Magic Missile, Phase Door, Clear Mind and Cure Poison (cost 5); book 2 none.
class SpellCasting : public GameTest {
protected:
    // The global player_magic_record points here during a test, so a test changes a spell, a book
    // or the realm by writing to this member.
    p_magic record{};
    // A copy of the player's class record with its specials cleared, for the tests of a class
    // without a realm.
    p_class bookless{};
    // The base set-up has to come first: bookless is copied through player_class_record, and the
    // player values below must be the last ones written.
    void SetUp() override {
        GameTest::SetUp();
        options->option_values[opt_auto_more] = 1;
        record.book_tval = 90;
        record.spell_stat = stat_int;
        record.has_mana = 0;  // the mana stays as the tests set it
        // Book n holds the entries from starts[n + 1] up to, but not including, starts[n + 2].
        // Book 0 is therefore entries 0 to 3, book 1 is entries 4 and 5, and the later books start
        // and end at 6, which leaves them empty.
        const uint8_t starts[magic_book_max] = {0, 0, 4, 6, 6, 6, 6, 6, 6, 6, 6, 6};
        std::memcpy(record.book_starts, starts, sizeof starts);
        // The fields are spell number, level, mana cost, base failure, experience factor and
        // energy class. The entry's place in this array, not its spell number, decides its letter
        // in the book and its bit in spells_worked_bits.
        record.spells[0] = {0, 1, 1, 14, 4, 0};   // Magic Missile
        record.spells[1] = {2, 1, 2, 20, 3, 0};   // Phase Door
        record.spells[2] = {48, 1, 1, 10, 3, 0};  // Clear Mind
        record.spells[3] = {13, 1, 5, 10, 3, 0};  // Cure Poison
        record.spells[4] = {61, 1, 1, 10, 7, 5};  // a blank page
        record.spells[5] = {286, 1, 1, 10, 255, 6};
        player_magic_record = &record;
        bookless = *player_class_record;
        bookless.specials = 0;
        player_record* p = player;
        p->character_level = 3;
        p->stat_table_index[stat_int] = 15;
        p->mana_max = 10;
        p->mana_now = 10;
        p->spells_worked_bits[0] = p->spells_worked_bits[1] = 0;
        p->experience_points = 0;
        // The book lies in the first slot, so the key a picks it at the book prompt.
        object& book = inventory[0];
        init_object_from_kind(&book, find_kind_index(90, 0));
        book.number = 1;
        see_player_grid();
    }
    // Casting is refused with "You cannot see!" when the player's grid lacks this flag, so it has
    // to be set again after a level is rebuilt or the flag is cleared.
    static void see_player_grid() { cave_flags[pack_grid(player->grid_row, player->grid_column)] |= grid_seen; }
    // Undoes the global state a test may leave behind, such as fed random values, saved screens, a
    // kept direction and keys stored for repeating, before the base class tears down the rest.
    void TearDown() override {
        stop_feeding_random();
        while (screen_cover_depth > 0) restore_screen();
        player->specialties_in_use = 0;
        player->command_heading = 0;
        repeat_buffer = repeat_record{};
        clear_monster_list();
        std::memset(trap_detect_map, 0, flag_grid_count);  // left by the detections cast
        // The global record pointers may still aim at record and bookless, which die with this
        // fixture, so they are pointed afresh from the player's own indices.
        point_player_records();
        GameTest::TearDown();
    }
    // Runs one player command on the given keys. The energy is zeroed first, so energy_spent
    // afterwards belongs to this command alone, and screens that an escaped menu left saved are
    // restored.
    std::string command(const char* keys) {
        player->energy_spent = 0;
        std::string shown = play(keys, [] { dispatch_command(false); });
        while (screen_cover_depth > 0) restore_screen();
        return shown;
    }
    // Replaces rather than adds: the specialty goes into slot 0 and the count becomes 1, so just
    // one is in use after the call.
    static void learn(int specialty) {
        player->learned_specialties[0] = static_cast<uint8_t>(specialty);
        player->specialties_in_use = 1;
    }
    // Returns the monster's slot, or 0 when it could not be placed. The 5000 hit points let it
    // outlive the bolts cast at it, so damage can be read as the drop from that number.
    static int put_monster(int row, int column) {
        if (!place_single_monster(row, column, 1, false)) return 0;
        const int slot = cave_monster_index[layer_index(row, column)];
        monster_list[slot].visible = 1;
        monster_list[slot].hit_points = monster_list[slot].max_hit_points = 5000;
        return slot;
    }
};

// Each row sets up one reason to refuse, then checks for exactly one message and no loss of energy
// or mana. The second half walks through the prompts and escapes from each in turn.
TEST_F(SpellCasting, RefusalsSpendNothing) {
    player_record* p = player;
    const struct {
        const char* name;
        int tval;
        bool blind, confused, no_books, empty;
        const char* keys;
        const char* message;
    } cases[] = {
        {"blind", 90, true, false, false, false, "m", "You cannot see!"},
        {"confused", 90, false, true, false, false, "m", "You are too confused!"},
        {"no magic books", 90, false, false, true, false, "m", "You have no magic books that you can use."},
        {"no holy books", 91, false, false, true, false, "p", "You have no holy books that you can use."},
        {"no stones", 92, false, false, true, false, "m", "You have no stones that you can use."},
        {"no tomes", 93, false, false, true, false, "m", "You have no tomes that you can use."},
        {"empty magic book", 90, false, false, false, true, "ma", "You don't know any spells in that magic book."},
        {"empty stone", 92, false, false, false, true, "ma", "You don't know any druidic lore in that stone."},
        {"empty tome", 93, false, false, false, true, "ma", "You don't know any rituals in that tome."},
    };
    // The loop overwrites the realm and the first four spell levels, so the fixture's values are
    // kept here and put back before the escapes are tried.
    const p_magic kept = record;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record.book_tval = static_cast<uint8_t>(c.tval);
        object& book = inventory[0];
        // The object is always built from the kind of the first magic book; only its tval is then
        // changed to the row's realm.
        init_object_from_kind(&book, find_kind_index(90, 0));
        // A book whose spells are all beyond the character.
        for (int i = 0; i < 4; i++) record.spells[i].level = c.empty ? 99 : kept.spells[i].level;
        book.tval = static_cast<uint8_t>(c.tval);
        book.number = c.no_books ? 0 : 1;
        // A count of 0 is paired with kind 0, so the slot reads as empty and the search for a
        // usable book finds none.
        if (c.no_books) book.kind = 0;
        p->timer_blindness = c.blind ? 5 : 0;
        p->timer_confusion = c.confused ? 5 : 0;
        take_messages();
        command(c.keys);
        EXPECT_EQ(take_messages(), strings{c.message});
        EXPECT_EQ(p->energy_spent, 0);
        EXPECT_EQ(p->mana_now, 10);
    }
    p->timer_blindness = p->timer_confusion = 0;
    record = kept;
    cave_flags[pack_grid(p->grid_row, p->grid_column)] &= static_cast<uint8_t>(~grid_seen);
    take_messages();
    command("m");
    EXPECT_EQ(take_messages(), strings{"You cannot see!"}) << "an unlit grid";
    see_player_grid();

    // The escapes: of the book, of the spell, of the direction, of the over-cost question.
    record.book_tval = 90;
    init_object_from_kind(&inventory[0], find_kind_index(90, 0));
    inventory[0].number = 1;
    // With 2 mana, Magic Missile at cost 1 gets as far as its direction prompt, while Cure Poison
    // at cost 5 raises the question about casting beyond the mana.
    p->mana_now = 2;
    for (const char* keys : {"m\\e", "ma\\e", "maa\\e", "mad\\e", "madn"}) {
        SCOPED_TRACE(keys);
        command(keys);
        EXPECT_EQ(p->energy_spent, 0);
        EXPECT_EQ(p->mana_now, 2);
        EXPECT_EQ(p->spells_worked_bits[0], 0u);
        EXPECT_EQ(p->experience_points, 0);
    }
}

// With a book_tval of 0 the m command goes to probing instead of a book. The rows follow its
// checks: no specialty, a level too low (34 fails, 40 passes), then confusion or hallucination,
// which share a message.
TEST_F(SpellCasting, AClassWithoutARealmProbes) {
    player_record* p = player;
    record.book_tval = 0;
    const struct {
        int level;
        bool confused, hallucinating, specialty;
        const char* message;
    } cases[] = {
        {40, false, false, false, "You know no magical realm."},
        {34, false, false, true, "You do not know how to probe monsters yet."},
        {40, true, false, true, "You feel awfully confused."},
        {40, false, true, true, "You feel awfully confused."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        player_class_record = &bookless;
        p->specialties_in_use = 0;
        if (c.specialty) learn(specialty_probe);
        p->character_level = static_cast<int16_t>(c.level);
        p->timer_confusion = c.confused ? 3 : 0;
        p->timer_hallucination = c.hallucinating ? 3 : 0;
        take_messages();
        command("m");
        // The only key given is m, so a prompt would have been left waiting; the refusal has to
        // come before any question is asked.
        EXPECT_FALSE(waited_at_end);
        EXPECT_EQ(take_messages(), strings{c.message});
        EXPECT_EQ(p->energy_spent, 0);
        p->specialties_in_use = 0;
    }
    p->timer_confusion = p->timer_hallucination = 0;
    player_class_record = &bookless;
    learn(specialty_probe);
    take_messages();
    // The character is still level 40 from the last row, so this call passes the checks and
    // reaches the targeting prompt. Escaping it costs no energy, while the probe in direction 6
    // below costs a full 100.
    command("m\\e");
    EXPECT_EQ(take_messages(), strings{"Target a monster to probe."});
    EXPECT_EQ(p->energy_spent, 0);
    put_monster(start_row, start_column + 4);
    command("m6");
    EXPECT_EQ(p->energy_spent, 100);
}

TEST_F(SpellCasting, ASuccessPaysAndLearnsOnceAFailurePaysAndLearnsNothing) {
    player_record* p = player;
    const int slot = put_monster(start_row, start_column + 4);
    ASSERT_NE(slot, 0);
    // The failure roll is fed: 99 lies above the cap of 95 on the failure chance, so the cast must
    // succeed, while the 0 used further down makes it fail.
    feed_random_values({99});
    command("maa6");
    EXPECT_EQ(p->mana_now, 9);
    EXPECT_EQ(p->energy_spent, 100);
    EXPECT_EQ(p->spells_worked_bits[0], 1u);
    EXPECT_EQ(p->experience_points, 4) << "level 1 x exp_factor 4";
    EXPECT_LT(monster_list[slot].hit_points, 5000);
    // At level 3 the missile rolls 2d4, because the sides are level / 10 + 4 with the division
    // rounded down, so at most 8 points are lost.
    EXPECT_GE(monster_list[slot].hit_points, 5000 - 2 * 4);
    EXPECT_NE(p->redraw_flags & redraw_mana, 0u);

    feed_random_values({99});
    command("maa6");
    EXPECT_EQ(p->experience_points, 4) << "once per entry";
    EXPECT_EQ(p->mana_now, 8);
    // Repeating casts the same spell from the same book in the same direction, asking nothing.
    const int before_repeat = monster_list[slot].hit_points;
    feed_random_values({99});
    command("^v");
    EXPECT_FALSE(waited_at_end);
    EXPECT_EQ(p->mana_now, 7);
    EXPECT_LT(monster_list[slot].hit_points, before_repeat);
    // Raised from 7 so that the failed Phase Door below, at cost 2, leaves 6.
    p->mana_now = 8;

    // A failure: the message, the costs, no effect and no bit.
    const int hit_points = monster_list[slot].hit_points;
    feed_random_values({0});
    take_messages();
    command("mab");
    EXPECT_TRUE(has(take_messages(), "You failed to get the spell off!"));
    EXPECT_EQ(p->mana_now, 6);
    EXPECT_EQ(p->energy_spent, 100);
    // Only bit 0, from Magic Missile, is set. A failed Phase Door would show up here as bit 1.
    EXPECT_EQ(p->spells_worked_bits[0], 1u);
    EXPECT_EQ(monster_list[slot].hit_points, hit_points);

    // A blank page: "Undefined Spell", and still the costs and the experience.
    feed_random_values({99});
    take_messages();
    record.book_starts[2] = 6;  // book 0 now holds the blank page and 286 too
    command("mae");
    EXPECT_TRUE(has(take_messages(), "Undefined Spell"));
    // The blank page is entry 4, so its bit joins bit 0. It counts as cast even though it has no
    // effect, and adds level 1 x factor 7 to the 4 points already earned.
    EXPECT_EQ(p->spells_worked_bits[0], 1u | 1u << 4);
    EXPECT_EQ(p->experience_points, 4 + 7);
    EXPECT_EQ(p->energy_spent, 50);
    // The last number, past the last spell with an effect, level and factor 255 and energy class 6.
    p->character_level = 50;
    p->experience_points = 0;
    record.spells[5].level = 255;
    record.spells[5].level = 1;
    feed_random_values({99});
    take_messages();
    command("maf");
    EXPECT_TRUE(has(take_messages(), "Undefined Spell"));
    // Level 1 x factor 255: the largest factor a byte can hold has to come through without
    // wrapping.
    EXPECT_EQ(p->experience_points, 255);
    EXPECT_EQ(p->energy_spent, 150);
}

// Cure Poison costs 5, so casting it with less mana needs the extra y key and brings on the faint.
// The fed values are used in the order of the rolls, so a roll added or moved in the code shifts
// every later one.
TEST_F(SpellCasting, OverExertionFaintsAndMayCostConstitution) {
    player_record* p = player;
    p->mana_now = 0;
    p->stat_now[stat_con] = p->stat_peak[stat_con] = 16;
    const int constitution = p->stat_now[stat_con];
    // Success, paralysis 2 + 1, the damage roll, not permanent, the amount.
    feed_random_values({99, 2, 10, 80, 3});
    take_messages();
    command("mady");
    const strings messages = take_messages();
    EXPECT_TRUE(has(messages, "You do not have enough mana to cast this spell."));
    EXPECT_TRUE(has(messages, "You faint from the effort!"));
    EXPECT_TRUE(has(messages, "You have damaged your health!"));
    EXPECT_EQ(p->timer_paralysis, 3);
    EXPECT_LT(p->stat_now[stat_con], constitution);
    // The shortfall is not carried as negative mana: both the whole points and the remainder end
    // at 0.
    EXPECT_EQ(p->mana_now, 0);
    EXPECT_EQ(p->mana_remainder, 0);

    // Tomes collapse; the health roll missed keeps the constitution.
    record.book_tval = 93;
    inventory[0].tval = 93;
    p->timer_paralysis = 0;
    const int lowered = p->stat_now[stat_con];
    // The roll of 25 gives 26 turns, as values count from 0. The health roll of 60 misses where 10
    // hit above, so no further values are needed.
    feed_random_values({99, 25, 60});
    take_messages();
    command("mady");
    const strings tome = take_messages();
    EXPECT_TRUE(has(tome, "You collapse after the ritual!"));
    EXPECT_FALSE(has(tome, "damaged"));
    EXPECT_EQ(p->timer_paralysis, 26);
    EXPECT_EQ(p->stat_now[stat_con], lowered);

    // A cost equal to the mana asks nothing and leaves 0.
    record.book_tval = 90;
    inventory[0].tval = 90;
    p->timer_paralysis = 0;
    // Exactly the cost of the spell. The keys hold no y and only the success roll is fed, since
    // neither the question nor the faint may occur.
    p->mana_now = 5;
    feed_random_values({99});
    take_messages();
    command("mad");
    EXPECT_FALSE(has(take_messages(), "enough mana"));
    EXPECT_EQ(p->mana_now, 0);
    EXPECT_EQ(p->timer_paralysis, 0);
}

TEST_F(SpellCasting, EnergyByClass) {
    player_record* p = player;
    // Class 0 costs 100, and fast casting lowers it as the character outgrows the spell, down to
    // 50. Classes 1, 2 and 3 take 1000 / shots, half of it and one and a half times it, so 20
    // shots give 50 and 25. Zero or negative shots count as 10. Class 5 is 50, class 6 is 150, and
    // other numbers fall back to 100.
    const struct {
        int energy_class, character_level, spell_level, shots;
        bool fast;
        int energy;
    } cases[] = {
        {0, 40, 5, 10, false, 100}, {0, 40, 5, 10, true, 68},  {0, 50, 1, 10, true, 50},
        {0, 10, 10, 10, true, 95},  {1, 1, 1, 20, false, 50},  {2, 1, 1, 20, false, 25},
        {3, 1, 1, 15, false, 100},  {1, 1, 1, 0, false, 100},  {3, 1, 1, -4, false, 150},
        {5, 1, 1, 10, false, 50},   {6, 1, 1, 10, false, 150}, {4, 1, 1, 10, false, 100},
        {255, 1, 1, 10, false, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "class " << c.energy_class << " d " << c.character_level - c.spell_level);
        p->character_level = static_cast<int16_t>(c.character_level);
        p->shots_per_turn = static_cast<int16_t>(c.shots);
        p->specialties_in_use = 0;
        if (c.fast) learn(specialty_fast_cast);
        // Built by hand, since cast_energy works from the entry it is given and needs no cast.
        magic_spell entry{0, static_cast<uint8_t>(c.spell_level), 1, 10, 1, static_cast<uint8_t>(c.energy_class)};
        EXPECT_EQ(cast_energy(entry), c.energy);
    }
}

TEST_F(SpellCasting, HarmonyHealsOnlyAPaidSuccess) {
    player_record* p = player;
    learn(specialty_harmony);
    // The healing is a share of the maximum, not of the current hit points: 4% of 200 is the 8
    // points gained below, where 4% of 100 would give 4.
    p->hit_points_max = 200;
    p->hit_points_now = 100;
    p->mana_now = 10;
    pay_spell_mana(3, 90, true);  // min(1 + 3, 10) = 4%
    EXPECT_EQ(p->hit_points_now, 108);
    EXPECT_EQ(p->mana_now, 7);
    pay_spell_mana(3, 90, false);
    EXPECT_EQ(p->hit_points_now, 108);
    // Set again because a failed cast is paid for as well. The payment of 7 then takes exactly
    // what is left, and 5% of 200 brings 108 to 118.
    p->mana_now = 7;
    pay_spell_mana(7, 90, true);  // min(2 + 3, 10) = 5%
    EXPECT_EQ(p->hit_points_now, 118);
    EXPECT_EQ(p->mana_now, 0);
}

// The magic spells, called with a casting level and the keys for their questions.
TEST_F(SpellCasting, MagicSpells) {
    player_record* p = player;
    const int near = put_monster(start_row, start_column + 4);
    ASSERT_NE(near, 0);
    cast_context cast;
    cast_outcome outcome = cast_done;
    // Calls the spell directly, past the command, so no mana, energy or failure roll is involved.
    // The repeat buffer and the heading are cleared each time, or an earlier answer could stand in
    // for the keys given here.
    auto run = [&](int number, int level, const char* keys) {
        cast = cast_context{};
        cast.level = level;
        cast.beam = 0;
        repeat_buffer = repeat_record{};
        p->command_heading = 0;
        play(keys, [&] { outcome = cast_magic_spell(number, &cast); });
        while (screen_cover_depth > 0) restore_screen();
    };
    // Damage within the dice at two levels.
    for (int level : {10, 30}) {
        monster_list[near].hit_points = 5000;
        run(0, level, "6");
        EXPECT_EQ(outcome, cast_done);
        const int dealt = 5000 - monster_list[near].hit_points;
        EXPECT_GE(dealt, 2);
        // Level 10 rolls 2d5 for at most 10, and level 30 rolls 2d7 for at most 14.
        EXPECT_LE(dealt, 2 * (level / 10 + 4));
    }
    // Timed counters in both branches.
    const struct {
        int number, level;
        int16_t player_record::*counter;
        int before;
        std::initializer_list<int64_t> rolls;
        int after;
    } timed[] = {
        {29, 20, &player_record::timer_haste, 0, {4}, 25},
        {29, 20, &player_record::timer_haste, 10, {4}, 15},
        {51, 20, &player_record::timer_haste, 0, {4}, 35},
        {51, 20, &player_record::timer_haste, 10, {4}, 15},
        {52, 20, &player_record::timer_magic_defence, 0, {}, 40},
        {52, 20, &player_record::timer_magic_defence, 10, {4}, 15},
        {49, 20, &player_record::timer_mystic_shield, 0, {4}, 35},
        {49, 20, &player_record::timer_mystic_shield, 10, {4}, 30},
        {33, 20, &player_record::timer_resist_fire, 5, {4}, 30},
        {4, 20, &player_record::timer_poison, 9, {}, 4},
        {13, 20, &player_record::timer_poison, 9, {}, 0},
    };
    for (const auto& t : timed) {
        SCOPED_TRACE(testing::Message() << "spell " << t.number << " from " << t.before);
        p->*t.counter = static_cast<int16_t>(t.before);
        feed_random_values(t.rolls.begin(), static_cast<int>(t.rolls.size()));
        run(t.number, t.level, "");
        // Stops the feed before the next row, so a value left unused cannot decide a roll there.
        stop_feeding_random();
        EXPECT_EQ(outcome, cast_done);
        EXPECT_EQ(p->*t.counter, t.after);
        // Several rows share a counter, so each one leaves it at 0.
        p->*t.counter = 0;
    }
    p->timer_haste = p->timer_magic_defence = p->timer_mystic_shield = p->timer_resist_fire = 0;

    // The cancel rule: escaped questions spend nothing, but for the third recharge.
    const struct {
        int number;
        cast_outcome outcome;
    } cancels[] = {{0, cast_cancelled}, {8, cast_cancelled}, {16, cast_cancelled}, {21, cast_cancelled},
                   {25, cast_cancelled}, {27, cast_cancelled}, {42, cast_cancelled}, {50, cast_done_though_cancelled}};
    for (const auto& c : cancels) {
        SCOPED_TRACE(c.number);
        run(c.number, 20, "\\e\\e\\e");
        EXPECT_EQ(outcome, c.outcome);
    }

    // Clear Mind at full mana does nothing; below it, some mana back.
    p->mana_max = 20;
    p->mana_now = 20;
    take_messages();
    run(48, 30, "");
    EXPECT_EQ(p->mana_now, 20);
    EXPECT_TRUE(take_messages().empty());
    // Two points short of the maximum, so the gain runs into the cap.
    p->mana_now = 18;
    run(48, 30, "");
    EXPECT_EQ(p->mana_now, 20) << "capped";
    EXPECT_EQ(take_messages(), strings{"You feel your head clear a little."});

    // Hit and run, the Day of Misrule, a blank page.
    run(59, 20, "");
    EXPECT_NE(p->special_attack_flags & attack_hit_and_run, 0u);
    p->sex_index = 1;
    run(60, 20, "");
    EXPECT_TRUE(has(take_messages(), "Sons of Night rejoice!  It's the Day of Misrule!"));
    EXPECT_GE(p->timer_haste, 31);
    EXPECT_GE(p->timer_berserk, 31);
    // The numbers include gaps between the spells as well as values beyond either end. These go
    // through cast_spell_number, and the result is cast_done, not a cancel, which is why a blank
    // page still costs mana and energy in the command.
    for (int number : {61, 62, 63, 126, 188, 300, -1}) {
        take_messages();
        outcome = cast_spell_number(number, &cast);
        EXPECT_EQ(outcome, cast_done);
        EXPECT_EQ(take_messages(), strings{"Undefined Spell"}) << number;
    }

    // Phase door and teleport move the player.
    const int row = p->grid_row, column = p->grid_column;
    run(2, 20, "");
    // Either coordinate may stay the same after a jump, so one that differs is enough.
    EXPECT_TRUE(p->grid_row != row || p->grid_column != column);
}

// Every spell of every class of the library at level 50, its questions answered and escaped.
TEST_F(SpellCasting, EveryLibrarySpellCastsSafely) {
    player_record* p = player;
    const int kept_class = p->class_index;
    int casts = 0, spent = 0;
    for (int cls = 0; cls < limits->p_class_count && cls < limits->p_magic_count; cls++) {
        const p_magic& magic = p_magic_table[cls];
        if (!magic.book_tval) continue;
        SCOPED_TRACE(testing::Message() << "class " << cls);
        p->class_index = static_cast<uint8_t>(cls);
        // Moves the global record pointers to the class just chosen, so the command reads the same
        // library entry as the loop does.
        ASSERT_TRUE(point_player_records());
        for (int sval = 0; sval < 9; sval++) {
            const int first = magic.book_starts[sval + 1], last = magic.book_starts[sval + 2];
            const int kind = find_kind_index(magic.book_tval, sval);
            if (!kind) continue;
            for (int entry = first; entry < last && entry < magic_spell_max; entry++) {
                const magic_spell& spell = magic.spells[entry];
                if (spell.level > 50) continue;
                // The first string escapes from every question; the second offers a direction, an
                // item letter, returns and a yes before it escapes.
                for (const char* answers : {"\e\e\e\e", "6a\r\ry\e\e\e"}) {
                    SCOPED_TRACE(testing::Message() << "spell " << spell.spell_number << " " << answers);
                    clear_monster_list();
                    // A spell may have changed the map or the monsters, so each cast gets a new
                    // level. The seen flag and the monsters have to follow the rebuild, which
                    // would wipe them.
                    build_fixture_level();
                    see_player_grid();
                    put_monster(start_row, start_column + 3);
                    put_monster(start_row + 2, start_column - 2);
                    init_object_from_kind(&inventory[0], kind);
                    inventory[0].number = 1;
                    p->character_level = 50;
                    p->mana_max = 300;
                    // Plenty of mana keeps the over-exertion question from taking one of the
                    // answer keys.
                    p->mana_now = 300;
                    p->hit_points_max = p->hit_points_now = 500;
                    p->timer_paralysis = p->timer_confusion = p->timer_blindness = 0;
                    p->shape_index = 0;
                    p->spells_worked_bits[0] = p->spells_worked_bits[1] = 0;
                    p->command_item = 100;
                    p->leaving_level_flag = 0;
                    repeat_buffer = repeat_record{};
                    p->command_heading = 0;
                    // No book letter is among the keys, as command_item is already set. The
                    // spell's letter counts from the start of its book: entry 6 in a book that
                    // starts at 4 is c.
                    const std::string keys = std::string("m") + static_cast<char>('a' + entry - first) + answers;
                    command(keys.c_str());
                    EXPECT_GE(p->mana_now, 0);
                    // Each word holds 32 entries, so entry 35 is bit 3 of word 1.
                    const bool worked = (p->spells_worked_bits[entry / 32] >> (entry % 32)) & 1u;
                    // Spent energy does not prove success, since a failed cast pays too, so only
                    // the reverse is checked. Class 0 gets just a lower bound of 50, the least
                    // that fast casting can reach; the other classes must match cast_energy
                    // exactly.
                    if (p->energy_spent == 0) EXPECT_FALSE(worked) << "nothing spent, nothing learnt";
                    else if (spell.energy_class == 0) EXPECT_GE(p->energy_spent, 50);
                    else EXPECT_EQ(p->energy_spent, cast_energy(spell));
                    casts++;
                    if (p->energy_spent) spent++;
                }
            }
        }
    }
    // Keeps the test from passing with nothing done, should the tables be empty or each book be
    // skipped.
    EXPECT_GT(casts, 50);
    EXPECT_GT(spent, casts / 3) << "most answered casts go through";
    p->class_index = static_cast<uint8_t>(kept_class);
    point_player_records();
    build_fixture_level();
}

}  // namespace
