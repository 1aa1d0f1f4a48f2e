/*
 * Turns the live game into one run of bytes for save_character_file to write out. encode_savefile
 * tidies the level lists, sets the time and count, then passes one save_encoder through the block
 * writers in a fixed sequence, each reading the game's global tables. Blocks carry no tags, so the
 * order of calls and the width of each put are themselves the file format. The prefix goes out
 * plain before the sums restart, and the sums close the file. A dead character's file has no level
 * block.
 */
#include "savefile/save_writer.h"

#include <cstring>

#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "foundation/random.h"
#include "foundation/clock.h"
#include "game/game_state.h"
#include "interface/intern.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "monsters/ghosts.h"
#include "monsters/monster_list.h"
#include "monsters/monster_record.h"
#include "objects/flavours.h"
#include "objects/autoinscriptions.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/squelch.h"
#include "objects/store_record.h"
#include "savefile/save_format.h"
#include "savefile/save_fields.h"
#include "savefile/save_lore.h"
#include "savefile/savefile.h"
#include "screens/birth.h"
#include "screens/notes.h"
#include "interface/options.h"
#include "world/level_layers.h"

uint32_t save_time = 0;
uint16_t save_count = 0;
uint16_t savefile_lives = 0;
uint32_t savefile_header_reserved = 0;
savefile_seam_record savefile_seam{-1, -1, false};

// Random artifacts fill the table from first_random_artifact up. A table that ends before that
// point, or limits not yet set, gives 0 rather than a negative count.
int random_artifact_count() {
    int count = limits ? limits->artifact_count - first_random_artifact : 0;
    return count > 0 ? count : 0;
}

// The smaller of the table's size and first_random_artifact, so this and random_artifact_count add
// up to the whole table.
int fixed_artifact_count() {
    int count = limits ? limits->artifact_count : 0;
    return count < first_random_artifact ? count : first_random_artifact;
}

