/*
 * Holds the fixed wording of the spell system: a name and a description for each spell number, and
 * a row of prompts, messages and colours for each of four kinds of book. The two spell tables run
 * in parallel, so one number picks matching rows in both, and two small accessors check that
 * number before either table is touched. Questions about a book go through a single search by its
 * tval, and the word or title colour is then read from the row found. The functions change
 * nothing, so they can be called in any order. Unknown numbers and tvals give an empty text, a
 * null realm or white rather than an error.
 */
#include "game/spell_names.h"

#include "foundation/colour.h"

// Indexed by spell number: magic 0-63, prayers 64-127, druidic lore 128-191, necromantic
// rituals 192-255, class techniques 256-286.
const char* const spell_names[spell_number_count] = {
    "Magic Missile",  // 0
    "Detect Monsters",  // 1
    "Phase Door",  // 2
    "Light Area",  // 3
    "Combat Poison",  // 4
    "Cure Light Wounds",  // 5
    "Search for Treasure",  // 6
    "Detect Objects",  // 7
    "Stinking Cloud",  // 8
    "Confuse Monster",  // 9
    "Lightning Bolt",  // 10
    "Door Destruction",  // 11
    "Sleep Monster",  // 12
    "Cure Poison",  // 13
    "Teleport Self",  // 14
    "Spear of Light",  // 15
    "Recharge Item I",  // 16
    "Cone of Cold",  // 17
    "Satisfy Hunger",  // 18
    "Magic Disarm",  // 19
    "Polymorph Other",  // 20
    "Identify",  // 21
    "Sleep Monsters",  // 22
    "Fire Bolt",  // 23
    "Slow Monster",  // 24
    "Tap Magical Energy",  // 25
    "Frost Ball",  // 26
    "Recharge Item II",  // 27
    "Teleport Other",  // 28
    "Haste Self",  // 29
    "Fire Ball",  // 30
    "Hold Monsters",  // 31
    "Word of Destruction",  // 32
    "Resist Fire",  // 33
    "Resist Cold",  // 34
    "Resist Acid",  // 35
    "Resist Poison",  // 36
    "Resistance",  // 37
    "Door Creation",  // 38
    "Stair Creation",  // 39
    "Teleport Level",  // 40
    "Word of Recall",  // 41
    "Dimension Door",  // 42
    "Detect Evil",  // 43
    "Detect Enchantment",  // 44
    "Earthquake",  // 45
    "Beguiling",  // 46
    "Starburst",  // 47
    "Clear Mind",  // 48
    "Shield",  // 49
    "Recharge Item III",  // 50
    "Essence of Speed",  // 51
    "Strengthen Defenses",  // 52
    "Acid Bolt",  // 53
    "Cloud Kill",  // 54
    "Acid Ball",  // 55
    "Ice Storm",  // 56
    "Meteor Swarm",  // 57
    "Mana Storm",  // 58
    "Hit and Run",  // 59
    "Day of Misrule",  // 60
    "(blank)",  // 61
    "(blank)",  // 62
    "(blank)",  // 63
    "Detect Evil",  // 64
    "Cure Light Wounds",  // 65
    "Bless",  // 66
    "Remove Fear",  // 67
    "Call Light",  // 68
    "Find Traps",  // 69
    "Detect Doors/Stairs",  // 70
    "Slow Poison",  // 71
    "Cure Serious Wounds",  // 72
    "Scare Monster",  // 73
    "Portal",  // 74
    "Chant",  // 75
    "Sanctuary",  // 76
    "Satisfy Hunger",  // 77
    "Remove Curse",  // 78
    "Resist Heat and Cold",  // 79
    "Neutralize Poison",  // 80
    "Orb of Draining",  // 81
    "Sense Invisible",  // 82
    "Protection from Evil",  // 83
    "Cure Mortal Wounds",  // 84
    "Earthquake",  // 85
    "Sense Surroundings",  // 86
    "Turn Undead",  // 87
    "Prayer",  // 88
    "Dispel Undead",  // 89
    "Heal",  // 90
    "Dispel Evil",  // 91
    "Sacred Shield",  // 92
    "Glyph of Warding",  // 93
    "Holy Word",  // 94
    "Blink",  // 95
    "Teleport Self",  // 96
    "Teleport Other",  // 97
    "Teleport Level",  // 98
    "Word of Recall",  // 99
    "Alter Reality",  // 100
    "Detect Monsters",  // 101
    "Detection",  // 102
    "Probing",  // 103
    "Perception",  // 104
    "Clairvoyance",  // 105
    "Banishment",  // 106
    "Healing",  // 107
    "Sacred Knowledge",  // 108
    "Restoration",  // 109
    "Remembrance",  // 110
    "Unbarring Ways",  // 111
    "Recharging",  // 112
    "Dispel Curse",  // 113
    "Disarm Trap",  // 114
    "Holding",  // 115
    "Enchant Weapon or Armour",  // 116
    "Ball of Light",  // 117
    "Holy Lance",  // 118
    "Word of Destruction",  // 119
    "Annihilation",  // 120
    "Call on the Star-Kindler",  // 121
    "Elemental Infusion",  // 122
    "Sanctify for Battle",  // 123
    "Horn of Wrath",  // 124
    "Purifying Strike",  // 125
    "(blank)",  // 126
    "(blank)",  // 127
    "Detect Life",  // 128
    "Call Light",  // 129
    "Foraging",  // 130
    "Blink",  // 131
    "Combat Poison",  // 132
    "Lightning Spark",  // 133
    "Door Destruction",  // 134
    "Turn Stone to Mud",  // 135
    "Ray of Sunlight",  // 136
    "Cure Poison",  // 137
    "Frost Bolt",  // 138
    "Sleep Creature",  // 139
    "Frighten Creature",  // 140
    "Detect Traps/Doors",  // 141
    "Snuff Small Life",  // 142
    "Fire Bolt",  // 143
    "Heroism",  // 144
    "Remove Curse",  // 145
    "Acid Bolt",  // 146
    "Teleport Monster",  // 147
    "Poison Bolt",  // 148
    "Resist Poison",  // 149
    "Earthquake",  // 150
    "Resist Fire & Cold",  // 151
    "Detect All",  // 152
    "Natural Vitality",  // 153
    "Resist Acid & Lightning",  // 154
    "Wither Foe",  // 155
    "Disarm Trap",  // 156
    "Identify",  // 157
    "Create Healing Herbs",  // 158
    "Raging Storm",  // 159
    "Thunderclap",  // 160
    "Become Mouse",  // 161
    "Become Ferret",  // 162
    "Become Hound",  // 163
    "Become Gazelle",  // 164
    "Become Lion",  // 165
    "Detect Evil",  // 166
    "Song of Frightening",  // 167
    "Sense Surroundings",  // 168
    "Sight beyond Sight",  // 169
    "Herbal Healing",  // 170
    "Blizzard",  // 171
    "Trigger Tsunami",  // 172
    "Volcanic Eruption",  // 173
    "Molten Lightning",  // 174
    "Starburst",  // 175
    "Song of Lulling",  // 176
    "Song of Protection",  // 177
    "Song of Dispelling",  // 178
    "Song of Warding",  // 179
    "Song of Renewal",  // 180
    "Timeblast",  // 181
    "Essence of Speed",  // 182
    "Infusion",  // 183
    "Become Elder Treant",  // 184
    "Regain Life",  // 185
    "Intervention of the Earth-Mother",  // 186
    "Creature Knowledge",  // 187
    "",  // 188
    "",  // 189
    "",  // 190
    "",  // 191
    "Magic Bolt",  // 192
    "Detect Evil",  // 193
    "Enhanced Infravision",  // 194
    "Break Curse",  // 195
    "Slow Monster",  // 196
    "Sleep Monster",  // 197
    "Horrify",  // 198
    "Become Bat",  // 199
    "Door Destruction",  // 200
    "Dark Bolt",  // 201
    "Noxious Fumes",  // 202
    "Turn Undead",  // 203
    "Turn Evil",  // 204
    "Cure Poison",  // 205
    "Dispel Undead",  // 206
    "Dispel Evil",  // 207
    "See Invisible",  // 208
    "Shadow Shifting",  // 209
    "Detect Traps",  // 210
    "Detect Doors/Stairs",  // 211
    "Sleep Monsters",  // 212
    "Slow Monsters",  // 213
    "Detect Magic",  // 214
    "Death Bolt",  // 215
    "Resist Poison",  // 216
    "Exorcise Demons",  // 217
    "Dark Spear",  // 218
    "Mana Bolt",  // 219
    "Genocide",  // 220
    "Dark Ball",  // 221
    "Stench of Death",  // 222
    "Probing",  // 223
    "Shadow Mapping",  // 224
    "Identify",  // 225
    "Shadow Warping",  // 226
    "",  // 227
    "Resist Acid and Cold",  // 228
    "Cure Any Wound",  // 229
    "Protection From Evil",  // 230
    "Black Blessing",  // 231
    "Banish Evil",  // 232
    "Shadow Barrier",  // 233
    "Detect All Monsters",  // 234
    "Strike at Life",  // 235
    "Orb of Death",  // 236
    "Dispel Life",  // 237
    "Vampiric Drain",  // 238
    "Recharging",  // 239
    "Become Werewolf",  // 240
    "Dispel Curse",  // 241
    "Become Vampire",  // 242
    "Haste Self",  // 243
    "Prepare Black Breath",  // 244
    "Word of Destruction",  // 245
    "Teleport Other",  // 246
    "Smash Undead",  // 247
    "Bind Undead",  // 248
    "Darkness Storm",  // 249
    "Mental Awareness",  // 250
    "Slip into the Shadows",  // 251
    "Bloodwrath",  // 252
    "Rebalance Weapon",  // 253
    "",  // 254
    "Stone Volley",  // 255
    "",  // 256
    "",  // 257
    "",  // 258
    "",  // 259
    "",  // 260
    "",  // 261
    "",  // 262
    "Deadeye Shot",  // 263
    "Rain of Arrows",  // 264
    "Storm Shot",  // 265
    "Dragonslayer",  // 266
    "Scourging Shot",  // 267
    "",  // 268
    "",  // 269
    "",  // 270
    "Vile Dart",  // 271
    "Poison Shot",  // 272
    "",  // 273
    "",  // 274
    "",  // 275
    "",  // 276
    "",  // 277
    "",  // 278
    "",  // 279
    "",  // 280
    "",  // 281
    "",  // 282
    "",  // 283
    "",  // 284
    "",  // 285
    "",  // 286
};

