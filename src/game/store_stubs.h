#pragma once
// Stand-ins for the editors the stores and the options menu reach that the game does not have
// yet. Each goes when its owner lands.

// The visuals and colours editors. Stand in: "That command is not available yet.", no energy.
void cmd_interact_visuals();
void cmd_interact_colours();
