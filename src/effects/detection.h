#pragma once
// Detection around the player: what lies within the radius (grid distance) becomes known on the
// map. With flash set the area is flashed first (only under show_detect). Each answers whether
// anything was found; trap detection always answers true. A radius below 0 acts as 0.

bool detect_nearby_traps(int radius, bool flash);
bool detect_nearby_doors(int radius, bool flash);
bool detect_nearby_stairs(int radius, bool flash);
bool detect_nearby_buried_gold(int radius, bool flash);
bool detect_nearby_gold(int radius, bool flash);
bool detect_nearby_objects(int radius, bool flash);
bool detect_nearby_magic_objects(int radius, bool flash);
bool detect_nearby_monsters(int radius, bool flash);
bool detect_nearby_invisible_monsters(int radius, bool flash);
bool detect_nearby_evil_monsters(int radius, bool flash);
bool detect_nearby_living_monsters(int radius, bool flash);
// All of the above but magic objects and evil and living monsters, with one flash.
bool detect_nearby_everything(int radius, bool flash);

// Draws the detection picture over the area on the panel, waits once and redraws it.
void flash_detect_area(int radius);

// The special picture that flashes a detected area.
constexpr int detect_flash_picture = 59;
