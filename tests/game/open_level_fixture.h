#pragma once
// The game fixture on an open level (the whole interior dark floor: the player, with no light,
// sees nothing there), with a sturdy character (1000 hit points, no resistances, auto_more on,
// no bonus calculation, no monsters) and the effect hooks recording what they are asked.
// Rolls of either generator can be foreseen: a grid's quick rolls as a trap draws them, and the
// normal rolls after a seed, so a test can choose a grid or a seed that forces a case.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/random.h"
#include "interface/player_record.h"
#include "objects/object_record.h"
#include "game_fixture.h"

// The rolls one generator would give, drawn on a copy of its state.
class foreseen_rolls {
public:
    static foreseen_rolls quick(int row, int column);
    static foreseen_rolls normal(uint32_t seed);
    int operator()(int range);

private:
    bool quick_mode = false;
    random_state_record state{};
};
using roll_test = std::function<bool(foreseen_rolls& roll)>;

// The trap's depth roll: up to the depth, ten deeper one time in 5.
int foresee_trap_depth(foreseen_rolls& roll, int depth);

// What the projection hook was asked, oldest first ("project 0 40 10,20 75 0 1": source,
// effect, grid, damage, radius, the player hit).
extern std::vector<std::string> hook_log;

// The race, class and learned specialties grant what a test gives.
void grant_specialty(int number);

class OpenLevelTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The first interior grid (two grids off the border) whose quick rolls pass; false when none.
    static bool find_grid(const roll_test& test, int* row, int* column);
    // The first seed of the normal generator, from 1 on, whose rolls pass; 0 when none.
    static uint32_t find_seed(const roll_test& test);
    // Seeds the normal generator as find_seed foresaw it.
    static void use_seed(uint32_t seed);

    // Puts the trap on the grid (remembered, as a trap the player knows), moves the player there
    // and springs it; the messages it gave.
    // The generator must be normal afterwards.
    std::vector<std::string> spring(int feature, int row, int column);
    int hit_points_lost() const { return 1000 - player->hit_points_now; }

    // A fresh object of the class and sub-kind (neither cursed nor broken) in the list's slot.
    static object& put_object(object* list, int index, int tval, int sval);
    static std::string object_name(const object& obj);
    // Runs the code with the rolls fed; the ranges the fed rolls were asked in.
    static std::vector<int64_t> with_rolls(std::initializer_list<int64_t> rolls, const std::function<void()>& code);
};
