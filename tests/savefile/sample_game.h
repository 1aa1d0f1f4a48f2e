/*
 * Fills the game's global records with values worked out from loop counters and constants, so a
 * saved and reloaded game has something distinct to compare in nearly every place.
 * build_sample_game is the way in and runs the make functions over shared globals such as player,
 * inventory, stores, object_list and monster_list. Objects pass through make_object, which varies
 * a kind by a running number n; pack, stores and level start n at 0, 500 and 1000. The game's data
 * must be loaded first, because limits and the kind, race and artifact tables are read throughout.
 */
#pragma once
// A whole game made on the game's own library for the savefile's tests and benchmark: a
// character with every kept field set, options, messages, knowledge, artifacts with random
// ones, notes, pack, equipment and quiver, the nine stores, and a dungeon level with floor
// piles and monsters carrying objects. Header-only so the benchmark can build it too.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "foundation/memory.h"
#include "foundation/random.h"
#include "foundation/text.h"
#include "game/game_entry.h"
#include "game/game_state.h"
#include "interface/intern.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "monsters/ghosts.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_record.h"
#include "objects/artifact_names.h"
#include "objects/autoinscriptions.h"
#include "objects/flavours.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "objects/squelch.h"
#include "objects/store_record.h"
#include "savefile/savefile.h"
#include "screens/birth.h"
#include "screens/notes.h"
#include "interface/options.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"

// These are requests, not promises: notes stop at note_list_size, and carried and floor objects
// stop when claim_object_slot has no slot to give. With the defaults, 6 monsters with 2 objects
// each and 12 on the floor ask for 24 object slots. Only make_player reads dead and depth, so a
// dead character still gets a level in memory.
struct sample_game_sizes {
    int messages = 30;
    int notes = 5;
    int floor_objects = 12;
    int monsters = 6;
    int carried_each = 2;  // objects carried by every monster
    bool full_pack = true;
    bool dead = false;
    int depth = 5;
};

