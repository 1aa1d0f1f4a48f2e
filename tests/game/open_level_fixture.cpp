/*
 * Gives tests an open floor level with a fixed character, and lets them work out in advance what
 * the random generator will roll. foreseen_rolls holds its own copy of the generator state and
 * lends it to the real generator for one roll at a time. find_grid and find_seed try grids or
 * seeds until the foretold rolls satisfy a test, which then uses spring or use_seed to play that
 * outcome. SetUp saves the monster hooks and race limits before changing them, and TearDown puts
 * them back.
 */
#include "open_level_fixture.h"

#include <cstring>

#include "data/chosen_records.h"
#include "data/records.h"
#include "effects/resist_table.h"
#include "game/floor_traps.h"
#include "monsters/monster_hooks.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "objects/object_core.h"
#include "objects/object_names.h"
#include "interface/options.h"
#include "world/level_layers.h"

std::vector<std::string> hook_log;

namespace {

// The race and class are shared records reached through pointers, so grant_specialty changes these
// copies and not the tables.
p_race granted_race;
monster_hook_table kept_monster_hooks;
std::vector<uint8_t> kept_race_limits;
p_class granted_class;

void log_hook(const std::string& entry) { hook_log.push_back(entry); }

void install_recording_hooks() {
    // Only the projection is replaced. It does no damage and logs its arguments in a fixed order,
    // so that a test can compare the entire line.
    monster_hooks.project_at_grid = [](int source, int effect, int r, int c, int damage, int radius, bool hit_player) {
        log_hook("project " + std::to_string(source) + " " + std::to_string(effect) + " " + std::to_string(r) + "," +
                 std::to_string(c) + " " + std::to_string(damage) + " " + std::to_string(radius) + " " +
                 std::to_string(hit_player));
        return false;
    };
}

}  // namespace

foreseen_rolls foreseen_rolls::quick(int row, int column) {
    foreseen_rolls rolls;
    rolls.quick_mode = true;
    // The state is the product of row and column, so different grids can share their rolls: (2, 6)
    // and (3, 4) both start from 12.
    rolls.state.quick_state = static_cast<uint32_t>(row * column);
    return rolls;
}

// Seeds exactly as use_seed does, index reset included, or the forecast would not match the game.
// The global state is put back, so looking ahead does not disturb it.
foreseen_rolls foreseen_rolls::normal(uint32_t seed) {
    random_state_record kept = random_state;
    random_state.random_index = 0;
    seed_random(seed);
    foreseen_rolls rolls;
    rolls.state = random_state;
    random_state = kept;
    return rolls;
}

// Swaps in both the state and the mode for one roll, then restores them. The advanced state is
// kept here, so successive calls give successive rolls while the game's own sequence stands still.
int foreseen_rolls::operator()(int range) {
    random_state_record kept = random_state;
    uint8_t kept_mode = random_quick_mode;
    random_state = state;
    random_quick_mode = quick_mode;
    int value = static_cast<int>(random_below(range));
    state = random_state;
    random_state = kept;
    random_quick_mode = kept_mode;
    return value;
}

// The order of the two rolls matters, since they come from one sequence. At depth 5 a first roll
// of 3 gives 4, or 14 when the second roll is 0, which is one chance in five.
int foresee_trap_depth(foreseen_rolls& roll, int depth) {
    int f = roll(depth) + 1;
    if (roll(5) == 0) f += 10;
    return f;
}

void grant_specialty(int number) {
    // Numbers 128-159 are bits of the race and 192-223 bits of the class, so 130 sets race bit 2.
    // Other numbers are added to the learned list, which is not checked for space or duplicates.
    if (number >= 128 && number < 160) {
        // The record is copied only on the first grant; copying again would lose the bits granted
        // before.
        if (player_race_record != &granted_race) granted_race = *player_race_record;
        granted_race.specials |= 1u << (number - 128);
        player_race_record = &granted_race;
    } else if (number >= 192 && number < 224) {
        if (player_class_record != &granted_class) granted_class = *player_class_record;
        granted_class.specials |= 1u << (number - 192);
        player_class_record = &granted_class;
    } else {
        player->learned_specialties[player->specialties_in_use++] = static_cast<uint8_t>(number);
    }
}

