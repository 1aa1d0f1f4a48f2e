#pragma once
// Records of the world's things: terrain features, object kinds, artifacts, ego items, item
// sets and flavours, with the parsers of their data files. Each layout is the record's layout
// in the compiled cache. Names and texts are offsets into the file's buffers (0 = none).
#include <cstddef>
#include <cstdint>

#include "data/parser.h"

struct terrain {
    uint32_t name;
    uint32_t text;
    uint8_t mimic;  // the feature whose look this one shows; its own index unless "M:" says
    uint8_t unused[3];
    uint8_t default_attr;
    uint8_t default_char;
    uint8_t display_attr;  // what is drawn: the defaults unless preference lines change them
    uint8_t display_char;
};

constexpr int object_alloc_slots = 4;

struct object_kind {
    uint32_t name;
    uint32_t text;
    uint8_t tval;
    uint8_t sval;
    int16_t pval;
    int16_t to_h;
    int16_t to_d;
    int16_t to_a;
    int16_t ac;
    uint8_t dice_count;
    uint8_t dice_sides;
    int16_t weight;  // tenths of a pound
    int32_t cost;
    uint32_t flags1;
    uint32_t flags2;
    uint32_t flags3;
    uint8_t alloc_level[object_alloc_slots];
    uint8_t alloc_rarity[object_alloc_slots];  // an entry is in use when its rarity is not 0
    uint8_t level;
    uint8_t extra;
    uint8_t default_attr;
    uint8_t default_char;
    // Filled while playing; zero after loading.
    uint8_t display_attr;
    uint8_t display_char;
    uint16_t flavor_index;  // 0 = none
    uint8_t known_on_sight;
    uint8_t aware;
    uint8_t tried;
    uint8_t fully_identified;
    uint8_t squelch;
    uint8_t seen;
};

struct artifact {
    uint32_t name;
    uint32_t text;
    uint8_t tval;
    uint8_t sval;
    int16_t pval;
    int16_t to_h;
    int16_t to_d;
    int16_t to_a;
    int16_t ac;
    uint8_t dice_count;
    uint8_t dice_sides;
    int16_t weight;
    int32_t cost;  // 0 marks a worthless artifact
    uint32_t flags1;
    uint32_t flags2;
    uint32_t flags3;
    uint8_t level;
    uint8_t rarity;
    uint32_t created;  // 0 while it may still be made; may later hold a find stamp
    uint8_t activation;
    uint8_t set_index;  // the item set it belongs to, 0 = none
    uint8_t set_bonus_active;
};

constexpr int ego_kind_slots = 3;

struct ego_item {
    uint32_t name;
    uint32_t text;
    uint8_t rating;
    uint8_t level;
    uint8_t rarity;
    // Bonus limits, one byte each: 0..128 as themselves, above 128 the negative 128 - byte.
    uint8_t max_to_h;
    uint8_t max_to_d;
    uint8_t max_to_a;
    uint8_t max_pval;
    int32_t cost;
    uint32_t flags1;
    uint32_t flags2;
    uint32_t flags3;
    uint8_t tval[ego_kind_slots];
    uint8_t min_sval[ego_kind_slots];
    uint8_t max_sval[ego_kind_slots];
    uint8_t xtra;  // random extra power: 0 none, 1 sustain, 2 higher resistance, 3 ability
    uint8_t seen;
    uint8_t squelch;
};

constexpr int set_element_slots = 6;

struct set_element {
    uint8_t artifact;
    uint32_t flags1;  // flags the complete set adds to this member
    uint32_t flags2;
    uint32_t flags3;
    int16_t value;  // pval the complete set adds
};

struct set_item {
    uint32_t name;
    uint32_t text;
    uint8_t item_count;
    set_element elements[set_element_slots];
};

constexpr uint8_t flavor_any_sval = 255;

struct flavor {
    uint32_t text;  // the adjective or title
    uint8_t tval;
    uint8_t sval;  // the one kind it is fixed to, or flavor_any_sval
    uint8_t default_attr;
    uint8_t default_char;
    uint8_t display_attr;
    uint8_t display_char;
};

static_assert(sizeof(terrain) == 16 && offsetof(terrain, default_attr) == 12);
static_assert(sizeof(object_kind) == 64 && offsetof(object_kind, flags1) == 28 &&
              offsetof(object_kind, alloc_level) == 40 && offsetof(object_kind, flavor_index) == 54 &&
              offsetof(object_kind, seen) == 61);
static_assert(sizeof(artifact) == 52 && offsetof(artifact, level) == 40 && offsetof(artifact, created) == 44 &&
              offsetof(artifact, set_bonus_active) == 50);
static_assert(sizeof(ego_item) == 44 && offsetof(ego_item, cost) == 16 && offsetof(ego_item, tval) == 32 &&
              offsetof(ego_item, squelch) == 43);
static_assert(sizeof(set_element) == 20 && offsetof(set_element, value) == 16);
static_assert(sizeof(set_item) == 132 && offsetof(set_item, elements) == 12);
static_assert(sizeof(flavor) == 12 && offsetof(flavor, display_char) == 9);

// The loaded arrays, indexed by the numbers on their "N:" lines.
extern terrain* terrain_table;
extern object_kind* object_kind_table;
extern artifact* artifact_table;
extern ego_item* ego_item_table;
extern set_item* set_item_table;
extern flavor* flavor_table;

// Record parsers of limits.txt, terrain.txt, object.txt, artifact.txt, ego_item.txt,
// set_item.txt and flavor.txt.
int parse_limits_line(char* line, data_file_header* header);
// Every size within the bound parse_limits_line holds it to (a cache is checked with this).
bool limits_are_usable(const limits_record* record);
int parse_terrain_line(char* line, data_file_header* header);
int parse_object_kind_line(char* line, data_file_header* header);
int parse_artifact_line(char* line, data_file_header* header);
int parse_ego_item_line(char* line, data_file_header* header);
int parse_set_item_line(char* line, data_file_header* header);
int parse_flavor_line(char* line, data_file_header* header);

// Flag setters: the word is looked up in the three object flag tables; 0 when set, 1 after
// showing the file's "Unknown ... flag" message.
int set_object_kind_flag_by_name(object_kind* kind, const char* word);
int set_artifact_flag_by_name(artifact* record, const char* word);
int set_ego_item_flag_by_name(ego_item* record, const char* word);
int set_set_item_flag_by_name(set_element* element, const char* word);

// Allocation levels run 0..127.
constexpr int max_alloc_level = 127;
// The most text an item-set file holds.
constexpr uint32_t set_item_text_limit = 61440;
