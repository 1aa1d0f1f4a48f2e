#!/usr/bin/env python3
"""Reads the monster, vault, themed-level and text files of lib/ and checks the content rules.

Prints one line per broken rule, naming the rule and the record, and exits non-zero when any
rule is broken.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from names import SPELLS1, SPELLS2, SPELLS3, SPELLS4  # noqa: E402

LIB = os.environ.get("CRYPTWARD_LIB", os.path.join(HERE, "..", "..", "lib"))
problems = []


def fail(rule, record, detail=""):
    problems.append("%s: %s%s" % (rule, record, (" (" + detail + ")") if detail else ""))


def read_records(path):
    records, cur = [], None
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#") or line.startswith("V:"):
                continue
            if line.startswith("N:"):
                idx, name = line[2:].split(":", 1)
                cur = {"index": int(idx), "name": name, "lines": []}
                records.append(cur)
            else:
                cur["lines"].append(line)
    return records


def spell_bits(words, table):
    v = 0
    for w in words:
        if w in table:
            v |= 1 << table.index(w)
    return v


def parse_race(rec):
    r = {"index": rec["index"], "name": rec["name"], "flags": set(), "spells": [], "blows": [],
         "text": "", "sym": None, "colour": None, "level": 0, "rarity": 0, "freq": 0}
    for line in rec["lines"]:
        d, data = line[0], line[2:]
        if d == "G":
            r["sym"], r["colour"] = data[0], data[2:]
        elif d == "I":
            sp, hp, vis, ac, slp = data.split(":")
            r["speed"], r["hp"] = int(sp), hp
        elif d == "W":
            lv, ra, mana, exp = data.split(":")
            r["level"], r["rarity"], r["mana"] = int(lv), int(ra), int(mana)
        elif d == "B":
            r["blows"].append(data.split(":"))
        elif d == "F":
            r["flags"] |= set(w for w in re.split(r"[ |]+", data) if w)
        elif d == "S":
            for w in re.split(r"[ |]+", data):
                if w.startswith("1_IN_"):
                    r["freq"] = 100 // int(w[5:])
                elif w and not w.startswith("POW_"):
                    r["spells"].append(w)
        elif d == "D":
            r["text"] += data
    r["s1"] = spell_bits(r["spells"], SPELLS1)
    return r


COIN_WORDS = [" copper ", " silver ", " gold ", " mithril ", " adamantite ",
              "Copper ", "Silver ", "Gold ", "Mithril ", "Adamantite "]
REQUIRED_SYMBOLS = set("BCDEFGHIJKLMOQRSTUVWYZabcdefghijklmnopqrstuvwyz,") | set("!?=~|.$X#") | set("P")
BREATH_PITS = {0x100: "acid", 0x200: "lightning", 0x400: "fire", 0x800: "cold", 0x1000: "poison",
               0x1F00: "five basic", 0x10000: "confusion", 0x20000: "sound", 0xC000: "light and dark"}
ELEMENT_WORDS = ["Fire", "Hell", "Frost", "Cold", "Acid", "Water", "Energy"]
RESIST_PREFIXES = ["Water", "Plasma", "Nexus", "Disen"]


def is_elemental(r):
    return r["sym"] in "Uu" or any(w in r["name"] for w in ELEMENT_WORDS) or (r["s1"] & 0xF00) != 0


def check_monsters():
    races = [parse_race(rec) for rec in read_records(os.path.join(LIB, "edit", "monster.txt"))]
    by_index = {r["index"]: r for r in races}
    if 0 not in by_index or by_index[0]["sym"] != "@":
        fail("race 0 is the player's glyph", "race 0")
    live = [r for r in races if r["index"] != 0]
    if len(live) < 250:
        fail("at least 250 races", "monster.txt", "%d" % len(live))
    if 453 not in by_index:
        fail("race 453 exists", "race 453")
    for r in live:
        tag = "race %d '%s'" % (r["index"], r["name"])
        if not r["text"]:
            fail("every race has a description", tag)
        if len(r["name"]) > 40:
            fail("names of at most 40 characters", tag)
        if r["spells"] and r["freq"] == 0:
            fail("spells need a frequency", tag)
        casts = [s for s in r["spells"] if s not in SPELLS1]
        if casts and r["mana"] == 0:
            fail("casters need mana", tag)
        if r["speed"] > 170:
            fail("speed at most 170", tag)
        if "QUESTOR" in r["flags"] and "UNIQUE" not in r["flags"]:
            fail("quest monsters are unique", tag)
        if r["sym"] == "$" and not any(w in r["name"] for w in COIN_WORDS):
            fail("coin monsters name their metal", tag)
        if r["sym"] in "uU" and "FLYING" not in r["flags"] and "RES_WATE" in r["flags"]:
            fail("demons avoid water", tag)
    town = [r for r in live if r["level"] == 0 and r["rarity"] > 0]
    if len(town) < 5:
        fail("level-0 town races", "monster.txt", "%d" % len(town))
    # bands of five levels, each with several symbols
    for lo in range(0, 100, 5):
        hi = lo + 4 if lo < 95 else 100
        band = [r for r in live if lo <= r["level"] <= hi and r["rarity"] > 0
                and "PLAYER_GHOST" not in r["flags"]]
        symbols = set(r["sym"] for r in band)
        if len(band) < 5 or len(symbols) < 4:
            fail("every band of five levels has varied races", "levels %d-%d" % (lo, hi),
                 "%d races, %d symbols" % (len(band), len(symbols)))
    quests = sorted(r["level"] for r in live if "QUESTOR" in r["flags"])
    if quests != [99, 100]:
        fail("two quest uniques at levels 99 and 100", "monster.txt", str(quests))
    if not any("DROP_CHOSEN" in r["flags"] and "QUESTOR" in r["flags"] for r in live):
        fail("a quest unique drops the chosen artifacts", "monster.txt")
    ghosts = [r["level"] for r in live if "PLAYER_GHOST" in r["flags"]]
    for depth in range(1, 128):
        if not any(depth - 5 <= g <= depth for g in ghosts):
            fail("a ghost template for every depth", "depth %d" % depth)
    vorthane = [r for r in live if r["name"].startswith("Vorthane, the Sorcerer")]
    if not vorthane or "UNIQUE" not in vorthane[0]["flags"] or not vorthane[0]["spells"]:
        fail("Vorthane is a unique caster", "monster.txt")
    for who in ("Grask", "Brulg", "Hodd"):
        t = [r for r in live if who in r["name"] and r["sym"] == "T" and "UNIQUE" in r["flags"]]
        if not t or "S_TROLL_BAND" not in t[0]["spells"]:
            fail("troll brothers call each other", who)
    for w in ELEMENT_WORDS:
        if not any(w in r["name"] for r in live if "PLAYER_GHOST" not in r["flags"]):
            fail("elemental names", w)
    for p in RESIST_PREFIXES:
        if not any(r["name"].startswith(p) for r in live):
            fail("resistance names", p)
    for w in (" copper ", " silver ", " gold ", " mithril ", " adamantite "):
        if not any(w in r["name"] for r in live if r["sym"] == "$"):
            fail("a coin monster of each metal", w.strip())
    symbols = set(r["sym"] for r in live)
    for s in sorted(REQUIRED_SYMBOLS - symbols):
        fail("the theme and summon symbols exist", "symbol '%s'" % s)
    for flag in ("ANIMAL", "DEMON", "UNDEAD", "DRAGON"):
        if not any(flag in r["flags"] and "UNIQUE" not in r["flags"] for r in live):
            fail("summon flags exist", flag)
    dragons = [r for r in live if r["sym"] in "dD"]
    for mask, what in BREATH_PITS.items():
        if not any(r["s1"] == mask for r in dragons):
            fail("breath-pit dragons", what)
    for colour in "vBG":
        if not any(r["colour"] == colour and r["s1"] != 0x1F00 for r in dragons):
            fail("arcane dragon colours", colour)
    if not any("UNIQUE" in r["flags"] and r["sym"] == "W" for r in live):
        fail("a unique wraith", "monster.txt")
    if not any(b[1:2] and b[1] in ("EAT_GOLD", "EAT_ITEM") for r in live for b in r["blows"]):
        fail("thieves exist", "monster.txt")
    return live


VAULT_SYMBOLS = set("#%&^*+:;<>@Xx.!\"$,-0123456789=?]_|~ ")


def check_vaults(live):
    symbols = set(r["sym"] for r in live)
    recs = read_records(os.path.join(LIB, "edit", "vault.txt"))
    if len(recs) < 30:
        fail("at least 30 templates", "vault.txt", "%d" % len(recs))
    spans = {7: [], 8: [], 9: []}
    for rec in recs:
        tag = "vault %d '%s'" % (rec["index"], rec["name"])
        x = [l for l in rec["lines"] if l.startswith("X:")]
        rows = [l[2:] for l in rec["lines"] if l.startswith("D:")]
        typ, rating, h, w, lo, hi = (int(v) for v in x[0][2:].split(":"))
        hi = hi or 128
        if typ in spans:
            spans[typ].append((lo, hi))
        else:
            fail("vault types 7, 8 or 9", tag)
        if len(rows) != h or any(len(r) != w for r in rows):
            fail("maps are exactly height by width", tag)
        if typ == 9 and (h > 33 or w > 88):
            fail("greater vaults fit the level", tag, "%dx%d" % (h, w))
        if "%" not in rows[0] + rows[-1] + "".join(r[0] + r[-1] for r in rows):
            fail("'%' on the rim", tag)
        letters = []
        for r in rows:
            for c in r:
                if c.isalpha() and c not in "xX":
                    if c not in letters:
                        letters.append(c)
                    if c not in symbols:
                        fail("vault letters are race symbols", tag, c)
                elif c not in VAULT_SYMBOLS:
                    fail("vault symbols", tag, c)
        if len(letters) > 29:
            fail("at most 29 monster letters", tag)
    for typ, first in ((7, 0), (8, 5), (9, 20)):
        for depth in range(first, 128):
            if not any(lo <= depth <= hi for lo, hi in spans[typ]):
                fail("a template of each type for every depth", "type %d" % typ, "depth %d" % depth)


THEMED_LETTERS = {1: set("EvZuU"), 2: set("dD"), 3: None, 4: set("uU"), 5: set("oOPT"), 6: set()}


def check_themed(live):
    animal_symbols = set(r["sym"] for r in live if "ANIMAL" in r["flags"])
    recs = read_records(os.path.join(LIB, "edit", "themed.txt"))
    got = sorted(r["index"] for r in recs)
    if got != [1, 2, 3, 4, 5, 6]:
        fail("themed records 1-6", "themed.txt", str(got))
    for rec in recs:
        tag = "themed level %d" % rec["index"]
        for line in rec["lines"]:
            if line[0] not in "DM":
                fail("themed directives", tag, line[:10])
        rows = [l[2:] for l in rec["lines"] if l.startswith("D:")]
        if len(rows) != 66 or any(len(r) != 198 for r in rows):
            fail("66 rows of 198", tag)
            continue
        if any(" " in r for r in rows):
            fail("no spaces", tag)
        edge = rows[0] + rows[-1] + "".join(r[0] + r[-1] for r in rows)
        if set(edge) != {"%"}:
            fail("a full '%' border", tag)
        if not any("<" in r for r in rows):
            fail("a start staircase", tag)
        letters = set(c for r in rows for c in r if c.isalpha() and c not in "xX")
        allowed = THEMED_LETTERS.get(rec["index"])
        if allowed is None:
            allowed = animal_symbols
        if not letters <= allowed:
            fail("themed letters fit the theme", tag, "".join(sorted(letters - allowed)))


def read_lines(name):
    with open(os.path.join(LIB, "file", name), encoding="latin-1") as f:
        return [l.rstrip("\n") for l in f]


def check_counted(name, minimum):
    lines = read_lines(name)
    n = int(lines[0].split()[0])
    if n < minimum:
        fail("counted list is long enough", name, "%d" % n)
    if len(lines) < n + 2:
        fail("the count matches the lines", name, "%d lines for %d" % (len(lines) - 2, n))
    for i, l in enumerate(lines[2:n + 2], start=3):
        if not l.strip() or len(l) > 78:
            fail("lines of 1 to 78 characters", "%s line %d" % (name, i))


def check_text_files():
    check_counted("bravado.txt", 40)
    for name in ("w_normal.txt", "w_cursed.txt", "a_normal.txt", "a_cursed.txt"):
        check_counted(name, 20)
    words = re.findall(r"[A-Za-z]+", " ".join(read_lines("names.txt")))
    good = [w for w in words if 5 <= len(w) <= 9 and re.search("[aeiouAEIOU]", w)]
    if len(good) < 150:
        fail("names.txt is rich in 5-9 letter words", "names.txt", "%d" % len(good))
    for name in ("dead.txt", "dead_s.txt"):
        lines = read_lines(name)
        if "" not in lines:
            fail("tombstone picture then colours", name)
            continue
        cut = lines.index("")
        picture, colours = lines[:cut], lines[cut + 1:]
        for y in list(range(6, 16)) + [17]:
            if y < len(picture) and picture[y][11:42].strip():
                fail("tombstone text area is open", "%s row %d" % (name, y))
        if len(colours) < len(picture):
            fail("a colour line for each picture row", name)


def main():
    live = check_monsters()
    check_vaults(live)
    check_themed(live)
    check_text_files()
    for p in problems:
        print(p)
    print("%d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