namespace {

// The reserved word, time and two counts take 12 bytes, which puts the version at a fixed distance
// from the prefix, where it can be read before the rest is parsed.
void put_header(save_encoder& e) {
    e.put_u32(savefile_header_reserved);
    e.put_u32(save_time);
    e.put_u16(savefile_lives);
    e.put_u16(save_count);
    for (uint8_t v : save_program_version) e.put_byte(v);
    e.put_byte(0);
    e.put_u32(save_layout_marker);
}

// draw_seed has run by now, so the state written already includes any number it drew. Index and
// table belong together: either alone would not give the generator's position.
void put_rng(save_encoder& e) {
    e.put_u16(0);
    e.put_u16(random_state.random_index);
    for (uint32_t word : random_state.random_table) e.put_u32(word);
}

void put_messages(save_encoder& e) {
    int count = count_logged_messages();
    // The cap keeps the lowest ages. With a cap of 3 and 10 messages, ages 2, 1 and 0 are written
    // in that order, so age 0 comes last in the block.
    if (option_on(opt_compress_savefile) && count > compressed_message_count) count = compressed_message_count;
    e.put_u16(static_cast<uint32_t>(count));
    for (int age = count - 1; age >= 0; age--) {
        e.put_string(get_logged_message_text(age));
        e.put_u16(static_cast<uint32_t>(get_logged_message_type(age)));
    }
}

// Needs limits to be set, as do the kind, artifact and ego writers. The record is gathered into a
// local copy by collect_race_lore, together with the race's population limit.
void put_lore(save_encoder& e) {
    int races = limits->monster_race_count;
    e.put_u16(static_cast<uint32_t>(races));
    for (int r = 0; r < races; r++) {
        saved_lore saved;
        collect_race_lore(r, &saved);
        const race_lore& lore = saved.lore;
        e.put_s16(lore.sightings);
        e.put_s16(lore.deaths);
        e.put_s16(lore.life_kills);
        e.put_s16(lore.total_kills);
        e.put_byte(lore.wake_count);
        e.put_byte(lore.ignore_count);
        e.put_byte(lore.reserved[0]);
        e.put_byte(lore.reserved[1]);
        e.put_byte(lore.gold_drops);
        e.put_byte(lore.item_drops);
        e.put_byte(lore.innate_casts);
        e.put_byte(lore.spell_casts);
        for (uint8_t count : lore.blow_counts) e.put_byte(count);
        for (uint32_t word : lore.known_flags) e.put_u32(word);
        e.put_byte(saved.population_limit);
        // Fills the one-byte limit up to four bytes.
        e.put_zeros(3);
    }
}

void put_kind_knowledge(save_encoder& e) {
    int kinds = limits->object_kind_count;
    e.put_u16(static_cast<uint32_t>(kinds));
    for (int k = 0; k < kinds; k++) {
        const object_kind& kind = object_kind_table[k];
        // An aware, squelched kind that was neither tried nor fully identified gives 1 | 8 = 9.
        // Whether it was seen goes in a byte of its own.
        uint8_t bits = (kind.aware ? 1 : 0) | (kind.tried ? 2 : 0) | (kind.fully_identified ? 4 : 0) |
                       (kind.squelch ? 8 : 0);
        e.put_byte(bits);
        e.put_byte(kind.seen ? 1 : 0);
    }
}

void put_quests(save_encoder& e) {
    // The block has the same length with or without a quest list: four bytes a quest, with level 0
    // where there is no list.
    e.put_u16(saved_quest_count);
    for (int q = 0; q < saved_quest_count; q++) {
        e.put_byte(quest_list ? static_cast<uint32_t>(quest_list[q].level) : 0);
        e.put_zeros(3);
    }
}

// Entries come in two shapes, told apart by index alone: below first_random_artifact just the
// created word, from there on the whole record. The random count near the top tells how many long
// ones follow.
void put_artifacts(save_encoder& e) {
    int count = limits->artifact_count;
    e.put_u16(static_cast<uint32_t>(count));
    e.put_u16(static_cast<uint32_t>(random_artifact_count()));
    for (int a = 0; a < count; a++) {
        const artifact& art = artifact_table[a];
        if (a < first_random_artifact) {
            e.put_u32(art.created);
            continue;
        }
        e.put_u16(art.name);
        e.put_u16(art.text);
        e.put_byte(art.tval);
        e.put_byte(art.sval);
        e.put_s16(art.pval);
        e.put_s16(art.to_h);
        e.put_s16(art.to_d);
        e.put_s16(art.to_a);
        e.put_byte(art.dice_count);
        e.put_byte(art.dice_sides);
        e.put_s16(art.ac);
        e.put_s16(art.weight);
        e.put_s32(art.cost);
        e.put_u32(art.flags1);
        e.put_u32(art.flags2);
        e.put_u32(art.flags3);
        e.put_byte(art.level);
        e.put_byte(art.rarity);
        e.put_u32(art.created);
        e.put_byte(art.activation);
        e.put_u32(0);
    }
    // The records above hold the name as a number; the text it leads to goes here, after the last
    // record. The loop runs exactly as often as the count says, and not at all when the table has
    // no random part.
    e.put_u16(static_cast<uint32_t>(random_artifact_count()));
    for (int a = first_random_artifact; a < count; a++)
        e.put_string(get_record_name(data_artifact, artifact_table[a].name));
}

void put_player_extras(save_encoder& e) {
    // The loop writes the array's full length, so quality_group_count must equal it or the fields
    // after it shift.
    e.put_byte(quality_group_count);
    for (uint8_t level : quality_squelch_levels) e.put_byte(level);
    int egos = limits->ego_item_count;
    e.put_u16(static_cast<uint32_t>(egos));
    for (int i = 0; i < egos; i++) {
        const ego_item& ego = ego_item_table[i];
        // The bits differ from those of object kinds: here squelch is 1 and seen is 2, so an ego
        // item with both gives 3.
        e.put_byte((ego.squelch ? 1 : 0) | (ego.seen ? 2 : 0));
    }
    // Without a table the count is 0, whatever autoinscription_count holds.
    int count = autoinscriptions ? autoinscription_count : 0;
    e.put_u16(static_cast<uint32_t>(count));
    for (int i = 0; i < count; i++) {
        e.put_s16(autoinscriptions[i].kind);
        e.put_string(get_interned_text(autoinscriptions[i].text));
    }
}

// Constant zeros among the fields hold places in the layout. Dropping one, or changing a field's
// width, moves everything after it.
void put_player(save_encoder& e) {
    const player_record& p = *player;
    e.put_string(options->character_name);
    e.put_string(p.cause_of_death);
    for (const char* line : p.history_lines) e.put_string(line);

    e.put_byte(p.race_index);
    e.put_byte(p.class_index);
    e.put_byte(p.sex_index);
    e.put_byte(0);
    e.put_byte(p.hit_die_size);
    e.put_byte(0);
    e.put_s16(p.age_years);
    e.put_s16(p.height_inches);
    e.put_s16(p.weight_pounds);

    for (int16_t v : p.stat_peak) e.put_s16(v);
    for (int16_t v : p.stat_now) e.put_s16(v);
    for (uint16_t v : p.unarmed_blow_history) e.put_u16(v);

    e.put_s32(p.gold_pieces);
    e.put_s32(p.peak_experience);
    e.put_s32(p.experience_points);
    e.put_u16(p.experience_remainder);

    e.put_s16(p.character_level);
    e.put_s16(p.hit_points_max);
    e.put_s16(p.hit_points_now);
    e.put_u16(p.hit_points_remainder);
    e.put_s16(p.mana_max);
    e.put_s16(p.mana_now);
    e.put_u16(p.mana_remainder);

    e.put_s16(p.highest_level);
    e.put_s16(p.deepest_depth);
    e.put_s16(p.combat_gauge);
    e.put_s16(p.spell_gauge);
    e.put_byte(p.attuned_tval);
    e.put_byte(p.attuned_sval);

    e.put_s16(0);
    e.put_s16(p.social_rank);
    e.put_s16(0);
    e.put_s16(0);

    e.put_s16(p.timer_blindness);
    e.put_s16(p.timer_paralysis);
    e.put_s16(p.timer_confusion);
    e.put_s16(p.nourishment);
    e.put_s16(0);
    e.put_s16(0);
    e.put_s16(p.energy_store);

    // The list holds pointers to the timer fields, so the order in the file is the order
    // saved_player_timers gives them in.
    for (const int16_t* v : saved_player_timers(p)) e.put_s16(*v);

    e.put_u32(p.special_attack_flags);
    e.put_zeros(2);
    e.put_byte(p.ability_bytes[ability_black_breath]);
    e.put_byte(p.search_mode_on);
    e.put_zeros(2);
    e.put_byte(p.shape_index);

    // The bones number goes out for a living character; a dead one gets 0.
    e.put_byte(p.character_dead ? 0 : bones_number);
    e.put_byte(level_theft_count);
    e.put_byte(monster_trap_count);
    e.put_byte(glyph_count);
    e.put_byte(p.themed_level_now);
    e.put_u32(p.themed_levels_seen);

    // The squelch and inscription settings sit in the middle of the player block, so the
    // specialties can be found only after reading past their variable lengths.
    put_player_extras(e);

    for (uint8_t s : p.learned_specialties) e.put_byte(s);
    e.put_s16(0);

    e.put_u32(flavour_seed);
    e.put_u32(town_layout_seed);

    e.put_u16(p.saved_flag_word);
    e.put_u16(p.game_won);
    e.put_u16(p.score_penalty_flags);
    // This byte also tells whether a level block follows the stores, since encode_savefile tests
    // the same field.
    e.put_byte(p.character_dead);
    e.put_byte(static_cast<uint32_t>(level_feeling));
    e.put_s32(last_level_turn);
    e.put_s32(game_turn);

    e.put_u16(saved_hit_point_rolls);
    // Rolls are indexed by character level, so entry 0 is skipped and the array needs
    // saved_hit_point_rolls + 1 entries.
    for (int level = 1; level <= saved_hit_point_rolls; level++) e.put_s16(p.hit_point_rolls[level]);

    e.put_u32(0);
    e.put_u32(0);
    e.put_u32(p.spells_worked_bits[0]);
    e.put_u32(p.spells_worked_bits[1]);
    e.put_u32(0);
    e.put_u32(0);
    e.put_zeros(64);
}

// The opening line stands apart from the list, so it is written even when there are no notes or no
// list.
void put_notes(save_encoder& e) {
    e.put_string(notes_opening_line);
    int count = note_list ? count_notes() : 0;
    e.put_s32(count);
    for (int i = 0; i < count; i++) {
        const note_record& note = note_list[i];
        e.put_s32(note.turn);
        e.put_s32(note.depth);
        e.put_s32(note.character_level);
        e.put_byte(note.kind);
        e.put_string(note.text);
    }
}

void put_pack(save_encoder& e) {
    // Empty slots are skipped and each object is led by its slot number. With slots 0 and 2 filled
    // the block is 0, object, 2, object, 0xFFFF. No count is written, so the end mark is needed
    // even for an empty pack or a missing inventory.
    for (int slot = 0; inventory && slot < inventory_size; slot++) {
        if (!inventory[slot].kind) continue;
        e.put_u16(static_cast<uint32_t>(slot));
        put_save_object(e, inventory[slot]);
    }
    e.put_u16(0xFFFF);
}

void put_stores(save_encoder& e) {
    // The loop covers the whole stores array, so its length must match saved_store_count.
    e.put_u16(saved_store_count);
    for (const store& s : stores) put_save_store(e, s);
}

// Keeps the low four flag bits and drops the rest: 0x35 is saved as 0x05.
uint8_t saved_flag_bits(int row, int column) { return cave_flags[pack_grid(row, column)] & 0x0F; }
uint8_t saved_trap_bits(int row, int column) { return trap_detect_map[pack_grid(row, column)]; }
uint8_t saved_feature(int row, int column) { return cave_feature[layer_index(row, column)]; }

void put_level(save_encoder& e) {
    e.put_u16(static_cast<uint32_t>(player->current_depth));
    e.put_u16(0);
    e.put_u16(static_cast<uint32_t>(player->grid_row));
    e.put_u16(static_cast<uint32_t>(player->grid_column));
    e.put_u16(level_height);
    e.put_u16(level_width);
    e.put_u16(0);
    e.put_u16(0);
    // A layer has no length of its own; it ends when its runs add up to 66 × 198 = 13068 grids.
    put_save_run_length_layer(e, saved_flag_bits);
    put_save_run_length_layer(e, saved_trap_bits);
    put_save_run_length_layer(e, saved_feature);

    // Entry 0 is not written, and the number saved is one past the last index: an object_max of 4
    // is followed by three objects. A missing list is written as 1, which means no records, and
    // the monsters below follow the same rule.
    e.put_u16(static_cast<uint32_t>(object_list ? object_max : 1));
    for (int i = 1; object_list && i < object_max; i++) put_save_object(e, object_list[i]);
    e.put_u16(static_cast<uint32_t>(monster_list ? monster_list_end : 1));
    for (int i = 1; monster_list && i < monster_list_end; i++) put_save_monster(e, monster_list[i]);

    e.put_string(broken_ghost_name);
    e.put_zeros(ghost_placeholder_bytes);
}

// Any value from 0 up counts as fixed and is cut to a byte, so 300 becomes 44. A fixed seed also
// leaves the generator untouched, whereas a drawn one advances it.
uint8_t draw_seed() {
    if (savefile_seam.fixed_seed >= 0) return static_cast<uint8_t>(savefile_seam.fixed_seed);
    return static_cast<uint8_t>(random_below(256));
}

}  // namespace

