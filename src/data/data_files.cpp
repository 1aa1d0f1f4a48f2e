/*
 * Ties each data file's base name to the size of its records, the function that parses one of its
 * lines and the function that works out how many records it has. The lookup below finds a row by
 * name; the row's record_count is then called with the limits.
 */
#include "data/data_files.h"

#include <cstring>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/parse_monster.h"
#include "data/parse_player.h"
#include "data/player_records.h"

// Counts are functions because they depend on what limits.txt says; that file's own row ignores
// the argument and answers 1. Price factors take one byte for each pair of races, so the 255 races
// allowed at most give 65025 records. The array has a fixed 16 slots: dropping a row without
// lowering data_file_kind_count would leave a null name, which the strcmp in find_data_file_kind
// cannot take.
const data_file_kind data_file_kinds[data_file_kind_count] = {
    {"limits", sizeof(limits_record), parse_limits_line, [](const limits_record&) -> uint32_t { return 1; }},
    {"terrain", sizeof(terrain), parse_terrain_line, [](const limits_record& l) -> uint32_t { return l.terrain_count; }},
    {"object", sizeof(object_kind), parse_object_kind_line,
     [](const limits_record& l) -> uint32_t { return l.object_kind_count; }},
    {"artifact", sizeof(artifact), parse_artifact_line,
     [](const limits_record& l) -> uint32_t { return l.artifact_count; }},
    {"set_item", sizeof(set_item), parse_set_item_line,
     [](const limits_record& l) -> uint32_t { return l.set_item_count; }},
    {"ego_item", sizeof(ego_item), parse_ego_item_line,
     [](const limits_record& l) -> uint32_t { return l.ego_item_count; }},
    {"monster", sizeof(monster_race), parse_monster_race_line,
     [](const limits_record& l) -> uint32_t { return l.monster_race_count; }},
    {"vault", sizeof(vault), parse_vault_line, [](const limits_record& l) -> uint32_t { return l.vault_count; }},
    {"p_hist", sizeof(p_hist), parse_p_hist_line, [](const limits_record& l) -> uint32_t { return l.p_hist_count; }},
    {"p_race", sizeof(p_race), parse_p_race_line, [](const limits_record& l) -> uint32_t { return l.p_race_count; }},
    {"p_class", sizeof(p_class), parse_p_class_line,
     [](const limits_record& l) -> uint32_t { return l.p_class_count; }},
    {"flavor", sizeof(flavor), parse_flavor_line, [](const limits_record& l) -> uint32_t { return l.flavor_count; }},
    {"p_chest", sizeof(p_chest), parse_p_chest_line,
     [](const limits_record& l) -> uint32_t { return l.p_chest_count; }},
    {"p_magic", sizeof(p_magic), parse_p_magic_line,
     [](const limits_record& l) -> uint32_t { return l.p_magic_count; }},
    {"cost_adj", 1, parse_cost_adj_line,
     [](const limits_record& l) -> uint32_t { return uint32_t{l.p_race_count} * l.p_race_count; }},
    {"shop_own", sizeof(shop_own), parse_shop_own_line,
     [](const limits_record& l) -> uint32_t { return uint32_t{l.owners_per_store} * store_count; }},
};

// Names are compared exactly, case included. The result points into the static table, so it stays
// valid and must not be freed.
const data_file_kind* find_data_file_kind(const char* name) {
    for (const data_file_kind& kind : data_file_kinds) {
        if (std::strcmp(kind.name, name) == 0) return &kind;
    }
    return nullptr;
}
