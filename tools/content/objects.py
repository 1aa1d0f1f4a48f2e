#!/usr/bin/env python3
"""Writes lib/edit/object.txt from the tables below."""
import os

KINDS = []


def kind(tval, sval, name, sym, col, level, weight, cost, alloc="", pval=0,
         ac=0, dice=(0, 0), hit=0, dam=0, arm=0, flags="", text="", index=None):
    KINDS.append(dict(tval=tval, sval=sval, name=name, sym=sym, col=col, level=level,
                      weight=weight, cost=cost, alloc=alloc, pval=pval, ac=ac, dice=dice,
                      hit=hit, dam=dam, arm=arm, flags=flags, text=text, index=index))


# ---- pile glyph -------------------------------------------------------------
kind(0, 0, "<pile>", "&", "w", 0, 0, 0)

# ---- food: mushrooms (flavoured) -------------------------------------------
MUSHROOMS = [
    (0, "Bitter Bile", 3, "A:3/1", 1, "that leaves you retching and poisoned."),
    (1, "Dimming", 5, "A:5/2", 1, "that blurs your sight until you see nothing at all."),
    (2, "Dread", 5, "A:5/2", 1, "that fills your head with nameless fears."),
    (3, "Dizziness", 5, "A:5/2", 1, "that sets the world spinning."),
    (4, "Wild Visions", 10, "A:10/2", 1, "that paints the world in impossible colours."),
    (5, "Stiffening", 15, "A:15/3", 1, "that locks your limbs for a time."),
    (6, "Wasting Sinew", 20, "A:20/4", 1, "that saps the strength from your arms."),
    (7, "Frail Blood", 20, "A:20/4", 1, "that thins your blood and weakens your body."),
    (8, "Dull Wits", 25, "A:25/4", 1, "that leaves your thoughts slow and muddy."),
    (9, "Clouded Sense", 25, "A:25/4", 1, "that clouds your judgement."),
    (10, "Deep Sickness", 35, "A:35/6", 1, "that rots you from within."),
    (11, "Crippling", 35, "A:35/6", 1, "that cramps and twists your muscles."),
    (12, "Clean Blood", 1, "A:1/1", 15, "that draws poison out of the blood."),
    (13, "Clear Eyes", 3, "A:3/2", 15, "that restores failing sight."),
    (14, "Steady Nerve", 3, "A:3/2", 15, "that calms a frightened heart."),
    (15, "Clear Head", 3, "A:3/2", 15, "that clears a confused mind."),
    (16, "Small Mending", 5, "A:5/1", 20, "that closes small wounds."),
    (17, "Renewed Might", 20, "A:20/4", 300, "that restores lost strength."),
    (18, "Renewed Vigour", 20, "A:20/4", 300, "that restores lost health."),
    (19, "Full Renewal", 40, "A:40/8", 800, "that restores every lost ability."),
]
for sval, name, lvl, alloc, cost, text in MUSHROOMS:
    kind(80, sval, name, ",", "U", lvl, 1, cost, alloc, pval=300, text=text)

# ---- food: plain -----------------------------------------------------------
kind(80, 32, "& Hard Biscuit~", ",", "U", 0, 2, 2, "A:0/1:5/1", pval=1500,
     text="A dry, tooth-breaking biscuit that keeps for years.")
kind(80, 33, "& Strip~ of Smoked Meat", ",", "u", 0, 3, 3, "A:0/1:5/1", pval=2000,
     text="Tough, salty meat smoked over a slow fire.")
kind(80, 35, "& Trail Ration~", ",", "U", 0, 8, 4, "A:0/1:10/1:20/1", pval=5000,
     text="Oats, nuts and dried meat pressed into a travelling meal.")
kind(80, 36, "& Honeyed Bun~", ",", "y", 5, 3, 10, "A:5/2", pval=2500,
     text="A soft bun glazed with honey.")
kind(80, 37, "& Hearty Feast~", ",", "o", 15, 30, 60, "A:15/6:40/6", pval=6000,
     text="A whole meal of bread, roast and pie wrapped in cloth.")
kind(80, 38, "& Wedge~ of Hard Cheese", ",", "y", 0, 5, 5, "A:0/1", pval=3000,
     text="A sharp, crumbly cheese that travels well.")
kind(80, 39, "& Bundle~ of Dried Fruit", ",", "R", 0, 2, 4, "A:0/1", pval=2000,
     text="Figs, plums and apples dried in the sun.")
kind(80, 40, "& Sprig~ of Mendwort", ",", "G", 10, 1, 40, "", pval=500,
     text="A fragrant herb that cleans wounds and drives out poison.")
kind(80, 41, "& Bear-folk Honey Cake~", ",", "o", 10, 4, 30, "", pval=3000,
     text="A dense cake of oats and wild honey, as the bear-folk bake them.")

# ---- potions ----------------------------------------------------------------
POTIONS = [
    (0, "Springwater", 0, "A:0/1", 2, 200, "that tastes of cold mountain streams."),
    (1, "Thin Broth", 0, "A:0/1", 3, 600, "that warms the belly a little."),
    (2, "Fruit Juice", 0, "A:0/1", 4, 400, "pressed from wild berries."),
    (4, "Sluggishness", 1, "A:1/1", 0, 0, "that makes your limbs heavy."),
    (5, "Purging", 3, "A:3/1", 0, 0, "that empties your stomach violently."),
    (6, "Nightshade", 3, "A:3/1", 0, 0, "brewed from a poisonous plant."),
    (7, "Darkened Sight", 3, "A:3/1", 0, 0, "that clouds the eyes."),
    (9, "Befuddlement", 5, "A:5/1", 0, 0, "that addles the mind."),
    (11, "Stupor", 5, "A:5/1", 0, 0, "that numbs the body."),
    (13, "Forgetting", 20, "A:20/2", 0, 0, "that washes memories away."),
    (15, "Utter Decay", 40, "A:40/8", 0, 0, "that wrecks both body and mind."),
    (16, "Feebleness", 8, "A:8/2", 0, 0, "that weakens the body."),
    (17, "Dullness", 8, "A:8/2", 0, 0, "that dulls the intellect."),
    (18, "Folly", 8, "A:8/2", 0, 0, "that muddles good sense."),
    (19, "Clumsiness", 8, "A:8/2", 0, 0, "that makes the hands shake."),
    (20, "Sickliness", 8, "A:8/2", 0, 0, "that leaves you pale and ill."),
    (21, "Ugliness", 8, "A:8/2", 0, 0, "that marks the face with blotches."),
    (22, "Eruption", 60, "A:60/8", 0, 0, "that bursts violently inside you."),
    (23, "Last Breath", 70, "A:70/10", 0, 0, "that stops the heart."),
    (24, "Night Eyes", 3, "A:3/2", 20, 0, "that lets you see the warmth of living things."),
    (25, "Unveiled Sight", 3, "A:3/2", 25, 0, "that reveals what is hidden from the eye."),
    (26, "Lesser Antidote", 1, "A:1/1", 20, 0, "that slows the working of poison."),
    (27, "Antidote", 5, "A:5/1", 40, 0, "that cures poison."),
    (28, "Calm Heart", 1, "A:1/1", 30, 0, "that banishes fear."),
    (29, "Quickness", 1, "A:1/1:40/1", 75, 0, "that makes you move faster for a while."),
    (30, "Flame and Rime Warding", 1, "A:1/1", 40, 0, "that guards you against fire and cold."),
    (31, "Acid and Storm Warding", 1, "A:1/1", 40, 0, "that guards you against acid and lightning."),
    (32, "Valour", 1, "A:1/1", 35, 0, "that makes you feel like a hero."),
    (33, "Battle Fury", 3, "A:3/1", 100, 0, "that fills you with a killing rage."),
    (34, "Minor Mending", 0, "A:0/1:1/1", 20, 50, "that closes light wounds."),
    (35, "Mending", 3, "A:3/1:10/1", 40, 100, "that heals moderate wounds."),
    (36, "Greater Mending", 5, "A:5/1:15/1:25/1", 100, 100, "that heals serious wounds."),
    (37, "Deep Healing", 15, "A:15/1:30/1:50/2", 400, 0, "that heals grievous wounds."),
    (38, "Whole Healing", 40, "A:40/4:60/4", 5000, 0, "that heals nearly any harm."),
    (39, "Rebirth", 80, "A:80/20:100/10", 25000, 0, "that renews body, mind and spirit."),
    (40, "Arcane Renewal", 25, "A:25/4:55/4", 350, 0, "that refills your store of magic."),
    (41, "Remembered Life", 40, "A:40/6", 400, 0, "that restores lost experience."),
    (42, "Regained Strength", 20, "A:20/6", 300, 0, "that restores lost strength."),
    (43, "Regained Wit", 20, "A:20/6", 300, 0, "that restores lost intelligence."),
    (44, "Regained Insight", 20, "A:20/6", 300, 0, "that restores lost wisdom."),
    (45, "Regained Grace", 20, "A:20/6", 300, 0, "that restores lost dexterity."),
    (46, "Regained Health", 20, "A:20/6", 300, 0, "that restores lost constitution."),
    (47, "Regained Presence", 20, "A:20/6", 300, 0, "that restores lost charisma."),
    (48, "Might", 30, "A:30/8:60/6", 8000, 0, "that makes you permanently stronger."),
    (49, "Brilliance", 30, "A:30/8:60/6", 8000, 0, "that makes you permanently cleverer."),
    (50, "Sagacity", 30, "A:30/8:60/6", 8000, 0, "that makes you permanently wiser."),
    (51, "Nimbleness", 30, "A:30/8:60/6", 8000, 0, "that makes you permanently more agile."),
    (52, "Toughness", 30, "A:30/8:60/6", 8000, 0, "that makes you permanently hardier."),
    (53, "Radiance", 30, "A:30/8:60/6", 1000, 0, "that makes you permanently more striking."),
    (54, "Five Wards", 20, "A:20/4", 200, 0, "that guards you against the five elements."),
    (55, "Ascension", 70, "A:70/20:90/16", 60000, 0, "that raises every ability at once."),
    (56, "Far Sight", 25, "A:25/6", 800, 0, "that shows you the whole level."),
    (57, "Revelation", 60, "A:60/12:80/12", 20000, 0, "that opens your mind to everything near you."),
    (58, "Inner Mirror", 15, "A:15/8", 2000, 0, "that shows you your own nature."),
    (59, "Seasoning", 65, "A:65/20:85/12", 25000, 0, "that gives you the lessons of a long life."),
    (60, "Dark Infusion", 50, "A:50/16", 1500, 0, "that fills you with a cold and dreadful power."),
]
for sval, name, lvl, alloc, cost, food, text in POTIONS:
    kind(75, sval, name, "!", "d", lvl, 4, cost, alloc, pval=food, text=text)

