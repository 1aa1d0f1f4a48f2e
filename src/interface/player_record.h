#pragma once
// The one player record: the character and everything the game keeps about it between two
// commands. Every layer reads it, from the command reader up, so it lives down here as plain
// data; the code that changes it lives with its owners.
#include <cstdint>

#include "foundation/term.h"

// The six stats, in the order of every stat array.
enum stat_index : uint8_t { stat_str, stat_int, stat_wis, stat_dex, stat_con, stat_chr };
constexpr int stat_count = 6;

constexpr int player_timer_count = 26;
constexpr int player_level_max = 50;
constexpr int learned_specialty_max = 10;
constexpr int history_line_count = 4;
constexpr int history_line_width = 60;
constexpr int cause_of_death_size = 80;
constexpr int unarmed_blow_memory = 12;

// Elements of resist_levels and known_resist_levels.
enum element_index : uint8_t {
    element_acid,
    element_lightning,
    element_fire,
    element_cold,
    element_poison,
    element_light,
    element_dark,
    element_confusion,
    element_sound,
    element_shards,
    element_nexus,
    element_nether,
    element_chaos,
    element_disenchantment,
};
constexpr int player_element_count = 14;

// Entries of ability_bytes, one flag each.
enum ability_index : uint8_t {
    ability_res_fear,
    ability_res_blind,
    ability_sust_str,
    ability_sust_int,
    ability_sust_wis,
    ability_sust_dex,
    ability_sust_con,
    ability_sust_chr,
    ability_slow_digest,
    ability_feather,
    ability_lite,
    ability_regen,
    ability_telepathy,
    ability_see_invis,
    ability_free_act,
    ability_hold_life,
    ability_impact,
    ability_aggravate,
    ability_teleport,
    ability_black_breath,  // the affliction: the bonus calculation sets it but never clears it
    ability_blessed,
};
constexpr int player_ability_count = 21;

// Values of shape_index.
enum shape_kind : uint8_t {
    shape_normal,
    shape_mouse,
    shape_ferret,
    shape_hound,
    shape_gazelle,
    shape_lion,
    shape_treant,
    shape_bat,
    shape_werewolf,
    shape_vampire,
    shape_wyrm,
    shape_bear,
};
constexpr int shape_count = 12;
// The shape is one the player has changed into.
constexpr bool is_changed_shape(uint8_t shape) { return shape >= shape_mouse && shape <= shape_bear; }

// Bits of special_attack_flags.
constexpr uint32_t attack_confusing_touch = 0x1;
constexpr uint32_t attack_evil = 0x2;
constexpr uint32_t attack_hit_and_run = 0x4;
constexpr uint32_t attack_special_shot = 0x8;
constexpr uint32_t attack_brand_acid = 0x10;  // the brands last while timer_weapon_brand runs
constexpr uint32_t attack_brand_lightning = 0x20;
constexpr uint32_t attack_brand_fire = 0x40;
constexpr uint32_t attack_brand_cold = 0x80;
constexpr uint32_t attack_brand_poison = 0x100;
constexpr uint32_t attack_brand_bits = 0x1F0;
constexpr uint32_t attack_holy = 0x200;
constexpr uint32_t attack_confusion_attempt = 0x10000;  // the unarmed blow being dealt tries it

struct player_record {
    // Identity and body.
    int16_t grid_row;
    int16_t grid_column;
    uint8_t sex_index;  // 0 female, 1 male
    uint8_t race_index;
    uint8_t class_index;
    uint8_t hit_die_size;
    uint8_t shape_index;  // a shape_kind
    int16_t age_years;
    int16_t height_inches;
    int16_t weight_pounds;
    int16_t social_rank;
    int32_t gold_pieces;

    // Progress.
    int16_t deepest_depth;
    int16_t current_depth;  // 0 the town
    int16_t highest_level;
    int16_t character_level;
    int32_t peak_experience;
    int32_t experience_points;
    uint16_t experience_remainder;  // in 1/65536
    int16_t hit_points_max;
    int16_t hit_points_now;
    uint16_t hit_points_remainder;
    int16_t mana_max;
    int16_t mana_now;
    uint16_t mana_remainder;
    int16_t stat_peak[stat_count];
    int16_t stat_now[stat_count];
    uint16_t unarmed_blow_history[unarmed_blow_memory];  // newest last

