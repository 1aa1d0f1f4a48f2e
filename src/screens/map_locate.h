#pragma once
// 'L': scrolls the map by half panels and names the shown sector against the player's.

void cmd_locate_map_sector();
