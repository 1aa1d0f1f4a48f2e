#!/usr/bin/env python3
"""Writes lib/edit/p_chest.txt, shop_own.txt and cost_adj.txt."""
import os

RACES = 13

# Chest contents by class: (tval, weight) pairs; each class finds the books of its realm.
COMMON = [(75, 10), (70, 10), (80, 4), (40, 2), (45, 2), (39, 2)]
CHESTS = {
    0: [(21, 6), (22, 6), (23, 8), (30, 3), (31, 3), (32, 3), (34, 4), (36, 3), (37, 6), (38, 1),
        (17, 3), (18, 3), (19, 2), (65, 2)],                      # warrior
    1: [(90, 12), (65, 8), (66, 6), (55, 6), (23, 2), (35, 3), (36, 3), (31, 2)],   # arcane
    2: [(91, 12), (21, 6), (55, 6), (34, 3), (37, 3), (32, 3), (66, 3)],             # holy
    3: [(90, 5), (23, 6), (22, 3), (16, 4), (19, 3), (30, 3), (31, 3), (35, 4), (36, 4), (65, 5), (66, 4)],
    4: [(92, 4), (19, 8), (16, 5), (17, 8), (18, 8), (23, 3), (30, 3), (31, 3), (35, 3), (36, 4)],
    5: [(91, 6), (21, 6), (22, 5), (23, 5), (32, 3), (34, 4), (37, 6), (38, 1), (55, 2)],
    6: [(92, 12), (55, 6), (66, 6), (21, 3), (19, 2), (35, 4), (36, 4), (30, 2)],
    7: [(93, 12), (65, 6), (66, 6), (55, 4), (23, 3), (35, 4), (36, 4), (33, 2)],
    8: [(93, 4), (23, 6), (22, 3), (16, 3), (17, 3), (30, 4), (31, 3), (35, 5), (36, 5), (65, 4)],
}

# Owners: store -> [(name, race, purse, asking greed, final greed, haggle percent, insult limit)]
OWNERS = {
    0: [("Marta Pottle", 0, 5000, 130, 108, 15, 8), ("Grumbold the Thrifty", 3, 8000, 140, 110, 12, 7),
        ("Ivo Lanternhand", 1, 10000, 135, 108, 10, 9), ("Sweet-tongued Dellamy", 9, 15000, 120, 105, 8, 10)],
    1: [("Hesk Ironhide", 4, 10000, 150, 110, 10, 6), ("Dame Orla Brake", 0, 15000, 140, 108, 12, 8),
        ("Tobbit Underhill", 3, 20000, 145, 110, 9, 7), ("Grashak the Riveter", 6, 25000, 160, 115, 8, 5)],
    2: [("Varro Steelbright", 0, 10000, 150, 110, 10, 7), ("Kethra Flintedge", 5, 15000, 145, 108, 12, 8),
        ("Old Bruan", 4, 20000, 140, 110, 11, 9), ("Mogreth Bonesplitter", 7, 25000, 165, 118, 7, 4)],
    3: [("Sister Ilse", 0, 10000, 130, 105, 14, 10), ("Father Amadon", 2, 15000, 135, 108, 12, 9),
        ("Brother Quill", 8, 20000, 140, 110, 10, 8), ("Mother Hennet", 10, 25000, 130, 105, 15, 12)],
    4: [("Pell the Brewer", 1, 10000, 145, 110, 10, 7), ("Zara Quickstill", 5, 12000, 150, 112, 9, 6),
        ("Osric Vialmaker", 0, 15000, 140, 108, 11, 8), ("Lunet Greenwick", 2, 15000, 135, 106, 12, 9)],
    5: [("Thessaly Moonwhite", 2, 15000, 150, 110, 10, 7), ("Corvin the Grey", 0, 20000, 160, 112, 9, 6),
        ("Ashkara Veil", 11, 25000, 170, 118, 8, 5), ("Pimbly Spellwright", 3, 30000, 145, 108, 11, 8)],
    6: [("Noct the Nameless", 11, 15000, 250, 150, 5, 4), ("Slyvane", 9, 20000, 240, 145, 6, 5),
        ("Grub Silvertooth", 6, 25000, 260, 155, 5, 3), ("The Hooded Broker", 0, 30000, 230, 140, 6, 5)],
    7: [("Your home", 0, 10000, 100, 100, 5, 99)] * 4,
    8: [("Eldon Quarto", 0, 15000, 140, 108, 12, 8), ("Mistress Foliant", 2, 20000, 135, 106, 12, 9),
        ("Tam Inkfinger", 3, 15000, 145, 110, 10, 7), ("Vesper Leafturn", 12, 25000, 140, 108, 11, 8)],
}

# Price factors in percent: how an owner of one race (row) treats a buyer of
# another (column).  Each folk trusts its own, the small folk get on with
# everyone, and the orc-, troll- and dark-blooded folk are mistrusted by most.
FRIENDS = {(0, 1), (0, 2), (0, 3), (1, 2), (1, 5), (2, 5), (3, 4), (4, 5), (8, 9), (9, 10), (0, 12),
           (6, 7), (6, 11), (7, 11), (4, 12), (10, 12)}
FOES = {(1, 6), (2, 6), (5, 6), (1, 7), (2, 11), (5, 11), (4, 6), (4, 7), (10, 11), (2, 7), (5, 7),
        (9, 6), (12, 6), (12, 11)}
FRIENDS = {tuple(sorted(p)) for p in FRIENDS}
FOES = {tuple(sorted(p)) for p in FOES}
SHUNNED = {6, 7, 11}


def price_factor(owner, buyer):
    if owner == buyer:
        return 100
    pair = (min(owner, buyer), max(owner, buyer))
    if pair in FRIENDS:
        return 105
    if pair in FOES:
        return 130
    if buyer == 3:
        return 105
    if buyer in SHUNNED and owner not in SHUNNED:
        return 120
    if owner in SHUNNED and buyer not in SHUNNED:
        return 115
    return 110


def write(root, name, lines):
    with open(os.path.join(root, "lib", "edit", name), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "..")
    out = ["# What an opened chest holds, by the class of the one who opens it.",
           "# N:class  C:tval:weight", "", "V:1.1.0", ""]
    for cls in range(9):
        entries = CHESTS[cls] + COMMON
        assert len(entries) <= 25
        out.append("N:%d" % cls)
        out += ["C:%d:%d" % e for e in entries]
        out.append("")
    write(root, "p_chest.txt", out)

    out = ["# Store owners.", "# N:store:owner:name",
           "# I:race:purse:asking greed:final greed:haggle percent:insult limit", "", "V:1.1.0", ""]
    for store in range(9):
        for owner, (name, race, purse, ask, final, haggle, insult) in enumerate(OWNERS[store]):
            out += ["N:%d:%d:%s" % (store, owner, name),
                    "I:%d:%d:%d:%d:%d:%d" % (race, purse, ask, final, haggle, insult), ""]
    write(root, "shop_own.txt", out)

    out = ["# Price factors: one line per owner race, one number per buyer race.", "",
           "V:1.1.0", ""]
    for owner in range(RACES):
        out.append("A:" + ":".join(str(price_factor(owner, b)) for b in range(RACES)))
    write(root, "cost_adj.txt", out)


if __name__ == "__main__":
    main()
