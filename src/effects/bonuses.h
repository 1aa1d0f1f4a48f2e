#pragma once
// The bonus calculation: rebuilds the computed part of the player record from the race, the
// class, the specialties, the twelve worn slots, the timed effects, the shape and the stats,
// marks the redraw and update work for what changed, and announces changes of evasion,
// launcher and weapon handling, weapon comfort and shield carrying once each.
#include <cstdint>

struct object;

// Silent calls (object information trying an object in the weapon slot) and calls while
// quiet_recalculation is above zero announce nothing; the previous_ fields then keep the last
// announced state, so the next announcing call reports what changed meanwhile. Nothing
// happens before the race and class records are pointed.
void compute_player_bonuses(bool silent);

// The carrying limit of the STR row in tenth-pounds.
int compute_carrying_limit();
// Skill adjustments of the class weapon weight window, the weapon specialties and blessing
// (sets weapon_discomfort), and of the launcher specialties by the ammunition fired.
int compute_weapon_hit_adjustment(int weight, const object* weapon);
int compute_launcher_hit_adjustment();
// Whether the shield goes on the back for the wielded weapon at the current STR row: a weapon
// that needs both hands, or would like both and is too heavy for the STR row. False without a
// weapon. Wearing, taking off and dropping decide it by the same rule.
bool shield_goes_on_back();

// Installs the five recalculations on their update rows.
void install_bonus_work();
