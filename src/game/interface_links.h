#pragma once
// The game's answers to the questions the interface layer asks about the level and the pack.
#include <cstdint>

// The player stands on a store entrance (features 64-72).
bool player_on_store_entrance();
// "^" marks naming the key or '*' on the inscriptions of the worn and quivered items.
int count_command_checks(uint8_t key);

// Installs these, the preference lines about records and the random names of the name
// prompt as the interface's hooks.
void install_interface_links();