# ---- scrolls ----------------------------------------------------------------
SCROLLS = [
    (0, "Gloom", 1, "A:1/1", 0, "that darkens the room and your eyes."),
    (1, "Shrieking", 5, "A:5/1", 0, "that wakes everything nearby."),
    (2, "Blighted Armour", 30, "A:30/8", 0, "that curses the armour you wear."),
    (3, "Blighted Weapon", 30, "A:30/8", 0, "that curses the weapon you wield."),
    (4, "Calling", 1, "A:1/1", 0, "that summons monsters to you."),
    (5, "Grave Calling", 15, "A:15/2", 0, "that summons the restless dead."),
    (7, "Snares", 12, "A:12/2", 0, "that sets traps all around you."),
    (8, "Blinking", 1, "A:1/1", 15, "that moves you a short distance."),
    (9, "Far Passage", 10, "A:10/1", 40, "that moves you a long distance."),
    (10, "Level Shifting", 15, "A:15/2", 50, "that takes you up or down a level."),
    (11, "Recall", 15, "A:15/1", 150, "that returns you to the town, or back to the depths."),
    (12, "Discernment", 1, "A:1/1:5/1", 50, "that reveals the nature of an object."),
    (13, "Full Discernment", 30, "A:30/2:60/2", 1000, "that reveals everything about an object."),
    (14, "Uncursing", 10, "A:10/1", 100, "that lifts light curses."),
    (15, "Great Uncursing", 40, "A:40/4", 8000, "that lifts any curse."),
    (16, "Hardening", 15, "A:15/1", 125, "that strengthens armour."),
    (17, "Honing Accuracy", 15, "A:15/1", 125, "that makes a weapon more accurate."),
    (18, "Honing Edge", 15, "A:15/1", 125, "that makes a weapon more deadly."),
    (19, "Deep Recharging", 40, "A:40/4", 1000, "that puts great power back into a device."),
    (20, "Great Hardening", 50, "A:50/4", 500, "that strengthens armour greatly."),
    (21, "Great Honing", 50, "A:50/4", 500, "that improves a weapon greatly."),
    (22, "Recharging", 15, "A:15/1", 200, "that puts power back into a device."),
    (23, "Kindled Ammunition", 40, "A:40/6", 1500, "that imbues missiles with elemental fury."),
    (24, "Lamplight", 0, "A:0/1:3/1", 15, "that lights the area around you."),
    (25, "Cartography", 5, "A:5/1", 75, "that maps the area around you."),
    (26, "Gold Sense", 0, "A:0/1", 15, "that shows nearby treasure."),
    (27, "Finding", 0, "A:0/1", 15, "that shows nearby objects."),
    (28, "Trap Sense", 5, "A:5/1", 35, "that shows nearby traps."),
    (29, "Ways and Portals", 5, "A:5/1", 35, "that shows nearby doors and stairs."),
    (30, "Unseen Sight", 5, "A:5/1", 15, "that shows nearby invisible creatures."),
    (32, "Plenty", 5, "A:5/1", 10, "that fills your belly."),
    (33, "Blessing", 1, "A:1/1", 15, "that blesses you for a short time."),
    (34, "Benediction", 10, "A:10/1", 40, "that blesses you for a while."),
    (35, "High Benediction", 25, "A:25/2", 100, "that blesses you for a long time."),
    (36, "Bewildering Touch", 5, "A:5/1", 30, "that makes your hands confuse what they strike."),
    (37, "Sanctuary", 30, "A:30/2", 250, "that keeps evil creatures from touching you."),
    (38, "Warding Sigil", 60, "A:60/4:90/4", 500, "that draws a mark no monster will cross."),
    (39, "Unbarring", 10, "A:10/1", 50, "that destroys the doors around you."),
    (40, "Terror", 5, "A:5/1", 40, "that frightens a monster away."),
    (41, "Devastation", 40, "A:40/8", 250, "that reduces the area around you to rubble."),
    (42, "Laying to Rest", 40, "A:40/2", 200, "that strikes at the undead around you."),
    (44, "Banishment", 70, "A:70/8", 8000, "that removes one kind of creature from the level."),
    (45, "Great Banishment", 70, "A:70/12", 10000, "that removes every creature near you."),
    (46, "Bounty", 20, "A:20/8", 10000, "that conjures a fine treasure."),
    (47, "Great Bounty", 60, "A:60/20", 100000, "that conjures several fine treasures."),
    (48, "Elemental Edge", 25, "A:25/4", 400, "that wreathes your weapon in elemental force."),
]
for sval, name, lvl, alloc, cost, text in SCROLLS:
    kind(70, sval, name, "?", "w", lvl, 5, cost, alloc, text=text)

