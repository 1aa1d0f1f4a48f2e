// Seeded runs of whole game turns on generated levels of the game's own library with every
// monster awake, the player resting: after every game turn the monster list, the grids and the
// race counts still agree, nobody stands where its race may not, energies are spent and no
// counter has wrapped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "data/records.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/specialties.h"
#include "game/level_loop.h"
#include "game/work_rows.h"
#include "interface/game_link.h"
#include "interface/messages.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_races.h"
#include "monsters/monster_spells.h"
#include "monsters/monster_terrain.h"
#include "monsters/spell_choice.h"
#include "monsters/spell_tables.h"
#include "objects/flavours.h"
#include "objects/store_record.h"
#include "frontend/headless_term.h"
#include "support/test_library.h"
#include "world/generate.h"
#include "world/level_catalog.h"
#include "world/level_layers.h"
#include "world/view.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer the runs shrink, here to 8 * 150 = 1200 game turns against 36 * 400
// = 14400 otherwise. Seeds count up from the same start in both builds, so a level seen in the
// short run has the same seed and depth in the long one.
constexpr int level_count = 8;
constexpr int turns_per_level = 150;
constexpr int casting_levels = 6;
constexpr int casting_turns = 60;
#else
constexpr int level_count = 36;
constexpr int turns_per_level = 400;
constexpr int casting_levels = 30;
constexpr int casting_turns = 200;
#endif

// The library is loaded once for the suite and its state is global, so the tests share one player,
// one lore table and one race table. The suite's set-up takes copies of these, and SetUp puts them
// back before each test; without that a seed would give different runs depending on which tests
// came before.
class MonsterTurnProperties : public ::testing::Test {
protected:
    static std::unique_ptr<test_library> library;
    // Belongs to the single test: opened in SetUp and closed in TearDown, which also clears
    // current_term so that it cannot point at a screen that has gone with its test.
    headless_term screen{};

    // What the tests change of the shared game: the player, the lore and the races' counts.
    static player_record start_player;
    // Both copies are vectors because their length, limits->monster_race_count, is known only once
    // the library is loaded.
    static std::vector<race_lore> start_lore;
    static std::vector<monster_race> start_races;

    static void SetUpTestSuite() {
        // Has to come first: the player, the limits and the tables copied below are those of the
        // started library.
        library = start_suite_library(CW_SOURCE_LIB);
        start_player = *player;
        start_lore.assign(monster_lore, monster_lore + limits->monster_race_count);
        start_races.assign(monster_race_table, monster_race_table + limits->monster_race_count);
    }
    static void TearDownTestSuite() {
        // The catalog levels are ended while the library still exists; the library goes last.
        end_catalog_levels();
        library.reset();
    }
    void SetUp() override {
        // Must stay ahead of the copy of start_races: clearing changes cur_num, and done
        // afterwards it would take the old level's monsters off counts that are already restored.
        clear_monster_list();  // the last test's level gives its races' counts back first
        *player = start_player;
        std::copy(start_lore.begin(), start_lore.end(), monster_lore);
        std::copy(start_races.begin(), start_races.end(), monster_race_table);
        // A game turn on the store turnover's tick turns the stock over and draws by what is
        // there: every run starts from the stores as the program starts, empty.
        std::fill(stores, stores + store_count, store{});
        headless_open(&screen, 80, 24);
        install_pending_work_rows();
        build_view_tables();
        restore_default_visuals();
    }
    void TearDown() override {
        clear_player_view();
        reset_pending_work();
        character_ready = 0;
        level_ready = 0;
        headless_close(&screen);
        current_term = nullptr;
    }
    // The catalog level of the seed at the depth with every monster awake, and the player on it
    // at half the depth, 200 hit points and normal speed.
    static player_record* start_awake_level(uint32_t seed, int depth) {
        start_catalog_level(seed, depth);
        generate_new_level();
        player_record* p = player;
        // One more than half the depth, so that depth 1 still gives level 1 (1 + 0) and depth 58
        // gives level 30.
        p->character_level = static_cast<int16_t>(1 + depth / 2);
        p->hit_points_max = p->hit_points_now = 200;
        p->speed_value = 110;
        p->nourishment = 5000;
        p->game_active = 1;
        character_ready = 1;
        // Slot 0 holds no monster, and monster_list_end is one past the last slot in use. This
        // runs after the level is generated, since it is the generated monsters that are to be
        // woken.
        for (int slot = 1; slot < monster_list_end; slot++) monster_list[slot].sleep_counter = 0;
        return p;
    }
};
std::unique_ptr<test_library> MonsterTurnProperties::library;
player_record MonsterTurnProperties::start_player;
std::vector<race_lore> MonsterTurnProperties::start_lore;
std::vector<monster_race> MonsterTurnProperties::start_races;

