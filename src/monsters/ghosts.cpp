#include "monsters/ghosts.h"

#include "monsters/monster_races.h"

uint8_t bones_number = 0;
char ghost_name[ghost_name_size] = "";
int16_t ghost_race = 0;
uint8_t ghost_spoke = 0;

bool read_bones_into_ghost(int race, monster*, bool) {
    const monster_race* record = race_record(race);
    return !record || !(record->flags2 & mon2_PLAYER_GHOST);
}
