#pragma once
// The four pending-work sets of the player record. Code that changes the character only sets
// bits; the processors clear each bit just before its work, always in the same order, so a
// burst of changes costs one recalculation and one redraw.
//
// Each processor walks its rows once, in order: the bit, the bits its work also takes over
// (cleared with it when the work runs), the work. The owners of the work install it at
// start-up. A row without work clears its own bit and does nothing, except a window row,
// which keeps its bit until a refresher exists. Bits that no row names stay set.
#include <cstdint>

// notice_flags: pack housekeeping.
constexpr uint32_t notice_combine = 0x1;      // merge stacks, then arrange the quiver
constexpr uint32_t notice_reorder = 0x2;      // sort the pack
constexpr uint32_t notice_inscribe = 0x4;     // autoinscribe the pack, then the floor
constexpr uint32_t notice_pickup_step = 0x8;  // the player's turn picks up after a step
constexpr uint32_t notice_squelch = 0x10;     // drop squelched objects, under hide_squelchable
constexpr uint32_t notice_floor_step = 0x20;  // the player's turn describes the floor

// update_flags: recalculations. The view, monster and panel work waits until the map shows.
constexpr uint32_t update_bonuses = 0x1;
constexpr uint32_t update_light_radius = 0x2;
constexpr uint32_t update_hit_points = 0x10;
constexpr uint32_t update_mana = 0x20;
constexpr uint32_t update_specialties = 0x80;
constexpr uint32_t update_clear_view = 0x10000;
constexpr uint32_t update_recompute_view = 0x20000;
constexpr uint32_t update_monster_views = 0x10000000;
constexpr uint32_t update_monster_views_full = 0x20000000;  // with distances; takes 0x10000000
constexpr uint32_t update_panel = 0x80000000;

// redraw_flags: main-screen fields. All of it waits until the map shows.
constexpr uint32_t redraw_race_class = 0x1;
constexpr uint32_t redraw_title = 0x2;
constexpr uint32_t redraw_level = 0x4;
constexpr uint32_t redraw_experience = 0x8;
constexpr uint32_t redraw_stats = 0x10;
constexpr uint32_t redraw_armor = 0x20;
constexpr uint32_t redraw_hit_points = 0x40;
constexpr uint32_t redraw_mana = 0x80;
constexpr uint32_t redraw_gold = 0x100;
constexpr uint32_t redraw_depth = 0x200;
constexpr uint32_t redraw_shape = 0x400;
constexpr uint32_t redraw_health = 0x800;
constexpr uint32_t redraw_cut = 0x1000;
constexpr uint32_t redraw_stun = 0x2000;
constexpr uint32_t redraw_hunger = 0x4000;
constexpr uint32_t redraw_blind = 0x10000;
constexpr uint32_t redraw_confused = 0x20000;
constexpr uint32_t redraw_afraid = 0x40000;
constexpr uint32_t redraw_poisoned = 0x80000;
constexpr uint32_t redraw_state = 0x100000;
constexpr uint32_t redraw_speed = 0x200000;
constexpr uint32_t redraw_specialties = 0x400000;
constexpr uint32_t redraw_trap_detect = 0x800000;
constexpr uint32_t redraw_lower_status = 0x1000000;
constexpr uint32_t redraw_sidebar = 0x2000000;
constexpr uint32_t redraw_reserve_bar = 0x4000000;
constexpr uint32_t redraw_map = 0x8000000;
constexpr uint32_t redraw_clear_rows = 0x10000000;
constexpr uint32_t redraw_buttons = 0x20000000;
constexpr uint32_t redraw_effect_tags = 0x80000000;

// The fields the whole sidebar draws.
constexpr uint32_t redraw_sidebar_fields = redraw_race_class | redraw_title | redraw_level |
                                           redraw_experience | redraw_stats | redraw_armor |
                                           redraw_hit_points | redraw_mana | redraw_gold |
                                           redraw_depth | redraw_health | redraw_reserve_bar;
// Each of these redraws the whole status line, once per bit.
constexpr uint32_t redraw_status_line_bits = redraw_hunger | redraw_blind | redraw_confused |
                                             redraw_afraid | redraw_poisoned | redraw_state |
                                             redraw_speed | redraw_specialties |
                                             redraw_trap_detect | redraw_buttons;
// The fields the lower status draws: cut, stun, the status line and the effect tags.
constexpr uint32_t redraw_lower_status_fields =
    redraw_cut | redraw_stun | (redraw_status_line_bits & ~redraw_buttons) | redraw_effect_tags;

// subwindow_flags: sub-window contents, the bits of the window flag words of the option
// record. Work no existing term asks for is dropped.
constexpr uint32_t window_pack = 0x1;
constexpr uint32_t window_equipment = 0x2;
constexpr uint32_t window_character = 0x4;
constexpr uint32_t window_character_extra = 0x8;
constexpr uint32_t window_messages = 0x40;
constexpr uint32_t window_overhead_map = 0x80;
constexpr uint32_t window_monster_recall = 0x100;
constexpr uint32_t window_object_recall = 0x200;
constexpr uint32_t window_monster_list = 0x1000;

using pending_work = void (*)();
enum class pending_set : uint8_t { notice, update, redraw, window };

// Installs the work (or none) on every row of the set whose bit is among the bits; returns
// how many rows it changed.
int set_pending_work(pending_set set, uint32_t bits, pending_work work);
// Puts every row back as it starts: empty, but for the erasing of the rows below the
// message line, which this layer does itself.
void reset_pending_work();

// The update, redraw and window work, each only when its word is nonzero. Notice work is
// left to the game loop.
void handle_pending_updates();
void process_notice_flags();
void process_update_flags();
void process_redraw_flags();
void process_window_flags();
