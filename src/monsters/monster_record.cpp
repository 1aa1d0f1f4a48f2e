/*
 * Defines the shared monster list and its counters, starting empty.
 */
#include "monsters/monster_record.h"

monster* monster_list = nullptr;
int16_t monster_list_end = 1;
int16_t monster_count = 0;
int16_t breeder_count = 0;
uint8_t shimmer_monsters = 0;
