#pragma once
// Settings that preference lines write and that belong to parts of the game built later:
// special pictures and the texts of the condition variables. The owners take these over as
// they come.
#include <cstdint>

constexpr int special_glyph_count = 256;

extern uint8_t special_glyph_attrs[special_glyph_count];
extern uint8_t special_glyph_chars[special_glyph_count];

// Texts of the condition variables: $SYS, $RACE and $CLASS ($GRAF is the tile set keyword of
// interface/display_flags.h, $PLAYER the savefile base name of the option record). Race and
// class stay "" until point_player_records names them.
extern const char* pref_system_name;
extern const char* pref_race_name;
extern const char* pref_class_name;