// Row n here must describe row n of spell_names; nothing but position ties the two together, and
// the trailing numbers are only for the reader. Take care with commas: C++ joins neighbouring
// string literals, so losing the one after row 5 would merge rows 5 and 6, make number 6 show
// "Senses the objects lying near you.", move up each later row and leave a null pointer at the
// end. An unused number keeps its place with an empty text. Texts belong to the number, not the
// name: "Essence of Speed" makes you "much faster" at 51 but just "faster" at 182.
const char* const spell_descriptions[spell_number_count] = {
    "Fires a bolt of raw mana at a single monster.",  // 0
    "Senses the monsters near you, except those that are invisible.",  // 1
    "Teleports you a short distance away.",  // 2
    "Lights up the room or the area around you, hurting creatures that fear light.",  // 3
    "Halves the poison in your body.",  // 4
    "Heals a little damage and eases bleeding.",  // 5
    "Reveals the gold buried in the walls and lying on the floor nearby.",  // 6
    "Senses the objects lying near you.",  // 7
    "Throws a small ball of poison gas.",  // 8
    "Tries to confuse a single monster.",  // 9
    "Fires a bolt of lightning that sometimes becomes a beam.",  // 10
    "Destroys the doors around you.",  // 11
    "Tries to put a single monster to sleep.",  // 12
    "Cures all poison.",  // 13
    "Teleports you a long distance away.",  // 14
    "Fires a beam of light that hurts monsters who fear light.",  // 15
    "Adds charges to a wand or staff, with some risk of destroying it.",  // 16
    "Blasts a cone of frost in front of you.",  // 17
    "Fills your stomach as a good meal would.",  // 18
    "Disarms a trap or chest next to you.",  // 19
    "Tries to change a monster into another kind.",  // 20
    "Reveals the powers and bonuses of an object.",  // 21
    "Tries to put every monster in sight to sleep.",  // 22
    "Fires a bolt of fire that sometimes becomes a beam.",  // 23
    "Tries to slow a single monster.",  // 24
    "Drains the charges of a device to restore your mana.",  // 25
    "Throws a ball of frost.",  // 26
    "Adds charges to a wand or staff, more strongly than the lesser spell.",  // 27
    "Teleports a monster away from you.",  // 28
    "Makes you move and act faster for a while.",  // 29
    "Throws a ball of fire.",  // 30
    "Tries to hold the monsters in a small area motionless.",  // 31
    "Destroys the dungeon around you, sparing only you.",  // 32
    "Protects you from fire for a while.",  // 33
    "Protects you from cold for a while.",  // 34
    "Protects you from acid for a while.",  // 35
    "Protects you from poison for a while.",  // 36
    "Protects you from the five basic elements for a while.",  // 37
    "Surrounds you with new doors.",  // 38
    "Creates a staircase under your feet.",  // 39
    "Carries you one level up or down.",  // 40
    "Returns you to the town, or from the town to the dungeon, after a delay.",  // 41
    "Teleports you to a place you choose, though the jump may go astray.",  // 42
    "Senses the evil monsters near you.",  // 43
    "Senses the magical objects near you.",  // 44
    "Shakes the dungeon around you, bringing down walls and ceilings.",  // 45
    "Tries to slow, confuse and put to sleep every monster in sight.",  // 46
    "Releases a burst of light around you.",  // 47
    "Restores a little of your mana.",  // 48
    "Raises a mystic shield that guards you against harm.",  // 49
    "Adds many charges to a wand or staff, with less risk than the lesser spells.",  // 50
    "Makes you much faster for a while.",  // 51
    "Strengthens your defences against magic for a while.",  // 52
    "Fires a bolt of acid that sometimes becomes a beam.",  // 53
    "Throws a large ball of poison gas.",  // 54
    "Throws a ball of acid.",  // 55
    "Throws a large ball of frost.",  // 56
    "Calls down a ball of meteors.",  // 57
    "Throws a huge ball of raw mana.",  // 58
    "Your next blow is followed by a quick jump away.",  // 59
    "Makes you fast and berserk for a while.",  // 60
    "",  // 61
    "",  // 62
    "",  // 63
    "Senses the evil monsters near you.",  // 64
    "Heals a little damage and eases bleeding.",  // 65
    "Blesses you, improving your armour and aim for a while.",  // 66
    "Removes your fear.",  // 67
    "Lights up the room or the area around you.",  // 68
    "Reveals the traps near you.",  // 69
    "Reveals the doors and stairs near you.",  // 70
    "Halves the poison in your body.",  // 71
    "Heals some damage and eases bleeding.",  // 72
    "Tries to frighten a single monster.",  // 73
    "Teleports you some distance away.",  // 74
    "Blesses you for longer than a simple blessing.",  // 75
    "Tries to put the monsters next to you to sleep.",  // 76
    "Fills your stomach as a good meal would.",  // 77
    "Lifts the light curses from your equipment.",  // 78
    "Protects you from fire and cold for a while.",  // 79
    "Cures all poison.",  // 80
    "Throws an orb of holy power that hurts evil monsters most.",  // 81
    "Lets you see invisible monsters for a while.",  // 82
    "Keeps weaker evil monsters from striking you for a while.",  // 83
    "Heals much damage and cures bleeding and stunning.",  // 84
    "Shakes the dungeon around you, bringing down walls and ceilings.",  // 85
    "Maps the dungeon around you.",  // 86
    "Tries to make the undead in sight flee.",  // 87
    "Blesses you for a long while.",  // 88
    "Hurts every undead monster in sight.",  // 89
    "Heals a great deal of damage and cures bleeding and stunning.",  // 90
    "Hurts every evil monster in sight.",  // 91
    "Raises a mystic shield that guards you against harm.",  // 92
    "Draws a glyph on the floor that monsters find hard to cross.",  // 93
    "Hurts evil monsters in sight and heals and cures you.",  // 94
    "Teleports you a short distance away.",  // 95
    "Teleports you a long distance away.",  // 96
    "Teleports a monster away from you.",  // 97
    "Carries you one level up or down.",  // 98
    "Returns you to the town, or from the town to the dungeon, after a delay.",  // 99
    "Replaces the current level with a new one.",  // 100
    "Senses the monsters near you, except those that are invisible.",  // 101
    "Senses the monsters, objects, traps, doors and stairs near you.",  // 102
    "Learns about the monsters in sight.",  // 103
    "Reveals the powers and bonuses of an object.",  // 104
    "Lights and maps the whole level.",  // 105
    "Tries to banish the evil monsters in sight.",  // 106
    "Heals a great deal of damage and cures bleeding and stunning.",  // 107
    "Reveals everything about an object.",  // 108
    "Restores your drained abilities.",  // 109
    "Restores your drained experience.",  // 110
    "Destroys the doors around you.",  // 111
    "Adds charges to a wand or staff.",  // 112
    "Lifts every curse from your equipment.",  // 113
    "Disarms a trap or chest next to you.",  // 114
    "Tries to hold a single monster motionless.",  // 115
    "Enchants a weapon or a piece of armour.",  // 116
    "Throws a ball of bright light.",  // 117
    "Fires a beam of holy power that hurts evil monsters most.",  // 118
    "Destroys the dungeon around you, sparing only you.",  // 119
    "Strikes a single monster with deadly force.",  // 120
    "Releases a great burst of light around you.",  // 121
    "Lets you choose an element to brand your weapon with for a while.",  // 122
    "Your blows become holy, striking evil monsters harder.",  // 123
    "Heals a little, makes you heroic and frightens nearby monsters.",  // 124
    "Strikes a monster with a random holy element.",  // 125
    "",  // 126
    "",  // 127
    "Senses the living monsters near you.",  // 128
    "Lights up the room or the area around you.",  // 129
    "Fills your stomach as a good meal would.",  // 130
    "Teleports you a short distance away.",  // 131
    "Halves the poison in your body.",  // 132
    "Fires a short, narrow spark of lightning.",  // 133
    "Destroys the doors around you.",  // 134
    "Turns a section of wall into mud.",  // 135
    "Fires a beam of sunlight that hurts monsters who fear light.",  // 136
    "Cures all poison.",  // 137
    "Fires a bolt of frost that sometimes becomes a beam.",  // 138
    "Tries to put a single creature to sleep.",  // 139
    "Tries to frighten a single creature.",  // 140
    "Reveals the traps, doors and stairs near you.",  // 141
    "Kills small living creatures in sight.",  // 142
    "Fires a bolt of fire that sometimes becomes a beam.",  // 143
    "Heals a little, makes you heroic and removes fear.",  // 144
    "Lifts the light curses from your equipment.",  // 145
    "Fires a bolt of acid that sometimes becomes a beam.",  // 146
    "Teleports a monster away from you.",  // 147
    "Fires a bolt of poison that sometimes becomes a beam.",  // 148
    "Protects you from poison for a while.",  // 149
    "Shakes the dungeon around you, bringing down walls and ceilings.",  // 150
    "Protects you from fire and cold for a while.",  // 151
    "Senses the monsters, objects, traps, doors and stairs near you.",  // 152
    "Reduces poison, heals a little and eases bleeding.",  // 153
    "Protects you from acid and lightning for a while.",  // 154
    "Hurts, confuses and slows a single monster.",  // 155
    "Disarms a trap or chest next to you.",  // 156
    "Reveals the powers and bonuses of an object.",  // 157
    "Grows healing herbs at your feet.",  // 158
    "Throws a ball of lightning.",  // 159
    "Releases a burst of deafening sound around you.",  // 160
    "Changes you into a mouse.",  // 161
    "Changes you into a ferret.",  // 162
    "Changes you into a hound.",  // 163
    "Changes you into a gazelle.",  // 164
    "Changes you into a lion.",  // 165
    "Senses the evil monsters near you.",  // 166
    "Tries to frighten every monster in sight.",  // 167
    "Maps the dungeon around you.",  // 168
    "Senses monsters, traps, doors and stairs, and lets you see the invisible.",  // 169
    "Heals much damage, cures bleeding and reduces poison.",  // 170
    "Throws a ball of freezing cold.",  // 171
    "Releases a wave of water around you.",  // 172
    "Releases a burst of fire around you.",  // 173
    "Throws a ball of plasma.",  // 174
    "Releases a burst of blinding light around you.",  // 175
    "Tries to slow and put to sleep every monster in sight.",  // 176
    "Raises a mystic shield that guards you against harm.",  // 177
    "Hurts every monster in sight and may frighten them.",  // 178
    "Draws a glyph on the floor that monsters find hard to cross.",  // 179
    "Restores your body and abilities.",  // 180
    "Fires a bolt of time that sometimes becomes a beam.",  // 181
    "Makes you faster for a while.",  // 182
    "Adds charges to a wand or staff.",  // 183
    "Changes you into an elder treant.",  // 184
    "Restores your drained experience.",  // 185
    "Hurts evil monsters in sight, heals and blesses you and cures your ailments.",  // 186
    "Learns about a single monster you target.",  // 187
    "",  // 188
    "",  // 189
    "",  // 190
    "",  // 191
    "Fires a bolt of raw mana at a single monster.",  // 192
    "Senses the evil monsters near you.",  // 193
    "Lets you see warm creatures further in the dark for a while.",  // 194
    "Lifts the light curses from your equipment.",  // 195
    "Tries to slow a single monster.",  // 196
    "Tries to put a single monster to sleep.",  // 197
    "Tries to frighten a single monster.",  // 198
    "Changes you into a bat, at the cost of some pain.",  // 199
    "Destroys the doors around you.",  // 200
    "Fires a bolt of darkness that sometimes becomes a beam.",  // 201
    "Releases a cloud of poison around you that hurts you a little too.",  // 202
    "Tries to make the undead in sight flee.",  // 203
    "Tries to make the evil monsters in sight flee.",  // 204
    "Cures all poison.",  // 205
    "Hurts every undead monster in sight.",  // 206
    "Hurts every evil monster in sight.",  // 207
    "Lets you see invisible monsters for a while.",  // 208
    "Teleports you a short distance, at the cost of some pain.",  // 209
    "Reveals the traps near you.",  // 210
    "Reveals the doors and stairs near you.",  // 211
    "Tries to put every monster in sight to sleep.",  // 212
    "Tries to slow every monster in sight.",  // 213
    "Senses the magical objects near you.",  // 214
    "Fires a bolt of death at a living monster, at the cost of some pain.",  // 215
    "Protects you from poison for a while.",  // 216
    "Hurts every demon in sight.",  // 217
    "Fires a beam of darkness.",  // 218
    "Fires a bolt of raw mana that sometimes becomes a beam.",  // 219
    "Removes every monster of the chosen symbol from the level.",  // 220
    "Throws a ball of darkness.",  // 221
    "Hurts living monsters in sight and frightens the rest, at the cost of some pain.",  // 222
    "Learns about the monsters in sight.",  // 223
    "Maps the dungeon around you.",  // 224
    "Reveals the powers and bonuses of an object.",  // 225
    "Teleports you a long distance, at the cost of some pain.",  // 226
    "",  // 227
    "Protects you from acid and cold for a while.",  // 228
    "Cures bleeding and stunning.",  // 229
    "Keeps weaker evil monsters from striking you for a while.",  // 230
    "Blesses you for a while.",  // 231
    "Tries to banish the evil monsters in sight.",  // 232
    "Raises a mystic shield that guards you against harm.",  // 233
    "Senses every monster near you, the invisible ones too.",  // 234
    "Fires a bolt of nether at a single monster.",  // 235
    "Throws an orb of death that hurts living monsters, at the cost of some pain.",  // 236
    "Hurts every living monster in sight.",  // 237
    "Drains life from a monster to heal and feed you.",  // 238
    "Adds charges to a wand or staff.",  // 239
    "Changes you into a werewolf, at the cost of some pain.",  // 240
    "Lifts every curse from your equipment.",  // 241
    "Changes you into a vampire, at the cost of some pain.",  // 242
    "Makes you move and act faster for a while.",  // 243
    "Your blows carry the black breath, striking the living harder.",  // 244
    "Destroys the dungeon around you, sparing only you.",  // 245
    "Teleports a monster away from you.",  // 246
    "Hurts every undead monster in sight greatly.",  // 247
    "Holds the undead in sight motionless.",  // 248
    "Throws a great ball of darkness.",  // 249
    "Lets you sense the minds of monsters for a while.",  // 250
    "Hides you in the shadows for a while.",  // 251
    "Makes you berserk and fast for a while.",  // 252
    "Balances a melee weapon made for throwing so that it flies truer.",  // 253
    "",  // 254
    "Fires a volley of sling shots.",  // 255
    "",  // 256
    "",  // 257
    "",  // 258
    "",  // 259
    "",  // 260
    "",  // 261
    "",  // 262
    "Fires a missile that is hard to miss.",  // 263
    "Fires a volley of arrows.",  // 264
    "Fires a missile charged with lightning.",  // 265
    "Fires a missile that strikes dragons hard.",  // 266
    "Fires a missile that scourges its target.",  // 267
    "",  // 268
    "",  // 269
    "",  // 270
    "Throws a dart with the power of Night.",  // 271
    "Fires a poisoned missile.",  // 272
    "",  // 273
    "",  // 274
    "",  // 275
    "",  // 276
    "",  // 277
    "",  // 278
    "",  // 279
    "",  // 280
    "",  // 281
    "",  // 282
    "",  // 283
    "",  // 284
    "",  // 285
    "",  // 286
};

