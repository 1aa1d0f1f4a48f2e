#!/usr/bin/env python3
"""Writes lib/edit/artifact.txt and lib/edit/set_item.txt."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import objects  # noqa: E402

BASE = {(k["tval"], k["sval"]): k for k in objects.KINDS}

# (index, name, (tval, sval), pval, level, rarity, cost, (to_h, to_d, to_a), activation, flags, text)
ARTIFACTS = [
    # lights, amulets and rings are made whole, without a base object
    (1, "of Orlenth", (39, 2), 0, 5, 10, 10000, (0, 0, 0), 1, "RES_LITE",
     "A phial of water from a spring that never saw the dark, glowing with its own light."),
    (2, "of Vashti", (39, 3), 0, 30, 25, 40000, (0, 0, 0), 2, "SEE_INVIS | RES_DARK",
     "A star of crystal cut by a blind jeweller, who saw the ways of the deep in it."),
    (3, "of the Nine Hills", (39, 3), 0, 50, 40, 60000, (0, 0, 0), 3,
     "SEE_INVIS | HOLD_LIFE | RES_DARK | RES_LITE",
     "A star that shone over nine hill forts, and kept watch over all of them."),
    (4, "of the Hooded Watcher", (39, 4), 2, 40, 20, 20000, (0, 0, 0), 186,
     "STEALTH | LITE | SEE_INVIS",
     "A lamp whose light reaches only as far as its bearer needs, and no further."),
    (5, "of Kesrith", (40, 50), 2, 20, 15, 25000, (0, 0, 0), 4, "WIS | SUST_WIS | RES_POIS",
     "A plain pendant of grey stone worn by a hermit who would not be moved."),
    (6, "of the Dawnlit Choir", (40, 50), 3, 40, 25, 60000, (0, 0, 0), 5,
     "WIS | CHR | RES_FEAR | RES_LITE | SEE_INVIS",
     "A golden sun on a golden chain, that hums softly with distant song."),
    (7, "of Marrowgate", (40, 50), 3, 55, 30, 80000, (0, 0, 0), 161,
     "CON | REGEN | HOLD_LIFE | RES_NETHR",
     "A knot of pale bone carved by the healers of a city built on a battlefield."),
    (8, "of the Tidecaller", (40, 50), 4, 65, 40, 100000, (0, 0, 0), 175,
     "INT | WIS | FREE_ACT | RES_ACID | RES_ELEC | RES_FIRE | RES_COLD",
     "A shell that, held to the ear, tells the name of every storm at sea."),
    (9, "of Ebon Silence", (40, 50), 4, 80, 50, 150000, (0, 0, 0), 182,
     "STEALTH | INFRA | TELEPATHY | RES_DARK | RES_CHAOS",
     "A disc of black glass that swallows sound."),
    (10, "of Ashwin", (45, 50), 2, 45, 20, 30000, (0, 0, 0), 11, "STR | RES_FIRE | IGNORE_FIRE",
     "A ring of red gold that is always warm."),
    (11, "of Ilmaren", (45, 50), 3, 50, 30, 50000, (0, 0, 0), 12, "DEX | RES_COLD | FREE_ACT",
     "A band of blue ice that never melts."),
    (12, "of Tharbolg", (45, 50), 4, 60, 35, 70000, (0, 0, 0), 13,
     "CON | RES_ELEC | IM_ELEC | SEE_INVIS", "A heavy iron ring that crackles when struck."),
    (13, "of the Salt Queen", (45, 50), 4, 75, 40, 90000, (0, 0, 0), 14,
     "INT | WIS | IM_FIRE | RES_POIS", "A ring of white salt-crystal set in silver."),
    (14, "of the Unbowed", (45, 50), 5, 90, 60, 300000, (0, 0, 0), 10,
     "SPEED | FREE_ACT | HOLD_LIFE | RES_CONFU | HIDE_TYPE",
     "A simple band worn by one who would kneel to no one."),
    (15, "of Wayward Stars", (45, 50), 3, 25, 20, 25000, (0, 0, 0), 177,
     "SEARCH | STEALTH | FEATHER | RES_NEXUS", "A ring of dark stone flecked with silver."),
    # weapons
    (23, "'Needlefang'", (23, 4), 2, 8, 8, 3000, (8, 6, 0), 69,
     "DEX | STEALTH | SLAY_ANIMAL | BRAND_POIS | THROWING", "A slim dirk whose point never dulls."),
    (24, "'Copperlash'", (23, 10), 0, 12, 10, 6000, (10, 8, 0), 144, "BRAND_ELEC | RES_ELEC",
     "A sabre with a copper guard, that sings when it cuts."),
    (25, "'Hearthguard'", (23, 17), 1, 20, 12, 12000, (10, 10, 0), 135,
     "STR | SLAY_EVIL | SLAY_ORC | BRAND_FIRE | RES_FIRE",
     "A longsword that kept a village safe through a long, dark winter."),
    (26, "'Two Winters'", (23, 21), 0, 30, 15, 20000, (12, 12, 0), 71,
     "SLAY_TROLL | BRAND_COLD | RES_COLD", "A twin-edged sword rimed with frost."),
    (27, "'Oathkeeper'", (23, 25), 3, 40, 15, 45000, (14, 14, 0), 152,
     "STR | CON | SLAY_EVIL | SLAY_DEMON | SLAY_UNDEAD | BLESSED | RES_FEAR | SEE_INVIS",
     "A greatsword sworn to an order of knights, and faithful to the last of them."),
    (28, "'Last Word'", (23, 28), 4, 55, 20, 70000, (12, 18, 0), 155,
     "STR | SLAY_GIANT | SLAY_TROLL | SLAY_DRAGON | RES_FEAR | HOLD_LIFE",
     "A headsman's blade that ended many arguments."),
    (29, "'Skyrender'", (23, 30), 3, 85, 40, 250000, (20, 20, 0), 146,
     "STR | DEX | SLAY_EVIL | SLAY_UNDEAD | SLAY_DEMON | SLAY_DRAGON | BRAND_FIRE | BRAND_ELEC | "
     "RES_ACID | RES_ELEC | RES_FIRE | RES_COLD | SEE_INVIS | FREE_ACT",
     "A blade forged from a fallen star, that splits the sky with lightning."),
    (30, "'Gutter'", (23, 1), 1, 3, 6, 800, (5, 4, 0), 0, "STEALTH | SLAY_ANIMAL | THROWING",
     "A crude bone knife that has seen a great deal of use."),
    (31, "'Tuskbreaker'", (22, 2), 0, 6, 8, 1500, (6, 6, 0), 0, "SLAY_ANIMAL | THROWING",
     "A spear that once stopped a charging boar the size of a cart."),
    (32, "'Greywatch'", (22, 8), 0, 15, 10, 8000, (8, 8, 0), 167,
     "SLAY_UNDEAD | SEE_INVIS | RES_DARK", "A partisan carried by the watchmen of a haunted wall."),
    (33, "'Marrowcleaver'", (22, 18), 2, 25, 12, 15000, (10, 10, 0), 159,
     "STR | SLAY_GIANT | SLAY_ORC", "A glaive notched from many battles."),
    (34, "'Grimhewer'", (22, 24), 2, 30, 12, 18000, (10, 12, 0), 0,
     "CON | SLAY_TROLL | SLAY_ORC | BRAND_ACID | RES_ACID", "An axe that eats through hide and bone."),
    (35, "'Dawnbreak'", (22, 14), 3, 60, 25, 80000, (15, 15, 0), 137,
     "STR | CON | SLAY_EVIL | SLAY_DRAGON | BRAND_FIRE | RES_FIRE | RES_LITE",
     "A halberd that blazes like the rising sun."),
    (36, "'Pale Harvest'", (22, 30), 4, 80, 35, 150000, (16, 18, 0), 84,
     "DEX | WIS | SLAY_UNDEAD | SLAY_DEMON | BRAND_COLD | HOLD_LIFE | RES_NETHR | RES_DARK",
     "A white sickle that reaps what the grave has sown."),
    (37, "'Pilgrim's Rest'", (21, 3), 1, 5, 8, 2000, (4, 4, 0), 92, "WIS | SLAY_EVIL | BLESSED",
     "A walking staff worn smooth by a thousand roads."),
    (38, "'Knucklebone'", (21, 5), 0, 10, 8, 3000, (6, 8, 0), 0, "SLAY_UNDEAD | RES_FEAR",
     "A mace with a head of yellowed bone."),
    (39, "'Vowkeeper'", (21, 12), 2, 25, 12, 15000, (10, 10, 0), 157,
     "WIS | SLAY_EVIL | SLAY_DEMON | BLESSED | RES_FEAR", "A mace of the temple guard."),
    (40, "'Cinderfall'", (21, 15), 0, 35, 15, 25000, (12, 12, 0), 90, "BRAND_FIRE | RES_FIRE | IGNORE_FIRE",
     "A morning star whose spikes glow like coals."),
    (41, "'Skyfall'", (21, 20), 3, 55, 20, 60000, (12, 14, 0), 169,
     "STR | SLAY_TROLL | SLAY_GIANT | IMPACT", "A hammer heavy enough to crack the floor."),
    (42, "'Worldshaker'", (21, 4), 5, 80, 35, 180000, (15, 20, 0), 94,
     "STR | CON | SLAY_DRAGON | SLAY_GIANT | IMPACT | RES_SOUND | RES_SHARD",
     "A maul that was once the hammer of a titan."),
    # launchers
    (43, "'Riverstone'", (19, 2), 2, 8, 8, 3000, (8, 8, 0), 101, "DEX | SHOTS",
     "A sling of braided river-reed."),
    (44, "'Hawkwing'", (19, 13), 2, 25, 12, 20000, (12, 12, 0), 184, "DEX | MIGHT1 | SEE_INVIS",
     "A longbow strung with the sinew of a great hawk."),
    (45, "'Ironthorn'", (19, 24), 2, 45, 18, 40000, (10, 15, 0), 99, "STR | SHOTS | RES_FIRE",
     "A crossbow of black iron that never jams."),
    (46, "'Thistledown'", (19, 12), 2, 12, 10, 6000, (8, 6, 0), 0, "STEALTH | SHOTS | FEATHER",
     "A bow so light it seems to float."),
    # armour
    (47, "of Dunmarrow", (36, 4), 2, 8, 8, 3000, (0, 0, 10), 0, "STEALTH | RES_ACID",
     "A vest of soft leather from a village of tanners."),
    (48, "of Ostrin", (37, 7), 0, 25, 12, 20000, (0, 0, 12), 175,
     "RES_ACID | RES_ELEC | RES_FIRE | RES_COLD", "A hauberk of bright links that shed every element."),
    (49, "of the Warden-King", (37, 15), 2, 45, 18, 50000, (0, 0, 15), 159,
     "CON | FREE_ACT | RES_POIS | RES_SHARD | RES_FEAR", "The breastplate of a king who kept the border."),
    (50, "of Unyielding Stone", (37, 30), 4, 90, 40, 250000, (0, 0, 25), 24,
     "STR | CON | IM_ACID | RES_ELEC | RES_FIRE | RES_COLD | RES_POIS | RES_SHARD | RES_SOUND | HOLD_LIFE",
     "Plate carved, not forged, from the living rock."),
    (51, "of the Ninth Night", (33, 50), 5, 100, 1, 500000, (0, 0, 20), 0,
     "STR | INT | WIS | DEX | CON | CHR | TELEPATHY | SEE_INVIS | LITE | RES_ACID | RES_ELEC | "
     "RES_FIRE | RES_COLD | RES_POIS | RES_DARK | RES_NETHR | RES_CHAOS | INSTA_ART",
     "The crown of the last lord of the dark, heavy with the weight of every oath he broke."),
    (52, "of Brightwater", (37, 25), 3, 65, 25, 90000, (0, 0, 15), 178,
     "DEX | FREE_ACT | RES_LITE | RES_DARK | RES_NEXUS", "Mail that ripples like a sunlit stream."),
    (53, "of Emberscale", (36, 13), 0, 55, 20, 60000, (0, 0, 15), 136,
     "IM_FIRE | RES_CONFU", "A jerkin of drake hide that smoulders in the dark."),
    (54, "of Bramblehold", (34, 3), 0, 12, 10, 5000, (0, 0, 10), 0, "RES_ACID | RES_POIS",
     "A round shield bound with thorny iron."),
    (55, "of the Last Stand", (34, 6), 0, 40, 15, 35000, (0, 0, 15), 34,
     "RES_ELEC | RES_FIRE | RES_SOUND | RES_SHARD", "A tower shield that held a bridge for a day and a night."),
    (56, "of Twice-Seen Sky", (34, 10), 0, 75, 30, 120000, (0, 0, 20), 32,
     "RES_LITE | RES_DARK | RES_CONFU | RES_BLIND", "A shield polished to show the sky above, by day or night."),
    (57, "of Hearthsmoke", (35, 1), 2, 5, 8, 1500, (0, 0, 8), 0, "STEALTH | RES_COLD",
     "A grey cloak that smells of wood fires."),
    (58, "of Mistwalking", (35, 2), 3, 25, 12, 15000, (0, 0, 10), 44, "STEALTH | RES_DARK",
     "A mantle woven of morning mist."),
    (59, "of the Long Winter", (35, 3), 0, 35, 15, 25000, (0, 0, 12), 41,
     "RES_COLD | RES_FIRE", "A fur cloak from beyond the northern ice."),
    (60, "of the Nightbird", (35, 4), 4, 70, 30, 100000, (0, 0, 15), 42,
     "STEALTH | DEX | SEE_INVIS | RES_DARK | RES_NETHR", "A cloak of black feathers that hush every step."),
    (61, "of Brennock", (32, 3), 2, 8, 8, 2500, (0, 0, 6), 0, "INFRA | RES_BLIND",
     "An iron cap worn by a miner who always found his way home."),
    (62, "of the Watchful Tower", (32, 6), 3, 30, 12, 20000, (0, 0, 10), 37,
     "SEARCH | SEE_INVIS | RES_BLIND", "A great helm with a narrow slit that misses nothing."),
    (63, "of Ironbrow", (32, 7), 2, 50, 18, 40000, (0, 0, 12), 0,
     "STR | CON | FREE_ACT | RES_CONFU | RES_SOUND", "A helm that has turned a hundred blows."),
    (64, "of the Quiet Mind", (33, 2), 2, 35, 15, 30000, (0, 0, 8), 38,
     "INT | WIS | RES_CONFU | SEE_INVIS", "A slender circlet that soothes every care."),
    (65, "of the Sunward Throne", (33, 4), 3, 75, 30, 120000, (0, 0, 12), 180,
     "INT | WIS | CHR | TELEPATHY | LITE | RES_LITE", "The crown of a queen who ruled from a tower of glass."),
    (66, "of Quickfingers", (31, 2), 2, 8, 8, 3000, (0, 0, 6), 52, "DEX | FREE_ACT",
     "Gauntlets of a conjurer who could pluck sparks from the air."),
    (67, "of the Frostfist", (31, 3), 0, 30, 12, 18000, (5, 5, 10), 54, "RES_COLD | SHOW_MODS",
     "Mail gauntlets so cold they burn."),
    (68, "of Tollan", (31, 4), 3, 50, 18, 40000, (0, 0, 12), 53, "STR | RES_ELEC",
     "Plate gauntlets of a smith who shaped iron with his bare hands."),
    (69, "of the Far Road", (30, 3), 1, 15, 10, 8000, (0, 0, 8), 62, "STEALTH | FEATHER | SLOW_DIGEST",
     "Riding boots that have travelled every road in the land."),
    (70, "of Stonestep", (30, 4), 2, 35, 15, 30000, (0, 0, 10), 61, "CON | FREE_ACT | RES_NEXUS",
     "Boots that plant each step as firmly as a mountain."),
    (71, "of the Racing Gale", (30, 5), 8, 80, 40, 200000, (0, 0, 12), 0,
     "SPEED | FREE_ACT | FEATHER | HIDE_TYPE", "Sabatons that run before the wind."),
    (72, "of Kalsimar", (38, 4), 0, 60, 25, 80000, (0, 0, 20), 204,
     "RES_FIRE | IM_FIRE | IGNORE_FIRE", "The scales of the fire drake Kalsimar, who burned three cities."),
    (73, "of the First Wyrm", (38, 30), 2, 110, 60, 400000, (0, 0, 30), 212,
     "CON | RES_ACID | RES_ELEC | RES_FIRE | RES_COLD | RES_POIS | RES_CONFU | RES_SOUND | RES_SHARD | "
     "RES_NEXUS | RES_NETHR | RES_CHAOS | RES_DISEN | HOLD_LIFE",
     "Scales shed by the eldest of all wyrms."),
    (158, "'Gloamrule'", (21, 50), 4, 100, 1, 500000, (25, 25, 0), 0,
     "STR | CON | SLAY_EVIL | SLAY_UNDEAD | SLAY_DEMON | SLAY_DRAGON | BRAND_COLD | BRAND_POIS | "
     "SEE_INVIS | FREE_ACT | HOLD_LIFE | RES_DARK | RES_NETHR | INSTA_ART",
     "The black sceptre of the lord of the dark, with which he ruled the deep places."),
]

# (index, name, [(artifact, pval bonus, flags)], text)
SETS = [
    (1, "The Wayfarer's Kit",
     [(69, 1, "RES_FIRE"), (57, 1, "SLOW_DIGEST")],
     "Cloak and boots made for a traveller who meant to walk to the end of the world."),
    (2, "Arms of the Ice March",
     [(26, 1, "IM_COLD"), (67, 0, "FREE_ACT"), (59, 0, "RES_SHARD")],
     "The gear of a company that crossed the northern ice and returned."),
    (3, "Regalia of the Dark Lord",
     [(51, 1, "SPEED"), (158, 2, "TELEPATHY")],
     "The crown and sceptre of the lord of the dark, rejoined."),
    (4, "The Lantern-Bearer's Vigil",
     [(1, 0, "RES_BLIND"), (62, 1, "RES_LITE")],
     "A watchman's lamp and helm, that together keep the night at bay."),
]


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "..")
    out = ["# Artifacts: 1-209 are fixed; 210 and up are made at birth.",
           "# N:index:name  I:tval:sval:pval  W:level:rarity:weight:cost",
           "# P:ac:dice:to-hit:to-dam:to-armour:activation  F:flags  D:text", "", "V:1.1.0", ""]
    last = 0
    for (idx, name, base, pval, lvl, rar, cost, bonus, act, flags, text) in ARTIFACTS:
        assert last < idx < 210
        last = idx
        k = BASE[base]
        if act:
            flags += " | ACTIVATE"
        out += ["N:%d:%s" % (idx, name), "I:%d:%d:%d" % (base[0], base[1], pval),
                "W:%d:%d:%d:%d" % (lvl, rar, k["weight"], cost),
                "P:%d:%dd%d:%d:%d:%d:%d" % (k["ac"], k["dice"][0], k["dice"][1], bonus[0], bonus[1],
                                            k["arm"] + bonus[2], act),
                "F:" + flags, "D:" + text, ""]
    with open(os.path.join(root, "lib", "edit", "artifact.txt"), "w") as f:
        f.write("\n".join(out))

    out = ["# Item sets: artifacts that gain powers when worn together.",
           "# N:index:name  C:members  P:artifact:pval bonus  F:flags added  D:text", "",
           "V:1.1.0", ""]
    for idx, name, members, text in SETS:
        out += ["N:%d:%s" % (idx, name), "C:%d" % len(members)]
        for art, bonus, flags in members:
            out += ["P:%d:%d" % (art, bonus), "F:" + flags]
        out += ["D:" + text, ""]
    with open(os.path.join(root, "lib", "edit", "set_item.txt"), "w") as f:
        f.write("\n".join(out))
    print("artifacts:", len(ARTIFACTS), "sets:", len(SETS))


if __name__ == "__main__":
    main()
