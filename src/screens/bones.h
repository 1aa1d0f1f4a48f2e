#pragma once
// The bones file a dead character leaves for its ghost: name, sex, race and class, and a
// message for the ghost to say or a description to add to it, in the user data folder's bone
// folder as "bone.NNN" by the depth of the death (1..127, what the ghost reader opens).
#include <cstdint>

constexpr int ghost_text_size = 80;
constexpr int bones_number_limit = 127;
constexpr int bones_name_attempts = 5;

// The text typed for the ghost, ended and capitalised; "" for none.
extern char ghost_text[ghost_text_size];

// The number of the bones file tried at each attempt (0-4): the depth first, then depths
// within 3 of it; 0 when that number lies above 127 and is passed over.
int bones_file_number(int depth, int attempt);
// Writes the bones file of the dead player, asking for a ghost text; nothing for a death in
// the town, for a character marked as not scoring, or when no name is free.
void write_bones_file();
// Asks for the ghost's message (type 1) or description (type 2) on rows 14 to 18; none for
// any other type. The text ends in '.', '!' or '?' and starts with a capital.
const char* ask_ghost_text(int type);