// One row for each book tval, 90 to 93, which is the key that find_spell_realm compares. The
// values are matched to fields by position, and most are plain strings, so two swapped prompts
// would still compile and simply show the wrong question. Some wording follows the realm rather
// than a pattern: the tval 92 prompts say "stone of lore" while its refusals say just "stones", so
// the sentences are stored whole instead of being built from the book word. The prompts end in a
// space, which keeps whatever follows them on the line apart from the question mark.
const spell_realm spell_realms[spell_realm_count] = {
    {90, "spell", "cast", "magic book", "Use which magic book? ", "You have no magic books that you can use.",
     "Browse which magic book? ", "You have no magic books that you can read.", "You failed to get the spell off!",
     colour_light_red, colour_red},
    {91, "prayer", "pray", "holy book", "Use which holy book? ", "You have no holy books that you can use.",
     "Browse which holy book? ", "You have no holy books that you can read.", "You lost your concentration!",
     colour_light_blue, colour_blue},
    {92, "druidic lore", "use", "stone", "Use which stone of lore? ", "You have no stones that you can use.",
     "Browse which stone of lore? ", "You have no stones that you can read.", "You lost your concentration!",
     colour_light_green, colour_green},
    {93, "ritual", "perform", "tome", "Use which tome? ", "You have no tomes that you can use.",
     "Browse which tome? ", "You have no tomes that you can read.", "You perform the ritual incorrectly!",
     colour_light_dark, colour_violet},
};