// One game turn; a caster's nexus or a killing breath does not end the run: he stays, alive.
void play_game_turn() {
    if (!run_game_turn()) {
        // Both marks are cleared so that the next call plays on with the same level and monsters.
        // Hit points are not touched here: the callers refill them before each turn.
        player->leaving_level_flag = 0;
        player->character_dead = 0;
    }
}

// What a monster's counters were after the last game turn.
struct counters {
    // Tells whether the slot still holds the same race; when it does not, the old counters belong
    // to another monster and are not compared.
    int16_t race;
    int16_t sleep;
    uint8_t stun, confusion, fear, hold;
};

TEST_F(MonsterTurnProperties, GameTurnsKeepTheMonsterListWhole) {
    int monsters_seen = 0, moves_seen = 0;
    for (int level = 0; level < level_count; level++) {
        const uint32_t seed = 9001 + static_cast<uint32_t>(level);
        // Steps of 3 from depth 1, starting over after 20 levels: level 19 is at depth 58, level
        // 20 at depth 1 again but with a new seed.
        const int depth = 1 + level * 3 % 60;
        player_record* p = start_awake_level(seed, depth);
        monsters_seen += monster_count;
        // Sized for the whole list and zeroed, so that a slot filled during the run starts with
        // race 0 here and its newcomer is not compared with anything on its first turn.
        std::vector<counters> before(monster_list_limit());
        for (int slot = 1; slot < monster_list_end; slot++) {
            const monster& m = monster_list[slot];
            before[slot] = {m.race, m.sleep_counter, m.stun_counter, m.confusion_counter, m.fear_counter, m.hold_counter};
        }
        // The grid each slot's monster was last seen on; 0 stands for not seen yet, so a first
        // sighting is not counted as a move.
        std::vector<int> grids(monster_list_limit());

        for (int turn = 0; turn < turns_per_level; turn++) {
            // Rest is renewed as soon as it has run out or been broken off, so that the player
            // goes on resting through the run.
            if (!p->rest_counter) p->rest_counter = 1000;
            p->hit_points_now = p->hit_points_max;  // the monsters beside him strike now
            play_game_turn();
            const std::string where = "seed " + std::to_string(seed) + " turn " + std::to_string(turn);

            // Counted afresh from the list every turn and compared below with the running totals
            // the game keeps: monster_count, breeder_count and each race's cur_num.
            std::vector<int> per_race(limits->monster_race_count);
            int live = 0, breeders = 0, failures = 0;
            for (int slot = 1; slot < monster_list_end; slot++) {
                const monster& m = monster_list[slot];
                // A race of 0 marks a free slot; such holes may lie anywhere below
                // monster_list_end.
                if (!m.race) continue;
                live++;
                per_race[m.race]++;
                const monster_race& race = monster_race_table[m.race];
                if (race.flags2 & mon2_MULTIPLY) breeders++;
                auto fail = [&](const std::string& what) {
                    // The count is shared by all slots of the turn, so one broken rule prints
                    // three lines at most instead of one for each monster.
                    if (failures++ < 3) ADD_FAILURE() << where << " slot " << slot << ": " << what;
                };
                // The bounds test comes first because layer_index is used as an index into the
                // grid layer. The terrain is judged only when the monster is where the grids say
                // it is.
                if (!grid_on_level(m.row, m.column) || cave_monster_index[layer_index(m.row, m.column)] != slot)
                    fail("its grid does not hold it");
                else if (!can_race_occupy_grid(m.race, m.row, m.column, true))
                    fail("it stands where its race may not");
                if (m.energy >= 100) fail("energy " + std::to_string(m.energy) + " after the final pass");
                if (m.moved_this_turn) fail("a moved mark survived the turn");
                if (m.hit_points > m.max_hit_points) fail("more hit points than its maximum");
                if (m.current_mana > race.mana) fail("more mana than its race");
                if (m.min_range > flee_range() || m.best_range > flee_range() + 6) fail("ranges out of bounds");
                const counters& b = before[slot];
                if (b.race == m.race) {
                    if (m.sleep_counter < 0 || m.sleep_counter > b.sleep) fail("sleep wrapped or grew");
                    // These counters are bytes: a step below 0 would read as 255, so a wrap shows
                    // up as growth.
                    if (m.confusion_counter > b.confusion || m.fear_counter > b.fear || m.hold_counter > b.hold)
                        fail("a counter grew");
                    // Stun is allowed to rise by up to 3 in a turn; a wrap from 0 to 255 is far
                    // beyond that.
                    if (m.stun_counter > b.stun + 3) fail("stun wrapped");
                }
                if (grids[slot] && grids[slot] != layer_index(m.row, m.column)) moves_seen++;
                grids[slot] = layer_index(m.row, m.column);
                before[slot] = {m.race, m.sleep_counter, m.stun_counter, m.confusion_counter, m.fear_counter,
                                m.hold_counter};
            }
            // Slots past the end are emptied, or a monster of the same race placed there later
            // would be measured against the counters of the one before it.
            for (int slot = monster_list_end; slot < monster_list_limit(); slot++) before[slot] = {};
            int held = 0;
            // The other direction, from grids to monsters. Each live monster was found on its own
            // grid above, so equal totals also rule out a monster that stands on two grids or left
            // its number behind.
            for (int i = 0; i < level_grid_count; i++) {
                const int index = cave_monster_index[i];
                if (index <= 0) continue;
                held++;
                if (index >= monster_list_end || !monster_list[index].race) ADD_FAILURE() << where << ": a grid holds a free slot";
            }
            EXPECT_EQ(held, live) << where << ": grids and monsters";
            EXPECT_EQ(live, monster_count) << where;
            EXPECT_EQ(breeders, breeder_count) << where;
            for (int r = 1; r < limits->monster_race_count; r++)
                if (per_race[r] != monster_race_table[r].cur_num) {
                    ADD_FAILURE() << where << ": race " << r << " counts " << int{monster_race_table[r].cur_num}
                                  << " but has " << per_race[r];
                    break;
                }
            // Stops at the first bad turn, as later ones would mostly repeat it; TearDown clears
            // the view that this return skips.
            if (HasFailure()) return;
        }
        clear_player_view();
    }
    // Guards against a run that passes because nothing happened: 36 levels need more than 180
    // monsters and 360 moves.
    EXPECT_GT(monsters_seen, level_count * 5) << "the levels hold monsters";
    EXPECT_GT(moves_seen, level_count * 10) << "the monsters move";
}

