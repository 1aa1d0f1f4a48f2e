#pragma once
// 'A': activating a worn object that carries an activation, the skill check with its own
// difficulty, the charging test, and the lore a ring, amulet or dragon armour may teach.
struct object;

// Known (or easy to know and aware) and carrying an activation.
bool is_activatable(const object* obj);
// The artifact's level, else the kind's (an artifact index past the table counts as none).
int activation_level(const object* obj);
// The skill against the level: device skill, halved while confused, less the difficulty.
int activation_margin(const object* obj);
// The rolls against the margin; true when the activation goes ahead.
bool activation_roll_succeeds(const object* obj, int margin);
// One time in 25 a plain ring, amulet or dragon armour teaches everything about its kind.
void learn_activation_lore(const object* obj);

void cmd_activate();
