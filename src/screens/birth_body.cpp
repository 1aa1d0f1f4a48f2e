/*
 * Fills in the parts of a new character that the player does not pick. clear_player_record comes
 * first, since the other functions write into the record it empties. The rolls for hit points,
 * body and history read the chosen race and class records, so those must be set by then.
 * roll_starting_gold in turn needs the social rank from build_background_history and the stats in
 * rolled_stats, and give_starting_kit fills the pack before wield_starting_kit moves things from
 * it into equipment slots.
 */
#include "screens/birth_body.h"

#include <cstdlib>
#include <cstring>

#include "data/chosen_records.h"
#include "data/flag_names.h"
#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "foundation/random.h"
#include "foundation/text.h"
#include "game/game_state.h"
#include "interface/player_record.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "objects/inventory_slots.h"
#include "objects/object_core.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "objects/quiver.h"
#include "screens/notes.h"

int16_t rolled_stats[stat_count];

namespace {

constexpr int history_text_longest = 239;

int count_of(uint16_t limits_record::*field) { return limits ? limits->*field : 0; }

}  // namespace

void clear_player_record(bool clear_choices) {
    // Saved before the whole record is overwritten and put back afterwards; with clear_choices
    // set, all three start at 0.
    uint8_t sex = clear_choices ? 0 : player->sex_index;
    uint8_t race = clear_choices ? 0 : player->race_index;
    uint8_t cls = clear_choices ? 0 : player->class_index;
    *player = player_record{};
    player->sex_index = sex;
    player->race_index = race;
    player->class_index = cls;

    if (inventory)
        for (int slot = 0; slot < inventory_size; slot++) inventory[slot] = object{};
    if (artifact_table)
        for (int a = 0; a < count_of(&limits_record::artifact_count); a++) artifact_table[a].created = 0;
    if (quest_list) {
        // All quests drop to level 0 before the first two get their fixed levels, 99 and 100.
        for (int q = 0; q < quest_count; q++) quest_list[q].level = 0;
        quest_list[0].level = 99;
        quest_list[1].level = 100;
    }
    if (object_kind_table)
        for (int k = 1; k < count_of(&limits_record::object_kind_count); k++) {
            object_kind_table[k].aware = 0;
            object_kind_table[k].tried = 0;
        }
    if (monster_race_table)
        for (int r = 1; r < count_of(&limits_record::monster_race_count); r++) {
            monster_race& race_entry = monster_race_table[r];
            race_entry.max_num = (race_entry.flags1 & mon1_UNIQUE) ? 1 : 100;
            race_entry.cur_num = 0;
            if (race_lore* lore = lore_record(r)) lore->life_kills = 0;
        }
    player->nourishment = 9999;
    std::memset(player->learned_specialties, no_specialty, sizeof player->learned_specialties);
    if (note_list)
        for (int n = 0; n < note_list_size; n++) note_list[n].turn = 0;
}

