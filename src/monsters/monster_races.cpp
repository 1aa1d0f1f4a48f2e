/*
 * Looks up a race's name in the monster data by index.
 */
#include "monsters/monster_races.h"

#include "data/record_cache.h"

const char* race_name(int r) {
    const monster_race* race = race_record(r);
    return race ? get_record_name(data_monster, race->name) : "";
}
