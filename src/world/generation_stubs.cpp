/*
 * Lifts the race restriction whatever theme is asked for; pits and themed levels report that
 * nothing was built.
 */
#include "world/generation_stubs.h"

#include "monsters/race_allocation.h"

const char* choose_monster_theme(char, int, bool* ordered, bool) {
    race_restriction_hook = nullptr;
    apply_race_restriction();
    if (ordered) *ordered = false;
    return "misc";
}

bool build_monster_pit_room() { return false; }
bool generate_themed_level() { return false; }
