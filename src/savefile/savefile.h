#pragma once
// The savefile: the whole game of one character in one checksummed file in the user data
// folder, replaced safely on every save and read back whole and checked before any of it is
// used.
#include <cstddef>
#include <cstdint>

#include "savefile/save_codec.h"

// Saves to savefile_path: the file is written beside it under ".new", synced and renamed over
// it, so a failure or crash at any point leaves a whole savefile. True when saved; then
// character_saved and save_just_written are set.
bool save_character_file();
// Loads savefile_path. True when a character was loaded, a dead one was put aside for a new
// character, or there is no path (nothing to load); false after showing why the file was
// refused, with the game as it was.
bool load_character_file();
// The same from the file's decoded bytes (its two sums included) and what checking the sums
// found: refused, shown and with the game as it was, unless it is whole.
bool load_decoded_savefile(const uint8_t* plain, size_t size, save_checksum_result sums);

// Kept with the game.
extern uint32_t save_time;                 // the clock when it was last saved
extern uint16_t save_count;                // saves of this character
extern uint16_t savefile_lives;            // characters that ended in this file before
extern uint32_t savefile_header_reserved;  // written as 0

// What a save draws from the clock and the generator and counts, fixed for tests that compare
// the bytes of two saves: a seed or time of -1 is drawn as usual.
struct savefile_seam_record {
    int fixed_seed;
    int64_t fixed_time;
    bool hold_count;
};
extern savefile_seam_record savefile_seam;