# ---- staffs (pval: base charges) --------------------------------------------
STAFFS = [
    (0, "Shadows", 5, "A:5/1", 5, 8, "that smothers the light around you."),
    (1, "Lethargy", 40, "A:40/2", 5, 8, "that slows its bearer."),
    (2, "Quickened Foes", 10, "A:10/1", 0, 8, "that speeds up every monster in view."),
    (3, "Gathering", 10, "A:10/1", 0, 8, "that draws monsters to you."),
    (4, "Vanishing", 20, "A:20/1:40/1", 400, 8, "that teleports you far away."),
    (5, "Discernment", 5, "A:5/1:20/1", 300, 15, "that reveals the nature of an object."),
    (6, "Cleansing", 25, "A:25/1", 500, 8, "that lifts light curses."),
    (7, "Glittering", 20, "A:20/1", 800, 8, "that scatters bursts of light about you."),
    (8, "Lamplight", 2, "A:2/1", 250, 20, "that lights the area around you."),
    (9, "Surveying", 10, "A:10/1:30/1", 700, 15, "that maps the area around you."),
    (10, "Gold Seeking", 5, "A:5/1", 200, 20, "that finds nearby treasure."),
    (11, "Seeking", 5, "A:5/1", 200, 20, "that finds nearby objects."),
    (12, "Trap Seeking", 5, "A:5/1", 350, 20, "that finds nearby traps."),
    (13, "Pathfinding", 10, "A:10/1", 350, 20, "that finds nearby doors and stairs."),
    (14, "Unveiling", 5, "A:5/1", 200, 20, "that finds nearby invisible creatures."),
    (15, "Evil Sensing", 20, "A:20/1", 350, 20, "that finds nearby evil creatures."),
    (16, "Soothing", 5, "A:5/1", 350, 15, "that closes light wounds."),
    (17, "Purification", 25, "A:25/2", 1000, 10, "that cures many ailments."),
    (18, "Renewal", 70, "A:70/4", 6000, 5, "that heals grievous wounds."),
    (19, "Exorcism", 60, "A:60/3", 5000, 5, "that drives away evil creatures."),
    (20, "Slumber", 10, "A:10/1", 700, 10, "that puts the monsters in view to sleep."),
    (21, "Hindrance", 10, "A:10/1", 800, 10, "that slows the monsters in view."),
    (22, "Swiftness", 40, "A:40/2", 4000, 10, "that makes you faster for a while."),
    (23, "Insight", 30, "A:30/2", 2000, 8, "that tells you about the monsters in view."),
    (24, "Smiting", 35, "A:35/2", 1200, 8, "that strikes at every evil creature in view."),
    (25, "Sundering", 70, "A:70/4", 4000, 8, "that strikes at every monster in view."),
    (26, "Sanctity", 70, "A:70/4", 5000, 5, "that smites evil and heals and protects you."),
    (28, "Tremors", 20, "A:20/1", 350, 8, "that shakes the dungeon around you."),
    (29, "Ruin", 50, "A:50/2", 2500, 5, "that destroys everything around you."),
    (30, "Awareness", 40, "A:40/2", 1500, 10, "that shows you all that lies nearby."),
    (31, "Unbinding", 75, "A:75/6", 12000, 5, "that unleashes raw magic all around you."),
    (32, "Dawnfire", 60, "A:60/4", 9000, 5, "that blasts your foes with blinding light."),
    (33, "Bewilderment", 25, "A:25/2", 900, 10, "that confuses the monsters in view."),
    (40, "Starstorm", 50, "A:50/4", 8000, 6, "that scatters great bursts of light about you."),
    (41, "the Tempest", 80, "A:80/6", 15000, 5, "that calls up a furious whirlwind."),
    (42, "Grave Binding", 45, "A:45/4", 3000, 8, "that holds the undead in view in place."),
    (43, "Beastlore", 15, "A:15/2", 700, 10, "that lets you learn the land from animals nearby."),
]
for sval, name, lvl, alloc, cost, charges, text in STAFFS:
    kind(55, sval, name, "_", "d", lvl, 50, cost, alloc, pval=charges, text=text)

# ---- wands (pval: base charges) ---------------------------------------------
WANDS = [
    (0, "Kindness", 2, "A:2/1", 0, 10, "that heals a monster."),
    (1, "Hastening", 2, "A:2/1", 0, 10, "that speeds up a monster."),
    (2, "Doubling", 15, "A:15/2", 0, 10, "that makes a copy of a monster."),
    (3, "Sending", 20, "A:20/1", 800, 6, "that teleports a monster away."),
    (4, "Unsnaring", 5, "A:5/1", 200, 12, "that disarms a trap."),
    (5, "Unbarring", 3, "A:3/1", 100, 12, "that destroys a door."),
    (6, "Stonemelt", 10, "A:10/1", 300, 8, "that turns rock into mud."),
    (7, "Sunbeam", 3, "A:3/1", 200, 10, "that shoots a beam of light."),
    (8, "Drowsing", 5, "A:5/1", 300, 10, "that puts a monster to sleep."),
    (9, "Hindering", 5, "A:5/1", 300, 10, "that slows a monster."),
    (10, "Confounding", 5, "A:5/1", 300, 10, "that confuses a monster."),
    (11, "Dread", 10, "A:10/1", 300, 8, "that frightens a monster."),
    (12, "Withering", 50, "A:50/2", 1200, 6, "that drains the life of a monster."),
    (13, "Changing", 20, "A:20/1", 400, 8, "that changes a monster into another."),
    (14, "Foul Vapours", 1, "A:1/1", 400, 10, "that releases a cloud of poison."),
    (15, "Arcane Darts", 1, "A:1/1", 200, 12, "that fires bolts of pure magic."),
    (16, "Caustic Bolts", 30, "A:30/2", 950, 8, "that fires bolts of acid."),
    (17, "Sparks", 15, "A:15/1", 600, 10, "that fires bolts of lightning."),
    (18, "Fire Darts", 30, "A:30/2", 1000, 8, "that fires bolts of fire."),
    (19, "Hoarfrost", 20, "A:20/1", 800, 8, "that fires bolts of frost."),
    (20, "Acid Globes", 50, "A:50/2", 1650, 6, "that fires balls of acid."),
    (21, "Thunderballs", 35, "A:35/2", 1200, 6, "that fires balls of lightning."),
    (22, "Firebursts", 55, "A:55/2", 1800, 6, "that fires balls of fire."),
    (23, "Icebursts", 45, "A:45/2", 1500, 6, "that fires balls of frost."),
    (24, "Caprice", 3, "A:3/1", 250, 10, "that does something unpredictable."),
    (25, "Dire Withering", 75, "A:75/4", 6000, 5, "that drains the life of a monster utterly."),
    (26, "Flamebreath", 60, "A:60/3", 2400, 5, "that breathes a cone of fire."),
    (27, "Frostbreath", 60, "A:60/3", 2400, 5, "that breathes a cone of frost."),
    (28, "Many Breaths", 80, "A:80/6", 5000, 4, "that breathes a random element."),
    (29, "Falling Stars", 70, "A:70/4", 3000, 5, "that hurls a burning meteor."),
    (30, "Gales", 65, "A:65/4", 3000, 5, "that fires a bolt of storm."),
    (31, "Splinters", 40, "A:40/2", 1400, 6, "that fires a bolt of shards."),
    (40, "Venom", 60, "A:60/4", 4000, 5, "that releases a storm of poison."),
    (41, "Beguiling", 30, "A:30/3", 1500, 8, "that speaks soft words that bewitch a monster."),
    (42, "Unraveling", 70, "A:70/6", 6000, 5, "that unleashes chaotic power."),
    (43, "Tides", 75, "A:75/6", 8000, 5, "that raises a great wave of water."),
]
for sval, name, lvl, alloc, cost, charges, text in WANDS:
    kind(65, sval, name, "-", "d", lvl, 10, cost, alloc, pval=charges, text=text)

