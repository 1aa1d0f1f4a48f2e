#include "interface/pref_targets.h"

uint8_t object_class_colours[object_class_count];
uint8_t quality_squelch_levels[quality_group_count];
uint8_t special_glyph_attrs[special_glyph_count];
uint8_t special_glyph_chars[special_glyph_count];

autoinscription_setter set_kind_autoinscription_hook = nullptr;

const char* pref_system_name = "win";
const char* pref_race_name = "";
const char* pref_class_name = "";
