#!/usr/bin/env python3
"""Lays out lib/edit/monster.txt from the race tables in monster_rows.py.

Each row is one text line with fields split by '|':
  level rarity speed hitdice ac | symbol colour | name | blows | flags | spells | description
Blows are METHOD[:EFFECT[:XdY]] words; flags may hold vis=, slp=, exp= and mana= settings.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import monster_rows  # noqa: E402
from names import (FLAGS1, FLAGS2, FLAGS3, SPELLS1, SPELLS2, SPELLS3, SPELLS4,  # noqa: E402
                   BLOW_METHODS, BLOW_EFFECTS, COLOUR_LETTERS)

FLAG_WORDS = set(FLAGS1) | set(FLAGS2) | set(FLAGS3)
SPELL_WORDS = set(SPELLS1) | set(SPELLS2) | set(SPELLS3) | set(SPELLS4)
INNATE = set(SPELLS1)


def default_exp(level, unique):
    base = 1 + level * 2 + (level * level * 2) // 5
    return base * 4 if unique else base


def wrap(text, width=72):
    words = text.split()
    lines, cur = [], ""
    for w in words:
        if cur and len(cur) + 1 + len(w) > width:
            lines.append(cur)
            cur = w
        else:
            cur = w if not cur else cur + " " + w
    if cur:
        lines.append(cur)
    # continuation lines carry their leading space so the joined text reads right
    return [lines[0]] + [" " + l for l in lines[1:]]


def parse_row(row):
    parts = [p.strip() for p in row.split("|")]
    if len(parts) != 7:
        raise SystemExit("bad row: " + row)
    nums, glyph, name, blows, flags, spells, desc = parts
    level, rarity, speed, hd, ac = nums.split()
    sym, colour = glyph.split()
    if sym == "BAR":  # the row separator cannot stand for itself
        sym = "|"
    return dict(level=int(level), rarity=int(rarity), speed=int(speed), hd=hd, ac=int(ac),
                sym=sym, colour=colour, name=name, blows=blows.split(),
                flags=flags.split(), spells=spells.split(), desc=desc)


def emit_race(out, index, r):
    settings = {}
    flags = []
    for f in r["flags"]:
        if "=" in f:
            k, v = f.split("=")
            settings[k] = int(v)
        elif f != "-":
            if f not in FLAG_WORDS:
                raise SystemExit("%s: unknown flag %s" % (r["name"], f))
            flags.append(f)
    spells = [s for s in r["spells"] if s != "-"]
    for s in spells:
        if not (s.startswith("1_IN_") or s.startswith("POW_") or s in SPELL_WORDS):
            raise SystemExit("%s: unknown spell %s" % (r["name"], s))
    if r["colour"] not in COLOUR_LETTERS:
        raise SystemExit("%s: bad colour" % r["name"])
    unique = "UNIQUE" in flags
    level = r["level"]
    speed = r["speed"]
    if speed == 110 and not r["name"].startswith("Player"):
        # deeper races are quicker unless the row asks for a speed of its own
        speed += [0, 0, 0, 0, 5, 5, 5, 5, 10, 10, 10, 10, 15, 15, 15, 15, 20, 20, 20, 20, 25][min(level // 5, 20)]
        if unique and level >= 20:
            speed += 5
    vision = settings.get("vis", 20)
    sleep = settings.get("slp", 20)
    exp = settings.get("exp", default_exp(level, unique))
    casts = [s for s in spells if s in SPELL_WORDS and s not in INNATE]
    mana = settings.get("mana", min(250, 10 + level * 2) if casts else 0)
    # Casters cast at the power of their level unless a row names one.
    # (shrieks have no strength and breaths go by hit points).
    missiles = [s for s in spells if s in SPELLS1[1:8]]
    if (casts or missiles) and not any(s.startswith("POW_") for s in spells):
        at = 1 if spells and spells[0].startswith("1_IN_") else 0
        spells = spells[:at] + ["POW_%d" % max(1, level)] + spells[at:]
    out.append("N:%d:%s" % (index, r["name"]))
    out.append("G:%s:%s" % (r["sym"], r["colour"]))
    out.append("I:%d:%s:%d:%d:%d" % (speed, r["hd"], vision, r["ac"], sleep))
    out.append("W:%d:%d:%d:%d" % (level, r["rarity"], mana, exp))
    for b in r["blows"]:
        if b == "-":
            continue
        bits = b.split(":")
        if bits[0] not in BLOW_METHODS or (len(bits) > 1 and bits[1] not in BLOW_EFFECTS):
            raise SystemExit("%s: bad blow %s" % (r["name"], b))
        out.append("B:" + b)
    if flags:
        for i in range(0, len(flags), 6):
            out.append("F:" + " | ".join(flags[i:i + 6]))
    if spells:
        for i in range(0, len(spells), 6):
            out.append("S:" + " | ".join(spells[i:i + 6]))
    for line in wrap(r["desc"]):
        out.append("D:" + line)
    out.append("")


def main():
    rows = [parse_row(r) for r in monster_rows.all_rows()]
    out = ["# Monster races of Cryptward.",
           "# N:index:name  G:symbol:colour  I:speed:hit dice:vision:armour:sleep",
           "# W:level:rarity:mana:experience  B:method:effect:damage  F:flags  S:spells  D:text",
           "",
           "V:1.1.0",
           "",
           "N:0:Player",
           "G:@:w",
           "D:You, the adventurer.",
           ""]
    index = 1
    for r in rows:
        emit_race(out, index, r)
        index += 1
    last = monster_rows.fixed_last()
    if index > 453:
        raise SystemExit("too many races for the fixed index 453")
    emit_race(out, 453, parse_row(last))
    path = os.path.join(HERE, "..", "..", "lib", "edit", "monster.txt")
    with open(path, "w") as f:
        f.write("\n".join(out))
    print("races:", index - 1 + 1, "written to", os.path.normpath(path))


if __name__ == "__main__":
    main()
