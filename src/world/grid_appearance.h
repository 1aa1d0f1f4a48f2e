#pragma once
// What each level grid looks like on the map: one colour and one character, worked out afresh
// on every draw from what the player knows of the grid: remembered terrain with its light
// shades, the top object or a pile, a visible monster, the player, or hallucinated nonsense.
#include <cstdint>


// Map draws left before hallucination shows the next nonsense glyph.
extern int32_t hallucination_countdown;

// The colour pair of each breath of the first spell word, by bit: 0 none, 255 every colour.
constexpr uint8_t breath_many_colours = 255;
extern const uint8_t breath_colours[32][2];

// A glyph packed as colour * 256 + character.
constexpr uint8_t glyph_colour(uint16_t glyph) { return static_cast<uint8_t>(glyph >> 8); }
constexpr uint8_t glyph_char(uint16_t glyph) { return static_cast<uint8_t>(glyph & 0xFF); }

// Both bytes of a picture (tile) glyph carry bit 7.
constexpr uint8_t picture_bit = 0x80;

// Graphics are on with a tile set whose tiles come in lit, dark and torch-lit versions.
bool tile_set_is_shaded();

// The glyph to draw at the grid, and the terrain glyph alone (the tile layer beneath in tile
// modes). The grid must be on the level.
void get_grid_glyph(int row, int column, uint8_t* attr, uint8_t* character, uint8_t* terrain_attr,
                    uint8_t* terrain_char);
// The same from the default glyphs, without tile shading, squelching or objects on trees and
// rubble: for the overhead window and screen dumps.
void get_grid_glyph_plain(int row, int column, uint8_t* attr, uint8_t* character);

// The map glyph of an object kind: its flavour's while it has one (not an aware scroll's in
// graphics mode), else its own.
uint16_t kind_map_glyph(int kind);

// A colour for a race that flickers: one of its breaths' colours, or any colour.
uint8_t pick_breath_colour(int race);

// Random packed glyphs in colours 1..15: a monster letter, an object symbol, or either (three
// times in four a monster).
uint16_t random_monster_glyph();
uint16_t random_object_glyph();
uint16_t random_hallucination_glyph();