// Pack, stores and level share this layout, so a change here alters three blocks. The fields
// before the inscription take 37 bytes; the string makes the record's length vary.
void put_save_object(save_encoder& e, const object& obj) {
    e.put_s16(obj.kind);
    e.put_byte(obj.y);
    e.put_byte(obj.x);
    e.put_byte(obj.tval);
    e.put_byte(obj.sval);
    e.put_s16(obj.pval);
    e.put_byte(obj.discount);
    e.put_byte(obj.number);
    e.put_s16(obj.weight);
    e.put_byte(obj.artifact);
    e.put_byte(obj.ego);
    e.put_s16(obj.timeout);
    e.put_s16(obj.to_h);
    e.put_s16(obj.to_d);
    e.put_s16(obj.to_a);
    e.put_s16(obj.ac);
    e.put_byte(obj.dd);
    e.put_byte(obj.ds);
    e.put_byte(obj.ident);
    e.put_byte(obj.marked);
    e.put_u32(obj.found_depth);
    e.put_s16(obj.held_monster);
    e.put_byte(obj.extra_kind);
    e.put_byte(obj.extra_index);
    e.put_byte(obj.feeling);
    // The inscription goes out as text, not as its intern number, and a note of 0 as an empty
    // string.
    e.put_string(obj.note ? get_interned_text(obj.note) : "");
}

