#!/usr/bin/env python3
"""Writes lib/edit/terrain.txt from the table below."""
import os

# (index, name, symbol, colour, mimic or None, description)
FEATURES = [
    (0, "unknown grid", " ", "d", None, "A place you have not yet seen."),
    (1, "open floor", ".", "w", None, "Bare stone worn smooth by countless feet."),
    (2, "concealed snare", ".", "w", 1, "A trap that has not been found; it looks like plain floor."),
    (3, "warding sigil", ";", "y", None, "A glowing mark that no monster dares to cross."),
    (4, "open door", "'", "U", None, "A door standing open."),
    (5, "shattered door", "'", "u", None, "The splintered remains of a door."),
    (6, "ascending stair", "<", "w", None, "Worn steps leading up toward the light."),
    (7, "descending stair", ">", "w", None, "Steps spiralling down into the dark."),
    (8, "lava", "~", "r", None, "Molten rock that sears anything that wades through it."),
    (9, "water", "~", "b", None, "Cold, dark water of uncertain depth."),
    (10, "trees", ";", "g", None, "A stand of gnarled trees that blocks the view."),
    (11, "web", ":", "W", None, "Thick strands of sticky silk."),
    (12, "empty space", " ", "d", None, "Nothing but open air."),
    (16, "trap door", "^", "w", None, "A hinged panel over a long drop to the level below."),
    (17, "concealed pit", "^", "s", None, "A deep hole with sharp stakes at its bottom."),
    (18, "dart trap", "^", "r", None, "A hidden launcher of small poisoned darts."),
    (19, "elemental snare", "^", "o", None, "A rune that bursts into fire, frost or acid."),
    (20, "gas vent", "^", "g", None, "A crack in the floor that breathes foul vapours."),
    (21, "summoning sigil", "^", "v", None, "A rune that calls creatures from afar."),
    (22, "rockfall trap", "^", "u", None, "A loose ceiling rigged to come down."),
    (23, "arcane rune", "^", "B", None, "A rune humming with unstable magic."),
    (24, "displacement rune", "^", "G", None, "A rune that flings whoever treads on it elsewhere."),
    (25, "bolt launcher", "^", "y", None, "A hidden mechanism that fires heavy bolts."),
    (32, "closed door", "+", "U", None, "A heavy wooden door, shut."),
    (33, "locked door", "+", "U", 32, "A door fastened by a simple lock."),
    (34, "locked door", "+", "U", 32, "A door fastened by a sturdy lock."),
    (35, "locked door", "+", "U", 32, "A door fastened by a good lock."),
    (36, "locked door", "+", "U", 32, "A door fastened by a fine lock."),
    (37, "locked door", "+", "U", 32, "A door fastened by a cunning lock."),
    (38, "locked door", "+", "U", 32, "A door fastened by a masterwork lock."),
    (39, "locked door", "+", "U", 32, "A door fastened by a lock of rare craft."),
    (40, "jammed door", "+", "U", 32, "A door wedged shut."),
    (41, "jammed door", "+", "U", 32, "A door wedged shut."),
    (42, "jammed door", "+", "U", 32, "A door firmly wedged shut."),
    (43, "jammed door", "+", "U", 32, "A door firmly wedged shut."),
    (44, "jammed door", "+", "U", 32, "A door hard wedged shut."),
    (45, "jammed door", "+", "U", 32, "A door hard wedged shut."),
    (46, "jammed door", "+", "U", 32, "A door spiked fast."),
    (47, "jammed door", "+", "U", 32, "A door spiked fast."),
    (48, "hidden door", "#", "s", 56, "A door cunningly made to look like the wall around it."),
    (49, "pile of rubble", ":", "u", None, "Broken rock that can be climbed over or cleared."),
    (50, "magma seam", "%", "s", None, "A dark seam of cooled magma."),
    (51, "quartz seam", "%", "W", None, "A pale seam of glittering quartz."),
    (52, "magma seam", "%", "s", 50, "A dark seam of cooled magma."),
    (53, "quartz seam", "%", "W", 51, "A pale seam of glittering quartz."),
    (54, "magma seam with ore", "*", "o", None, "A seam of magma with a glint of precious ore."),
    (55, "quartz seam with ore", "*", "y", None, "A seam of quartz with a glint of precious ore."),
    (56, "granite wall", "#", "w", None, "Solid grey granite."),
    (57, "granite wall", "#", "w", 56, "Solid grey granite."),
    (58, "granite wall", "#", "w", 56, "Solid grey granite."),
    (59, "granite wall", "#", "w", 56, "Solid grey granite."),
    (60, "unbreakable rock", "#", "W", None, "Rock so dense that no tool can mark it."),
    (61, "unbreakable rock", "#", "W", 60, "Rock so dense that no tool can mark it."),
    (62, "unbreakable rock", "#", "W", 60, "Rock so dense that no tool can mark it."),
    (63, "unbreakable rock", "#", "W", 60, "Rock so dense that no tool can mark it."),
    (64, "General Store", "1", "U", None, "A shop of food, light and sundries."),
    (65, "Armoury", "2", "s", None, "A shop of armour and shields."),
    (66, "Weaponsmith", "3", "w", None, "A forge hung with blades, spears and bows."),
    (67, "Temple", "4", "g", None, "A quiet hall of healing and blessing."),
    (68, "Alchemist", "5", "b", None, "A shop of scrolls and potions."),
    (69, "Magic Shop", "6", "r", None, "A shop of rings, amulets and wands."),
    (70, "Black Market", "7", "D", None, "A shuttered shop that asks no questions."),
    (71, "Home", "8", "y", None, "Your own small house."),
    (72, "Bookseller", "9", "o", None, "A shop of books of lore."),
    (80, "crude snare", "^", "u", None, "A simple trap you set for monsters."),
    (81, "sturdy snare", "^", "s", None, "A well-made monster trap."),
    (82, "netting trap", "^", "W", None, "A trap that drops a weighted net."),
    (83, "bewildering trap", "^", "v", None, "A trap that leaves its victim confused."),
    (84, "poison gas trap", "^", "g", None, "A trap that releases a cloud of poison."),
    (85, "spirit trap", "^", "B", None, "A trap that snares unseen spirits."),
    (86, "lightning trap", "^", "b", None, "A trap charged with lightning."),
    (87, "blast trap", "^", "R", None, "A trap that explodes when touched."),
    (88, "portal trap", "^", "G", None, "A trap that hurls its victim away."),
    (89, "stasis trap", "^", "y", None, "A trap that holds its victim still."),
    (90, "life-draining trap", "^", "D", None, "A trap that drinks the life of its victim."),
    (91, "unmagic trap", "^", "o", None, "A trap that drains magical power."),
    (92, "dispelling trap", "^", "w", None, "A trap that blasts whatever steps on it."),
    (93, "fire pit trap", "^", "r", None, "A trap full of burning coals."),
    (94, "frost trap", "^", "W", None, "A trap that freezes its victim."),
    (95, "shard trap", "^", "U", None, "A trap that sprays razor-sharp splinters."),
]


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "..")
    out = ["# Terrain features.", "# N:index:name  G:symbol:colour  M:mimic  D:text", "", "V:1.1.0", ""]
    for idx, name, sym, col, mimic, text in FEATURES:
        out.append("N:%d:%s" % (idx, name))
        out.append("G:%s:%s" % (sym, col))
        if mimic is not None:
            out.append("M:%d" % mimic)
        out.append("D:%s" % text)
        out.append("")
    with open(os.path.join(root, "lib", "edit", "terrain.txt"), "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