// Gives the name for a spell number, which counts across all realms; it is not an entry, the index
// into one class's list that spell_info.h uses. An entry passed by mistake is usually in range and
// so yields a wrong name without any sign of trouble. Names also repeat, as "Combat Poison" does
// at 4 and 132, so a name can't be turned back into a number. The returned text is a string
// literal that lasts for the whole run: callers may keep the pointer, but must not free it or
// write through it.
const char* spell_name_of(int spell_number) {
    // The test for a negative number comes first and both tests must pass before the table is
    // indexed, so -1 or a number equal to spell_number_count ends at the empty literal and never
    // reads outside the array. An empty result does not prove that the number was out of range:
    // 188 passes both tests and its row is empty too. Nor does a filled one prove that a spell
    // exists, since 61 gives "(blank)".
    return spell_number >= 0 && spell_number < spell_number_count ? spell_names[spell_number] : "";
}

// Works on the same numbers as spell_name_of, so a caller can fetch both texts with one number and
// they will belong together. For 21 the pair is "Identify" and "Reveals the powers and bonuses of
// an object." The description is the better sign of an unused number: the rows named "(blank)",
// such as 61 and 126, have an empty description, just as the rows without a name do.
const char* spell_description_of(int spell_number) {
    // The bounds are the same as for the names because both arrays are declared with
    // spell_number_count; a table of another size would need its own limit here. The fallback is
    // an empty string rather than null, so a caller can measure or print the result without a
    // check of its own. That holds for numbers in range only while each slot has a written row,
    // because slots left without one at the end of the array are filled with null pointers.
    return spell_number >= 0 && spell_number < spell_number_count ? spell_descriptions[spell_number] : "";
}

