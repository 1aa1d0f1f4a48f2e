/*
 * Gives the preference targets their starting values; the glyph tables start zeroed.
 */
#include "interface/pref_targets.h"

uint8_t special_glyph_attrs[special_glyph_count];
uint8_t special_glyph_chars[special_glyph_count];

const char* pref_system_name = "win";
const char* pref_race_name = "";
const char* pref_class_name = "";
