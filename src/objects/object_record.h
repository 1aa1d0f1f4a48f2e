#pragma once
// The object record every object of the game lives in (on the floor, carried by a monster, in
// the pack, the equipment, the quiver or a store), the player's inventory and the level's
// object list. The operations on them live with their owners.
#include <cstdint>

struct object {
    int16_t kind;  // object kind; 0 marks an empty record or slot
    uint8_t y;
    uint8_t x;
    uint8_t tval;
    uint8_t sval;
    int16_t pval;
    uint8_t discount;  // 80 marks conjured food and a rebalanced throwing weapon
    uint8_t number;    // at most 99
    int16_t weight;    // one item, tenths of a pound
    uint8_t artifact;
    uint8_t ego;
    uint8_t extra_kind;  // 0 none, 1 sustain, 2 high resistance, 3 ability, 4 weapon quality,
                         // 255 activation
    uint8_t extra_index;
    int16_t to_h;
    int16_t to_d;
    int16_t to_a;
    int16_t ac;
    uint8_t dd;
    uint8_t ds;
    int16_t timeout;
    uint8_t ident;
    uint8_t marked;   // seen on the map
    uint8_t feeling;  // 0..10
    uint16_t note;    // interned inscription, 0 none
    uint32_t found_depth;
    int16_t next_object;   // next of the same pile, 0 ends
    int16_t held_monster;  // carrying monster, 0 none
};

// Knowledge bits of ident.
constexpr uint8_t ident_sensed = 0x01;
constexpr uint8_t ident_price_settled = 0x02;
constexpr uint8_t ident_known_empty = 0x04;
constexpr uint8_t ident_known = 0x08;
constexpr uint8_t ident_carried_mark = 0x10;
constexpr uint8_t ident_fully_known = 0x20;
constexpr uint8_t ident_cursed = 0x40;
constexpr uint8_t ident_broken = 0x80;

// The player's 47 slots: pack 0-22, overflow 23, equipment 24-35 (36 never used), quiver 37-46.
constexpr int inventory_size = 47;
constexpr int pack_slot_count = 23;
constexpr int overflow_slot = 23;
constexpr int slot_weapon = 24;
constexpr int slot_bow = 25;
constexpr int slot_left_ring = 26;
constexpr int slot_right_ring = 27;
constexpr int slot_amulet = 28;
constexpr int slot_light = 29;
constexpr int slot_body_armour = 30;
constexpr int slot_cloak = 31;
constexpr int slot_shield = 32;
constexpr int slot_helm = 33;
constexpr int slot_gloves = 34;
constexpr int slot_boots = 35;
constexpr int slot_unused = 36;
constexpr int quiver_first_slot = 37;
constexpr int quiver_slot_count = 10;
// At most this many objects of a pile are listed.
constexpr int floor_list_limit = 23;

extern object* inventory;  // inventory_size records, allocated at start-up

// The level's objects: level_object_max records, slot 0 never used.
extern object* object_list;
extern int16_t object_max;    // one past the highest record in use
extern int16_t object_count;  // live objects
