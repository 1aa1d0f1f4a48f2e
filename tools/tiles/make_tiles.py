#!/usr/bin/env python3
"""Writes the game's three tile sets and the preference file that names their tiles.

The pictures are the 16x16 pixel patterns of patterns.txt beside this script: one per terrain
family, per object class, per monster symbol and per player class. Each record of the library
(lib/edit: terrain.txt, object.txt, flavor.txt, monster.txt, p_class.txt) gets its pattern
coloured by its own colour letter, so a new record needs no new art.

Pattern pixels: '.' is the ground (transparent in a figure, black in terrain), '#', '=' and
'*' are the record's colour, its shade and its highlight, and the game's colour letters
(dwsorgbuDWvyRGBU) are those colours as they are.

It writes, into lib/:
  xtra/graf/16X16.BMP  the tiles, 4 bits per pixel in the game's 16 colours, 32 tiles a row
  xtra/graf/mask.bmp   1 bit per pixel: white where a tile is transparent, black under it
                       (both written by this script's own BMP writers, so the bytes do not
                       hang on Pillow's version)
  xtra/graf/32x32.bmp  the same tiles doubled, each figure with a one-pixel black outline
  xtra/graf/mask32.bmp its mask
  xtra/graf/8X8.BMP    the same tiles halved (no mask: the 8x8 set draws tiles alone)
  pref/graf.prf        font.prf (the class colours and special pictures), then for each
                       keyword of $GRAF (old, new, tessellis) the tile of every feature,
                       kind, flavour and monster race, and the player by class

A terrain the light shades takes four tiles in a row: torch-lit, plain, dark, torch-lit. The
preference file names the plain one; the game finds the dark one after it and the torch-lit
one two after it (one before it in the 32x32 set).

The output depends only on the patterns and the library's records, so a rerun writes the
same bytes.

Usage: tools/tiles/make_tiles.py [--lib LIB] [--out LIB]
"""
import argparse
import os
import struct
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

LETTERS = "dwsorgbuDWvyRGBU"
PALETTE = [
    (0, 0, 0), (255, 255, 255), (128, 128, 128), (255, 128, 0),
    (192, 0, 0), (0, 128, 64), (0, 64, 255), (128, 64, 0),
    (96, 96, 96), (192, 192, 192), (255, 0, 255), (255, 255, 0),
    (255, 0, 0), (0, 255, 0), (0, 255, 255), (192, 128, 64),
]
# Shade, body and highlight of a record's colour. Black records are drawn in dark grey, so
# that they show on the black ground.
RAMP = {
    "d": "dDs", "w": "Www", "s": "DsW", "o": "uoy", "r": "urR", "g": "DgG", "b": "dbB",
    "u": "duU", "D": "dDs", "W": "sWw", "v": "bvR", "y": "oyw", "R": "rRo", "G": "gGy",
    "B": "bBw", "U": "uUy",
}
# The dark and the torch-lit version of each colour.
DARK = dict(zip(LETTERS, "dsDuuddddDbborgu"))
LIT = dict(zip(LETTERS, "dyUyoGBUuyRyoywy"))

TILE = 16
ROW_TILES = 32

TVAL_PATTERNS = {
    1: "skeleton", 2: "bottle", 3: "junk", 5: "spike", 7: "chest", 16: "shot", 17: "arrow",
    18: "bolt", 19: "bow", 20: "digger", 21: "hafted", 22: "polearm", 23: "sword", 30: "boots",
    31: "gloves", 32: "helm", 33: "crown", 34: "shield", 35: "cloak", 36: "soft_armour",
    37: "hard_armour", 38: "dragon_armour", 39: "light", 40: "amulet", 45: "ring", 55: "staff",
    65: "wand", 66: "rod", 70: "scroll", 75: "potion", 77: "flask", 80: "food",
    90: "magic_book", 91: "prayer_book", 92: "lore_stone", 93: "tome", 100: "coins",
}

# Monster symbols that look like an object or a terrain take its pattern.
SYMBOL_PATTERNS = {
    "!": "potion", "$": "coins", ",": "mushroom", "=": "ring", "?": "scroll", "|": "sword",
    "#": "wall_mimic", ".": "lurker", "~": "lure", "@": "player_figure",
}