// Every field has a fixed width, 29 bytes a monster, with the zeros counted in.
void put_save_monster(save_encoder& e, const monster& m) {
    e.put_s16(m.race);
    e.put_byte(m.row);
    e.put_byte(m.column);
    e.put_s16(m.hit_points);
    e.put_s16(m.max_hit_points);
    e.put_s16(m.sleep_counter);
    e.put_byte(m.current_speed);
    e.put_byte(m.energy);
    e.put_byte(m.stun_counter);
    e.put_byte(m.confusion_counter);
    e.put_byte(m.fear_counter);
    e.put_byte(m.hold_counter);
    e.put_byte(m.black_breath_counter);
    e.put_u32(m.learned_weaknesses);
    e.put_zeros(4);
    e.put_byte(m.harass_allowance);
    e.put_byte(m.current_mana);
    e.put_s16(0);
}

void put_save_store(save_encoder& e, const store& s) {
    e.put_s32(s.closed_until);
    e.put_s16(s.insult_count);
    e.put_byte(s.owner);
    e.put_byte(static_cast<uint32_t>(s.stock_count));
    e.put_s16(s.good_buys);
    e.put_s16(s.bad_buys);
    // The count above is one byte, so stock_count must not pass 255 or this loop would write more
    // objects than the file announces.
    for (int i = 0; i < s.stock_count; i++) put_save_object(e, s.stock[i]);
}