# ---- rods (pval: recharge time) ---------------------------------------------
RODS = [
    (0, "Trap Finding", 3, "A:3/1", 400, 50, "that finds nearby traps."),
    (1, "Portals", 10, "A:10/1", 450, 70, "that finds nearby doors and stairs."),
    (2, "Knowing", 20, "A:20/2", 3000, 10, "that reveals the nature of an object."),
    (3, "Homecoming", 30, "A:30/2", 4000, 60, "that returns you to the town, or back to the depths."),
    (4, "Brightness", 10, "A:10/1", 700, 30, "that lights the area around you."),
    (5, "Charting", 25, "A:25/2", 4000, 100, "that maps the area around you."),
    (7, "Scrutiny", 40, "A:40/2", 4000, 50, "that tells you about the monsters in view."),
    (8, "Remedy", 60, "A:60/2", 10000, 100, "that cures many ailments."),
    (9, "Vitality", 80, "A:80/4", 25000, 500, "that heals grievous wounds."),
    (10, "Wholeness", 80, "A:80/4", 20000, 800, "that restores life and abilities."),
    (11, "Alacrity", 90, "A:90/8", 40000, 700, "that makes you faster for a while."),
    (13, "Exile", 45, "A:45/2", 6000, 25, "that teleports a monster away."),
    (14, "Untrapping", 30, "A:30/2", 2100, 30, "that disarms a trap."),
    (15, "Beacon", 10, "A:10/1", 1000, 9, "that shoots a beam of light."),
    (16, "Lulling", 15, "A:15/1", 800, 18, "that puts a monster to sleep."),
    (17, "Sapping", 20, "A:20/1", 1200, 20, "that slows a monster."),
    (18, "Draining", 75, "A:75/4", 8000, 23, "that drains the life of a monster."),
    (19, "Shifting", 35, "A:35/2", 1200, 25, "that changes a monster into another."),
    (20, "Acid Lances", 40, "A:40/2", 3000, 12, "that fires bolts of acid."),
    (21, "Lightning Lances", 20, "A:20/1", 2000, 11, "that fires bolts of lightning."),
    (22, "Fire Lances", 30, "A:30/2", 3000, 15, "that fires bolts of fire."),
    (23, "Frost Lances", 25, "A:25/1", 2500, 13, "that fires bolts of frost."),
    (24, "Acid Blossoms", 65, "A:65/3", 5000, 27, "that fires balls of acid."),
    (25, "Storm Blossoms", 50, "A:50/3", 4000, 23, "that fires balls of lightning."),
    (26, "Fire Blossoms", 70, "A:70/3", 5000, 30, "that fires balls of fire."),
    (27, "Frost Blossoms", 55, "A:55/3", 4500, 25, "that fires balls of frost."),
    (28, "Thunderstrike", 80, "A:80/6", 15000, 20, "that calls down a stroke of lightning."),
    (29, "Winter's Spear", 85, "A:85/6", 17000, 20, "that hurls a spear of killing frost."),
    (30, "Dragonfire", 90, "A:90/6", 19000, 20, "that pours out a torrent of flame."),
    (31, "Dissolution", 95, "A:95/8", 21000, 20, "that melts whatever it touches."),
    (32, "Clamour", 10, "A:10/2", 100, 50, "that wakes and hastens every monster nearby."),
    (40, "Quarrying", 45, "A:45/4", 5000, 15, "that shatters rock before it."),
    (41, "Veiling", 35, "A:35/4", 6000, 100, "that hides you from sight."),
    (42, "the Four Winds", 70, "A:70/6", 10000, 40, "that calls up a storm of air."),
    (43, "Far Stepping", 60, "A:60/6", 12000, 100, "that lets you step to a place you choose."),
]
for sval, name, lvl, alloc, cost, charge, text in RODS:
    kind(66, sval, name, "-", "d", lvl, 15, cost, alloc, pval=charge, text=text)

# ---- rings ------------------------------------------------------------------
# (sval, name, level, alloc, cost, pval, flags, to-hit, to-dam, to-armour, text)
RINGS = [
    (0, "Wasting", 10, "A:10/1", 0, -2, "CON | LIGHT_CURSE", "that eats away at your health."),
    (1, "Wandering", 5, "A:5/1", 0, 0, "TELEPORT | EASY_KNOW | LIGHT_CURSE", "that flings you about at random."),
    (2, "Muddled Thought", 5, "A:5/1", 0, -2, "INT | LIGHT_CURSE", "that clouds your thinking."),
    (3, "Clumsy Hands", 5, "A:5/1", 0, -2, "DEX | LIGHT_CURSE", "that makes your fingers fumble."),
    (5, "Unfettering", 20, "A:20/1", 1500, 0, "FREE_ACT | EASY_KNOW", "that keeps you from being held or paralysed."),
    (6, "Frugality", 5, "A:5/1", 250, 0, "SLOW_DIGEST | EASY_KNOW", "that slows your hunger."),
    (7, "Drifting", 5, "A:5/1", 200, 0, "FEATHER | EASY_KNOW", "that lets you float gently down."),
    (8, "True Sight", 15, "A:15/1", 750, 0, "SEE_INVIS | EASY_KNOW", "that shows you invisible things."),
    (9, "Steadfastness", 10, "A:10/1", 500, 0, "RES_FEAR | EASY_KNOW", "that keeps fear from your heart."),
    (15, "Thunder", 50, "A:50/3", 3000, 0, "RES_ELEC | IGNORE_ELEC | ACTIVATE", "that hums with stored lightning~"),
    (16, "Shielding", 10, "A:10/1:30/1", 500, 0, "", "that wards off blows."),
    (17, "Corrosion", 50, "A:50/3", 3000, 0, "RES_ACID | IGNORE_ACID | ACTIVATE", "that is slick with biting acid~"),
    (18, "Embers", 50, "A:50/3", 3000, 0, "RES_FIRE | IGNORE_FIRE | ACTIVATE", "that glows with banked fire~"),
    (19, "Rime", 50, "A:50/3", 3000, 0, "RES_COLD | IGNORE_COLD | ACTIVATE", "that is furred with frost~"),
    (23, "Keen Senses", 3, "A:3/1", 400, 0, "SEARCH", "that sharpens your senses."),
    (24, "Might", 30, "A:30/1", 1000, 0, "STR | SUST_STR", "that makes you stronger."),
    (26, "Agility", 30, "A:30/1", 1000, 0, "DEX | SUST_DEX", "that makes you quicker of hand."),
    (27, "Stamina", 30, "A:30/1", 1000, 0, "CON | SUST_CON", "that makes you hardier."),
    (28, "Accuracy", 20, "A:20/1", 500, 0, "SHOW_MODS", "that guides your blows."),
    (29, "Ferocity", 20, "A:20/1", 500, 0, "SHOW_MODS", "that makes your blows more deadly."),
    (30, "Warfare", 40, "A:40/1", 1500, 0, "SHOW_MODS", "that makes you a better fighter."),
    (31, "Swiftness", 75, "A:75/1", 100000, 0, "SPEED | HIDE_TYPE", "that makes you move faster."),
    (40, "Shadows", 60, "A:60/2", 5000, 0, "STEALTH", "that wraps you in silence."),
    (41, "the Champion", 70, "A:70/3", 10000, 0, "STR | CON | SHOW_MODS", "that fills you with the might of a champion."),
    (50, "& Ring~", 20, "", 1000, 0, "INSTA_ART", "that is unique in all the world."),
]
for sval, name, lvl, alloc, cost, pval, flags, text in RINGS:
    kind(45, sval, name, "=", "d", lvl, 1, cost, alloc, pval=pval, flags=flags, text=text)

# ---- amulets ----------------------------------------------------------------
AMULETS = [
    (0, "Misfortune", 10, "A:10/1", 0, 0, "WIS | CHR | LIGHT_CURSE", "that brings ill luck."),
    (2, "Insight", 15, "A:15/1", 500, 0, "WIS | SUST_WIS", "that makes you wiser."),
    (3, "Sustenance", 10, "A:10/1", 250, 0, "SLOW_DIGEST | EASY_KNOW", "that slows your hunger."),
    (4, "Etching Ward", 15, "A:15/1", 400, 0, "RES_ACID | EASY_KNOW", "that guards you against acid."),
    (5, "Owlsight", 3, "A:3/1:20/1", 150, 0, "INFRA", "that lets you see warmth in the dark."),
    (6, "Charm", 15, "A:15/1", 500, 0, "CHR | SUST_CHR", "that makes you more pleasing to others."),
    (7, "Wit", 15, "A:15/1", 500, 0, "INT | SUST_INT", "that makes you cleverer."),
    (8, "Guardianship", 50, "A:50/2", 15000, 0, "WIS | CON | RES_POIS | SEE_INVIS", "that watches over body and mind."),
    (9, "Shifting Steps", 25, "A:25/2", 2000, 0, "ACTIVATE | EASY_ACT | EASY_KNOW", "that can carry you away in a blink."),
    (15, "the Lion", 40, "A:40/4", 5000, 0, "ACTIVATE | EASY_ACT | EASY_KNOW | RES_FEAR", "that holds the spirit of a great cat."),
    (50, "& Amulet~", 20, "", 1000, 0, "INSTA_ART", "that is unique in all the world."),
]
for sval, name, lvl, alloc, cost, pval, flags, text in AMULETS:
    kind(40, sval, name, '"', "d", lvl, 3, cost, alloc, pval=pval, flags=flags, text=text)