namespace sample {

// The digit in each name says which race flag word the mask belongs to: the first two are tested
// against flags2, the last against flags1.
constexpr uint32_t ghost_flag2 = 0x8;
constexpr uint32_t multiply_flag2 = 0x100;
constexpr uint32_t unique_flag1 = 0x1;

// The level's lists, sized by the limits, when start-up does not make them yet.
inline std::vector<monster>& monster_storage() {
    // A static inside an inline function is one object for the whole program, so every source file
    // that includes this header shares the same storage.
    static std::vector<monster> storage;
    return storage;
}
inline std::vector<quest_record>& quest_storage() {
    static std::vector<quest_record> storage;
    return storage;
}
// Must run after the data is loaded, since limits gives the list's size, and before anything
// writes quest_list or monster_list. A list that points elsewhere is left as it is; one that is
// null or already ours is made again with blank records, which also makes repeated calls start
// clean.
inline void ensure_level_lists() {
    if (!monster_list || monster_list == monster_storage().data()) {
        // assign may move the buffer when the limit has grown, so the global pointer has to be
        // taken again afterwards.
        monster_storage().assign(limits->level_monster_max, monster{});
        monster_list = monster_storage().data();
        // The end is one past the last slot in use. Slot 0 is kept out of use, so an empty list
        // ends at 1 and a slot number of 0 can mean none.
        monster_list_end = 1;
        monster_count = 0;
    }
    if (!quest_list || quest_list == quest_storage().data()) {
        quest_storage().assign(quest_count, quest_record{});
        quest_list = quest_storage().data();
    }
}

// Kinds of a class, in index order.
inline std::vector<int> kinds_of(int tval) {
    // Scans the whole kind table on every call, from 1 because kind 0 marks an empty object.
    // Nameless entries are skipped. The result may be empty, which callers must allow for before
    // they index it or take a remainder by its size.
    std::vector<int> found;
    for (int k = 1; k < limits->object_kind_count; k++)
        if (object_kind_table[k].tval == tval && object_kind_table[k].name) found.push_back(k);
    return found;
}

// An object as the game makes one: the kind's values, then what varies per object.
inline object make_object(int kind, int n) {
    // Every varied value is a remainder of n, so the same kind and n give the same variations. For
    // n = 5: number 1, discount 0, known, feeling 0, found_depth 105, timeout 1 and the note
    // "@w5". For n = 6: number 2, discount 10, sensed, feeling 7, found_depth 106, timeout 2 and
    // no note of its own.
    object obj;
    init_object_from_kind(&obj, kind);
    obj.number = static_cast<uint8_t>(1 + n % 5);
    obj.discount = static_cast<uint8_t>(n % 3 ? 0 : 10);
    obj.ident = static_cast<uint8_t>(obj.ident | (n % 2 ? ident_known : ident_sensed));
    obj.feeling = static_cast<uint8_t>(n % 2 ? 0 : 1 + n % 10);
    obj.found_depth = static_cast<uint32_t>(100 + n);
    obj.timeout = static_cast<int16_t>(n % 4);
    // Only weapons and armour get bonuses here; other objects keep what the kind gave them. to_h
    // runs from -3 to 3, so negative values are covered as well.
    if (is_weapon_tval(obj.tval) || is_armour_tval(obj.tval)) {
        obj.to_h = static_cast<int16_t>(n % 7 - 3);
        obj.to_d = static_cast<int16_t>(n % 5);
        obj.to_a = static_cast<int16_t>(n % 6);
    }
    if (n % 4 == 1) {
        char text[24];
        std::snprintf(text, sizeof text, "@w%d", n % 9);
        obj.note = intern_text(text);
    }
    return obj;
}

// The kinds objects are made of: wearable and not, in turn.
inline int kind_for(int n) {
    static const int tvals[] = {23, 75, 30, 80, 36, 70, 21, 45, 40, 17};
    // The last digit of n picks the tval and the tens step through that tval's kinds, wrapping
    // round. n = 23 takes tvals[3], which is 80, and then entry 2 of its kinds, or 2 modulo their
    // number if there are fewer. The loaded data must have at least one named kind for each tval
    // in the table, as the remainder divides by that number.
    std::vector<int> kinds = kinds_of(tvals[n % 10]);
    return kinds[static_cast<size_t>(n / 10) % kinds.size()];
}

// Puts the object at the head of its grid's pile, so the last one linked comes first. The old head
// must be read into next_object before the grid's entry is overwritten, or the rest of the pile
// would be lost. The object must already be filled in, because assigning a whole object later
// would wipe the link.
inline void link_floor(int16_t index, int row, int column) {
    object& obj = object_list[index];
    obj.y = static_cast<uint8_t>(row);
    obj.x = static_cast<uint8_t>(column);
    obj.next_object = cave_object_index[layer_index(row, column)];
    cave_object_index[layer_index(row, column)] = index;
}

// The same head insertion for a monster's chain, which starts at first_object. A carried object
// has its place set to 0, 0 and its holder set to the monster's slot, so it belongs to a monster
// and not to any grid.
inline void link_carried(int16_t index, int slot) {
    object& obj = object_list[index];
    obj.y = obj.x = 0;
    obj.held_monster = static_cast<int16_t>(slot);
    obj.next_object = monster_list[slot].first_object;
    monster_list[slot].first_object = index;
}

// The races monsters are made of: named, generated at random, no ghost, unique or breeder.
inline std::vector<int> plain_races() {
    std::vector<int> races;
    // Race 0 is passed over. A race with rarity 0 is dropped too. make_level takes a remainder by
    // the size of this list, so the data must yield at least one such race.
    for (int r = 1; r < limits->monster_race_count; r++) {
        const monster_race& race = monster_race_table[r];
        if (!race.name || !race.rarity || (race.flags2 & (ghost_flag2 | multiply_flag2)) || (race.flags1 & unique_flag1))
            continue;
        races.push_back(r);
    }
    return races;
}

// Installs names for the random artifacts 210.. that the sample makes, as birth does.
inline void name_random_artifacts(const std::vector<std::string>& extra) {
    // All names are blanked first so that none survives from an earlier build, and the rebuild
    // comes last because it has to see the finished set. extra must not hold more names than
    // random_artifact_names has room for; longer names are cut to the longest allowed.
    for (auto& name : random_artifact_names) name[0] = '\0';
    for (size_t i = 0; i < extra.size(); i++)
        copy_bounded(random_artifact_names[i], extra[i].c_str(), random_artifact_name_longest + 1);
    rebuild_artifact_names();
}

// Clears the whole record before setting fields, so it has to run before make_pack, which stores
// its counts and weight in the same record. Most values differ from one another, so that two
// fields swapped in a file would show up in a comparison.
inline void make_player(const sample_game_sizes& sizes) {
    player_record& p = *player;
    p = player_record{};
    std::snprintf(options->character_name, sizeof options->character_name, "Hero");
    std::snprintf(options->savefile_base_name, sizeof options->savefile_base_name, "Hero");
    std::snprintf(p.cause_of_death, sizeof p.cause_of_death, "%s", sizes.dead ? "a cave spider" : "(alive and well)");
    for (int i = 0; i < history_line_count; i++) std::snprintf(p.history_lines[i], history_line_width, "History line %d.", i);
    p.race_index = 2;
    p.class_index = 3;
    p.sex_index = 1;
    p.hit_die_size = 11;
    p.age_years = 31;
    p.height_inches = 70;
    p.weight_pounds = 180;
    // Each stat's current value stays 2 below its peak: 18 and 16 for the first, 28 and 26 for the
    // second, and so on.
    for (int s = 0; s < stat_count; s++) {
        p.stat_peak[s] = static_cast<int16_t>(18 + 10 * s);
        p.stat_now[s] = static_cast<int16_t>(16 + 10 * s);
    }
    for (int i = 0; i < unarmed_blow_memory; i++) p.unarmed_blow_history[i] = static_cast<uint16_t>(i * 3);
    p.gold_pieces = 12345;
    p.peak_experience = 54321;
    p.experience_points = 50000;
    p.experience_remainder = 777;
    p.character_level = 27;
    p.hit_points_max = 250;
    p.hit_points_now = sizes.dead ? -3 : 199;
    p.hit_points_remainder = 1234;
    p.mana_max = 40;
    p.mana_now = 33;
    p.mana_remainder = 4321;
    p.highest_level = 28;
    p.deepest_depth = 12;
    p.combat_gauge = 17;
    p.spell_gauge = -4;
    p.attuned_tval = 65;
    p.attuned_sval = 3;
    p.social_rank = 2;
    p.timer_blindness = 1;
    p.timer_paralysis = 2;
    p.timer_confusion = 3;
    p.nourishment = 9000;
    p.energy_store = 55;
    // The 25 fields below get 10 to 34 in list order, each value once. Inserting a field in the
    // middle shifts all the later values.
    int16_t value = 10;
    for (int16_t* timer : {&p.timer_haste, &p.timer_slowness, &p.timer_fear, &p.cut_severity, &p.stun_severity,
                           &p.timer_poison, &p.timer_hallucination, &p.timer_evil_protection, &p.timer_magic_defence,
                           &p.timer_heroism, &p.timer_berserk, &p.timer_mystic_shield, &p.timer_blessing,
                           &p.timer_see_invisible, &p.timer_telepathy, &p.timer_concealment, &p.timer_weapon_brand,
                           &p.recall_countdown, &p.infravision_range, &p.timer_infravision, &p.timer_resist_fire,
                           &p.timer_resist_cold, &p.timer_resist_acid, &p.timer_resist_lightning,
                           &p.timer_resist_poison})
        *timer = value++;
    p.special_attack_flags = attack_hit_and_run | attack_brand_fire;
    p.ability_bytes[ability_black_breath] = 1;
    p.search_mode_on = 1;
    p.shape_index = shape_bear;
    p.themed_level_now = 3;
    p.themed_levels_seen = 0x5;
    // Every byte is first set to 255, then the first two entries are given real numbers; the
    // others stay at 255.
    std::memset(p.learned_specialties, 255, sizeof p.learned_specialties);
    p.learned_specialties[0] = 4;
    p.learned_specialties[1] = 70;
    p.saved_flag_word = 1;
    p.game_won = 0;
    p.score_penalty_flags = 0x4;
    p.character_dead = sizes.dead ? 1 : 0;
    // Indexed by level from 1 up to and including player_level_max, so entry 0 stays 0. Level 1
    // gets 11, the same as the hit die above, and level 27 gets 245.
    for (int level = 1; level <= player_level_max; level++) p.hit_point_rolls[level] = static_cast<int16_t>(9 * level + 2);
    p.spells_worked_bits[0] = 0x12345678;
    // The top bit is set here, so the word only survives if all 32 bits are kept.
    p.spells_worked_bits[1] = 0x9ABCDEF0;
    p.current_depth = static_cast<int16_t>(sizes.depth);
}

// Sets a handful of options and leaves the rest as they were. The autosave frequency of 1000 does
// not fit in one byte, so both of its low bytes matter.
inline void make_options() {
    options->option_values[opt_use_old_target] = 1;
    options->option_values[opt_auto_more] = 1;
    options->option_values[opt_quick_messages] = 0;
    options->option_values[opt_adult_preserve] = 1;
    options->option_values[opt_cheat_peak] = 1;
    options->window_flags[0] = 0x3;
    options->window_flags[1] = 0x40;
    options->hitpoint_warning = 3;
    options->base_delay_factor = 4;
    options->panel_change_factor = 2;
    autosave_enabled = 1;
    autosave_frequency = 1000;
}

inline void make_knowledge() {
    // Visits kinds 1, 4, 7 and so on. For these, aware and tried are always opposites: kind 1 is
    // aware and not tried, kind 4 is tried and not aware. The kinds between are not touched.
    for (int k = 1; k < limits->object_kind_count; k += 3) {
        object_kind& kind = object_kind_table[k];
        kind.aware = k % 2;
        kind.tried = (k / 3) % 2;
        kind.fully_identified = k % 5 == 1;
        kind.squelch = k % 7 == 1;
        kind.seen = 1;
    }
    for (int e = 1; e < limits->ego_item_count; e += 2) {
        // 2 and not 1, so a value squeezed into a plain yes or no would be noticed.
        ego_item_table[e].seen = 2;
        ego_item_table[e].squelch = e % 3 == 1;
    }
    // Races 1, 6, 11 and so on. For race 11 this gives max_num 2, deaths 3, life_kills 4,
    // total_kills 2, wake_count 0 and blow counts 2, 3, 4 and 5.
    for (int r = 1; r < limits->monster_race_count; r += 5) {
        monster_race_table[r].max_num = static_cast<uint8_t>(r % 3);
        // What the player has learnt of the race: only flags it has.
        race_lore& lore = monster_lore[r];
        const monster_race& race = monster_race_table[r];
        lore.sightings = static_cast<int16_t>(r);
        lore.deaths = static_cast<int16_t>(r % 4);
        lore.life_kills = static_cast<int16_t>(r % 7);
        lore.total_kills = static_cast<int16_t>(r % 9);
        lore.wake_count = static_cast<uint8_t>(r % 11);
        lore.ignore_count = static_cast<uint8_t>(r % 13);
        lore.reserved[0] = 1;
        lore.reserved[1] = 2;
        lore.gold_drops = 3;
        lore.item_drops = 4;
        lore.innate_casts = 5;
        lore.spell_casts = 6;
        for (int b = 0; b < 4; b++) lore.blow_counts[b] = static_cast<uint8_t>(b + r % 3);
        const uint32_t own[lore_flag_word_count] = {race.flags1, race.flags2, race.flags3, race.spells1,
                                                    race.spells2, race.spells3, race.spells4};
        // The mask keeps half of the bit positions, odd ones in the low half and even ones in the
        // high half. Own flags of 0xF would leave 0xA known, so the lore is a partial set and
        // never claims a flag the race lacks.
        for (int w = 0; w < lore_flag_word_count; w++) lore.known_flags[w] = own[w] & 0x5555AAAAu;
    }
    // Writes through quest_list, so ensure_level_lists must have run.
    for (int q = 0; q < quest_count; q++) quest_list[q].level = 99 + q;
    for (int a = 1; a < 210 && a < limits->artifact_count; a += 4) artifact_table[a].created = static_cast<uint32_t>(a % 2 ? 1 : 0x1B000457);
    // Two random artifacts made at birth.
    for (int i = 0; i < 2 && 210 + i < limits->artifact_count; i++) {
        // The two differ in most fields: the first has tval 23, pval -2, created 0 and no
        // activation, the second tval 30, pval 3, created 1 and activation 12. With fewer than 212
        // artifacts in the data, one or both are left out.
        artifact& art = artifact_table[210 + i];
        art = artifact{};
        art.tval = i ? 30 : 23;
        art.sval = static_cast<uint8_t>(2 + i);
        art.pval = static_cast<int16_t>(-2 + i * 5);
        art.to_h = -3;
        art.to_d = 7;
        art.to_a = static_cast<int16_t>(10 + i);
        art.dice_count = 3;
        art.dice_sides = 5;
        art.ac = static_cast<int16_t>(12 + i);
        art.weight = 150;
        art.cost = 40000 + i;
        art.flags1 = 0x11;
        art.flags2 = 0x2200;
        art.flags3 = 0x300000;
        art.level = 30;
        art.rarity = 9;
        art.created = i;
        art.activation = static_cast<uint8_t>(i ? 12 : 0);
    }
    // Has to follow the loop above, which blanks the whole records, their name fields included.
    name_random_artifacts({"the Blade of Tides", "the Boots of the Marsh"});
    for (int g = 0; g < quality_group_count; g++) quality_squelch_levels[g] = static_cast<uint8_t>(g % quality_level_count);
    // Entries are overwritten from the start, so any earlier ones are dropped from the count. The
    // three kinds come from tvals 23, 75 and 30, and the last two share one text.
    autoinscription_count = 0;
    for (int i = 0; i < 3; i++) {
        autoinscriptions[i].kind = static_cast<int16_t>(kind_for(i));
        autoinscriptions[i].text = intern_text(i ? "@q1" : "!k");
        autoinscription_count++;
    }
}

// Messages go in oldest first, m0, m1 and so on, with the type cycling through all the types. The
// log is not emptied here, so these are added to what it already holds.
inline void make_messages(int count) {
    for (int i = 0; i < count; i++) {
        char text[16];
        std::snprintf(text, sizeof text, "m%d", i);
        log_message(text, i % message_type_count);
    }
}

inline void make_notes(int count) {
    std::snprintf(notes_opening_line, sizeof notes_opening_line, "Began the quest to kill the Shadow Tyrant on Jan 01 26\n");
    std::memset(note_list, 0, sizeof(note_record) * note_list_size);
    // A count above note_list_size is cut there. Note 3 gets turn 13, depth 3, level 4 and the
    // player kind; levels stay within 1 to 50.
    for (int i = 0; i < count && i < note_list_size; i++) {
        note_record& note = note_list[i];
        note.turn = 10 + i;
        note.depth = i % 20;
        note.character_level = 1 + i % 50;
        note.kind = static_cast<uint8_t>(i % 2 ? note_kind_player : note_kind_level);
        std::snprintf(note.text, sizeof note.text, "Note number %d.", i);
    }
}

inline void make_pack(bool full) {
    player_record& p = *player;
    for (int slot = 0; slot < inventory_size; slot++) inventory[slot] = object{};
    // n runs on through pack, equipment and quiver, so no two of these objects are made from the
    // same number.
    int n = 0;
    int carried = full ? pack_slot_count : 5;
    for (int slot = 0; slot < carried; slot++, n++) inventory[slot] = make_object(kind_for(n), n);
    // Equipment of the right classes, and a quiver.
    static const int worn[] = {23, 19, 45, 45, 40, 39, 36, 35, 34, 32, 31, 30};
    for (int i = 0; i < 12; i++) {
        std::vector<int> kinds = kinds_of(worn[i]);
        // A tval with no kind in the data leaves its slot empty and does not use up a number.
        if (kinds.empty()) continue;
        // The index i also chooses among the kinds, so the two slots of tval 45 get different
        // kinds when the data has more than one.
        inventory[slot_weapon + i] = make_object(kinds[i % kinds.size()], n++);
        // make_object may have given a stack of up to 5; a worn slot must hold a single object.
        inventory[slot_weapon + i].number = 1;
    }
    std::vector<int> arrows = kinds_of(tval_arrow);
    for (int i = 0; i < (full ? quiver_slot_count : 2); i++) inventory[quiver_first_slot + i] = make_object(arrows[0], n++);
    // The totals are counted again from the finished slots so that they agree with the inventory.
    // Kind 0 means an empty slot. Weight is number times weight, so a stack of 5 weighing 10 each
    // adds 50.
    p.pack_count = p.equipment_count = p.carried_weight = 0;
    for (int slot = 0; slot < inventory_size; slot++) {
        if (!inventory[slot].kind) continue;
        (slot < slot_weapon ? p.pack_count : p.equipment_count)++;
        p.carried_weight = static_cast<int16_t>(p.carried_weight + inventory[slot].number * inventory[slot].weight);
    }
}

inline void make_stores() {
    int n = 500;
    for (int s = 0; s < store_count; s++) {
        store& st = stores[s];
        st = store{};
        st.owner = static_cast<uint8_t>(s % limits->owners_per_store);
        st.insult_count = static_cast<int16_t>(s);
        st.good_buys = static_cast<int16_t>(10 * s);
        // Store 3 gets the largest value a signed 16-bit field can hold, to cover that edge.
        st.bad_buys = static_cast<int16_t>(s == 3 ? 32767 : 2 * s);
        st.closed_until = s == 2 ? 54000 : 0;
        // The home is filled to the last place, while every other store s holds s objects, so
        // small stocks and a full one are both covered.
        st.stock_count = static_cast<int16_t>(s == store_home ? store_stock_size : s);
        // n advances only after the object is made and runs on from store to store.
        for (int i = 0; i < st.stock_count; i++) st.stock[i] = make_object(kind_for(n), n), n++;
    }
}

// Clears the grids, lays the terrain, places the player, then monsters with what they carry, then
// floor objects. The object list is reset before any slot is claimed, and the grid indexes are
// cleared before anything is linked into them.
inline void make_level(const sample_game_sizes& sizes) {
    // The level counts as not ready while it is being rebuilt. The earlier value comes back at the
    // end, or 1 if there was none.
    uint8_t ready = level_ready;
    level_ready = 0;
    std::memset(cave_flags, 0, flag_grid_count);
    std::memset(trap_detect_map, 0, flag_grid_count);
    std::memset(cave_monster_index, 0, sizeof(int16_t) * level_grid_count);
    std::memset(cave_object_index, 0, sizeof(int16_t) * level_grid_count);
    for (int row = 0; row < level_height; row++) {
        for (int column = 0; column < level_width; column++) {
            bool border = !grid_fully_inside(row, column);
            // The outer edge is permanent rock and the inside is floor with single granite grids
            // where the row divides by 9 and the column by 7. The two special grids below override
            // that.
            int feature = border ? feat_solid_permanent : (row % 9 == 0 && column % 7 == 0) ? feat_granite : feat_floor;
            if (row == 20 && column == 40) feature = feat_down_staircase;
            if (row == 21 && column == 40) feature = feat_closed_door;
            set_grid_feature(row, column, static_cast<uint8_t>(feature));
            // Flags and trap marks are indexed by pack_grid, while the monster and object grids
            // use layer_index; the two must not be mixed. Bits are added with OR so that any set
            // by placing the feature stay. Grid 12, 5 ends up remembered, room, glowing and vault.
            uint8_t& flags = cave_flags[pack_grid(row, column)];
            if (row < 30 && column < 100) flags |= grid_remembered | grid_room;
            if (row > 10 && row < 20) flags |= grid_glowing;
            if (column == 5) flags |= grid_vault;
            // Marks the 9 by 9 block of rows 41 to 49 and columns 51 to 59.
            if (row > 40 && row < 50 && column > 50 && column < 60) trap_detect_map[pack_grid(row, column)] = 1;
        }
    }
    put_player_on_grid(30, 100);

    reset_object_list();
    int n = 1000;
    std::vector<int> races = plain_races();
    for (int i = 0; i < sizes.monsters; i++) {
        monster m{};
        m.race = static_cast<int16_t>(races[static_cast<size_t>(i) % races.size()]);
        m.hit_points = static_cast<int16_t>(20 + i);
        m.max_hit_points = static_cast<int16_t>(30 + i);
        m.sleep_counter = static_cast<int16_t>(i % 3 ? 0 : 40);
        m.current_speed = static_cast<uint8_t>(108 + i % 5);
        m.energy = static_cast<uint8_t>(i % 50);
        m.stun_counter = static_cast<uint8_t>(i % 2);
        m.confusion_counter = static_cast<uint8_t>(i % 3);
        m.fear_counter = static_cast<uint8_t>(i % 4);
        m.hold_counter = static_cast<uint8_t>(i % 5 == 1);
        m.black_breath_counter = static_cast<uint8_t>(i % 7 == 2);
        // Repeats i in all four bytes: monster 3 gets 0x03030303. The unsigned multiplication
        // wraps for large i instead of overflowing.
        m.learned_weaknesses = static_cast<uint32_t>(i) * 0x01010101u;
        m.harass_allowance = static_cast<uint8_t>(i % 6);
        m.current_mana = static_cast<uint8_t>(i % 11);
        // Fills a row of 190 columns before moving to the next: monster 0 stands at 2, 2, monster
        // 189 at 2, 191 and monster 190 at 3, 2.
        int row = 2 + (i / 190) % 60, column = 2 + i % 190;
        // The player stands on this grid, so the monster is moved one column to the right.
        if (row == 30 && column == 100) column++;
        int slot = store_new_monster(row, column, &m);
        // Slot 0 means the monster was not placed, so it gets nothing to carry.
        for (int c = 0; slot && c < sizes.carried_each; c++) {
            int16_t index = claim_object_slot();
            if (!index) break;
            // The whole object is assigned first and linked afterwards, because the assignment
            // overwrites the link fields.
            object_list[index] = make_object(kind_for(n), n);
            n++;
            link_carried(index, slot);
        }
    }
    for (int i = 0; i < sizes.floor_objects; i++) {
        int16_t index = claim_object_slot();
        if (!index) break;
        object_list[index] = make_object(kind_for(n), n);
        n++;
        // Piles of up to three.
        int pile = i / 3;
        // Piles go down 25 rows from row 35 and then two columns to the right: object 7 is in pile
        // 2 at 37, 3, and object 75 starts pile 25 at 35, 5.
        link_floor(index, 35 + pile % 25, 3 + (pile / 25) * 2);
    }
    level_ready = ready ? ready : 1;
    level_feeling = 0x25;
    last_level_turn = 4000;
    bones_number = 0;
    level_theft_count = 1;
    monster_trap_count = 2;
    glyph_count = 3;
    flavour_seed = 0x0ABCDEF1;
    town_layout_seed = 0x01234567;
}

}  // namespace sample

// Builds the whole sample game over whatever the records held.
inline void build_sample_game(const sample_game_sizes& sizes = {}) {
    // The lists come first because make_knowledge writes the quests and make_level stores
    // monsters. make_player clears the player record, so it precedes make_pack and make_level.
    sample::ensure_level_lists();
    sample::make_player(sizes);
    sample::make_options();
    sample::make_knowledge();
    sample::make_messages(sizes.messages);
    sample::make_notes(sizes.notes);
    sample::make_pack(sizes.full_pack);
    sample::make_stores();
    sample::make_level(sizes);
    // The remaining counters are plain globals that no step above depends on.
    game_turn = 123456;
    random_quick_mode = 0;
    save_count = 7;
    savefile_lives = 1;
}
