#pragma once
// The abilities menu: the learned specialties, the class's and the race's special abilities,
// and the race's intrinsic powers in sentences, each described under the cursor.
#include <cstddef>

// Fills the buffer (emptied first, cut to its size) with the sentences for the flags of the
// race's second and third flag words; returns the buffer.
char* describe_racial_intrinsics(char* buffer, size_t size, unsigned flags2, unsigned flags3);

void list_player_abilities();