# ---- lights -----------------------------------------------------------------
kind(39, 0, "& Pitch Torch~", "~", "u", 1, 30, 1, "A:1/1:10/1", pval=5000, dice=(1, 1),
     flags="EASY_KNOW", text="A stick of wood wrapped in pitch-soaked rags.")
kind(39, 1, "& Brass Lantern~", "~", "y", 3, 50, 100, "A:3/1:20/1", pval=7500, dice=(1, 1),
     flags="EASY_KNOW", text="A shuttered brass lantern that burns oil.")
kind(39, 2, "& Glass Phial~", "~", "y", 15, 10, 100, "", flags="EASY_KNOW | INSTA_ART",
     text="A small phial of clear glass.")
kind(39, 3, "& Crystal Star~", "~", "y", 30, 5, 500, "", flags="EASY_KNOW | INSTA_ART",
     text="A many-pointed crystal that gathers the light.")

# ---- flask, spikes, chests, junk --------------------------------------------
kind(77, 0, "& Flask~ of Lamp Oil", "!", "y", 1, 10, 3, "A:1/1:10/1", pval=7500, dice=(2, 6),
     flags="BRAND_FIRE", text="A stoppered clay flask of oil that burns a lantern, or a foe.")
kind(5, 0, "& Iron Spike~", "~", "W", 1, 10, 1, "A:1/1", text="A heavy spike for wedging doors shut.")
CHESTS = [  # svals below 5 are small chests
    (1, "& Small Wooden Chest~", 5, "A:5/1", 250, 300, "u"),
    (2, "& Small Iron Chest~", 25, "A:25/1", 750, 400, "s"),
    (3, "& Small Steel Chest~", 45, "A:45/1", 1500, 450, "W"),
    (5, "& Large Wooden Chest~", 15, "A:15/1", 500, 500, "u"),
    (6, "& Large Iron Chest~", 35, "A:35/1", 1000, 600, "s"),
    (7, "& Large Steel Chest~", 60, "A:60/1", 2000, 700, "W"),
    (8, "& Runed Coffer~", 80, "A:80/2", 4000, 500, "v"),
]
for sval, name, lvl, alloc, cost, wt, col in CHESTS:
    kind(7, sval, name, "~", col, lvl, wt, cost, alloc, dice=(2, 5),
         text="A locked box that may hold treasure, or a nasty surprise.")
kind(1, 1, "& Rat Skeleton~", "~", "w", 1, 5, 0, "A:1/1", dice=(1, 1))
kind(1, 2, "& Pile~ of Old Bones", "~", "w", 5, 60, 0, "A:5/1", dice=(1, 2))
kind(2, 1, "& Cracked Bottle~", "!", "w", 1, 2, 0, "A:1/1", dice=(1, 1))
kind(3, 1, "& Broken Stick~", "~", "u", 1, 3, 0, "A:1/1", dice=(1, 1))
kind(3, 2, "& Rusted Buckle~", "~", "s", 1, 2, 0, "A:1/1", dice=(1, 1))

# ---- ammunition, launchers, diggers -----------------------------------------
kind(16, 1, "& Sling Stone~", "{", "s", 0, 4, 1, "A:0/1:10/1", dice=(1, 3))
kind(16, 2, "& Iron Pellet~", "{", "W", 5, 5, 2, "A:5/1:25/1", dice=(1, 4))
kind(17, 1, "& Reed Arrow~", "{", "U", 0, 2, 1, "A:0/1:10/1", dice=(1, 4))
kind(17, 2, "& Broadhead Arrow~", "{", "u", 10, 3, 3, "A:10/1:40/1", dice=(1, 6))
kind(18, 1, "& Iron Bolt~", "{", "s", 0, 3, 2, "A:0/1:10/1", dice=(1, 5))
kind(18, 2, "& Barbed Bolt~", "{", "W", 15, 4, 4, "A:15/1:45/1", dice=(1, 7))
kind(19, 2, "& Sling~", "}", "u", 1, 5, 5, "A:1/1:20/1", dice=(2, 0),
     text="A leather strap for hurling stones.")
kind(19, 12, "& Shortbow~", "}", "U", 3, 30, 60, "A:3/1:30/1", dice=(2, 0),
     text="A short bow of horn and wood.")
kind(19, 13, "& Longbow~", "}", "U", 10, 40, 150, "A:10/1:40/1", dice=(3, 0),
     text="A tall bow of yew, hard to draw.")
kind(19, 23, "& Light Crossbow~", "}", "s", 15, 60, 300, "A:15/1:50/1", dice=(3, 0),
     text="A crossbow cranked by hand.")
kind(19, 24, "& Heavy Crossbow~", "}", "W", 30, 100, 700, "A:30/1:70/1", dice=(4, 0),
     text="A massive crossbow wound with a windlass.")
kind(20, 1, "& Spade~", "\\", "s", 1, 60, 10, "A:1/1:10/1", pval=1, dice=(1, 3),
     flags="TUNNEL", text="A plain iron spade.")
kind(20, 2, "& Heavy Spade~", "\\", "s", 10, 80, 80, "A:10/1", pval=2, dice=(1, 4),
     flags="TUNNEL")
kind(20, 4, "& Pick~", "\\", "W", 5, 150, 50, "A:5/1:25/1", pval=2, dice=(1, 5),
     flags="TUNNEL", text="A miner's pick with a long iron head.")
kind(20, 5, "& Deep-delver's Mattock~", "\\", "W", 40, 250, 1000, "A:40/2", pval=4,
     dice=(2, 6), flags="TUNNEL", text="A heavy mattock made to break the hardest stone.")

# ---- weapons ------------------------------------------------------------------
# (sval, name, dice, weight, cost, level, alloc, flags)
SWORDS = [
    (1, "& Bone Knife~", (1, 3), 8, 8, 0, "A:0/1:5/1", "THROWING"),
    (2, "& Stiletto~", (1, 4), 10, 25, 3, "A:3/1", "THROWING"),
    (3, "& Kukri~", (1, 6), 25, 60, 5, "A:5/1", ""),
    (4, "& Dirk~", (1, 5), 14, 30, 1, "A:1/1:10/1", "THROWING"),
    (5, "& Long Knife~", (1, 6), 18, 45, 3, "A:3/1", ""),
    (7, "& Short Blade~", (1, 7), 55, 90, 5, "A:5/1:15/1", ""),
    (8, "& Falchion~", (2, 4), 85, 160, 8, "A:8/1", ""),
    (10, "& Sabre~", (1, 9), 65, 150, 8, "A:8/1:20/1", ""),
    (11, "& Arming Sword~", (2, 5), 95, 260, 10, "A:10/1:25/1", ""),
    (12, "& Broad Blade~", (2, 5), 120, 240, 12, "A:12/1", ""),
    (16, "& Estoc~", (1, 11), 100, 300, 15, "A:15/1", ""),
    (17, "& Longsword~", (2, 6), 130, 350, 15, "A:15/1:35/1", ""),
    (18, "& Hand-and-a-Half Sword~", (3, 4), 150, 420, 20, "A:20/1", "TWO_HANDED_DES"),
    (20, "& Curved Saber~", (2, 5), 110, 300, 18, "A:18/1", ""),
    (21, "& Twin-Edged Sword~", (3, 3), 140, 450, 20, "A:20/1:40/1", ""),
    (25, "& Greatsword~", (3, 6), 230, 900, 30, "A:30/1:50/1", "TWO_HANDED_REQ"),
    (28, "& Headsman's Blade~", (4, 5), 260, 1600, 45, "A:45/2:70/2", "TWO_HANDED_REQ"),
    (30, "& Starforged Blade~", (6, 5), 220, 12000, 70, "A:70/4:100/4", ""),
]
for sval, name, dice, wt, cost, lvl, alloc, flags in SWORDS:
    kind(23, sval, name, "|", "W", lvl, wt, cost, alloc, dice=dice, flags=flags)