# The digits on the shop entrances, drawn into the shop's window.
DIGITS = {
    1: (".##.", "###.", ".##.", ".##.", ".##.", "####"),
    2: (".##.", "#..#", "..#.", ".#..", "#...", "####"),
    3: ("###.", "...#", ".##.", "...#", "...#", "###."),
    4: ("#..#", "#..#", "####", "...#", "...#", "...#"),
    5: ("####", "#...", "###.", "...#", "...#", "###."),
    6: (".##.", "#...", "###.", "#..#", "#..#", ".##."),
    7: ("####", "...#", "..#.", ".#..", ".#..", ".#.."),
    8: (".##.", "#..#", ".##.", "#..#", "#..#", ".##."),
    9: (".##.", "#..#", "#..#", ".###", "...#", ".##."),
}


def add_shop_patterns(patterns):
    for number, rows in DIGITS.items():
        shop = [list(row) for row in patterns["shop"]]
        for y, row in enumerate(rows):
            for x, c in enumerate(row):
                if c == "#":
                    shop[3 + y][6 + x] = "*"
        patterns["shop_%d" % number] = ["".join(row) for row in shop]


SHADED = set([1, 2, 8, 9, 10] + list(range(16, 32)) + [48] + list(range(50, 54)) +
             list(range(56, 64)))


def terrain_pattern(index, name):
    if index in (0, 12):
        return "nothing"
    if index in (1, 2):
        return "floor"
    if 16 <= index <= 31 or 80 <= index <= 95:
        for word, pattern in (("door", "trap_door"), ("pit", "trap_pit"), ("rock", "trap_rock"),
                              ("gas", "trap_gas"), ("rune", "trap_rune"), ("sigil", "trap_rune"),
                              ("dagger", "trap_blade"), ("dart", "trap_blade"),
                              ("missile", "trap_blade"), ("net", "trap_net"),
                              ("fire", "trap_fire"), ("frost", "trap_fire"),
                              ("portal", "trap_rune"), ("spirit", "trap_rune")):
            if word in name:
                return pattern
        return "trap_snare" if index >= 80 else "trap_rune"
    if 32 <= index <= 47:
        return "door_closed"
    if 64 <= index <= 72:
        return "shop_%d" % (index - 63)
    named = {3: "glyph", 4: "door_open", 5: "door_broken", 6: "stair_up", 7: "stair_down",
             8: "lava", 9: "water", 10: "tree", 11: "web", 49: "rubble", 50: "magma",
             51: "quartz", 54: "magma_ore", 55: "quartz_ore", 56: "granite", 60: "permanent"}
    return named.get(index, "nothing")


def read_records(path):
    """The records of a data file: the fields of each N: line and of the lines after it."""
    records = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if line.startswith("N:"):
                records.append({"N": line[2:].split(":")})
            elif records and len(line) > 1 and line[1] == ":" and line[0] not in records[-1]:
                records[-1][line[0]] = line[2:]
    return records


def glyph_of(record):
    """Symbol and colour letter of a G: line (the symbol may itself be ':')."""
    g = record.get("G", "")
    if len(g) < 3:
        return None, None
    return g[0], g[-1]


def read_patterns(path):
    patterns = {}
    name = None
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith(";"):
                continue
            if line.startswith("tile "):
                name = line[5:].strip()
                if name in patterns:
                    sys.exit("%s:%d: tile %s twice" % (path, number, name))
                patterns[name] = []
                continue
            if name is None or len(line) != TILE or len(patterns[name]) == TILE:
                sys.exit("%s:%d: not a row of 16 pixels of a tile" % (path, number))
            for c in line:
                if c not in ".#=*" + LETTERS:
                    sys.exit("%s:%d: unknown pixel %r" % (path, number, c))
            patterns[name].append(line)
    for name, rows in patterns.items():
        if len(rows) != TILE:
            sys.exit("%s: tile %s has %d rows" % (path, name, len(rows)))
    return patterns


def paint(pattern, colour, ground):
    """Palette indices of a coloured pattern; None for transparent pixels of a figure."""
    ramp = RAMP.get(colour, RAMP["w"])
    pixels = []
    for row in pattern:
        for c in row:
            if c == ".":
                pixels.append(0 if ground else None)
            elif c in "=#*":
                pixels.append(LETTERS.index(ramp["=#*".index(c)]))
            else:
                pixels.append(LETTERS.index(c))
    return pixels


def recolour(pixels, table):
    return [LETTERS.index(table[LETTERS[p]]) for p in pixels]


