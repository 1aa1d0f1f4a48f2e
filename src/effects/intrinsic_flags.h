#pragma once
// What the character has by nature rather than by equipment: the race's flag words, the grants
// and weaknesses of some specialties, and the eleven shapes with their stat and skill changes.
// The bonus calculation applies them; the character sheets show them in the player's column.
#include <cstdint>

// Overwrites the three object flag words with the race's intrinsic words and the specialty
// grants; with the shape also the current shape's grants (these reach only the sheets: the
// bonus calculation acts on a shape through the two operations below).
void collect_intrinsic_flags(uint32_t* f1, uint32_t* f2, uint32_t* f3, bool with_shape);
// The weaknesses of the specialties and the current shape: a bit set means worse off.
void collect_intrinsic_vulnerabilities(uint32_t* f1, uint32_t* f2, uint32_t* f3);
// Adds the current shape's stat modifiers (in steps) to stat_bonus.
void apply_shape_stat_changes();
// Changes combat values, skills, resistances and ability bytes for the current shape, then
// keeps both resistance arrays within their limits.
void apply_shape_skill_changes();
