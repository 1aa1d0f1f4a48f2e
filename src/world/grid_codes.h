#pragma once
// The numbers the code gives meaning to: terrain features, the bits of the grid-flag layer and
// the projection flags the path tracer honours.
#include <cstdint>

// Terrain features by use. The terrain file names them; the code relies on these numbers.
enum feature_number : uint8_t {
    feat_nothing = 0,
    feat_floor = 1,
    feat_hidden_trap = 2,
    feat_warding_glyph = 3,
    feat_open_door = 4,
    feat_broken_door = 5,
    feat_up_staircase = 6,
    feat_down_staircase = 7,
    feat_lava = 8,
    feat_water = 9,
    feat_tree = 10,
    feat_trap_first = 16,  // visible trap of kind k: 16 + k
    feat_trap_last = 31,
    feat_closed_door = 32,
    feat_locked_door_first = 33,  // lock power 1..7
    feat_locked_door_last = 39,
    feat_jammed_door_first = 40,  // power 0..7
    feat_jammed_door_last = 47,
    feat_secret_door = 48,
    feat_rubble = 49,
    feat_magma = 50,
    feat_quartz = 51,
    feat_magma_hidden_treasure = 52,
    feat_quartz_hidden_treasure = 53,
    feat_magma_treasure = 54,
    feat_quartz_treasure = 55,
    feat_granite = 56,
    feat_inner_granite = 57,
    feat_outer_granite = 58,
    feat_solid_granite = 59,
    feat_permanent = 60,
    feat_inner_permanent = 61,
    feat_outer_permanent = 62,
    feat_solid_permanent = 63,  // the level border
    feat_shop_first = 64,       // the entrance of store s: 64 + s
    feat_shop_last = 72,
    feat_monster_trap_first = 80,
    feat_monster_trap_last = 95,
};

// Features from here up count as walls when neighbours are counted.
constexpr int feat_wall_first = feat_magma;
// The terrain table must reach past the highest feature the code places.
constexpr int terrain_records_needed = feat_monster_trap_last + 1;

// Bits of cave_flags.
enum grid_flag_bit : uint8_t {
    grid_remembered = 0x01,
    grid_glowing = 0x02,
    grid_vault = 0x04,
    grid_room = 0x08,
    grid_seen = 0x10,
    grid_in_view = 0x20,
    grid_temporary = 0x40,
    grid_wall = 0x80,  // blocks sight and projections; kept in step by set_grid_feature
};

// What a projection does and where it goes: shared by the path tracer and the projection engine.
enum projection_flag_bit : uint32_t {
    proj_from_target = 0x1,       // start at the target grid itself, no path
    proj_beam = 0x2,              // every path grid is hit at distance 0, no blast
    proj_spare_kin = 0x4,         // a casting monster's own race is left alone
    proj_arc = 0x8,               // the blast is a cone from the source toward the target
    proj_through = 0x10,          // go on past the target
    proj_stop_at_monster = 0x20,  // stop on the first occupied grid
    proj_grids = 0x40,            // run the grid-feature pass
    proj_objects = 0x80,          // run the object pass
    proj_monsters = 0x100,        // run the monster pass
    proj_player = 0x200,          // run the player pass
    proj_no_animation = 0x400,    // draw no pictures
    proj_note_monster = 0x800,    // negate the count when an occupant was passed
};
