#pragma once
// The self-knowledge screen: what the character is and has, a sentence a line, paged over the
// whole screen.
#include <vector>

// The sentences in order: the shape, states, powers, resistances, sustains, what the
// equipment changes and what the weapon does. With all_flags the equipment's real flags are
// read, otherwise only those the player knows.
std::vector<const char*> self_knowledge_sentences(bool all_flags);

void show_self_knowledge(bool all_flags);