// Looks for the row whose book_tval equals the argument and hands back a pointer into spell_realms
// itself, not a copy. The row stays valid for the whole run and is const, so callers can hold on
// to it but neither change nor free it. Null is a normal answer that means the tval belongs to no
// realm, which lets this search double as a test for whether an item is a spell book. Each caller
// must check for it before reading a field, as realm_word and book_title_colour do.
const spell_realm* find_spell_realm(int book_tval) {
    // The loop variable has to be a reference, because its address is returned: with a copy, the
    // pointer would refer to a local that is gone once the function ends. Rows are tried in table
    // order and the first match wins, so a second row with the same tval would never be reached.
    // For 92 the rows for 90 and 91 are passed over and the third is returned. Comparing the
    // stored tval, rather than using tval minus 90 as an index, means the rows may be reordered or
    // their tvals changed without touching this code.
    for (const spell_realm& realm : spell_realms)
        if (realm.book_tval == book_tval) return &realm;
    // Reached only after all the rows have been compared, for instance with 89 or 94, which lie
    // just outside the tvals in the table.
    return nullptr;
}

// Gives the realm's own word for what its books hold, for building messages that suit the kind of
// book. It takes the book's tval, not a class or a spell number. The text is in lower case and
// singular, so a caller that starts a sentence with it or needs a plural must adapt it.
const char* realm_word(int book_tval) {
    // The row is looked up afresh on each call, which costs at most four comparisons, so nothing
    // is cached that could go stale when the player picks up another book.
    const spell_realm* realm = find_spell_realm(book_tval);
    // A tval without a realm turns into an empty word here, so callers that only want text are
    // spared the null check that find_spell_realm demands. The cost is that a message built around
    // the word is left with a gap; code that must act differently for an item that is no spell
    // book should ask find_spell_realm instead.
    return realm ? realm->word : "";
}

