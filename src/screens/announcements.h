#pragma once
// The commands that only show a message: the version, the level feeling and the challenge of
// a player ghost on the level.

constexpr int level_feeling_count = 11;
extern const char* const level_feeling_texts[level_feeling_count];
constexpr int ghost_challenge_count = 14;
extern const char* const ghost_challenge_phrases[ghost_challenge_count];

// 'V'.
void cmd_version_info();
// Ctrl-F, and on entering a level: the town, the themed level's message line, or the
// feeling (a feeling out of range is brought into range first).
void cmd_repeat_level_feeling();
// When a player ghost was placed on the new level.
void announce_ghost_challenge();
