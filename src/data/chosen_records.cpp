/*
 * Resolves the player's sex, race and class bytes into global record pointers and the names used
 * by preference files. point_player_records needs the data tables loaded and the bytes set, and
 * has to be called again when either changes. forget_player_records must run before the tables are
 * released, since all the pointers except the sex record lead into them.
 */
#include "data/chosen_records.h"

#include "data/record_cache.h"
#include "data/records.h"
#include "foundation/text.h"
#include "interface/pref_targets.h"

const player_sex sex_table[sex_count] = {{"Female", "Queen"}, {"Male", "King"}};

const player_sex* player_sex_record = nullptr;
const p_race* player_race_record = nullptr;
const p_class* player_class_record = nullptr;
const p_magic* player_magic_record = nullptr;
const p_chest* player_chest_record = nullptr;

namespace {

// Copies, so that the names outlive the data files.
char race_name[80];
char class_name[80];

}  // namespace

bool point_player_records() {
    if (!limits || !p_race_table || !p_class_table || !p_magic_table || !p_chest_table)
        return false;
    int sex = player->sex_index, race = player->race_index, cls = player->class_index;
    // The class byte also indexes the magic and chest tables, so it must fit all three. Every
    // check comes before the first assignment, which keeps the old selection whole on failure.
    if (sex >= sex_count || race >= limits->p_race_count || cls >= limits->p_class_count ||
        cls >= limits->p_magic_count || cls >= limits->p_chest_count)
        return false;
    player_sex_record = &sex_table[sex];
    player_race_record = &p_race_table[race];
    player_class_record = &p_class_table[cls];
    player_magic_record = &p_magic_table[cls];
    player_chest_record = &p_chest_table[cls];
    copy_bounded(race_name, get_record_name(data_p_race, player_race_record->name), sizeof race_name);
    copy_bounded(class_name, get_record_name(data_p_class, player_class_record->name),
                 sizeof class_name);
    pref_race_name = race_name;
    pref_class_name = class_name;
    return true;
}

void forget_player_records() {
    player_sex_record = nullptr;
    player_race_record = nullptr;
    player_class_record = nullptr;
    player_magic_record = nullptr;
    player_chest_record = nullptr;
    pref_race_name = "";
    pref_class_name = "";
}
