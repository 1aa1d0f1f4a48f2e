/*
 * Turns a hand-written list of numbered rows into two lookup tables, one of names and one of
 * descriptions, while the program is being compiled. Each table is built by the same function,
 * which is told which column to copy, so both share one numbering and cannot drift apart. Code
 * elsewhere can index the tables directly with a number it knows to be in range, or call the
 * lookup function, which checks the range first. Nothing here changes at run time, and no order of
 * calls is needed.
 */
#include "game/specialty_names.h"

#include <array>
#include <cstddef>

namespace {

// One source row. The rows exist to feed the tables, so a lookup costs one index and no search.
struct named_number {
    // The index the row gets in both tables. It must lie from 0 to specialty_name_count - 1, and
    // if two rows shared a number the later one would win.
    int number;
    // Points at a string literal, which lives as long as the program, so the tables can copy the
    // pointer and nobody frees it.
    const char* name;
    // May be "", as in many rows from 129 up. The number then has a display name but no text to
    // show under a cursor.
    const char* description;
};

// Gaps in the numbering are allowed, such as 7 to 19 or 47, and leave "" in both tables. The
// increasing order is for the reader, since by_number places each row by its number and not by its
// position.
constexpr named_number names[] = {
    {0, "Armor Mastery",
     "Increases the effects of body armor."},
    {1, "Shield Mastery",
     "Improves shield AC, chance of shield deflection, and damage from shield bashes."},
    {2, "Armor Proficiency",
     "Reduces mana penalties for armor use."},
    {3, "Evasion",
     "Gives a good chance to avoid melee attacks and a great chance to avoid missile weapons when lightly armored."},
    {4, "Magic Resistance",
     "Improves your saving throws."},
    {5, "Phasewalking",
     "Causes you to speed up after teleporting.  Gives resistance to hostile teleportation."},
    {6, "Unlight",
     "Increases AC and gives damage resistance in the dark.  Gives stealth and resist darkness.  Allows you to take actions (like reading) without light.  Reduces light radius."},
    {20, "Armsman",
     "Grants extra critical hits with melee weapons."},
    {21, "Fast Attacking",
     "Gives you extra melee attacks; better when you have more attacks to begin with.  Works armed and unarmed."},
    {22, "Marksman",
     "Grants extra critical hits in ranged combat."},
    {23, "Piercing Shot",
     "Gives your successful bow and crossbow attacks a chance of continuing to additional targets."},
    {24, "Mighty Throw",
     "Allows you to hurl throwing weapons and other objects great distances."},
    {25, "Power Strike",
     "Gives you a stronger barehanded attack."},
    {26, "Martial Arts",
     "Gives you a powerful unarmed attack."},
    {27, "Mana Burn",
     "Allows you to burn monster mana in melee.  Mana burned adds to melee damage."},
    {40, "Beguile",
     "Enhances your power to slow, sleep, confuse, or turn your enemies."},
    {41, "Enhance Magic",
     "Increases the effects and durations of beneficial magical effects."},
    {42, "Fast Casting",
     "Increases spell casting speed, especially for low level spells from high level casters."},
    {43, "Power Siphon",
     "Steals mana from monsters after they cast spells."},
    {44, "Heighten Magic",
     "Causes spells cast in rapid succession to become increasingly powerful."},
    {45, "Soul Siphon",
     "Gives you mana when you slay monsters.  May cause damage when overloaded."},
    {46, "Harmony",
     "Causes you to gain hit points when casting spells."},
    {48, "Channeling",
     "Makes your spells stronger when your mana level is high."},
    {49, "Attunement",
     "Allows you to become 'attuned' to one type of rod, wand, or staff at a time.  Attuned items are easier to activate and more likely to have critical effects."},
    {60, "Athletics",
     "Increases and partially sustains Dexterity and Constitution and provides a 5% hitpoint boost."},
    {61, "Clarity",
     "Increases and partially sustains Intelligence and Wisdom and provides a 5% mana boost."},
    {63, "Fury",
     "Allows you to move faster after attacking or being damaged."},
    {64, "Meditation",
     "Improves mana regeneration; cumulative with other forms of regeneration."},
    {65, "Regeneration",
     "Improves hit point regeneration; cumulative with other forms of regeneration."},
    {66, "Extra Trap",
     "Allows you to set an additional monster trap, and to learn to set more advanced types of traps."},
    {67, "Holy Light",
     "Increases light radius.  Causes undead, evil, and light-sensitive creatures to take extra melee damage and makes them fear your light-based spells.  Grants resistance to light."},
    {128, "Sword Preference",
     "You are slightly more skilled with swords than other melee weapons."},
    {129, "Polearm Preference", ""},
    {130, "Hafted Preference", ""},
    {131, "Sling Preference", ""},
    {132, "Bow Preference", ""},
    {133, "Crossbow Preference", ""},
    {137, "Sword Distaste", ""},
    {138, "Polearm Distaste", ""},
    {139, "Hafted Distaste", ""},
    {140, "Sling Distaste", ""},
    {141, "Bow Distaste", ""},
    {142, "Crossbow Distaste", ""},
    {146, "Hardy", ""},
    {147, "Ravenous", ""},
    {148, "Divine Recovery", ""},
    {149, "Shadow", ""},
    {150, "Treeish", ""},
    {151, "Shapeshifter", ""},
    {192, "Fast Bow Shots",
     "Your shooting speed with a bow increases quickly with Dexterity."},
    {193, "Very Fast Bow Shots", ""},
    {194, "Fast Sling Shots", ""},
    {195, "Very Fast Sling Shots", ""},
    {196, "Fast Crossbow Shots", ""},
    {197, "Very Fast Crossbow Shots", ""},
    {201, "Assassinate", ""},
    {202, "Deadly Shot", ""},
    {203, "Backstab", ""},
    {204, "Crowd Combat [40]", ""},
    {205, "Strong Shield Bashing", ""},
    {206, "Unarmed Combat", ""},
    {207, "Edged Weapon Distaste", ""},
    {209, "Charms", ""},
    {210, "Magic Device Expertise", ""},
    {211, "Full Spellcaster", ""},
    {212, "Extra Spell Beaming", ""},
    {214, "Lore", ""},
    {215, "Pious", ""},
    {216, "Relentless [30, 40]", ""},
    {217, "Monster Probing [35]", ""},
    {218, "Evil", ""},
    {219, "Pickpocketing", ""},
    {220, "Detailed Object Sensing", ""},
    {221, "Trap Setting", ""},
    {222, "Woodsmanship", ""},
    {223, "Specialization [1]", ""},
};

// A table by number from one column of the rows, "" where no row has the number.
constexpr std::array<const char*, specialty_name_count> by_number(const char* named_number::*column) {
    // The braces set every element to a null pointer, which a constant expression needs before it
    // may read or overwrite them.
    std::array<const char*, specialty_name_count> table{};
    // Replaces the nulls with "" so that a number without a row still gives a string that can be
    // printed or measured without a null check.
    for (const char*& text : table) text = "";
    // The column arrives as a pointer to member, so row.*column reads the name or the description.
    // Row 20, for example, puts "Armsman" at index 20 of the name table. A number outside the
    // table makes the constant evaluation fail, so the mistake shows up as a build error.
    for (const named_number& row : names) table[static_cast<std::size_t>(row.number)] = row.*column;
    return table;
}

}  // namespace

// constinit demands that the table be finished at compile time, so start-up code in other sources
// can read it whatever the order of initialisation. The extern declaration in the header gives
// these const objects external linkage, which const alone would not.
constinit const std::array<const char*, specialty_name_count> specialty_display_names = by_number(&named_number::name);
constinit const std::array<const char*, specialty_name_count> specialty_descriptions = by_number(&named_number::description);

// Takes any int. 47 passes the range check and finds the "" that by_number left there, while -1
// and 256 are stopped before the index, where the cast would turn -1 into a huge position.
const char* specialty_display_name(int number) {
    if (number < 0 || number >= specialty_name_count) return "";
    return specialty_display_names[static_cast<std::size_t>(number)];
}