// Between the game turns every awake monster is asked for a spell, and for a missile when it
// shoots: the answer is none or a spell of its race that its mana pays for.
TEST_F(MonsterTurnProperties, SpellChoicesAreTheRacesOwnAndPaidFor) {
    int asked = 0, chosen = 0;
    for (int level = 0; level < level_count; level++) {
        const uint32_t seed = 7001 + static_cast<uint32_t>(level);
        const int depth = 5 + level * 7 % 60;
        player_record* p = start_awake_level(seed, depth);
        for (int turn = 0; turn < turns_per_level; turn++) {
            if (!p->rest_counter) p->rest_counter = 1000;
            p->hit_points_now = p->hit_points_max;
            play_game_turn();
            for (int slot = 1; slot < monster_list_end; slot++) {
                const monster& m = monster_list[slot];
                if (!m.race) continue;
                const monster_race& race = monster_race_table[m.race];
                const uint32_t words[4] = {race.spells1, race.spells2, race.spells3, race.spells4};
                if (!(words[0] | words[1] | words[2] | words[3])) continue;
                // Asked twice: for any spell, then, of archers alone, for a missile.
                for (bool innate : {false, true}) {
                    if (innate && !(race.flags2 & mon2_ARCHER)) continue;
                    // Taken before the call, so that the cost is held against what the monster had
                    // when it was asked.
                    const int mana = m.current_mana;
                    const int spell = choose_monster_spell(slot, innate);
                    asked++;
                    if (!spell) continue;
                    chosen++;
                    // Spell numbers run from 96 through four words of 32 bits: spell 130 gives 34,
                    // which is bit 2 of words[1]. The range is tested before words is indexed.
                    const int i = spell - 96;
                    ASSERT_TRUE(i >= 0 && i < 128 && (words[i / 32] & (1u << (i % 32))))
                        << "seed " << seed << " turn " << turn << ": race " << m.race << " chose " << spell;
                    ASSERT_LE(spell_mana_costs[i], mana) << "seed " << seed << " race " << m.race << " spell " << spell;
                    if (innate) {
                        // Missiles are bits 2 to 7 of the first word, numbers 98 to 103; a race's
                        // other spells are no answer to the innate question.
                        ASSERT_TRUE(spell >= 98 && spell <= 103) << spell;
                    }
                }
            }
        }
        clear_player_view();
    }
    EXPECT_GT(chosen, level_count * 20) << "casters do choose spells (" << chosen << " of " << asked << ")";
}

