#pragma once
// Everything a savefile holds, parsed and checked whole before any of it reaches the game. The
// parts that copy live records start as copies of them, so the fields a file does not hold
// (older layouts, counts below this program's) keep their live values when it is committed.
#include <cstdint>
#include <string>
#include <vector>

#include "data/object_records.h"
#include "foundation/random.h"
#include "interface/player_record.h"
#include "monsters/monster_record.h"
#include "objects/object_record.h"
#include "objects/squelch.h"
#include "objects/store_record.h"
#include "savefile/save_format.h"
#include "savefile/save_lore.h"
#include "screens/notes.h"
#include "interface/options.h"

// An object with its inscription as text (interned only when committed).
struct saved_object {
    object obj{};
    std::string inscription;
};

struct saved_message {
    std::string text;
    uint16_t type;
};

struct saved_kind_knowledge {
    uint8_t aware, tried, learned, squelch, seen;
};

struct saved_autoinscription {
    int16_t kind;
    std::string text;
};

struct saved_store {
    store record{};  // counters and owner; stock_count counts the kept entries
    saved_object stock[store_stock_size];
};

struct load_image {
    // Prefix and header.
    uint8_t format[4] = {};
    uint8_t version[4] = {};  // the program that wrote it: major, minor, patch, extra
    uint32_t header_reserved = 0;
    uint32_t save_time = 0;
    uint16_t lives = 0;
    uint16_t save_count = 0;
    uint32_t marker = 0;  // non-zero: the current layout's fields are present

    random_state_record random{};

    option_record options{};
    uint8_t autosave_enabled = 0;
    int16_t autosave_frequency = 0;

    std::vector<saved_message> messages;
    std::vector<saved_lore> lore;  // the races the file holds, from race 0
    std::vector<saved_kind_knowledge> kinds;
    bool kinds_seen_present = false;
    int quest_count = 0;
    int32_t quest_levels[saved_quest_count] = {};
    std::vector<artifact> artifacts;  // the whole table, the stored ones replaced
    std::vector<std::string> random_artifact_names;

    player_record player{};
    uint8_t squelch_levels[quality_group_count] = {};
    bool squelch_levels_present = false;
    std::vector<uint8_t> ego_squelch;  // the whole table's bytes, stored bits added
    std::vector<uint8_t> ego_seen;
    bool autoinscriptions_present = false;
    std::vector<saved_autoinscription> autoinscriptions;
    uint8_t bones_number = 0;
    uint8_t level_theft_count = 0;
    uint8_t monster_trap_count = 0;
    uint8_t glyph_count = 0;
    uint32_t flavour_seed = 0;
    uint32_t town_layout_seed = 0;
    int16_t level_feeling = 0;
    int32_t last_level_turn = 0;
    int32_t game_turn = 0;

    bool notes_present = false;
    std::string notes_opening_line;
    std::vector<note_record> notes;

    saved_object inventory[inventory_size];

    int store_count = 0;
    saved_store stores[saved_store_count];

    bool level_present = false;
    int16_t depth = 0;
    int16_t player_row = 0;
    int16_t player_column = 0;
    std::vector<uint8_t> flags;     // level_grid_count each, row-major
    std::vector<uint8_t> traps;
    std::vector<uint8_t> features;
    bool traps_present = false;
    std::vector<saved_object> level_objects;  // object list 1.. in order
    std::vector<monster> level_monsters;      // saved slots 1.. in order; race 0: dropped

    // Progress and error notes, in the order they arose.
    std::vector<std::string> notes_shown;
};

// The file's program version is older than major.minor.patch.
bool image_version_before(const load_image& image, int major, int minor, int patch);
