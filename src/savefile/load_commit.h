#pragma once
// Moves a whole, checked load image into the game's records. Nothing here can refuse.
#include "savefile/load_image.h"

// The level's monsters and objects go first; the saved ones come back in order, monsters
// before the objects they carry, without merging stacks or changing what the player remembers.
void commit_load_image(const load_image& image);
