/*
 * Answers whether the player has a specialty, may learn one, or is attuned to a device. Race and
 * class abilities are bits in their records, while learned ones are numbers in the player's own
 * list.
 */
#include "game/specialties.h"

#include "data/chosen_records.h"
#include "data/flag_names.h"
#include "interface/player_record.h"
#include "objects/object_record.h"

bool player_has_specialty(int number) {
    constexpr int bits_per_set = 32;
    // Each family is a 32-bit set counted from its first number: bearskin, 151, is race bit 151 -
    // 128 = 23. The range tests must precede the shifts, as shifting by a negative amount or by 32
    // or more is undefined.
    int race_bit = number - race_special_first, class_bit = number - class_special_first;
    if (race_bit >= 0 && race_bit < bits_per_set && player_race_record &&
        (player_race_record->specials >> race_bit & 1))
        return true;
    if (class_bit >= 0 && class_bit < bits_per_set && player_class_record &&
        (player_class_record->specials >> class_bit & 1))
        return true;
    int in_use = player->specialties_in_use;
    // Keeps the loop inside the array if the stored count is too large.
    if (in_use > learned_specialty_max) in_use = learned_specialty_max;
    for (int i = 0; i < in_use; ++i)
        if (player->learned_specialties[i] == number) return true;
    return false;
}

bool can_learn_specialty(int number) {
    if (number < 0 || number >= no_specialty) return false;
    // Looks through the whole array, not just the entries in use.
    for (uint8_t learned : player->learned_specialties)
        if (learned == number) return false;
    if (!player_class_record) return false;
    for (uint8_t listed : player_class_record->specialties) {
        if (listed == no_specialty) break;  // the list's end
        if (listed == number) return true;
    }
    return false;
}

bool is_attuned_device(const object* obj) {
    return obj && player_has_specialty(specialty_attunement) && obj->tval == player->attuned_tval &&
           obj->sval == player->attuned_sval;
}
