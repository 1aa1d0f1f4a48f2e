#pragma once
// How messages name a monster, as the player perceives it, and the message that tells how
// badly a monster was hurt.
#include <cstddef>
#include <cstdint>

// Mode bits of format_monster_name, combined by OR.
constexpr uint32_t name_objective = 0x01;           // "him", "her", "it"; with possessive, "itself"
constexpr uint32_t name_possessive = 0x02;          // "his", "its", or the name with "'s"
constexpr uint32_t name_indefinite_hidden = 0x04;   // unseen: "something" or "someone"
constexpr uint32_t name_indefinite_visible = 0x08;  // seen: "a " or "an " instead of "the "
constexpr uint32_t name_pronoun_hidden = 0x10;      // unseen: a pronoun of its sex
constexpr uint32_t name_pronoun_visible = 0x20;     // seen: a pronoun of its sex, not its name
constexpr uint32_t name_assume_hidden = 0x40;
constexpr uint32_t name_assume_visible = 0x80;
// The killer description: the name with an indefinite article, as if seen.
constexpr uint32_t name_killer = name_assume_visible | name_indefinite_visible;

// Callers' buffers; a longer name is cut.
constexpr size_t monster_name_size = 80;

// The name of the monster in the slot, as the mode asks, into dst (monster_name_size bytes).
void format_monster_name(char* dst, int monster, uint32_t mode);
// The race's name, bounded and terminated; the name's full length.
size_t copy_race_name(char* dst, size_t size, int race);
// One message on how much of its hit points the monster kept after the damage.
void report_monster_pain(int monster, int damage);