    // Timed effects, in this order.
    int16_t timer_haste;
    int16_t timer_slowness;
    int16_t timer_blindness;
    int16_t timer_paralysis;
    int16_t timer_confusion;
    int16_t timer_fear;
    int16_t timer_hallucination;
    int16_t timer_poison;
    int16_t cut_severity;
    int16_t stun_severity;
    int16_t timer_evil_protection;
    int16_t timer_magic_defence;
    int16_t timer_heroism;
    int16_t timer_berserk;
    int16_t timer_mystic_shield;
    int16_t timer_blessing;
    int16_t timer_see_invisible;
    int16_t timer_infravision;
    int16_t timer_telepathy;
    int16_t timer_concealment;
    int16_t timer_weapon_brand;
    int16_t timer_resist_acid;
    int16_t timer_resist_lightning;
    int16_t timer_resist_fire;
    int16_t timer_resist_cold;
    int16_t timer_resist_poison;
    int16_t recall_countdown;
    int16_t energy_store;
    int16_t nourishment;
    uint32_t special_attack_flags;  // attack_ bits
    uint8_t search_mode_on;
    uint8_t themed_level_now;
    uint32_t themed_levels_seen;  // bit type - 1
    uint32_t spells_worked_bits[2];
    int16_t hit_point_rolls[player_level_max + 1];  // by character level; entry 0 unused
    char cause_of_death[cause_of_death_size];
    char history_lines[history_line_count][history_line_width];

    // Game and level state.
    uint16_t game_won;
    uint16_t saved_flag_word;
    uint16_t score_penalty_flags;  // bit 2: debug mode was used
    uint8_t character_dead;
    uint8_t debug_mode_on;
    uint8_t game_active;
    uint8_t leaving_level_flag;
    uint8_t make_up_stair;
    uint8_t make_down_stair;
    int16_t carried_weight;
    int16_t pack_count;
    int16_t equipment_count;
    int16_t quiver_slots_used;
    int16_t target_is_set;
    int16_t target_monster;  // 0 for a grid target
    int16_t target_row;
    int16_t target_column;
    int16_t health_bar_monster;
    int16_t recall_race;
    int16_t recall_kind;

    // Command state.
    int16_t energy_spent;
    int16_t rest_counter;  // -1 rest to full hit points and mana, -2 also until no ailment
    int16_t run_counter;
    int16_t run_heading;
    int16_t run_previous_heading;
    uint8_t run_state[4];
    uint8_t auto_pickup_allowed;
    int16_t command_key;
    int16_t command_argument;
    int16_t command_repeats_left;
    int16_t command_heading;
    term_event command_event;  // a kind of 1024 is a resize
    int16_t command_item;      // 100 stands for index 0; 0 none
    int16_t item_list_shown;
    int16_t item_prompt_mode;  // 1 equipment, 2 pack, 4 floor
    int16_t queued_command;
    int16_t learnable_spells;

    // Encumbrance and handling; the previous_ values announce a change once.
    uint8_t previous_armour_encumbrance;
    uint8_t previous_glove_encumbrance;
    uint8_t previous_shield_on_back;
    uint8_t previous_heavy_weapon;
    uint8_t previous_heavy_launcher;
    uint8_t previous_weapon_discomfort;
    int16_t previous_light_radius;
    uint8_t armour_encumbrance;
    uint8_t glove_encumbrance;
    uint8_t shield_on_back;
    uint8_t heavy_weapon;
    uint8_t heavy_launcher;
    uint8_t weapon_discomfort;
    int16_t light_radius;

    // Pending work, the bits of interface/pending_work.h.
    uint32_t notice_flags;
    uint32_t update_flags;
    uint32_t redraw_flags;
    uint32_t subwindow_flags;

    // Computed by the bonus calculation; code that changes what it depends on sets an
    // update bit instead of writing here.
    int16_t stat_in_use[stat_count];
    int16_t stat_top[stat_count];
    int16_t stat_bonus[stat_count];
    int16_t stat_table_index[stat_count];
    uint8_t resist_levels[player_element_count];  // 20 no resistance, below vulnerable
    uint8_t known_resist_levels[player_element_count];
    uint8_t ability_bytes[player_ability_count];
    int16_t shown_to_hit;
    int16_t shown_to_dam;
    int16_t shown_armour_bonus;
    int16_t shown_base_armour;
    int16_t real_to_hit;
    int16_t real_to_dam;
    int16_t real_armour_bonus;
    int16_t real_base_armour;
    int16_t infravision_range;
    int16_t disarm_skill;
    int16_t device_skill;
    int16_t saving_throw;
    int16_t stealth_rating;
    int16_t search_skill;
    int16_t search_frequency;
    int16_t melee_skill;
    int16_t missile_skill;
    int16_t throwing_skill;
    int16_t digging_skill;
    uint32_t noise_level;
    int16_t blows_per_turn;
    int16_t shots_per_turn;
    uint8_t launcher_multiplier;
    uint8_t launcher_ammo_tval;
    int16_t speed_value;  // 110 normal
    uint8_t player_open_neighbours;  // open grids around the player, for the monsters

    // Specialties and gauges.
    uint8_t learned_specialties[learned_specialty_max];  // 255 empty
    int16_t free_specialty_slots;  // negative when slots were lost
    int16_t previous_free_specialty_slots;  // the free count last announced
    int16_t specialties_in_use;  // only this many learned entries count
    int16_t combat_gauge;
    int16_t spell_gauge;
    int16_t mana_absorb_pool;
    uint8_t evasion_level;
    uint8_t previous_evasion_level;
    uint8_t attuned_tval;
    uint8_t attuned_sval;
};

// The one record, for the whole run.
extern player_record* const player;