void put_save_options(save_encoder& e) {
    e.put_zeros(12);
    e.put_byte(0);
    e.put_byte(autosave_enabled);
    e.put_s16(autosave_frequency);
    e.put_byte(static_cast<uint32_t>(options->base_delay_factor));
    e.put_byte(static_cast<uint32_t>(options->hitpoint_warning));
    e.put_byte(static_cast<uint32_t>(options->panel_change_factor));
    e.put_byte(0);

    // Option 37 lands in word 37 / 32 = 1 at bit 37 % 32 = 5. Eight words give room for 256
    // options. An option without a name stays 0 in both sets, so the mask separates one that is
    // off from one that is not there.
    uint32_t bits[8] = {}, masks[8] = {};
    for (int i = 0; i < option_count; i++) {
        if (!option_names[i]) continue;
        masks[i / 32] |= 1u << (i % 32);
        if (options->option_values[i]) bits[i / 32] |= 1u << (i % 32);
    }
    uint32_t window_mask = 0;
    for (int b = 0; b < window_flag_count; b++)
        if (window_flag_names[b]) window_mask |= 1u << b;
    for (uint32_t word : bits) e.put_u32(word);
    for (uint32_t word : masks) e.put_u32(word);
    for (uint32_t word : options->window_flags) e.put_u32(word);
    // The named bits are the same for every window, so one mask is repeated to pair with each
    // window's flags.
    for (int w = 0; w < term_window_count; w++) e.put_u32(window_mask);
}

// Runs carry on across row ends. Grids 0, 0, 7 give (2, 0), (1, 7), and 300 equal grids give a run
// of 255 and one of 45. Because counting starts from value 0, a layer whose first grid is not 0
// begins with an empty run (0, 0), which a reader has to accept.
void put_save_run_length_layer(save_encoder& e, uint8_t (*value_of)(int row, int column)) {
    int count = 0;
    uint8_t value = 0;
    for (int row = 0; row < level_height; row++) {
        for (int column = 0; column < level_width; column++) {
            uint8_t v = value_of(row, column);
            if (v == value && count < 255) {
                count++;
                continue;
            }
            e.put_byte(static_cast<uint32_t>(count));
            e.put_byte(value);
            count = 1;
            value = v;
        }
    }
    // The loop writes a run when the next one starts, so the last is still pending here.
    if (count) {
        e.put_byte(static_cast<uint32_t>(count));
        e.put_byte(value);
    }
}

void encode_savefile(std::vector<uint8_t>& out) {
    // put_level writes every slot up to the end of each list, so gaps must be closed first. This
    // changes the live lists: an index held across a save may no longer fit.
    shrink_object_list(0);
    shrink_monster_list(0);

    // put_header reads the time and count from these globals, so they are set before any block is
    // written.
    save_time = savefile_seam.fixed_time >= 0 ? static_cast<uint32_t>(savefile_seam.fixed_time)
                                               : read_clock_seconds(nullptr);
    savefile_header_reserved = 0;
    if (!savefile_seam.hold_count) save_count++;

    save_encoder e(out);
    for (uint8_t v : save_format_bytes) e.put_plain(v);
    e.put_plain(draw_seed());
    // Leaves the prefix out of the sums, which run from the header on.
    e.restart_sums();

    put_header(e);
    put_rng(e);
    put_save_options(e);
    put_messages(e);
    put_lore(e);
    put_kind_knowledge(e);
    put_quests(e);
    put_artifacts(e);
    put_player(e);
    put_notes(e);
    put_pack(e);
    put_stores(e);
    if (!player->character_dead) put_level(e);
    // Must stay last: the sums cover what was put since the restart.
    e.put_checksums();
}
