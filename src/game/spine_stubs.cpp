#include "game/spine_stubs.h"

#include <cstring>

#include "data/chosen_records.h"
#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/records.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "game/command_table.h"
#include "game/game_entry.h"
#include "game/game_state.h"
#include "game/energy.h"
#include "game/specialties.h"
#include "game/tracking.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "objects/object_record.h"
#include "world/level_layers.h"
#include "world/map_panel.h"

// The turn, the tick and the level builder are weak: the game tests record them.
[[gnu::weak]] void run_monster_turns(uint8_t) {}
[[gnu::weak]] void reset_monster_turn_marks() {}
[[gnu::weak]] void run_world_tick() {}

[[gnu::weak]] bool load_character_file() {
    game_turn = 0;
    player->character_dead = 0;
    if (!savefile_path[0]) return true;
    show_message("Savefiles cannot be read yet.");
    term_refresh();
    return false;
}

[[gnu::weak]] void create_character() {
    player_record* p = player;
    *p = player_record{};
    point_player_records();
    p->character_level = p->highest_level = 1;
    p->hit_points_max = p->hit_points_now = 10;
    p->speed_value = normal_speed;
    p->nourishment = 5000;
    for (int s = 0; s < stat_count; s++) p->stat_peak[s] = p->stat_now[s] = 10;
    copy_bounded(p->cause_of_death, "(alive and well)", sizeof p->cause_of_death);
    for (uint8_t& slot : p->learned_specialties) slot = 255;
    if (inventory) std::memset(static_cast<void*>(inventory), 0, inventory_size * sizeof(object));
}

[[gnu::weak]] void generate_new_level() {
    std::memset(cave_feature, feat_solid_permanent, level_grid_count);
    std::memset(cave_flags, 0, flag_grid_count);
    std::memset(cave_object_index, 0, level_grid_count * sizeof *cave_object_index);
    std::memset(cave_monster_index, 0, level_grid_count * sizeof *cave_monster_index);
    for (int row = 0; row < level_height; row++)
        for (int column = 0; column < level_width; column++) {
            bool inside = row > town_first_row && row < town_row_end - 1 && column > town_first_col &&
                          column < town_col_end - 1;
            set_grid_feature(row, column, inside ? feat_floor : feat_solid_permanent);
            cave_flags[pack_grid(row, column)] |= grid_remembered | (inside ? grid_glowing | grid_room : 0);
        }
    int row = (town_first_row + town_row_end) / 2, column = (town_first_col + town_col_end) / 2;
    set_grid_feature(row, column, feat_down_staircase);
    player->grid_row = static_cast<int16_t>(row);
    player->grid_column = static_cast<int16_t>(column);
    cave_monster_index[layer_index(row, column)] = -1;
    level_feeling = 0;
    level_ready = 1;
}

uint32_t flavour_seed = 0;
void assign_flavours() {}
namespace {

template <typename record>
void restore_visuals_of(record* table, int count) {
    for (int i = 0; table && i < count; i++) {
        table[i].display_attr = table[i].default_attr;
        table[i].display_char = table[i].default_char;
    }
}

}  // namespace

int restore_default_visuals() {
    if (!limits) return 0;
    restore_visuals_of(terrain_table, limits->terrain_count);
    restore_visuals_of(object_kind_table, limits->object_kind_count);
    restore_visuals_of(monster_race_table, limits->monster_race_count);
    restore_visuals_of(flavor_table, limits->flavor_count);
    return 0;
}

void clear_monster_list() {}
void shrink_monster_list(int) {}
void refresh_monster_view(int, bool) {}

void show_visible_monster_list() {
    int width = 0, height = 0;
    term_query_size(&width, &height);
    for (int row = 0; row < height; row++) term_erase_cells(0, row, width);
}

void hurt_player(int damage, const char* cause) {
    player_record* p = player;
    if (p->character_dead) return;
    disturb_player(damage > 0 ? 2 : 1);
    p->hit_points_now = static_cast<int16_t>(p->hit_points_now - damage);
    p->redraw_flags |= redraw_hit_points;
    if (p->hit_points_now >= 0) return;
    show_message("You die.");
    copy_bounded(p->cause_of_death, cause ? cause : "", sizeof p->cause_of_death);
    p->character_dead = 1;
    p->leaving_level_flag = 1;
}

namespace {

bool shapechanged() { return player->shape_index >= shape_mouse && player->shape_index <= shape_bear; }

void take_shape(uint8_t shape) {
    player->shape_index = shape;
    player->update_flags |= update_bonuses | update_mana;
    player->redraw_flags |= redraw_shape | redraw_mana;
    player->energy_spent = 100;
}

}  // namespace

void return_to_normal_form() {
    if (!shapechanged()) {
        show_message("You aren't in another form right now.");
        return;
    }
    if (ask_yes_no("Really return to normal? ")) take_shape(shape_normal);
}

void assume_bear_form() {
    if (shapechanged() || !player_has_specialty(specialty_bearskin)) return;
    if (ask_yes_no("Assume the form of a bear? ")) take_shape(shape_bear);
}

void run_options_menu() {}
void run_debug_command() { cmd_not_available(); }

int pick_up_floor(bool) { return 0; }
void continue_running(int) { player->run_counter = 0; }

char slot_label(int slot) {
    if (slot < pack_slot_count + 1) return static_cast<char>('a' + slot);
    if (slot < quiver_first_slot) return static_cast<char>('a' + slot - slot_weapon);
    return static_cast<char>('0' + slot - quiver_first_slot);
}

void drop_object_near(const object*, int, int, int) {}

void adjust_pack_count(int slot, int change) {
    if (!inventory || slot < 0 || slot >= inventory_size) return;
    int number = inventory[slot].number + change;
    inventory[slot].number = static_cast<uint8_t>(number < 0 ? 0 : number > 255 ? 255 : number);
}

void report_pack_item(int) {}

void tidy_pack_slot(int slot) {
    if (!inventory || slot < 0 || slot >= inventory_size || inventory[slot].number) return;
    inventory[slot] = object{};
}