// A random spell of the race from two of its spell words (96-159 or 160-223), 0 when it has none.
int pick_spell(uint32_t low, uint32_t high, int first) {
    // The cast comes before the shift, because a 32-bit value cannot be shifted by 32. Bits 0-31
    // are the low word and 32-63 the high one.
    const uint64_t words = low | static_cast<uint64_t>(high) << 32;
    // The loop below ends only on a set bit, so an empty set has to leave here.
    if (!words) return 0;
    for (;;) {
        // Draws until a set bit is hit, which gives each spell of the race the same chance,
        // however few there are. With first 96, bit 34 is spell 130.
        const int bit = static_cast<int>(random_below(64));
        if (words >> bit & 1) return first + bit;
    }
}
int pick_projected_spell(const monster_race& race) { return pick_spell(race.spells1, race.spells2, monster_spell_first); }
int pick_other_spell(const monster_race& race) { return pick_spell(race.spells3, race.spells4, monster_spell_first + 64); }

// Every awake caster near the player casts now and then, straight into the casting frame; the
// player keeps his hit points and drains the casters he sees.
TEST_F(MonsterTurnProperties, CastsKeepManaAndLoreInRangeAndFreedCastersOutOfSight) {
    int casts = 0;
    for (int level = 0; level < casting_levels; level++) {
        const uint32_t seed = 5601 + static_cast<uint32_t>(level);
        const int depth = 5 + level * 7 % 70;
        start_catalog_level(seed, depth);
        generate_new_level();
        player_record* p = player;
        p->character_level = static_cast<int16_t>(1 + depth / 2);
        // Far more than the 200 of start_awake_level, as many casters may strike between two
        // refills.
        p->hit_points_max = p->hit_points_now = 30000;
        p->speed_value = 110;
        p->nourishment = 5000;
        p->game_active = 1;
        p->specialties_in_use = 1;
        // The specialty feeds mana_absorb_pool from casters the player sees; the pool checks below
        // would have nothing to watch without it.
        p->learned_specialties[0] = specialty_power_siphon;
        character_ready = 1;
        for (int slot = 1; slot < monster_list_end; slot++) monster_list[slot].sleep_counter = 0;
        for (int turn = 0; turn < casting_turns && !HasFailure(); turn++) {
            if (!p->rest_counter) p->rest_counter = 1000;
            p->hit_points_now = p->hit_points_max;
            play_game_turn();
            for (int slot = 1; slot < monster_list_end; slot++) {
                const monster& m = monster_list[slot];
                // The order matters for the run: the one-in-four roll is drawn only for live
                // monsters in range.
                if (!m.race || m.player_distance > monster_launch_range() || !one_in(4)) continue;
                const monster_race& race = monster_race_table[m.race];
                const int spell = pick_projected_spell(race);
                if (!spell) continue;
                const std::string where = "seed " + std::to_string(seed) + " turn " + std::to_string(turn) + " slot " +
                                          std::to_string(slot) + " spell " + std::to_string(spell);
                // The cast may free the slot, and m is a reference into the list, so the race and
                // mana from before are kept apart.
                const int race_index = m.race, mana = m.current_mana, pool = p->mana_absorb_pool;
                p->hit_points_now = p->hit_points_max;
                p->leaving_level_flag = 0;
                ASSERT_EQ(perform_monster_spell(slot, spell), 1) << where;
                casts++;
                // The cast cost the caster its slot. Its fields must still be zero, which shows
                // that nothing was written to the slot after it was freed, and the player may not
                // have gained mana from it.
                if (!m.race) {
                    EXPECT_EQ(m.current_mana, 0) << where;
                    EXPECT_EQ(m.min_range, 0) << where;
                    EXPECT_EQ(p->mana_absorb_pool, pool) << where << ": a freed caster was drained";
                    const std::string last = count_logged_messages() ? get_logged_message_text(0) : "";
                    EXPECT_EQ(last.find("is drained"), std::string::npos) << where << ": " << last;
                } else if (m.race == race_index) {
                    // Reached only if the slot holds the same race as before; a slot taken over by
                    // another race is not judged. A cost larger than the mana left would come back
                    // as a large number.
                    EXPECT_LE(m.current_mana, mana) << where << ": mana wrapped";
                    EXPECT_EQ(m.min_range, 0) << where;
                    EXPECT_GE(p->mana_absorb_pool, pool) << where << ": the pool wrapped";
                }
                const race_lore& lore = *lore_record(race_index);
                // The lore may know a part of the race's spells but no bit outside them: known &
                // ~spells has to be 0 in each word.
                const uint32_t spells[4] = {race.spells1, race.spells2, race.spells3, race.spells4};
                for (int w = 0; w < 4; w++)
                    EXPECT_EQ(lore.known_flags[lore_spell_word_first + w] & ~spells[w], 0u) << where;
                EXPECT_GE(lore.deaths, 0) << where;
                if (HasFailure()) return;
            }
        }
        clear_player_view();
    }
    EXPECT_GT(casts, casting_levels * 10) << "the casters cast";
}

