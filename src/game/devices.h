#pragma once
// Staffs, wands and rods: the skill check every use passes, attunement, the boost roll, the
// three commands and the effect of each sub-kind.
struct object;
struct item_use;

// The skill a use rolls with: halved while confused, then (skill + 25) x 2 when attuned.
int device_use_skill(const object* obj);
// 35 above level 70 or level / 2 for an easy-to-use device, else min(level, 50).
int device_difficulty(const object* obj);
// The skill against the difficulty; true when the use works.
bool device_roll_succeeds(int skill, int difficulty);
// The whole check: the turn spent, the roll, and at a failure the input discarded under
// flush_failure and the failure text. The skill rolled with goes to *skill for the boost.
bool check_device_use(const object* obj, const char* failure, int* skill);
// The boost: skill >= rand(skill + 800) + 1.
bool device_check_passes(int skill);
// With Attunement, a device that is not easy to use attunes the player one time in three.
void try_device_attunement(const object* obj);
// One time in `chance` a known device teaches everything about its kind.
void learn_device_lore(const object* obj, int chance);

void cmd_use_staff();
void cmd_aim_wand();
void cmd_zap_rod();

// The sub-kinds' effects: true when noticed. A staff effect may keep the charge
// (use->used_up false); a rod effect not carried out gives its time back (use->abandoned).
bool use_staff_effect(int sval, bool boosted, item_use* use);
bool aim_wand_effect(int sval, int direction, bool boosted);
bool zap_rod_effect(int sval, int direction, bool boosted, item_use* use);
