#pragma once
// Eating food, quaffing potions and reading scrolls: the three commands and the effect of each
// sub-kind. An effect answers whether the player noticed it; a sub-kind without an effect, or
// past the tables, does nothing and is not noticed.
struct item_use;

void cmd_eat();
void cmd_quaff();
void cmd_read_scroll();

bool eat_food(int sval, item_use* use);
bool quaff_potion(int sval, item_use* use);
bool read_scroll(int sval, item_use* use);

// What the player's body shrugs off: the resist-percent entry above 0 for confusion and chaos,
// the ability bytes for the rest.
bool player_resists_blindness();
bool player_resists_fear();
bool player_resists_confusion();
bool player_resists_chaos();
bool player_has_free_action();
bool player_has_hold_life();
