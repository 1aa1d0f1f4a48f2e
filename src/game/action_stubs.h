#pragma once
// Stand-ins for the actions a step may lead to whose owners have not landed. Each does the
// least that is true and goes when its owner lands:
// - attack_monster_at: no blow is struck; "There is a monster in the way!", a disturbance and
//   no time taken;
// - hurt_player_fire: the damage without resistance or harm to the pack;
// - cmd_open, cmd_disarm: "That command is not available yet." and no time taken.

// Melee against the monster on the grid.
void attack_monster_at(int row, int column);
// Fire damage to the player.
void hurt_player_fire(int damage, const char* cause);
// The door and disarming commands, which easy_open and easy_disarm start from a step.
void cmd_open();
void cmd_disarm();
