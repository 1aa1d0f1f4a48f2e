#pragma once
// Themed levels: now and then, from depth 20, a whole level drawn from one of the six templates
// of themed.txt with a monster theme of its own, each type at most once per character.
#include <cstdint>

constexpr int themed_type_count = 6;
constexpr int themed_min_depth = 20;

struct themed_level_size {
    uint8_t height, width, min_depth, max_depth, next_type;
};
// Types 1-6 by index type - 1.
extern const themed_level_size themed_level_sizes[themed_type_count];

// For tests: while nonzero, the dungeon builder tries a themed level on every try, of this
// type.
extern int forced_themed_type;

// Builds a themed level over a fresh granite level with its border; false (nothing built) on
// a quest depth, above depth 20, when no unseen type suits the depth in 40 draws, or when its
// template is missing, unreadable or not of the level's size.
bool generate_themed_level();
