#pragma once
// Settings that preference lines write and that belong to parts of the game built later:
// the object class colours, quality squelch levels, special pictures, the autoinscription
// setter and the texts of the condition variables. The owners take these over as they come.
#include <cstdint>

constexpr int object_class_count = 128;
constexpr int quality_group_count = 19;
constexpr int quality_level_count = 6;  // levels 0-5
constexpr int special_glyph_count = 256;

extern uint8_t object_class_colours[object_class_count];
extern uint8_t quality_squelch_levels[quality_group_count];
extern uint8_t special_glyph_attrs[special_glyph_count];
extern uint8_t special_glyph_chars[special_glyph_count];

// Stores (or with an empty text deletes) an object kind's autoinscription; false when the
// list refuses it. Until the list is installed here, "B:" lines are checked and dropped.
using autoinscription_setter = bool (*)(int kind, const char* text);
extern autoinscription_setter set_kind_autoinscription_hook;

// Texts of the condition variables: $SYS, $RACE and $CLASS ($GRAF is the tile set keyword of
// interface/display_flags.h, $PLAYER the savefile base name of the option record). Race and
// class stay "" until point_player_records names them.
extern const char* pref_system_name;
extern const char* pref_race_name;
extern const char* pref_class_name;
