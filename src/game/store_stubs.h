#pragma once
// Stand-ins for the editors a store's keys reach that the game does not have yet. Each says
// "That command is not available yet." and goes when its owner lands.
void cmd_interact_macros();
void cmd_interact_visuals();
void cmd_interact_colours();
