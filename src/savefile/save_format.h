#pragma once
// What the writer and the reader agree on besides the blocks themselves: the format and
// program version bytes, the marker of the current layout, the limits of this program's
// tables that a file is checked against, and the place of the random artifacts.
#include <cstddef>
#include <cstdint>

constexpr uint8_t save_format_bytes[3] = {2, 9, 1};
constexpr uint8_t save_program_version[3] = {1, 1, 0};
constexpr uint32_t save_layout_marker = 0xFFFFFFFF;

constexpr size_t savefile_size_limit = 4 * 1024 * 1024;
constexpr size_t save_write_chunk = 64 * 1024;

constexpr int first_random_artifact = 210;
constexpr int saved_quest_count = 4;
constexpr int saved_store_count = 9;
constexpr int saved_hit_point_rolls = 50;
constexpr int saved_message_limit = 2047;
constexpr int compressed_message_count = 40;
constexpr int saved_lore_words = 7;
constexpr int saved_themed_level_types = 6;
constexpr uint8_t empty_specialty = 255;
constexpr int learned_specialty_numbers = 128;  // learned specialties are 0..127

// Kept lengths of the texts the reader takes (the stored text is consumed whole).
constexpr size_t saved_message_longest = 127;
constexpr size_t saved_inscription_longest = 127;
constexpr size_t saved_autoinscription_longest = 79;
constexpr size_t saved_artifact_name_longest = 63;

constexpr const char* const broken_ghost_name = "Broken Ghost";
constexpr int ghost_placeholder_bytes = 60;
constexpr size_t ghost_placeholder_name_size = 64;

// The random artifacts this program's artifact table holds.
int random_artifact_count();
// The fixed artifacts: those below the first random one.
int fixed_artifact_count();
