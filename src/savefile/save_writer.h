#pragma once
// Encodes the whole game into the savefile's bytes, block by block, and the records that
// several blocks share.
#include <cstdint>
#include <vector>

#include "savefile/save_codec.h"

struct object;
struct monster;
struct store;

// The whole file for the game as it stands: the prefix, every block and the two sums. Closes
// the gaps of the level's object and monster lists first; takes the seed, the clock and the
// save count as the seam allows.
void encode_savefile(std::vector<uint8_t>& out);

void put_save_object(save_encoder& e, const object& obj);
void put_save_monster(save_encoder& e, const monster& m);
void put_save_store(save_encoder& e, const store& s);
// The options block: only named options and window bits carry a bit and a mask.
void put_save_options(save_encoder& e);
// A grid layer as (count, value) runs of at most 255 grids over the 66 rows of 198 columns;
// value_of gives a grid's byte.
void put_save_run_length_layer(save_encoder& e, uint8_t (*value_of)(int row, int column));
