#pragma once
// Parses a whole savefile from memory into a load image, checking every count and index
// against this program's tables as it goes. Nothing outside the image changes.
#include <cstddef>
#include <cstdint>

#include "savefile/load_image.h"
#include "savefile/save_codec.h"

// Bytes before the blocks: the plain prefix and the header up to the program version.
constexpr size_t save_prefix_and_version_bytes = save_plain_bytes + 16;

// From a file's plain bytes: the four prefix bytes and the program version (0.0 read as 0.2),
// with the format bytes put right (5, 2 read as 2, 5; a first byte above 2 as 1). False for a
// file too short to hold them and its two sums.
bool read_save_prefix(const uint8_t* plain, size_t size, load_image& image);
// Parses the plain bytes of a file whose sums were checked; false with the reason among the
// notes. The image starts from the live records.
bool parse_savefile(const uint8_t* plain, size_t size, load_image& image);
// Copies the live records the image starts from.
void start_load_image(load_image& image);
