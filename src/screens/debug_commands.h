#pragma once
// The debug commands: one key after "Debug Command: " heals, edits, creates, summons, maps,
// teleports or shows the level's hidden maps. Most read the command's count as their number.
#include <cstdint>

struct object;

void run_debug_command();

// A number typed over its current value in a field of the width, read as a long and held to
// the range; false on Escape.
bool debug_ask_number(const char* prompt, long current, int width, long low, long high, long* out);

// The commands a key runs, each reading player->command_argument where it takes a number.
void debug_cure_all();
void debug_teleport_to_target();
void debug_edit_character();
void debug_rerate_hitpoints();
void debug_jump_level();
void debug_learn_all();
void debug_summon_random(int count);
void debug_summon_named(int race, bool group);
void debug_zap_monsters(int radius);
void debug_unhide_monsters(int radius);
void debug_query_grid();
void debug_show_scent_noise();

// Object commands (src/screens/debug_objects.cpp).
void debug_create_object();
void debug_create_artifact();
void debug_play_with_object();
// A kind index (or, in artifact mode, an artifact index) chosen from the class lists; 0 for
// none.
int debug_choose_kind(bool artifact_mode);
void debug_show_object(const object* obj);
void debug_show_flag_bits(uint32_t word, int row, int column);
void debug_tweak_object(object* obj);
void debug_reroll_object(object* obj);
void debug_object_statistics(object* obj);
void debug_object_quantity(object* obj);
// The artifact's name as a known object of its kind, without an article.
void debug_artifact_menu_name(char* buffer, int artifact_index);
