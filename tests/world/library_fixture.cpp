/*
 * Starts the game's library once for a suite and lays a blank level of rock on demand. A restart
 * finishes the build before it, resets the level's state and starts a new build, so a test may
 * call it repeatedly.
 */
#include "world/library_fixture.h"

#include <cstring>

#include "objects/kind_allocation.h"
#include "world/generation_state.h"
#include "world/level_catalog.h"
#include "world/level_layers.h"

std::unique_ptr<test_library> LibraryTest::library;

void LibraryTest::SetUpTestSuite() { library = start_suite_library(CW_SOURCE_LIB); }

// The catalog is ended while the library still exists.
void LibraryTest::TearDownTestSuite() {
    end_catalog_levels();
    library.reset();
}

void LibraryTest::restart(uint32_t seed, int depth) {
    finish_level_build();
    start_catalog_level(seed, depth);
    level_rating = 0;
    level_is_special = 0;
    level_generation = {};
    monster_generation_level = generation_level = static_cast<int16_t>(depth);
    // Has to come before the loop, whose set_grid_feature calls set the wall bits anew.
    std::memset(cave_flags, 0, flag_grid_count);
    for (int row = 0; row < level_height; row++)
        for (int column = 0; column < level_width; column++)
            set_grid_feature(row, column, grid_fully_inside(row, column) ? feat_granite : feat_solid_permanent);
    start_level_build();
}