// Builds running totals from the hit die h, the sum of the class's and the race's dice. Each level
// adds a random gain, steered towards an average growth of (h + 1) / 2 a level, and the last level
// is set outright, so luck changes the way there but not the end. With h = 20 the last total is 20
// + 51 * 21 / 2 = 555.
void roll_hit_point_table() {
    player->character_level = 1;
    player->highest_level = 1;
    const int h = static_cast<uint8_t>((player_class_record ? player_class_record->hit_die : 0) +
                                       (player_race_record ? player_race_record->hit_die : 0));
    player->hit_die_size = static_cast<uint8_t>(h);
    player->hit_points_max = static_cast<int16_t>(h);
    int16_t* table = player->hit_point_rolls;
    table[1] = static_cast<int16_t>(h);
    for (int level = 2; level < player_level_max; level++) {
        const int previous = table[level - 1];
        // With h = 20, level 10 expects 20 + 8 * 21 / 2 = 104. Level 2 expects h itself, which
        // level 1 already has, so its roll starts with no gap.
        const int expected = h + ((level - 2) * (h + 1)) / 2;
        const int behind = expected - previous;
        const int gap = std::abs(behind);
        int gain;
        // Up to level 44 a free roll of 1 to h - 1 is likelier the smaller the gap; from 45 on, a
        // gap is met with a corrective roll. With h = 20 and a gap of 5, a total that is behind
        // gains 6 to 20 and one that is ahead gains 1 to 14.
        if (level <= 44 && random_below(2 * h) >= gap)
            gain = 1 + static_cast<int>(random_below(h - 1));
        else if (behind > 0)
            gain = gap >= h ? h : h - static_cast<int>(random_below(h - gap));
        else if (behind < 0)
            gain = gap >= h ? 1 : 1 + static_cast<int>(random_below(h - gap - 1));
        else
            gain = 1 + static_cast<int>(random_below(h - 1));
        table[level] = static_cast<int16_t>(previous + gain);
    }
    table[player_level_max] = static_cast<int16_t>(h + (51 * (h + 1)) / 2);
}

void roll_age_height_weight() {
    const p_race* race = player_race_record;
    if (!race) return;
    // Gives base_age + 1 up to base_age + age_range: 14 and 6 give 15 to 20.
    player->age_years = static_cast<int16_t>(race->base_age + 1 + random_below(race->age_range));
    if (player->sex_index == 1) {
        player->height_inches = random_normal(race->male_height, race->male_height_range);
        player->weight_pounds = random_normal(race->male_weight, race->male_weight_range);
    } else if (player->sex_index == 0) {
        player->height_inches = random_normal(race->female_height, race->female_height_range);
        player->weight_pounds = random_normal(race->female_weight, race->female_weight_range);
    }
}

void build_background_history() {
    char text[history_text_longest + 1] = "";
    char* end = text;
    int social = 1 + static_cast<int>(random_below(4));

    // A chart with no entry for the roll, or charts that lead round in a ring, end the
    // history rather than the game.
    const int entries = count_of(&limits_record::p_hist_count);
    int chart = player_race_record && p_hist_table ? player_race_record->history_chart : 0;
    for (int steps = 0; chart && steps < entries; steps++) {
        const int roll = 1 + static_cast<int>(random_below(100));
        const p_hist* found = nullptr;
        // Takes the first entry in table order whose roll reaches the number, so a chart's entries
        // must stand in rising order: with 20, 60 and 100, a roll of 35 picks the 60.
        for (int e = 0; e < entries && !found; e++)
            if (p_hist_table[e].chart == chart && p_hist_table[e].roll >= roll) found = &p_hist_table[e];
        if (!found) break;
        end = append_bounded(text, end, get_record_text(data_p_hist, found->text), sizeof text);
        // The bonus is stored with 50 added: 60 raises the rank by 10 and 45 lowers it by 5.
        social += found->social_bonus - 50;
        chart = found->next_chart;
    }
    player->social_rank = static_cast<int16_t>(social < 1 ? 1 : social > 100 ? 100 : social);

    wrap_history_text(text);
}

void wrap_history_text(const char* text) {
    // Cleared before the text is read, so the text must not lie in history_lines itself. Lines the
    // text does not reach stay empty.
    for (char* line : player->history_lines) line[0] = '\0';
    const char* rest = text;
    while (*rest == ' ') rest++;
    size_t left = std::strlen(rest);
    while (left && rest[left - 1] == ' ') left--;

    // Lines break at the last space that leaves at most 59 characters; a word longer than
    // that is cut. What does not fit in the four lines is dropped.
    constexpr size_t longest = history_line_width - 1;
    for (int line = 0; line < history_line_count && left; line++) {
        size_t take = left, next = left;
        if (left > longest) {
            take = next = longest;
            // The search starts one past the longest line, so 59 characters followed by a space
            // fit whole.
            for (size_t n = longest; n > 0; n--)
                if (rest[n] == ' ') {
                    take = next = n;
                    break;
                }
            while (take && rest[take - 1] == ' ') take--;
        }
        std::memcpy(player->history_lines[line], rest, take);
        player->history_lines[line][take] = '\0';
        rest += next;
        left -= next;
        while (left && *rest == ' ') {
            rest++;
            left--;
        }
    }
}

