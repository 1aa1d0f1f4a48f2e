#pragma once
// Magic on objects: a staircase under the player, enchanting, branding missiles, the timed
// weapon brands, the curse blasts, identifying, recharging devices and draining them for mana.
// Each prompted effect answers false only when the player chose nothing, so the caller can
// give the turn back.
struct object;

// Bits of add_enchantment_points' which.
constexpr int enchant_to_hit = 0x1;
constexpr int enchant_to_damage = 0x2;
constexpr int enchant_to_armour = 0x4;

// The per-mille chance that a point fails at the current bonus: 0 below 0, 1000 from 16 on.
int enchantment_failure(int bonus);

// The player's grid becomes a staircase (down in the town; up on a quest depth, at the
// deepest level and half the time elsewhere), its objects deleted; a grid that cannot be
// rewritten resists.
void create_stairs_under_player();

// Raises the asked bonuses by up to points, each point by the failure table, a stack's weight
// and an artifact's resistance; may break a curse. True when a point took.
bool add_enchantment_points(object* obj, int points, int which);
// Asks for a weapon (armour when armour points are given) and enchants it; false when none
// was chosen.
bool prompt_enchant_item(int to_hit, int to_damage, int to_armour);
// Asks for plain ammunition (of the class, when one of the three is given) and brands it with
// the ego (0 draws acid, lightning, fire or cold); an ego other than those and poison changes
// nothing and answers false.
bool brand_ammunition(int tval, int ego);

// Every other running brand fades with its text; a brand bit with turns then runs for them.
// (0, 0) ends every brand.
void set_temporary_weapon_brand(int brand, int turns);

// The worn body armour (wielded weapon) is cursed and broken unless an artifact resists; false
// when the slot is empty.
bool blast_armour_with_curse();
bool blast_weapon_with_curse();

// Asks for an object and identifies it; *identify* also learns it fully and shows it.
bool prompt_identify_item();
bool prompt_fully_identify_item();

// Asks for a staff, wand or rod and recharges it with the power; a failure backfires.
bool prompt_recharge_item(int power);
// Asks for a staff, wand or rod and turns its charges into mana.
bool drain_charges_to_mana();

// The item testers of the prompts.
bool is_weapon_item(const object* obj);
bool is_armour_item(const object* obj);
bool is_ammunition_item(const object* obj);
bool is_unidentified_item(const object* obj);
bool is_not_fully_known_item(const object* obj);
bool is_rechargeable_item(const object* obj);