class Sheet:
    """Tiles placed in rows of 32; a shaded group takes four tiles from a multiple of four."""

    def __init__(self):
        self.tiles = []  # pixel lists, in placement order
        self.places = {}

    def place(self, key, tiles):
        if key in self.places:
            return self.places[key]
        if len(tiles) > 1:
            while len(self.tiles) % 4:
                self.tiles.append([0] * (TILE * TILE))
        first = len(self.tiles)
        self.tiles.extend(tiles)
        self.places[key] = first
        return first

    def images(self):
        rows = (len(self.tiles) + ROW_TILES - 1) // ROW_TILES
        tiles = Image.new("P", (ROW_TILES * TILE, rows * TILE), 0)
        mask = Image.new("1", tiles.size, 0)
        flat = []
        for c in PALETTE:
            flat.extend(c)
        tiles.putpalette(flat)
        for i, pixels in enumerate(self.tiles):
            x, y = (i % ROW_TILES) * TILE, (i // ROW_TILES) * TILE
            tile = Image.new("P", (TILE, TILE), 0)
            tile.putdata([0 if p is None else p for p in pixels])
            tiles.paste(tile, (x, y))
            cover = Image.new("1", (TILE, TILE), 0)
            cover.putdata([1 if p is None else 0 for p in pixels])
            mask.paste(cover, (x, y))
        return tiles, mask


def doubled(tiles, mask):
    """Each pixel a 2x2 block; ground next to a figure becomes a black outline."""
    size = (tiles.width * 2, tiles.height * 2)
    big = tiles.resize(size, Image.NEAREST)
    big_mask = mask.resize(size, Image.NEAREST)
    t, m = big.load(), big_mask.load()
    w, h = size
    outline = []
    for y in range(h):
        for x in range(w):
            if not m[x, y]:
                continue
            # Only inside one tile: the outline never crosses into the next.
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if nx // 32 != x // 32 or ny // 32 != y // 32 or not (0 <= nx < w and 0 <= ny < h):
                    continue
                if not m[nx, ny]:
                    outline.append((x, y))
                    break
    for x, y in outline:
        t[x, y] = 0
        m[x, y] = 0
    return big, big_mask


def halved(tiles, mask):
    """Each 2x2 block one pixel: the ground unless two of its pixels are figure, else the
    colour most of them have (the first of a tie)."""
    w, h = tiles.width // 2, tiles.height // 2
    small = Image.new("P", (w, h), 0)
    small.putpalette(tiles.getpalette())
    t, m, s = tiles.load(), mask.load(), small.load()
    for y in range(h):
        for x in range(w):
            block = [(2 * x + dx, 2 * y + dy) for dy in (0, 1) for dx in (0, 1)]
            inked = [t[p] for p in block if not m[p]]
            if len(inked) < 2:
                continue
            s[x, y] = max(inked, key=lambda c: (inked.count(c), -inked.index(c)))
    return small


def write_4bit_bmp(image, path):
    """An uncompressed 4-bit BMP with the 16 colours of the game."""
    w, h = image.size
    row_bytes = ((w * 4 + 31) // 32) * 4
    pixels = image.load()
    data = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(row_bytes)
        for x in range(w):
            v = pixels[x, y] & 15
            row[x // 2] |= v << 4 if x % 2 == 0 else v
        data += row
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    offset = 14 + 40 + len(table)
    header = b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 4, 0, len(data), 2835, 2835, 16, 16)
    with open(path, "wb") as f:
        f.write(header + info + table + data)


def write_mask_bmp(mask, path):
    """An uncompressed 1-bit BMP: colour 0 black, 1 white. Written here rather than by Pillow,
    whose header fields vary between its versions."""
    w, h = mask.size
    row_bytes = ((w + 31) // 32) * 4
    pixels = mask.load()
    data = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(row_bytes)
        for x in range(w):
            if pixels[x, y]:
                row[x // 8] |= 0x80 >> (x % 8)
        data += row
    table = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    offset = 14 + 40 + len(table)
    header = b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 1, 0, len(data), 2835, 2835, 2, 2)
    with open(path, "wb") as f:
        f.write(header + info + table + data)


def picture(first):
    """The attribute and character bytes of a tile."""
    return 0x80 | (first // ROW_TILES), 0x80 | (first % ROW_TILES)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lib", default=os.path.join(ROOT, "lib"), help="library to read")
    parser.add_argument("--out", default=os.path.join(ROOT, "lib"), help="library to write")
    args = parser.parse_args()
    patterns = read_patterns(os.path.join(HERE, "patterns.txt"))
    add_shop_patterns(patterns)
    edit = os.path.join(args.lib, "edit")
    sheet = Sheet()
    lines = {"F": [], "K": [], "L": [], "R": []}
    used = set()

    def tile_of(pattern, colour, shaded, ground):
        if pattern not in patterns:
            sys.exit("no tile %s in patterns.txt" % pattern)
        used.add(pattern)
        plain = paint(patterns[pattern], colour, ground)
        if not shaded:
            return sheet.place((pattern, colour, False), [plain])
        dark, lit = recolour(plain, DARK), recolour(plain, LIT)
        return sheet.place((pattern, colour, True), [lit, plain, dark, lit]) + 1

    terrain = read_records(os.path.join(edit, "terrain.txt"))
    by_index = {int(r["N"][0]): r for r in terrain}
    for r in terrain:
        index = int(r["N"][0])
        shown = by_index.get(int(r["M"]), r) if "M" in r else r
        shown_index = int(shown["N"][0])
        _, colour = glyph_of(shown)
        pattern = terrain_pattern(shown_index, shown["N"][1])
        lines["F"].append((index, tile_of(pattern, colour, shown_index in SHADED, True)))

    for r in read_records(os.path.join(edit, "object.txt")):
        index = int(r["N"][0])
        tval = int(r["I"].split(":")[0]) if "I" in r else 0
        _, colour = glyph_of(r)
        pattern = TVAL_PATTERNS.get(tval, "pile")
        lines["K"].append((index, tile_of(pattern, colour, False, False)))

    for r in read_records(os.path.join(edit, "flavor.txt")):
        index = int(r["N"][0])
        _, colour = glyph_of(r)
        pattern = TVAL_PATTERNS.get(int(r["N"][1]), "pile")
        lines["L"].append((index, tile_of(pattern, colour, False, False)))

    for r in read_records(os.path.join(edit, "monster.txt")):
        index = int(r["N"][0])
        symbol, colour = glyph_of(r)
        pattern = SYMBOL_PATTERNS.get(symbol, "monster_" + symbol)
        if symbol.isupper():
            pattern = SYMBOL_PATTERNS.get(symbol, "monster_big_" + symbol.lower())
        lines["R"].append((index, tile_of(pattern, colour, False, False)))

    player_colour = glyph_of(read_records(os.path.join(edit, "monster.txt"))[0])[1]
    classes = []
    for r in read_records(os.path.join(edit, "p_class.txt")):
        name = r["N"][1]
        classes.append((name, tile_of("class_" + name.lower(), player_colour, False, False)))

    used.add("shop")
    unused = sorted(set(patterns) - used)
    if unused:
        sys.exit("patterns.txt has tiles no record uses: " + ", ".join(unused))

    tiles, mask = sheet.images()
    graf = os.path.join(args.out, "xtra", "graf")
    os.makedirs(graf, exist_ok=True)
    write_4bit_bmp(tiles, os.path.join(graf, "16X16.BMP"))
    write_mask_bmp(mask, os.path.join(graf, "mask.bmp"))
    big, big_mask = doubled(tiles, mask)
    write_4bit_bmp(big, os.path.join(graf, "32x32.bmp"))
    write_mask_bmp(big_mask, os.path.join(graf, "mask32.bmp"))
    write_4bit_bmp(halved(tiles, mask), os.path.join(graf, "8X8.BMP"))

    out = ["# The tiles of the three tile sets, written by tools/tiles/make_tiles.py.",
           "# F: features, K: object kinds, L: flavours, R: monster races (0 is the player,",
           "# by class); colour and character are the tile's row and column, each + 0x80.",
           "# A shaded terrain names its plain tile: the dark one follows it, the torch-lit",
           "# one follows that (and comes before it in the 32x32 set).",
           "",
           "# The list colours of the object classes and the pictures of bolts and blasts",
           "# are the font's.",
           "%:font.prf"]
    for keyword in ("old", "new", "tessellis"):
        out += ["", "?:[EQU $GRAF %s]" % keyword]
        for letter in "FKLR":
            for index, first in lines[letter]:
                attr, char = picture(first)
                out.append("%s:%d:0x%02X:0x%02X" % (letter, index, attr, char))
        for name, first in classes:
            attr, char = picture(first)
            out.append("?:[AND [EQU $GRAF %s] [EQU $CLASS %s]]" % (keyword, name))
            out.append("R:0:0x%02X:0x%02X" % (attr, char))
        out.append("?:1")
    with open(os.path.join(args.out, "pref", "graf.prf"), "w", newline="\n") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
