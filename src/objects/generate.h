#pragma once
// Making new objects: a kind drawn for the level (or a special artifact outright), how magical
// it is, standard artifacts and ego items, bonuses, charges and extra powers, quantities, the
// level's rating for remarkable finds; and gold by level. Placing the result is the drops'.
#include <cstdint>

struct object;

// The coin kind generate_gold must use; 0 chooses by level. Set around one monster's drops.
extern int16_t forced_coin_kind;

// Magic power of a new object.
constexpr int power_very_bad = -2;
constexpr int power_bad = -1;
constexpr int power_average = 0;
constexpr int power_good = 1;
constexpr int power_great = 2;

// Ego types the magic step gives a meaning to.
constexpr int ego_featherweight = 10;  // lighter and stronger armour
constexpr int ego_forge_weapon = 77;   // a heavy two-dice weapon that lashes out with fire
constexpr uint8_t forge_weapon_activation = 245;

// Fills the cleared object with a new one for generation_level; good and great ask for
// quality, use_required_tval makes a nonzero required_tval binding. False when nothing could
// be chosen.
bool generate_object(object* obj, bool good, bool great, bool use_required_tval);
// The magic step on an object prepared from its kind, or carrying a preset artifact index.
void enchant_new_object(object* obj, int level, bool allow_artifacts, bool good, bool great);
// Fills the cleared object with coins for generation_level (or forced_coin_kind); false when
// there is no coin kind to use.
bool generate_gold(object* obj);

// The first kind 1..K-1 of the class and sub-kind, 0 when none; says nothing.
int lookup_kind_quietly(int tval, int sval);

// The object becomes an unmade artifact of its own kind / a special artifact made outright.
bool try_standard_artifact(object* obj);
bool try_special_artifact(object* obj);
// An ego type for the object at the power's sign: 0 none, else 2 (-2 for a cursed type) with
// the ego index set.
int roll_ego_type(object* obj, int power);

void enchant_weapon_bonuses(object* obj, int level, int power);
void enchant_armour_bonuses(object* obj, int level, int power);
void enchant_jewellery(object* obj, int level, int power);
void enchant_misc_object(object* obj);

// 0..max, around max * level / 128.
int level_scaled_bonus(int max, int level);

// The allocation filters of good requests and of a binding required tval.
bool kind_is_good_quality(int kind);
bool kind_has_required_tval(int kind);

// With cheat_peak on: "Artifact (...)", "Ego-item (...)" or "Object (...)".
void report_created_object(const object* obj);
