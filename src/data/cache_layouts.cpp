/*
 * Describes, for each data file, how the bytes of a cached record map onto the fields of its
 * struct in memory. The tables hold only data: each row gives a cache offset, a memory offset, a
 * width, a repeat count, a stride and a role, and cache_layouts gathers the tables by file kind.
 * Cache offsets are written as literal numbers because they belong to the file format, while
 * memory offsets come from offsetof and follow the structs. A struct member may therefore move
 * freely unless a run covers it, since a run needs its members evenly spaced in memory too.
 */
#include "data/cache_layouts.h"

#include <iterator>

#include "data/data_files.h"
#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/player_records.h"

namespace {

// A single field: a run of one whose stride equals its width. The memory offset is narrowed to 16
// bits, so it must stay below 65536.
constexpr cache_field one(uint16_t at, size_t memory, uint8_t width, uint8_t role = cache_plain) {
    return {at, static_cast<uint16_t>(memory), width, 1, width, role};
}
// A stride of 0 means the fields are packed and becomes the width. Runs made here are always
// cache_plain; a run of name or text offsets has to be written out in braces.
constexpr cache_field run(uint16_t at, size_t memory, uint8_t width, uint8_t count, uint8_t stride = 0) {
    return {at, static_cast<uint16_t>(memory), width, count, stride ? stride : width, cache_plain};
}

#define AT(type, member) offsetof(type, member)

// The last row moves 16 two-byte counts, cache bytes 8 to 39, so the 16 members starting at
// terrain_count must stay adjacent and in file order.
const cache_field limits_fields[] = {
    one(0, AT(limits_record, text_size), 4),
    one(4, AT(limits_record, name_size), 4),
    run(8, AT(limits_record, terrain_count), 2, 16),
};

// Bytes 9 to 11 have no row: mimic is a single byte and the next field starts at 12.
const cache_field terrain_fields[] = {
    one(0, AT(terrain, name), 4, cache_name),   one(4, AT(terrain, text), 4, cache_text),
    one(8, AT(terrain, mimic), 1),              one(12, AT(terrain, default_attr), 1),
    one(13, AT(terrain, default_char), 1),      one(14, AT(terrain, display_attr), 1),
    one(15, AT(terrain, display_char), 1),
};

// Object kinds and artifacts share their first 40 bytes.
#define ITEM_BASE_FIELDS(type)                                                              \
    one(0, AT(type, name), 4, cache_name), one(4, AT(type, text), 4, cache_text),           \
        one(8, AT(type, tval), 1), one(9, AT(type, sval), 1), one(10, AT(type, pval), 2),   \
        one(12, AT(type, to_h), 2), one(14, AT(type, to_d), 2), one(16, AT(type, to_a), 2), \
        one(18, AT(type, ac), 2), one(20, AT(type, dice_count), 1),                         \
        one(21, AT(type, dice_sides), 1), one(22, AT(type, weight), 2),                     \
        one(24, AT(type, cost), 4), run(28, AT(type, flags1), 4, 3)

// The shared part ends with three four-byte flag words at 28, 32 and 36, so the fields of the kind
// itself begin at 40. The one-byte runs span several differently named members, which therefore
// have to remain neighbours in the struct.
const cache_field object_kind_fields[] = {
    ITEM_BASE_FIELDS(object_kind),
    run(40, AT(object_kind, alloc_level), 1, 4),
    run(44, AT(object_kind, alloc_rarity), 1, 4),
    run(48, AT(object_kind, level), 1, 6),  // level, extra, the two glyph pairs
    one(54, AT(object_kind, flavor_index), 2),
    run(56, AT(object_kind, known_on_sight), 1, 6),  // the knowledge bytes
};

// Bytes 42 and 43 have no row; created starts at 44, a multiple of its width.
const cache_field artifact_fields[] = {
    ITEM_BASE_FIELDS(artifact),
    one(40, AT(artifact, level), 1),
    one(41, AT(artifact, rarity), 1),
    one(44, AT(artifact, created), 4),
    run(48, AT(artifact, activation), 1, 3),  // activation, set index, set bonus
};

// The elements are interleaved, so each member gets its own run with a stride of 20. Element 0 has
// its artifact at 12 and its flags1 at 16, element 1 at 32 and 36. The same stride steps through
// memory, so a set_element must occupy 20 bytes there as well.
const cache_field set_item_fields[] = {
    one(0, AT(set_item, name), 4, cache_name),
    one(4, AT(set_item, text), 4, cache_text),
    one(8, AT(set_item, item_count), 1),
    run(12, AT(set_item, elements) + AT(set_element, artifact), 1, set_element_slots, 20),
    run(16, AT(set_item, elements) + AT(set_element, flags1), 4, set_element_slots, 20),
    run(20, AT(set_item, elements) + AT(set_element, flags2), 4, set_element_slots, 20),
    run(24, AT(set_item, elements) + AT(set_element, flags3), 4, set_element_slots, 20),
    run(28, AT(set_item, elements) + AT(set_element, value), 2, set_element_slots, 20),
};

// Seven single bytes fill 8 to 14; byte 15 has no row, and cost follows at 16.
const cache_field ego_item_fields[] = {
    one(0, AT(ego_item, name), 4, cache_name),
    one(4, AT(ego_item, text), 4, cache_text),
    run(8, AT(ego_item, rating), 1, 7),  // rating, level, rarity, the four bonus limits
    one(16, AT(ego_item, cost), 4),
    run(20, AT(ego_item, flags1), 4, 3),
    run(32, AT(ego_item, tval), 1, 12),  // kinds, then extra power, seen, squelch
};

// The seven words from 24 end at 52, where the blows start. Blows are moved as plain bytes, four
// to a blow, and the next field at 68 leaves room for four blows. A larger monster_blow_max would
// run into the level bytes.
const cache_field monster_race_fields[] = {
    one(0, AT(monster_race, name), 4, cache_name),
    one(4, AT(monster_race, text), 4, cache_text),
    one(8, AT(monster_race, hit_dice), 1),
    one(9, AT(monster_race, hit_sides), 1),
    one(10, AT(monster_race, ac), 2),
    one(12, AT(monster_race, sleep), 2),
    one(14, AT(monster_race, vision), 1),
    one(15, AT(monster_race, speed), 1),
    one(16, AT(monster_race, exp), 4),
    one(20, AT(monster_race, mana), 1),
    one(21, AT(monster_race, spell_freq), 1),
    run(24, AT(monster_race, flags1), 4, 7),  // three flag words, four spell words
    run(52, AT(monster_race, blows), 1, 4 * monster_blow_max),
    run(68, AT(monster_race, level), 1, 9),  // level to spell power
};

const cache_field vault_fields[] = {
    one(0, AT(vault, name), 4, cache_name),
    one(4, AT(vault, text), 4, cache_text),
    run(8, AT(vault, type), 1, 6),
};

// There is no name row, and the first four bytes of the record are not described.
const cache_field p_hist_fields[] = {
    one(4, AT(p_hist, text), 4, cache_text),
    run(8, AT(p_hist, roll), 1, 4),
};

// The gaps between offsets fix the array sizes: 8 to 19 holds six two-byte stat values, and 20 to
// 35 and 36 to 51 hold eight skills each. Raising stat_count or skill_count would make a run
// overlap the next field.
const cache_field p_race_fields[] = {
    one(0, AT(p_race, name), 4, cache_name),
    one(4, AT(p_race, text), 4, cache_text),
    run(8, AT(p_race, stat_adj), 2, stat_count),
    run(20, AT(p_race, skills), 2, skill_count),
    run(36, AT(p_race, skill_gains), 2, skill_count),
    one(52, AT(p_race, hit_die), 1),
    one(53, AT(p_race, exp_factor), 1),
    one(54, AT(p_race, base_age), 2),
    one(56, AT(p_race, age_range), 2),
    one(58, AT(p_race, male_height), 1),
    one(59, AT(p_race, male_height_range), 1),
    one(60, AT(p_race, male_weight), 2),
    one(62, AT(p_race, male_weight_range), 2),
    one(64, AT(p_race, female_height), 1),
    one(65, AT(p_race, female_height_range), 1),
    one(66, AT(p_race, female_weight), 2),
    one(68, AT(p_race, female_weight_range), 2),
    one(70, AT(p_race, infravision), 1),
    one(72, AT(p_race, class_choices), 2),
    one(74, AT(p_race, history_chart), 2),
    run(76, AT(p_race, flags1), 4, 3),
    one(88, AT(p_race, specials), 4),
};

// Titles are written out in braces because every one is a separate text offset. They fill bytes 4
// to 43, which is ten titles of four bytes.
const cache_field p_class_fields[] = {
    one(0, AT(p_class, name), 4, cache_name),
    {4, AT(p_class, titles), 4, class_title_count, 4, cache_text},
    run(44, AT(p_class, stat_adj), 2, stat_count),
    run(56, AT(p_class, skills), 2, skill_count),
    run(72, AT(p_class, skill_gains), 2, skill_count),
    one(88, AT(p_class, hit_die), 2),
    one(92, AT(p_class, sense_base), 4),
    one(96, AT(p_class, specials), 4),
    run(100, AT(p_class, start_items), 1, 4 * class_start_item_max),
    run(116, AT(p_class, specialties), 1, class_specialty_max),
    one(132, AT(p_class, weapon_weight_min), 2),
    one(134, AT(p_class, weapon_weight_max), 2),
    run(136, AT(p_class, weapon_overweight_penalty), 1, 4),
};

const cache_field flavor_fields[] = {
    one(0, AT(flavor, text), 4, cache_text),
    run(4, AT(flavor, tval), 1, 6),
};

// All fields are single bytes, so nothing is aligned: the tvals take 0 to 24, the weights 25 to 49
// and the count 50.
const cache_field p_chest_fields[] = {
    run(0, AT(p_chest, tvals), 1, chest_entry_max),
    run(25, AT(p_chest, weights), 1, chest_entry_max),
    one(50, AT(p_chest, count), 1),
};

// Spells are eight bytes apart, with one run per member: spell 0 has its number at 20 and its
// level at 22, spell 1 at 28 and 30. Byte 27, the last of each spell, has no row. In memory a
// magic_spell must also take eight bytes.
const cache_field p_magic_fields[] = {
    run(0, AT(p_magic, book_tval), 1, 4),
    one(4, AT(p_magic, spell_weight), 2),
    one(6, AT(p_magic, spell_weight_divisor), 2),
    run(8, AT(p_magic, book_starts), 1, magic_book_max),
    run(20, AT(p_magic, spells) + AT(magic_spell, spell_number), 2, magic_spell_max, 8),
    run(22, AT(p_magic, spells) + AT(magic_spell, level), 1, magic_spell_max, 8),
    run(23, AT(p_magic, spells) + AT(magic_spell, mana), 1, magic_spell_max, 8),
    run(24, AT(p_magic, spells) + AT(magic_spell, fail), 1, magic_spell_max, 8),
    run(25, AT(p_magic, spells) + AT(magic_spell, exp_factor), 1, magic_spell_max, 8),
    run(26, AT(p_magic, spells) + AT(magic_spell, energy_class), 1, magic_spell_max, 8),
};

// The whole record is one byte, so its memory offset is simply 0.
const cache_field cost_adj_fields[] = {
    one(0, 0, 1),
};

// Bytes 4 to 7, where other records keep a text offset, have no row here.
const cache_field shop_own_fields[] = {
    one(0, AT(shop_own, name), 4, cache_name),
    one(8, AT(shop_own, purse), 2),
    one(12, AT(shop_own, asking_greed), 4),
    one(16, AT(shop_own, final_greed), 4),
    run(20, AT(shop_own, haggle_step), 1, 3),
};

#undef ITEM_BASE_FIELDS
#undef AT

// Takes the array by reference so that the row count is deduced; adding a row to a table needs no
// other change.
template <size_t N>
constexpr cache_layout layout_of(const cache_field (&fields)[N]) {
    return {fields, N};
}

}  // namespace

// The position is the file kind, so a new layout has to go in at the place its kind has in
// data_file_kinds.
const cache_layout cache_layouts[16] = {
    layout_of(limits_fields),       layout_of(terrain_fields),  layout_of(object_kind_fields),
    layout_of(artifact_fields),     layout_of(set_item_fields), layout_of(ego_item_fields),
    layout_of(monster_race_fields), layout_of(vault_fields),    layout_of(p_hist_fields),
    layout_of(p_race_fields),       layout_of(p_class_fields),  layout_of(flavor_fields),
    layout_of(p_chest_fields),      layout_of(p_magic_fields),  layout_of(cost_adj_fields),
    layout_of(shop_own_fields),
};
// Stops the build when the number of file kinds changes without the array size. It does not check
// the order, nor that all 16 entries were filled in.
static_assert(std::size(cache_layouts) == data_file_kind_count);