POLEARMS = [
    (2, "& Boar Spear~", (1, 6), 50, 40, 1, "A:1/1:10/1", "THROWING"),
    (3, "& Trident~", (1, 10), 70, 120, 8, "A:8/1", ""),
    (5, "& Javelin~", (1, 7), 40, 50, 3, "A:3/1", "THROWING"),
    (8, "& Partisan~", (2, 5), 120, 200, 10, "A:10/1", ""),
    (10, "& Bill-hook~", (2, 6), 150, 250, 12, "A:12/1:30/1", ""),
    (11, "& Military Fork~", (1, 12), 140, 220, 12, "A:12/1", ""),
    (14, "& Great Halberd~", (4, 6), 280, 2500, 50, "A:50/2:80/2", "TWO_HANDED_REQ"),
    (16, "& Pike~", (2, 7), 160, 300, 15, "A:15/1", "TWO_HANDED_DES"),
    (18, "& Glaive~", (2, 8), 180, 380, 20, "A:20/1:45/1", "TWO_HANDED_DES"),
    (20, "& Voulge~", (3, 5), 200, 450, 25, "A:25/1", "TWO_HANDED_DES"),
    (22, "& Hand Axe~", (2, 4), 60, 80, 3, "A:3/1:15/1", "THROWING"),
    (24, "& Broad Axe~", (2, 7), 150, 320, 15, "A:15/1:35/1", ""),
    (26, "& War Scythe~", (5, 3), 250, 700, 35, "A:35/1:60/1", "TWO_HANDED_REQ"),
    (28, "& Long Lance~", (2, 10), 250, 600, 20, "A:20/1", "TWO_HANDED_DES"),
    (30, "& Moonsickle~", (5, 5), 190, 9000, 65, "A:65/4:95/4", ""),
]
for sval, name, dice, wt, cost, lvl, alloc, flags in POLEARMS:
    kind(22, sval, name, "/", "W", lvl, wt, cost, alloc, dice=dice, flags=flags)

BLUNT = [
    (2, "& Cudgel~", (1, 4), 40, 10, 0, "A:0/1:5/1", ""),
    (3, "& Walking Staff~", (1, 6), 50, 30, 1, "A:1/1:10/1", ""),
    (4, "& Titan Maul~", (8, 4), 500, 6000, 60, "A:60/4:90/4", "TWO_HANDED_REQ"),
    (5, "& Mace~", (2, 4), 110, 130, 5, "A:5/1:15/1", ""),
    (6, "& Throwing Hammer~", (1, 8), 60, 100, 8, "A:8/1", "THROWING"),
    (8, "& Warhammer~", (3, 3), 120, 220, 10, "A:10/1:25/1", ""),
    (10, "& Spiked Club~", (2, 5), 100, 120, 8, "A:8/1", ""),
    (12, "& Flanged Mace~", (2, 6), 140, 300, 15, "A:15/1:30/1", ""),
    (13, "& Chain Flail~", (2, 6), 130, 280, 12, "A:12/1", ""),
    (15, "& Morning Star~", (2, 7), 150, 380, 20, "A:20/1:40/1", ""),
    (17, "& Great Flail~", (3, 6), 220, 700, 30, "A:30/1:55/1", "TWO_HANDED_DES"),
    (20, "& Meteor Hammer~", (4, 6), 250, 2000, 45, "A:45/2:75/2", "TWO_HANDED_REQ"),
    (50, "& Black Sceptre~", (5, 5), 180, 1000, 99, "", "INSTA_ART"),
]
for sval, name, dice, wt, cost, lvl, alloc, flags in BLUNT:
    kind(21, sval, name, "\\", "W", lvl, wt, cost, alloc, dice=dice, flags=flags)

# ---- armour ---------------------------------------------------------------------
# (tval, sval, name, sym, col, ac, weight, cost, level, alloc, to-hit, flags)
ARMOUR = [
    (30, 1, "& Pair~ of Rag Wrappings", "]", "u", 1, 10, 2, 0, "A:0/1", 0, ""),
    (30, 2, "& Pair~ of Soft Boots", "]", "u", 2, 20, 8, 1, "A:1/1:10/1", 0, ""),
    (30, 3, "& Pair~ of Riding Boots", "]", "u", 3, 30, 20, 5, "A:5/1:20/1", 0, ""),
    (30, 4, "& Pair~ of Iron-shod Boots", "]", "s", 6, 60, 80, 20, "A:20/1:40/1", -1, ""),
    (30, 5, "& Pair~ of Plated Sabatons", "]", "W", 9, 90, 250, 40, "A:40/1:70/1", -2, ""),
    (31, 1, "& Set~ of Cloth Gloves", "]", "u", 1, 10, 5, 1, "A:1/1:10/1", 0, ""),
    (31, 2, "& Set~ of Leather Gauntlets", "]", "u", 3, 25, 30, 5, "A:5/1:20/1", 0, ""),
    (31, 3, "& Set~ of Mail Gauntlets", "]", "s", 5, 40, 80, 15, "A:15/1:35/1", -1, ""),
    (31, 4, "& Set~ of Plate Gauntlets", "]", "W", 8, 60, 200, 35, "A:35/1:65/1", -2, ""),
    (32, 2, "& Leather Coif~", "]", "u", 2, 15, 8, 1, "A:1/1:10/1", 0, ""),
    (32, 3, "& Iron Cap~", "]", "s", 4, 30, 30, 5, "A:5/1:20/1", 0, ""),
    (32, 5, "& Nasal Helm~", "]", "s", 6, 50, 70, 10, "A:10/1:30/1", 0, ""),
    (32, 6, "& Great Helm~", "]", "W", 9, 80, 200, 25, "A:25/1:50/1", -1, ""),
    (32, 7, "& Visored Helm~", "]", "W", 12, 100, 500, 45, "A:45/1:80/1", -2, ""),
    (33, 1, "& Iron Circlet~", "]", "s", 2, 15, 100, 3, "A:3/2:10/1:30/1", 0, ""),
    (33, 2, "& Silver Circlet~", "]", "W", 3, 15, 500, 25, "A:25/1:50/1", 0, ""),
    (33, 3, "& Golden Crown~", "]", "y", 4, 30, 1000, 45, "A:45/2:75/1", 0, ""),
    (33, 4, "& Jewelled Crown~", "]", "v", 5, 40, 2000, 65, "A:65/2:100/2", 0, ""),
    (33, 50, "& Onyx Crown~", "]", "D", 0, 50, 1000, 100, "", 0, "INSTA_ART"),
    (34, 1, "& Wicker Shield~", ")", "u", 2, 30, 5, 1, "A:1/1:10/1", 0, ""),
    (34, 2, "& Hide Buckler~", ")", "u", 4, 50, 20, 3, "A:3/1:15/1", 0, ""),
    (34, 3, "& Round Shield~", ")", "s", 6, 80, 60, 10, "A:10/1:30/1", 0, ""),
    (34, 4, "& Kite Shield~", ")", "s", 9, 110, 150, 20, "A:20/1:45/1", -1, ""),
    (34, 6, "& Tower Shield~", ")", "W", 13, 180, 400, 40, "A:40/1:70/1", -2, ""),
    (34, 10, "& Mirrorsteel Shield~", ")", "B", 18, 140, 8000, 70, "A:70/4:110/4", 0, ""),
    (35, 1, "& Wool Cloak~", "(", "g", 1, 10, 3, 0, "A:0/1:10/1", 0, ""),
    (35, 2, "& Hooded Mantle~", "(", "U", 2, 15, 40, 10, "A:10/1:40/1", 0, ""),
    (35, 3, "& Fur Cloak~", "(", "u", 3, 25, 80, 20, "A:20/1:50/1", 0, ""),
    (35, 4, "& Shadowsilk Cloak~", "(", "D", 6, 10, 1500, 60, "A:60/2:100/2", 0, ""),
    (36, 1, "& Linen Robe~", "(", "U", 2, 20, 4, 0, "A:0/1:5/1", 0, ""),
    (36, 2, "& Padded Jerkin~", "(", "U", 4, 60, 15, 1, "A:1/1:10/1", 0, ""),
    (36, 4, "& Soft Leather Vest~", "(", "u", 6, 70, 24, 3, "A:3/1:15/1", 0, ""),
    (36, 6, "& Boiled Leather Jerkin~", "(", "u", 9, 100, 60, 8, "A:8/1:25/1", -1, ""),
    (36, 7, "& Studded Jerkin~", "(", "s", 11, 120, 100, 12, "A:12/1:30/1", -1, ""),
    (36, 9, "& Leather Lamellar~", "(", "s", 14, 150, 200, 20, "A:20/1:40/1", -1, ""),
    (36, 11, "& Brigandine Coat~", "(", "W", 17, 180, 400, 25, "A:25/1:50/1", -2, ""),
    (36, 13, "& Drakehide Jerkin~", "(", "G", 22, 120, 4000, 55, "A:55/2:90/2", 0, ""),
    (37, 3, "& Ringed Shirt~", "[", "s", 12, 180, 100, 3, "A:3/2:5/1:20/1", -1, ""),
    (37, 4, "& Chain Shirt~", "[", "s", 15, 200, 200, 10, "A:10/1:30/1", -1, ""),
    (37, 6, "& Scale Hauberk~", "[", "s", 20, 260, 350, 15, "A:15/1:35/1", -2, ""),
    (37, 7, "& Chain Hauberk~", "[", "s", 24, 250, 500, 20, "A:20/1:40/1", -2, ""),
    (37, 8, "& Double Mail Coat~", "[", "W", 28, 300, 700, 25, "A:25/1:45/1", -2, ""),
    (37, 9, "& Banded Cuirass~", "[", "W", 32, 320, 900, 30, "A:30/1:50/1", -3, ""),
    (37, 12, "& Splint Coat~", "[", "W", 36, 380, 1200, 35, "A:35/1:60/1", -3, ""),
    (37, 15, "& Plate Cuirass~", "[", "W", 42, 400, 2000, 40, "A:40/1:65/1", -3, ""),
    (37, 20, "& Full Plate Harness~", "[", "W", 50, 450, 4000, 50, "A:50/2:80/2", -4, ""),
    (37, 25, "& Starsteel Mail~", "[", "B", 48, 250, 15000, 70, "A:70/4:100/3", -1, ""),
    (37, 30, "& Adamant Plate~", "[", "G", 60, 420, 30000, 85, "A:85/6:120/4", -2, ""),
]
for tval, sval, name, sym, col, ac, wt, cost, lvl, alloc, hit, flags in ARMOUR:
    kind(tval, sval, name, sym, col, lvl, wt, cost, alloc, ac=ac, hit=hit, flags=flags)