void roll_starting_gold() {
    // With a social rank of 50 this is 601 to 700. A stat of 16 then costs 80 and a stat of 5
    // gives 30; above 18 the cost is a flat 150, 200 or 300.
    long gold = random_below(100) + 6L * player->social_rank + 301;
    for (int s = 0; s < stat_count; s++) {
        const int value = rolled_stats[s];
        if (value <= 18)
            gold += 10L * (8 - value);
        else if (value <= 37)
            gold -= 150;
        else if (value <= 67)
            gold -= 200;
        else
            gold -= 300;
    }
    // The floor comes before the bonus, so sex 0 ends with at least 150 and the others with at
    // least 100.
    if (gold < 100) gold = 100;
    if (player->sex_index == 0) gold += 50;
    player->gold_pieces = static_cast<int32_t>(gold);
}

namespace {

// Prepares a known object of the kind, the kind aware and seen, and packs it.
void pack_starting_object(int kind, int number, int fuel) {
    object obj;
    init_object_from_kind(&obj, kind);
    obj.number = static_cast<uint8_t>(number);
    // A fuel of 0 leaves the pval that the object already has from its kind.
    if (fuel) obj.pval = static_cast<int16_t>(fuel);
    mark_kind_aware(&obj);
    mark_object_known(&obj);
    obj.ident |= ident_fully_known;
    add_to_pack(&obj);
    object_kind_table[kind].seen = 1;
}

}  // namespace

void give_starting_kit() {
    // An index of 0 means no such kind, and the item is left out. The number is 3 to 7.
    if (int food = find_kind_index(tval_food, 35)) pack_starting_object(food, 3 + static_cast<int>(random_below(5)), 0);
    if (int light = find_kind_index(tval_light, 0)) {
        const int number = 3 + static_cast<int>(random_below(5));
        // Fuel of 1500 to 3500 in steps of 500, one value for the whole stack.
        pack_starting_object(light, number, (3 + static_cast<int>(random_below(5))) * 500);
    }
    if (player_class_record)
        for (const class_start_item& entry : player_class_record->start_items) {
            if (!entry.tval) continue;
            const int kind = find_kind_index(entry.tval, entry.sval);
            if (!kind) continue;
            const int number = entry.min + static_cast<int>(random_below(entry.max - entry.min + 1));
            pack_starting_object(kind, number, 0);
        }
    wield_starting_kit();
}

void wield_starting_kit() {
    for (int slot = pack_slot_count - 1; slot >= 0; slot--) {
        const object& obj = inventory[slot];
        if (!obj.kind) continue;
        const int worn = equipment_slot_for(&obj);
        // Skips what has no equipment or quiver slot and what finds its slot taken, so of two
        // objects for one slot the one later in the pack wins.
        if (worn < slot_weapon || worn >= inventory_size || inventory[worn].kind) continue;
        // Missiles go over as a whole stack, other things singly: of five torches one is worn and
        // four stay in the pack.
        const int amount = is_missile_tval(obj.tval) ? obj.number : 1;
        // obj refers to the pack slot, so the copy has to be made before adjust_pack_count and
        // tidy_pack_slot change it.
        inventory[worn] = obj;
        inventory[worn].number = static_cast<uint8_t>(amount);
        adjust_pack_count(slot, -amount);
        tidy_pack_slot(slot);
        // What came out of the pack is carried all the same.
        player->carried_weight = static_cast<int16_t>(player->carried_weight + inventory[worn].weight * amount);
        player->equipment_count++;
        if (worn >= quiver_first_slot) update_quiver_slots();
    }
}