void OpenLevelTest::SetUp() {
    *player = player_record{};
    GameTest::SetUp();
    options->option_values[opt_auto_more] = 1;
    // The character stays as the test makes him: no bonus, hit point or mana calculation.
    set_pending_work(pending_set::update, update_bonuses | update_hit_points | update_mana, nullptr);
    player->hit_points_max = player->hit_points_now = 1000;
    std::memset(player->resist_levels, resist_level_none, sizeof player->resist_levels);
    player->stat_table_index[stat_con] = 10;
    // The level is marked as not ready while its grids are replaced, and as ready once they are
    // done.
    level_ready = 0;
    for (int row = 1; row < level_height - 1; row++)
        for (int column = 1; column < level_width - 1; column++) {
            set_grid_feature(row, column, feat_floor);
            cave_flags[pack_grid(row, column)] &= ~(grid_glowing | grid_room);
        }
    level_ready = 1;
    hook_log.clear();
    kept_monster_hooks = monster_hooks;
    // Every race may appear, as in a new game: a unique once.
    kept_race_limits.clear();
    for (int r = 0; r < limits->monster_race_count; r++) {
        monster_race& race = monster_race_table[r];
        // Saved by race number before the change, so TearDown can restore each limit from the same
        // index.
        kept_race_limits.push_back(race.max_num);
        race.max_num = (race.flags1 & mon1_UNIQUE) ? 1 : 100;
    }
    install_recording_hooks();
    clear_monster_list();
}

void OpenLevelTest::TearDown() {
    stop_feeding_random();
    monster_hooks = kept_monster_hooks;
    clear_monster_list();
    for (size_t r = 0; r < kept_race_limits.size(); r++) monster_race_table[r].max_num = kept_race_limits[r];
    point_player_records();
    GameTest::TearDown();
}

// Each grid gets fresh rolls, so the test must ask for them in the order the game will. When no
// grid fits, row and column are left untouched.
bool OpenLevelTest::find_grid(const roll_test& test, int* row, int* column) {
    for (int r = 2; r < level_height - 2; r++)
        for (int c = 2; c < level_width - 2; c++) {
            foreseen_rolls rolls = foreseen_rolls::quick(r, c);
            if (!test(rolls)) continue;
            *row = r;
            *column = c;
            return true;
        }
    return false;
}

// Tries seeds 1 to 4999; 0 is never tried, so it can mean that none fits.
uint32_t OpenLevelTest::find_seed(const roll_test& test) {
    for (uint32_t seed = 1; seed < 5000; seed++) {
        foreseen_rolls rolls = foreseen_rolls::normal(seed);
        if (test(rolls)) return seed;
    }
    return 0;
}

void OpenLevelTest::use_seed(uint32_t seed) {
    random_state.random_index = 0;
    seed_random(seed);
}

std::vector<std::string> OpenLevelTest::spring(int feature, int row, int column) {
    set_grid_feature(row, column, static_cast<uint8_t>(feature));
    cave_flags[pack_grid(row, column)] |= grid_remembered;
    swap_grid_occupants(player->grid_row, player->grid_column, row, column);
    // Drops the messages that came before, so the returned list holds only what the trap said.
    take_messages();
    spring_trap_on_player(row, column);
    EXPECT_EQ(random_quick_mode, 0) << "the generator is normal after the trap";
    return take_messages();
}

object& OpenLevelTest::put_object(object* list, int index, int tval, int sval) {
    object& obj = list[index];
    init_object_from_kind(&obj, find_kind_index(tval, sval));
    // The flags are cleared after the initialisation, which fills in the record and could set
    // them.
    obj.ident &= ~(ident_cursed | ident_broken);
    return obj;
}

std::string OpenLevelTest::object_name(const object& obj) {
    char name[object_name_size];
    describe_object(name, &obj, false, 0);
    return name;
}

std::vector<int64_t> OpenLevelTest::with_rolls(std::initializer_list<int64_t> rolls, const std::function<void()>& code) {
    feed_random_values(rolls);
    code();
    int count = 0;
    const int64_t* ranges = fed_random_ranges(&count);
    // The ranges are copied before the feeding stops, as the pointer belongs to the generator. The
    // caller gets the range of each roll the code asked for, in order.
    std::vector<int64_t> asked(ranges, ranges + count);
    stop_feeding_random();
    return asked;
}