# ---- dragon scale coats ---------------------------------------------------------
# (sval, name, colour, level, alloc, cost, flags)
DRAGON = [
    (1, "& Coat~ of Acid Drake Scales", "s", 30, "A:4/64:30/4:60/4", 30000, "RES_ACID | IGNORE_ACID"),
    (2, "& Coat~ of Storm Drake Scales", "b", 30, "A:30/4:60/4", 30000, "RES_ELEC | IGNORE_ELEC"),
    (3, "& Coat~ of Frost Drake Scales", "w", 30, "A:30/4:60/4", 30000, "RES_COLD | IGNORE_COLD"),
    (4, "& Coat~ of Fire Drake Scales", "r", 35, "A:35/4:65/4", 35000, "RES_FIRE | IGNORE_FIRE"),
    (5, "& Coat~ of Venom Drake Scales", "g", 40, "A:40/4:70/4", 40000, "RES_POIS"),
    (6, "& Coat~ of Manyhued Drake Scales", "v", 55, "A:55/6:85/6", 60000,
     "RES_ACID | RES_ELEC | RES_FIRE | RES_COLD | RES_POIS"),
    (10, "& Coat~ of Dawn and Dusk Scales", "y", 60, "A:60/8:90/6", 60000, "RES_LITE | RES_DARK"),
    (12, "& Coat~ of Law Drake Scales", "B", 70, "A:70/8:100/6", 80000, "RES_SOUND | RES_SHARD"),
    (14, "& Coat~ of Bewildering Drake Scales", "U", 45, "A:45/6:75/6", 45000, "RES_CONFU"),
    (16, "& Coat~ of Thunder Drake Scales", "o", 45, "A:45/6:75/6", 45000, "RES_SOUND"),
    (18, "& Coat~ of Chaos Drake Scales", "D", 75, "A:75/8:105/6", 90000, "RES_CHAOS | RES_DISEN"),
    (20, "& Coat~ of Balance Drake Scales", "R", 85, "A:85/10:110/8", 110000,
     "RES_SOUND | RES_SHARD | RES_CHAOS | RES_DISEN"),
    (30, "& Coat~ of Elder Wyrm Scales", "G", 100, "A:100/12:120/10", 200000,
     "RES_ACID | RES_ELEC | RES_FIRE | RES_COLD | RES_POIS | RES_CONFU | RES_SOUND | RES_SHARD"),
]
for sval, name, col, lvl, alloc, cost, flags in DRAGON:
    ac = 30 + lvl // 5
    kind(38, sval, name, "[", col, lvl, 180 + lvl, cost, alloc, ac=ac, arm=10 + lvl // 10,
         flags=flags + " | ACTIVATE | EASY_ACT",
         text="A coat of overlapping scales from a great drake, still warm to the touch.~")

# ---- books ------------------------------------------------------------------------
BOOKS = {
    90: ("?", "r", ["[Apprentice Workings]", "[Conjurings and Tricks]", "[Sorcerous Forms]",
                    "[The Wider Weave]", "[Elemental Mastery]", "[Wards of the Magus]",
                    "[The Unbound Mind]", "[Rites of Unmaking]", "[The Sky-Burning Codex]"]),
    91: ("?", "g", ["[Words of Comfort]", "[Songs of Dawn]", "[The Shepherd's Staff]",
                    "[Hymns of the Keeper]", "[Litany of Wrath]", "[The Burning Psalter]",
                    "[Ordinances of Light]", "[The Last Vigil]", "[Canticle of Judgement]"]),
    92: ("?", "G", ["[Call of the Wild]", "[Root and Branch]", "[Gifts of the Land]",
                    "[Voice of the Storm]", "[Secrets of the Grove]", "[Wrath of the Seasons]",
                    "[The Green Heart]", "[Song of the Deep Earth]", "[Elder Ways]"]),
    93: ("?", "v", ["[Murmurs from Below]", "[Whispers of the Grave]", "[Rites of Ash]",
                    "[The Crooked Path]", "[Litanies of Bone]", "[Veils of Night]",
                    "[The Hollow Crown]", "[Hunger of the Void]", "[Dominion of Shadow]"]),
}
BOOK_LEVELS = [(0, 25), (5, 120), (15, 400), (25, 800), (30, 2000), (40, 4000),
               (50, 8000), (60, 16000), (70, 30000)]
for tval, (sym, col, names) in BOOKS.items():
    for sval, name in enumerate(names):
        lvl, cost = BOOK_LEVELS[sval]
        rarity = 1 if sval < 4 else 2 + sval // 2
        kind(tval, sval, name, sym, col, lvl, 30, cost, "A:%d/%d" % (lvl, rarity))

# ---- the quest light and gold -------------------------------------------------------
kind(39, 4, "& Shaded Lamp~", "~", "D", 50, 20, 300, "", flags="EASY_KNOW | INSTA_ART",
     text="A lamp of smoked glass that burns without oil.", index=477)

# Coins: (100, 1) and the eleven kinds after it, ascending in level, svals 0-11.
GOLD = [(1, "copper", 1, 20, "u"), (0, "bronze", 3, 30, "U"), (2, "silver", 5, 40, "W"),
        (3, "garnets", 10, 70, "r"), (4, "gold", 15, 100, "y"), (5, "opals", 20, 140, "w"),
        (6, "pearls", 25, 180, "W"), (7, "amethysts", 30, 220, "v"), (8, "sapphires", 40, 300, "b"),
        (9, "rubies", 50, 400, "R"), (10, "starsilver", 60, 500, "B"), (11, "adamantite", 70, 650, "G")]
for sval, name, lvl, cost, col in GOLD:
    kind(100, sval, name, "$", col, lvl, 0, cost, "")


