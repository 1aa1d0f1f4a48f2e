#pragma once
// Whether a character is in play, for the layers below the game.
#include <cstdint>

// Set by the game entry once the character and its first level exist.
extern uint8_t character_ready;

// True while a character is in play and alive (messages are logged only then).
bool character_in_play();
