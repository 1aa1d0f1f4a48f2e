#pragma once
// Preference lines of the player's current visuals and of the colour table: one "# name"
// line, the value line and an empty line per entry. The dumps of the visuals and colours
// screens use them, and the HTML screen dump keeps the visuals in a file with them.
#include <cstdio>

// Each returns false when a write failed.
bool write_monster_visual_lines(std::FILE* file);
bool write_object_visual_lines(std::FILE* file);
// Terrains that show themselves, and terrain 2 always.
bool write_terrain_visual_lines(std::FILE* file);
bool write_flavor_visual_lines(std::FILE* file);
// Entries with any byte not 0; above 15 named "unknown".
bool write_colour_lines(std::FILE* file);

// Void-returning forms for the preference dump rows.
void dump_monster_visuals(std::FILE* file);
void dump_object_visuals(std::FILE* file);
void dump_terrain_visuals(std::FILE* file);
void dump_flavor_visuals(std::FILE* file);
void dump_colours(std::FILE* file);
