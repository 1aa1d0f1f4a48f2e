/*
 * Puts the world into one fixed state before each monster-turn test and gives the tests short ways
 * to stage monsters, terrain and the player. SetUp runs the base fixture first and then overwrites
 * parts of its state, while TearDown undoes its own work before handing over to the base. The
 * helpers write straight to the shared monster list and cave flags, so a test stages its scene
 * with them before it runs a turn.
 */
#include "turn_fixture.h"

#include <cctype>

#include "foundation/random.h"
#include "game/player_turn.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_races.h"
#include "monsters/monster_view.h"
#include "world/flows.h"
#include "world/level_layers.h"

void MonsterTurnTest::SetUp() {
    MonsterTest::SetUp();
    for (monster_race& race : races) race.vision = 20;
    player_record* p = player;
    p->character_level = 10;
    p->hit_points_max = p->hit_points_now = 100;
    p->speed_value = 110;
    scent_clock = 190;
    noise_flow_clock = 100;
    player_noise_peak = 0;
    action_noise = 0;
    hooks = std::make_unique<recording_hooks>();
    seed_generator(7);
    stop_feeding_random();
}

void MonsterTurnTest::TearDown() {
    stop_feeding_random();
    hooks.reset();
    MonsterTest::TearDown();
}

std::vector<std::string> MonsterTurnTest::cast_messages() {
    std::vector<std::string> lines;
    for (const std::string& m : messages())
        if (m.find(" arrow") != std::string::npos) lines.push_back(m);
    return lines;
}

std::string MonsterTurnTest::arrow_from(int slot) {
    char name[monster_name_size];
    format_monster_name(name, slot, 0);
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return std::string(name) + " fires a small arrow.";
}

int MonsterTurnTest::awake(int race, int row, int column) {
    const int slot = place(race, row, column);
    // A failed placing is passed on as 0, before anything is written to the record of slot 0.
    if (!slot) return 0;
    monster& m = monster_list[slot];
    m.current_speed = race_record(race)->speed;
    m.energy = 0;
    m.hit_points = m.max_hit_points;
    m.min_range = 0;
    return slot;
}

// Both corners are included and the bits are added to those already set: rows 2 to 3 and columns 5
// to 7 mark six grids.
void MonsterTurnTest::mark(int top, int left, int bottom, int right, uint8_t bits) {
    for (int row = top; row <= bottom; row++)
        for (int column = left; column <= right; column++) cave_flags[pack_grid(row, column)] |= bits;
}

void MonsterTurnTest::put_wall(int row, int column, int feature) {
    set_grid_feature(row, column, static_cast<uint8_t>(feature));
}

void MonsterTurnTest::place_player(int row, int column) {
    move_player(row, column);
    refresh_all_monster_views(true);
}

std::string MonsterTurnTest::at(int slot) {
    return std::to_string(monster_list[slot].row) + "," + std::to_string(monster_list[slot].column);
}
