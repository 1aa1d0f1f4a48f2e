/*
 * Sets a hand-drawn level around the player and runs his real turns on typed keys, so that tests
 * can check commands by the global state they leave. SetUp fixes options, skills and stats and
 * swaps one monster hook for a recorder, and TearDown puts the hooks back. A test draws its level
 * first, then adds objects or monsters at drawing positions, which top and left shift to level
 * grids. Running the keys leaves totals in actions and energy, while projections gather in one
 * list shared by this code until they are taken.
 */
#include "terrain_fixture.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "foundation/random.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_hooks.h"
#include "monsters/monster_list.h"
#include "monsters/monster_record.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "world/view.h"

namespace {

// Ends a run in which the player keeps taking turns without reading another key.
constexpr int action_limit = 300;

std::vector<std::string> projections;

// Takes the place of the real projection: it notes the values and returns false without touching
// the level. Five numbers of at most 11 characters and four spaces make 59, so the buffer is large
// enough.
bool record_projection(int, int effect, int row, int column, int damage, int radius, bool) {
    char text[80];
    std::snprintf(text, sizeof text, "%d %d %d %d %d", effect, row, column, damage, radius);
    projections.emplace_back(text);
    return false;
}

// Floor is the default, which is how '@' becomes floor, and so does any character not listed.
uint8_t feature_of(char c) {
    switch (c) {
        case '#': return feat_granite;
        case '%': return feat_magma;
        case '$': return feat_magma_treasure;
        case 'Q': return feat_quartz;
        case ':': return feat_rubble;
        case 'S': return feat_secret_door;
        case 'P': return feat_permanent;
        case '+': return feat_closed_door;
        case '\'': return feat_open_door;
        case 'x': return feat_broken_door;
        case '^': return feat_trap_first + 2;
        case 'g': return feat_warding_glyph;
        case 'm': return feat_monster_trap_first;
        case ' ': return feat_solid_permanent;
        default: return feat_floor;
    }
}

}  // namespace

void TerrainTest::SetUp() {
    GameTest::SetUp();
    options->option_values[opt_auto_more] = 1;
    options->option_values[opt_easy_open] = options->option_values[opt_easy_disarm] = 0;
    options->option_values[opt_always_repeat] = options->option_values[opt_flush_disturb] = 0;
    set_pending_work(pending_set::update, update_bonuses | update_hit_points | update_mana | update_specialties,
                     nullptr);
    player_record* p = player;
    p->current_depth = 1;
    p->disarm_skill = 50;
    p->digging_skill = 20;
    p->saving_throw = 30;
    std::fill(std::begin(p->stat_table_index), std::end(p->stat_table_index), int16_t{10});
    std::fill(std::begin(p->resist_levels), std::end(p->resist_levels), uint8_t{20});  // no resistance
    p->hit_points_max = p->hit_points_now = 1000;
    std::fill(std::begin(p->stat_now), std::end(p->stat_now), int16_t{15});
    std::fill(std::begin(p->stat_peak), std::end(p->stat_peak), int16_t{15});
    projections.clear();
    // The whole table is copied before one entry is replaced, because TearDown restores from this
    // copy.
    kept_hooks = monster_hooks;
    monster_hooks.project_at_grid = record_projection;
    after_action = nullptr;
    clear_monster_list();
    monster_trap_count = glyph_count = 0;
}

void TerrainTest::TearDown() {
    stop_feeding_random();
    monster_hooks = kept_hooks;  // the game's own, as start-up installed them
    GameTest::TearDown();
}

void TerrainTest::build(const std::vector<std::string>& rows) {
    draw_level(rows, top, left, feature_of, true, true);
    recompute_player_view();
}

int TerrainTest::feature_at(int r, int c) const { return cave_feature[layer_index(row_of(r), column_of(c))]; }

// Also marks the grid as remembered, so the player knows of the change. Tests that need it unknown
// call forget afterwards.
void TerrainTest::set_feature(int r, int c, int feature) {
    set_grid_feature(row_of(r), column_of(c), static_cast<uint8_t>(feature));
    cave_flags[pack_grid(row_of(r), column_of(c))] |= grid_remembered;
}

void TerrainTest::forget(int r, int c) {
    cave_flags[pack_grid(row_of(r), column_of(c))] &= static_cast<uint8_t>(~grid_remembered);
}

// The list and the grids' object indexes go together: clearing only the list would leave grids
// pointing at entries that no longer hold an object.
void TerrainTest::clear_floor() {
    reset_object_list();
    std::memset(cave_object_index, 0, level_grid_count * sizeof *cave_object_index);
}

int TerrainTest::put_object(int r, int c, int tval, int sval, int number) {
    return put_floor_object(row_of(r), column_of(c), find_kind_index(tval, sval), number);
}

int TerrainTest::set_pval(int index, int pval) {
    object_list[index].pval = static_cast<int16_t>(pval);
    return index;
}

int TerrainTest::put_monster(int r, int c) {
    int row = row_of(r), column = column_of(c);
    place_single_monster(row, column, 1, true);
    return cave_monster_index[layer_index(row, column)];
}

// Overwrites slot 0 and sets the count and weight for the spikes alone, so call it before adding
// anything else to the pack.
void TerrainTest::give_spikes(int number) {
    object& spikes = inventory[0];
    init_object_from_kind(&spikes, find_kind_index(5, 0));
    spikes.number = static_cast<uint8_t>(number);
    player->pack_count = 1;
    player->carried_weight = static_cast<int16_t>(spikes.weight * number);
}

std::string TerrainTest::act(const char* keys) {
    actions = energy = 0;
    return play(keys, [this] {
        // Energy is refilled before every turn so the player can act at once. The count goes up
        // only after the turn returns, so the last wait for a key, cut off when the keys run out,
        // is not counted.
        while (actions < action_limit) {
            player->energy_store = 100;
            run_player_turns();
            actions++;
            energy += player->energy_spent;
            if (after_action) after_action();
        }
    });
}


std::vector<std::string> TerrainTest::take_projections() { return std::exchange(projections, {}); }

// Slot 0 is skipped, and so are dead monsters that still hold a place in the list.
std::vector<int> TerrainTest::live_monsters() {
    std::vector<int> slots;
    for (int i = 1; i < monster_list_end; i++)
        if (is_live_monster(i)) slots.push_back(i);
    return slots;
}

int TerrainTest::floor_objects() {
    int count = 0;
    for (int i = 1; i < object_max; i++) count += object_list[i].kind != 0;
    return count;
}
