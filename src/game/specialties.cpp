#include "game/specialties.h"

#include "data/player_records.h"
#include "data/records.h"
#include "interface/player_record.h"

bool player_has_specialty(int number) {
    if (number >= 128 && number < 160 && p_race_table && limits &&
        player->race_index < limits->p_race_count &&
        (p_race_table[player->race_index].specials >> (number - 128) & 1))
        return true;
    if (number >= 192 && number < 224 && p_class_table &&
        limits && player->class_index < limits->p_class_count &&
        (p_class_table[player->class_index].specials >> (number - 192) & 1))
        return true;
    int in_use = player->specialties_in_use;
    if (in_use > learned_specialty_max) in_use = learned_specialty_max;
    for (int i = 0; i < in_use; ++i)
        if (player->learned_specialties[i] == number) return true;
    return false;
}
