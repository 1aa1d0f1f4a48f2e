#pragma once
// Looking about and targeting from the command line; neither takes time.

// 'l': steps through what is interesting on the panel.
void cmd_look();
// '*': picks a monster or a grid as the target.
void cmd_target();
