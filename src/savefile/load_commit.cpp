/*
 * Copies a finished load_image into the game's global tables. commit_load_image empties the
 * monster and object lists and marks the level not ready, then restores the random state, options,
 * messages and save counters. Knowledge, the player and, when the image has one, the level follow
 * in that order; the level must come after the player, whose record is replaced whole and would
 * overwrite the depth. No step reports failure, so sizes and indexes must already fit the game's
 * tables.
 */
#include "savefile/load_commit.h"

#include <cstring>

#include "data/chosen_records.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "foundation/memory.h"
#include "foundation/text.h"
#include "game/game_state.h"
#include "interface/intern.h"
#include "interface/messages.h"
#include "monsters/ghosts.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "objects/artifact_names.h"
#include "objects/flavours.h"
#include "objects/autoinscriptions.h"
#include "objects/object_list.h"
#include "objects/squelch.h"
#include "savefile/savefile.h"
#include "screens/birth.h"
#include "world/level_layers.h"

namespace {

// The inscription text becomes an interned number, 0 for none. The saved next_object is dropped
// because install_level links level objects anew; inventory and store entries stay unlinked.
object restored(const saved_object& item) {
    object obj = item.obj;
    obj.note = item.inscription.empty() ? 0 : intern_text(item.inscription.c_str());
    obj.next_object = 0;
    return obj;
}

// The stored records and random names, then one name block built as birth builds it.
void install_artifacts(const load_image& im) {
    const int count = limits->artifact_count;
    for (int a = 0; a < count; a++) artifact_table[a] = im.artifacts[a];
    // An empty slot has no name (a save writes none for it).
    for (size_t i = 0; i < im.random_artifact_names.size() && i < invented_artifact_slots; i++) {
        // The range test comes first, so artifact_table is not read past its count when the image
        // brings more names than there are slots for them.
        const bool empty = first_invented_artifact + i >= static_cast<size_t>(count) ||
                           !artifact_table[first_invented_artifact + i].tval;
        copy_bounded(random_artifact_names[i], empty ? "" : im.random_artifact_names[i].c_str(),
                     random_artifact_name_longest + 1);
    }
    rebuild_artifact_names();
}

// The lore and kind loops follow the image's own counts, so table entries beyond them keep their
// live values; the ego loop needs both vectors to cover the whole table.
void install_knowledge(const load_image& im) {
    for (size_t r = 0; r < im.lore.size(); r++) install_race_lore(static_cast<int>(r), im.lore[r]);
    for (size_t k = 0; k < im.kinds.size(); k++) {
        object_kind& kind = object_kind_table[k];
        const saved_kind_knowledge& known = im.kinds[k];
        kind.aware = known.aware;
        kind.tried = known.tried;
        kind.fully_identified = known.learned;
        kind.squelch = known.squelch;
        if (im.kinds_seen_present) kind.seen = known.seen;
    }
    for (int e = 0; e < limits->ego_item_count; e++) {
        ego_item_table[e].squelch = im.ego_squelch[e];
        ego_item_table[e].seen = im.ego_seen[e];
    }
    for (int q = 0; quest_list && q < im.quest_count; q++) quest_list[q].level = im.quest_levels[q];
    install_artifacts(im);
}

void install_player(const load_image& im) {
    *player = im.player;
    if (im.squelch_levels_present) std::memcpy(quality_squelch_levels, im.squelch_levels, sizeof quality_squelch_levels);
    if (im.autoinscriptions_present) {
        reset_autoinscriptions();
        for (const saved_autoinscription& a : im.autoinscriptions) {
            autoinscription& entry = autoinscriptions[autoinscription_count++];
            entry.kind = a.kind;
            entry.text = intern_text(a.text.c_str());
        }
    }
    bones_number = im.bones_number;
    level_theft_count = im.level_theft_count;
    monster_trap_count = im.monster_trap_count;
    glyph_count = im.glyph_count;
    flavour_seed = im.flavour_seed;
    town_layout_seed = im.town_layout_seed;
    level_feeling = im.level_feeling;
    last_level_turn = im.last_level_turn;
    game_turn = im.game_turn;
    if (im.notes_present) {
        std::memset(notes_opening_line, 0, sizeof notes_opening_line);
        // The copy brings no NUL; the zero fill before it ends the line, so the text must be
        // shorter than the array.
        std::memcpy(notes_opening_line, im.notes_opening_line.c_str(), im.notes_opening_line.size());
        std::memset(note_list, 0, sizeof(note_record) * note_list_size);
        for (size_t i = 0; i < im.notes.size(); i++) note_list[i] = im.notes[i];
    }
    for (int slot = 0; slot < inventory_size; slot++)
        inventory[slot] = im.inventory[slot].obj.kind ? restored(im.inventory[slot]) : object{};
    for (int s = 0; s < im.store_count; s++) {
        store& st = stores[s];
        st = im.stores[s].record;
        for (int i = 0; i < st.stock_count; i++) st.stock[i] = restored(im.stores[s].stock[i]);
    }
}

void install_level(const load_image& im) {
    std::memset(cave_monster_index, 0, sizeof(int16_t) * level_grid_count);
    std::memset(cave_object_index, 0, sizeof(int16_t) * level_grid_count);
    for (int row = 0; row < level_height; row++) {
        for (int column = 0; column < level_width; column++) {
            // The image's layers are indexed by layer_index, but the live flags and trap map by
            // pack_grid.
            int at = layer_index(row, column);
            cave_flags[pack_grid(row, column)] = im.flags[at];
            trap_detect_map[pack_grid(row, column)] = im.traps_present ? im.traps[at] : 0;
            set_grid_feature(row, column, im.features[at]);
        }
    }
    player->current_depth = im.depth;
    put_player_on_grid(im.player_row, im.player_column);

    // Saved slots to the slots the monsters take now; 0 for one left out.
    std::vector<int16_t> slot_of(im.level_monsters.size() + 1, 0);
    // Saved slots count from 1, hence i + 1. If the second of three monsters has race 0 and the
    // others are stored in slots 1 and 2, slot_of ends as 0, 1, 0, 2.
    for (size_t i = 0; i < im.level_monsters.size(); i++) {
        monster m = im.level_monsters[i];
        if (!m.race) continue;
        // A ghost's name and race come from its bones file; what was saved of it stands.
        const monster_race* race = race_record(m.race);
        if (race && (race->flags2 & mon2_PLAYER_GHOST)) {
            monster ghost = m;
            // Fills a copy, so m is stored below with its saved values.
            read_bones_into_ghost(m.race, &ghost, true);
        }
        slot_of[i + 1] = store_new_monster(m.row, m.column, &m);
    }
    for (const saved_object& item : im.level_objects) {
        // held_monster is a saved slot and must not exceed the number of saved monsters. In the
        // example above, an object held by 3 moves to 2 and one held by 2 is skipped.
        int holder = item.obj.held_monster ? slot_of[item.obj.held_monster] : 0;
        if (item.obj.held_monster && !holder) continue;  // left out with its monster
        int16_t index = claim_object_slot();
        // Without a free slot, this object and those after it are not restored.
        if (!index) break;
        object& obj = object_list[index];
        obj = restored(item);
        obj.held_monster = static_cast<int16_t>(holder);
        int16_t* head = holder ? &monster_list[holder].first_object : &cave_object_index[layer_index(obj.y, obj.x)];
        // Pushed at the head of the monster's or grid's list, so saved objects 1 and 2 on one grid
        // end up linked 2, then 1.
        obj.next_object = *head;
        *head = index;
    }
    // Set only once monsters and objects are in place; an image without a level skips this and
    // keeps the 0 from commit_load_image.
    level_ready = 1;
}

}  // namespace

void commit_load_image(const load_image& im) {
    clear_monster_list();
    reset_object_list();
    level_ready = 0;

    random_state.random_index = im.random.random_index;
    std::memcpy(random_state.random_table, im.random.random_table, sizeof random_state.random_table);
    random_quick_mode = 0;
    *options = im.options;
    autosave_enabled = im.autosave_enabled;
    autosave_frequency = im.autosave_frequency;
    for (const saved_message& m : im.messages) log_message(m.text.c_str(), m.type);

    save_time = im.save_time;
    savefile_header_reserved = im.header_reserved;
    savefile_lives = im.lives;
    save_count = im.save_count;

    install_knowledge(im);
    install_player(im);
    if (im.level_present) install_level(im);
    point_player_records();
}
