#include "game/specialty_names.h"

#include <array>
#include <cstddef>

namespace {

struct named_number {
    int number;
    const char* name;
};

constexpr named_number names[] = {
    {0, "Armor Mastery"},
    {1, "Shield Mastery"},
    {2, "Armor Proficiency"},
    {3, "Evasion"},
    {4, "Magic Resistance"},
    {5, "Phasewalking"},
    {6, "Unlight"},
    {20, "Armsman"},
    {21, "Fast Attacking"},
    {22, "Marksman"},
    {23, "Piercing Shot"},
    {24, "Mighty Throw"},
    {25, "Power Strike"},
    {26, "Martial Arts"},
    {27, "Mana Burn"},
    {40, "Beguile"},
    {41, "Enhance Magic"},
    {42, "Fast Casting"},
    {43, "Power Siphon"},
    {44, "Heighten Magic"},
    {45, "Soul Siphon"},
    {46, "Harmony"},
    {48, "Channeling"},
    {49, "Attunement"},
    {60, "Athletics"},
    {61, "Clarity"},
    {63, "Fury"},
    {64, "Meditation"},
    {65, "Regeneration"},
    {66, "Extra Trap"},
    {67, "Holy Light"},
    {128, "Sword Preference"},
    {129, "Polearm Preference"},
    {130, "Hafted Preference"},
    {131, "Sling Preference"},
    {132, "Bow Preference"},
    {133, "Crossbow Preference"},
    {137, "Sword Distaste"},
    {138, "Polearm Distaste"},
    {139, "Hafted Distaste"},
    {140, "Sling Distaste"},
    {141, "Bow Distaste"},
    {142, "Crossbow Distaste"},
    {146, "Hardy"},
    {147, "Ravenous"},
    {148, "Divine Recovery"},
    {149, "Shadow"},
    {150, "Treeish"},
    {151, "Shapeshifter"},
    {192, "Fast Bow Shots"},
    {193, "Very Fast Bow Shots"},
    {194, "Fast Sling Shots"},
    {195, "Very Fast Sling Shots"},
    {196, "Fast Crossbow Shots"},
    {197, "Very Fast Crossbow Shots"},
    {201, "Assassinate"},
    {202, "Deadly Shot"},
    {203, "Backstab"},
    {204, "Crowd Combat [40]"},
    {205, "Strong Shield Bashing"},
    {206, "Unarmed Combat"},
    {207, "Edged Weapon Distaste"},
    {209, "Charms"},
    {210, "Magic Device Expertise"},
    {211, "Full Spellcaster"},
    {212, "Extra Spell Beaming"},
    {214, "Lore"},
    {215, "Pious"},
    {216, "Relentless [30, 40]"},
    {217, "Monster Probing [35]"},
    {218, "Evil"},
    {219, "Pickpocketing"},
    {220, "Detailed Object Sensing"},
    {221, "Trap Setting"},
    {222, "Woodsmanship"},
    {223, "Specialization [1]"},
};

constexpr std::array<const char*, specialty_name_count> by_number() {
    std::array<const char*, specialty_name_count> table{};
    for (const named_number& row : names) table[row.number] = row.name;
    return table;
}

constexpr std::array<const char*, specialty_name_count> name_table = by_number();

}  // namespace

const char* specialty_display_name(int number) {
    if (number < 0 || number >= specialty_name_count) return "";
    const char* name = name_table[static_cast<std::size_t>(number)];
    return name ? name : "";
}
