#pragma once
// The bytes of one score record written out field by field, for tests that check or plant a
// score file without the record's own layout.
#include <string>

// Hero, a male of race 1 and class 1, level 12 (highest 14), died at depth 3 (deepest 5) by
// "a cave spider" on Jan 1 26 with 1734 points, 567 gold after 89012 turns.
std::string known_score_record_bytes();
// The same record with other points (right-aligned in nine characters) and name.
std::string score_record_bytes(long points, const std::string& name);
