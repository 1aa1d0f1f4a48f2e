#pragma once
// Squelching: objects the player marked as unwanted, by kind, by ego type or by quality once
// their quality is sensed or known, are hidden, dropped or destroyed without asking.
#include <cstdint>

struct object;

// Quality groups (weapons, missiles, armour, rings and amulets) and their levels 0..5.
constexpr int quality_group_count = 19;
constexpr int quality_level_count = 6;
constexpr int quality_group_rings = 17;
constexpr int quality_group_amulets = 18;
extern uint8_t quality_squelch_levels[quality_group_count];
extern const char* const quality_group_names[quality_group_count];
extern const uint8_t quality_group_tvals[quality_group_count];
extern const char* const quality_level_names[quality_level_count];
// The group of a class, or -1.
int quality_group_of_tval(int tval);

// The classes whose kinds can be marked one by one, with their menu names.
struct tval_entry {
    uint8_t tval;
    const char* name;
};
constexpr int kind_squelch_tval_count = 17;
extern const tval_entry kind_squelch_tvals[kind_squelch_tval_count];
// Every class by its plural name, sorted by tval; "????" for a class it does not hold.
constexpr int tval_name_count = 36;
extern const tval_entry tval_names[tval_name_count];
const char* tval_name(int tval);

bool object_is_squelched(const object* obj);
// Squelched, while option hide_squelchable is on.
bool object_is_hidden_by_squelch(const object* obj);

bool tval_in_kind_squelch_list(int tval);
// Some named kind of the class has been seen.
bool tval_any_kind_seen(int tval);

// Destroys every squelched object but artifacts under the player and in the pack, then says
// how many went.
void destroy_squelched_objects();
// Drops every squelched pack object not inscribed "!d" or "!*".
void drop_squelched_pack_objects();

// The pending work that drops squelched pack objects (under hide_squelchable).
void install_squelch_work();