// Picks the colour for a book's title from two facts: the tval chooses the realm's row, and the
// sval chooses between the two colours stored in it. For tval 91 and sval 2 the search stops at
// the second row and its colour_low is returned; sval 5 in the same realm gives colour_high. The
// result is a colour index to draw with, and nothing is drawn here.
uint8_t book_title_colour(int book_tval, int sval) {
    // The realm has to be found before the sval is looked at, since an sval has a meaning only
    // within its tval: sval 2 under tval 90 and sval 2 under tval 93 are different books with
    // different colours.
    const spell_realm* realm = find_spell_realm(book_tval);
    // Leaving here keeps the null pointer away from the field reads below. No row of spell_realms
    // names colour_white, so an item outside the four realms is not drawn in a colour that marks
    // one of them.
    if (!realm) return colour_white;
    // The split falls between 3 and 4: svals 0 to 3 share the low colour, and 4 and up share the
    // high one. Neither end is limited, so a negative sval counts as low and one above 8, which
    // book_entry_range refuses, still gets the high colour. A colour from here therefore says
    // nothing about whether the book exists or can be read. If the books are renumbered, this
    // limit has to move with them, because the table holds the colours but not the point where
    // they change.
    return sval <= 3 ? realm->colour_low : realm->colour_high;
}