# ---- descriptions of kinds whose tables above carry none ------------------------------------
TEXTS = {
    (1, 1): "The tiny bones of a rat, picked clean.",
    (1, 2): "A heap of old bones of something large.",
    (2, 1): "An empty bottle with a crack down one side.",
    (3, 1): "A stick of rotten wood.",
    (3, 2): "A buckle so rusted it no longer closes.",
    (16, 1): "A smooth, round river stone the size of an egg.",
    (16, 2): "A heavy pellet of cast iron for a sling.",
    (17, 1): "A light arrow of reed fletched with goose feathers.",
    (17, 2): "An arrow with a broad, cruel head.",
    (18, 1): "A short, thick bolt with an iron point.",
    (18, 2): "A crossbow bolt with a barbed head that is hard to pull out.",
    (20, 2): "A long-handled spade with a steel-shod blade.",
    (23, 1): "A knife carved from the thigh bone of some beast.",
    (23, 2): "A thin, stabbing blade that slips between rings of mail.",
    (23, 3): "A heavy knife with a forward-bent blade.",
    (23, 4): "A long, straight dagger balanced for throwing.",
    (23, 5): "A knife nearly as long as a forearm.",
    (23, 7): "A short, broad sword for close work.",
    (23, 8): "A heavy single-edged blade that widens toward its point.",
    (23, 10): "A light, curved blade for slashing from horseback.",
    (23, 11): "A plain, straight sword of good steel.",
    (23, 12): "A wide blade that cuts deep.",
    (23, 16): "A long, stiff blade made for thrusting through armour.",
    (23, 17): "A long, straight, two-edged sword.",
    (23, 18): "A sword that can be swung with one hand or two.",
    (23, 20): "A sharply curved sword from the southern deserts.",
    (23, 21): "A heavy sword with an edge on both sides and a ridge between.",
    (23, 25): "A huge sword that must be swung with both hands.",
    (23, 28): "A broad, square-ended blade made for beheading.",
    (23, 30): "A blade of strange silver metal that fell from the sky.",
    (22, 2): "A stout spear with a crossbar below the head.",
    (22, 3): "A three-pronged spear for fish or foes.",
    (22, 5): "A light spear made for throwing.",
    (22, 8): "A spear with a broad head and two side blades.",
    (22, 10): "A hooked blade on a long pole, for pulling riders down.",
    (22, 11): "A two-pronged fork on a long shaft.",
    (22, 14): "A huge axe-headed pole with a spike on its top.",
    (22, 16): "A very long spear for holding foes at bay.",
    (22, 18): "A single-edged blade set on the end of a pole.",
    (22, 20): "A heavy cleaver blade bound to a long shaft.",
    (22, 22): "A small axe, handy for wood or for throwing.",
    (22, 24): "An axe with a wide, bearded blade.",
    (22, 26): "A scythe blade turned straight to make a weapon.",
    (22, 28): "A long lance of ash tipped with steel.",
    (22, 30): "A sickle-bladed pole arm of pale, shining metal.",
    (21, 2): "A short, thick club of hard wood.",
    (21, 3): "A tall staff of seasoned wood, iron-shod at both ends.",
    (21, 4): "A maul so heavy that only the strongest can lift it.",
    (21, 5): "An iron-headed club with ridges along its head.",
    (21, 6): "A short hammer balanced for throwing.",
    (21, 8): "A hammer with a spike on the back of its head.",
    (21, 10): "A club studded with iron spikes.",
    (21, 12): "A mace whose head is ringed with steel flanges.",
    (21, 13): "A spiked ball on a length of chain.",
    (21, 15): "A spiked iron ball on a long haft.",
    (21, 17): "A flail of two heavy spiked heads.",
    (21, 20): "A hammer with a head of black meteoric iron.",
    (21, 50): "A sceptre of black iron, cold to the touch.",
    (30, 1): "Strips of rag wound about the feet.",
    (30, 2): "Boots of soft, supple leather.",
    (30, 3): "Tall boots of thick leather.",
    (30, 4): "Boots with iron soles and toecaps.",
    (30, 5): "Boots of jointed steel plates.",
    (31, 1): "Gloves of plain woven cloth.",
    (31, 2): "Gauntlets of thick leather.",
    (31, 3): "Gauntlets of riveted mail.",
    (31, 4): "Gauntlets of jointed steel plates.",
    (32, 2): "A hood of leather that covers the head and neck.",
    (32, 3): "A simple round cap of iron.",
    (32, 5): "A pointed helm with a bar over the nose.",
    (32, 6): "A heavy helm that covers the whole head.",
    (32, 7): "A helm with a hinged visor.",
    (33, 1): "A plain band of iron worn about the brow.",
    (33, 2): "A slender band of silver.",
    (33, 3): "A crown of heavy gold.",
    (33, 4): "A crown set with many jewels.",
    (33, 50): "A crown of black stone, heavy beyond its size.",
    (34, 1): "A light shield of woven withies.",
    (34, 2): "A small round shield of hardened hide.",
    (34, 3): "A round wooden shield rimmed with iron.",
    (34, 4): "A tall shield, pointed at the bottom.",
    (34, 6): "A huge shield that covers its bearer from chin to shin.",
    (34, 10): "A shield of bright steel polished like a mirror.",
    (35, 1): "A warm cloak of grey wool.",
    (35, 2): "A mantle with a deep hood.",
    (35, 3): "A heavy cloak of thick fur.",
    (35, 4): "A cloak of black silk that seems to drink the light.",
    (36, 1): "A simple robe of linen.",
    (36, 2): "A jerkin of quilted cloth.",
    (36, 4): "A vest of soft leather.",
    (36, 6): "A jerkin of leather hardened in boiling wax.",
    (36, 7): "A leather jerkin studded with iron rivets.",
    (36, 9): "Overlapping plates of hard leather laced together.",
    (36, 11): "A coat lined with small iron plates.",
    (36, 13): "A jerkin made from the hide of a young drake.",
    (37, 3): "A leather shirt sewn with iron rings.",
    (37, 4): "A short shirt of linked iron rings.",
    (37, 6): "A long coat of overlapping metal scales.",
    (37, 7): "A long coat of linked steel rings.",
    (37, 8): "A coat of mail with two layers of rings.",
    (37, 9): "A cuirass of overlapping steel bands.",
    (37, 12): "A coat of narrow steel splints riveted to leather.",
    (37, 15): "A breastplate and backplate of steel.",
    (37, 20): "A full harness of steel plate.",
    (37, 25): "Mail of a light, bright metal harder than steel.",
    (37, 30): "Plate of adamant, all but unbreakable.",
}
BOOK_TEXTS = {
    90: "A book of arcane formulae, written in a cramped hand.",
    91: "A book of prayers bound in white leather.",
    92: "A smooth stone carved with the runes of nature lore.",
    93: "A tome bound in cracked black leather that smells of the grave.",
}
for k in KINDS:
    if not k["text"]:
        if k["tval"] in BOOK_TEXTS:
            k["text"] = BOOK_TEXTS[k["tval"]]
        else:
            k["text"] = TEXTS.get((k["tval"], k["sval"]), "")


def line_for(k, idx):
    out = ["N:%d:%s" % (idx, k["name"]), "G:%s:%s" % (k["sym"], k["col"]),
           "I:%d:%d:%d" % (k["tval"], k["sval"], k["pval"]),
           "W:%d:0:%d:%d" % (k["level"], k["weight"], k["cost"]),
           "P:%d:%dd%d:%d:%d:%d" % (k["ac"], k["dice"][0], k["dice"][1], k["hit"], k["dam"], k["arm"])]
    if k["alloc"]:
        out.append(k["alloc"])
    if k["flags"]:
        out.append("F:" + k["flags"])
    if k["text"]:
        out.append("D:" + k["text"])
    return out


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "..")
    out = ["# Object kinds.", "# N:index:name  G:symbol:colour  I:tval:sval:pval",
           "# W:level:extra:weight:cost  P:ac:dice:to-hit:to-dam:to-armour",
           "# A:level/rarity...  F:flags  D:text", "", "V:1.1.0", ""]
    idx = 0
    seen = set()
    for k in KINDS:
        if k["index"] is not None:
            assert k["index"] >= idx
            idx = k["index"]
        pair = (k["tval"], k["sval"])
        assert pair not in seen, pair
        seen.add(pair)
        out += line_for(k, idx)
        out.append("")
        idx += 1
    with open(os.path.join(root, "lib", "edit", "object.txt"), "w") as f:
        f.write("\n".join(out))
    print("kinds:", len(KINDS), "last index:", idx - 1)


if __name__ == "__main__":
    main()