// 192 is 96 + 3 * 32, the first number of the fourth spell word.
bool is_summon_spell(int spell) { return spell >= 192; }

// The same with the self-help, curses and summons: the casters' speed, mana and hit points stay
// within their race's, a summon brings a bounded crowd, and a caster gone from its slot leaves it
// empty and is not named again.
TEST_F(MonsterTurnProperties, CursesAndSummonsKeepCastersInRange) {
    int casts = 0, summons = 0;
    for (int level = 0; level < casting_levels; level++) {
        const uint32_t seed = 5701 + static_cast<uint32_t>(level);
        // Steps of 11 within 80 do not repeat in 30 levels; they span depths 10 to 89.
        const int depth = 10 + level * 11 % 80;
        player_record* p = start_awake_level(seed, depth);
        p->hit_points_max = p->hit_points_now = 30000;
        p->mana_max = p->mana_now = 50;
        for (int turn = 0; turn < casting_turns && !HasFailure(); turn++) {
            if (!p->rest_counter) p->rest_counter = 1000;
            p->hit_points_now = p->hit_points_max;
            p->timer_paralysis = 0;
            play_game_turn();
            for (int slot = 1; slot < monster_list_end; slot++) {
                const monster& m = monster_list[slot];
                if (!m.race || m.player_distance > monster_launch_range() || !one_in(4)) continue;
                const monster_race& race = monster_race_table[m.race];
                const int spell = pick_other_spell(race);
                if (!spell) continue;
                const std::string where = "seed " + std::to_string(seed) + " turn " + std::to_string(turn) + " slot " +
                                          std::to_string(slot) + " spell " + std::to_string(spell);
                const int race_index = m.race, speed = m.current_speed, before = monster_count;
                p->hit_points_now = p->hit_points_max;
                p->leaving_level_flag = 0;
                ASSERT_EQ(perform_monster_spell(slot, spell), 1) << where;
                casts++;
                if (is_summon_spell(spell)) {
                    summons++;
                    // The net growth is bounded, since monster_count covers the whole level; six
                    // companies at their size limit are the most one cast may add.
                    EXPECT_LE(monster_count - before, 6 * company_size_limit) << where;
                }
                if (m.race != race_index) {
                    // A freed slot is compared byte by byte with a zeroed monster. If another race
                    // has moved in, the caster's limits do not apply to it and the loop goes on.
                    const monster empty{};
                    if (!m.race) {
                        EXPECT_EQ(std::memcmp(&m, &empty, sizeof m), 0) << where << ": a freed slot kept data";
                    }
                    continue;
                }
                // Haste may lift a caster to 21 above its race, at most 255: race speed 110 gives
                // 131. One that was already faster, say at 135, may keep its speed but not gain.
                EXPECT_LE(m.current_speed, std::max(speed, std::min(race.speed + 21, 255))) << where;
                EXPECT_LE(m.current_mana, std::max<int>(race.mana, 0)) << where;
                EXPECT_GE(m.hit_points, 0) << where;  // alive down to 0
                EXPECT_LE(m.hit_points, m.max_hit_points) << where;
                EXPECT_GE(p->nourishment, 0) << where;
                if (HasFailure()) return;
            }
        }
        clear_player_view();
    }
    EXPECT_GT(casts, casting_levels * 10) << "the casters cast";
    EXPECT_GT(summons, 0) << "some cast summons";
}

}  // namespace
