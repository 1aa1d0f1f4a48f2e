#!/usr/bin/env python3
"""Lays out lib/edit/vault.txt: interesting rooms (7), lesser vaults (8) and greater vaults (9).

Each template is (name, type, rating, min level, max level, rows); a maximum of 0 means no limit.
Some greater vaults are drawn by small seeded layout routines below.
"""
import os
import random

from layout import carve_maze

ROOMS = [
    ("Cloister of candles", 7, 2, 0, 40, [
        "%%%%%%%%%%%%%%%%%",
        "%...............%",
        "%.#.#.#.#.#.#.#.%",
        "%...............%",
        "%.#.#.#3#.#.#.#.%",
        "%...............%",
        "%%%%%%%%%%%%%%%%%",
    ]),
    ("Collapsed storeroom", 7, 1, 0, 0, [
        "%%%%%%%%%%%%%%%",
        "%..:...:...::.%",
        "%.:..3..:.1..:%",
        "%...::..&..:..%",
        "%.1..:..::..3.%",
        "%%%%%%%%%%%%%%%",
    ]),
    ("Pillared hall", 7, 1, 0, 0, [
        "%%%%%%%%%%%%%%%%%%%%%%%%%",
        "%.......................%",
        "%..##...##...##...##....%",
        "%..##...##...##...##....%",
        "%.......................%",
        "%....##...##...##...##..%",
        "%....##...##...##...##..%",
        "%.......................%",
        "%%%%%%%%%%%%%%%%%%%%%%%%%",
    ]),
    ("Sunken pool", 7, 2, 3, 0, [
        "%%%%%%%%%%%%%%%%%%%",
        "%.................%",
        "%...xxxxxxxxxxx...%",
        "%..xxxxxx.xxxxxx..%",
        "%..xxxxx.3.xxxxx..%",
        "%..xxxxxx.xxxxxx..%",
        "%...xxxxxxxxxxx...%",
        "%.................%",
        "%%%%%%%%%%%%%%%%%%%",
    ]),
    ("Overgrown garden", 7, 1, 0, 50, [
        "%%%%%%%%%%%%%%%%%%%%%",
        "%;;;.;;;;;.;;;;.;;;;%",
        "%;.;;;.;;;;;.;;;;.;;%",
        "%;;;;;.;;,;;;;.;;;;;%",
        "%;.;;;;;;;;;;,;;;.;;%",
        "%;;;.;;;;.;;;;;;;;;;%",
        "%%%%%%%%%%%%%%%%%%%%%",
    ]),
    ("Guard post", 7, 2, 1, 30, [
        "%%%%%%%%%%%%%%%",
        "%.............%",
        "%.#####+#####.%",
        "%.#1.......1#.%",
        "%.+....2....+.%",
        "%.#1.......1#.%",
        "%.#####+#####.%",
        "%.............%",
        "%%%%%%%%%%%%%%%",
    ]),
    ("Chapel of the nameless", 7, 3, 10, 0, [
        "%%%%%%%%%%%%%%%%%%%%%%%",
        "%.....................%",
        "%.###################.%",
        "%.#.......#.#.......#.%",
        "%.#.#.#.#.#3#.#.#.#.#.%",
        "%.#.......#+#.......#.%",
        "%.#########.#########.%",
        "%.....................%",
        "%%%%%%%%%%%%%%%%%%%%%%%",
    ]),
    ("Cross of rubble", 7, 1, 0, 0, [
        "%%%%%%%%%%%%%",
        "%.....:.....%",
        "%.....:.....%",
        "%..1..:..1..%",
        "%:::::3:::::%",
        "%..1..:..1..%",
        "%.....:.....%",
        "%.....:.....%",
        "%%%%%%%%%%%%%",
    ]),
    ("Lava-split chamber", 7, 3, 20, 0, [
        "%%%%%%%%%%%%%%%%%%%%%%%",
        "%.........@@@.........%",
        "%..2......@@@......2..%",
        "%.........@@@.........%",
        "%....3....@@@....3....%",
        "%.........@@@.........%",
        "%%%%%%%%%%%%%%%%%%%%%%%",
    ]),
    ("Checkered crypt", 7, 3, 15, 0, [
        "%%%%%%%%%%%%%%%%%%%",
        "%#.#.#.#.#.#.#.#.#%",
        "%.#.#.#.#.#.#.#.#.%",
        "%#.#.#.#131#.#.#.#%",
        "%.#.#.#.#.#.#.#.#.%",
        "%#.#.#.#.#.#.#.#.#%",
        "%%%%%%%%%%%%%%%%%%%",
    ]),
    ("Hermit's nook", 7, 2, 5, 60, [
        "%%%%%%%%%%%",
        "%.........%",
        "%.###+###.%",
        "%.#,.?.!#.%",
        "%.#..2..#.%",
        "%.#######.%",
        "%.........%",
        "%%%%%%%%%%%",
    ]),
    ("Mushroom grotto", 7, 1, 0, 35, [
        "%%%%%%%%%%%%%%%%%",
        "%..,,...,....,..%",
        "%.,...,,..,,..,.%",
        "%...,..,,,..,...%",
        "%.,,...,..,...,,%",
        "%%%%%%%%%%%%%%%%%",
    ]),
    ("Kennel of the deep", 7, 4, 30, 0, [
        "%%%%%%%%%%%%%%%%%%%%%%%%%",
        "%.......................%",
        "%.#+###+###+###+###+###.%",
        "%.#Z.Z#Z.Z#Z.Z#Z.Z#Z.Z#.%",
        "%.#####################.%",
        "%.......................%",
        "%%%%%%%%%%%%%%%%%%%%%%%%%",
    ]),
]

LESSER = [
    ("Strongroom", 8, 10, 5, 40, [
        "%%%%%%%%%%%%%%%%%%%",
        "%#################%",
        "%#.....#...#.....#%",
        "%#.&3&.+.2.+.&3&.#%",
        "%#.....#...#.....#%",
        "%###+#########+###%",
        "%#.2.....1.....2.#%",
        "%#################%",
        "%%%%%%%%%%%%%%%%%%%",
    ]),
    ("Orc barracks", 8, 12, 8, 45, [
        "%%%%%%%%%%%%%%%%%%%%%%%%%%%",
        "%#########################%",
        "%#o.o.o.#.......#.o.o.o..#%",
        "%#.......+...3...+.......#%",
        "%#o.o.o.#.......#.o.o.o..#%",
        "%####+#####+#+#####+######%",
        "%#..o..o..#..3..#..o..o..#%",
        "%#########################%",
        "%%%%%%%%%%%%%%%%%%%%%%%%%%%",
    ]),
    ("Troll den", 8, 15, 20, 60, [
        "%%%%%%%%%%%%%%%%%%%%%%%",
        "%#####################%",
        "%#T....T:....:T....T.#%",
        "%#.:#####.....#####:.#%",
        "%#..#.5.#..6..#.5.#..#%",
        "%#.:#####.....#####:.#%",
        "%#T....T:....:T....T.#%",
        "%#########+###########%",
        "%%%%%%%%%%%%%%%%%%%%%%%",
    ]),
    ("Spider nest", 8, 12, 10, 70, [
        "%%%%%%%%%%%%%%%%%%%%%",
        "%###################%",
        "%#S.S.S.S#S.S.S.S.S#%",
        "%#.S.S.S.+.S.S.S.S.#%",
        "%#S.S.S.S#S.S5S.S.S#%",
        "%#########.#########%",
        "%%%%%%%%%%%%%%%%%%%%%",
    ]),
    ("Moated keep", 8, 15, 15, 0, [
        "%%%%%%%%%%%%%%%%%%%%%%%",
        "%xxxxxxxxxxxxxxxxxxxxx%",
        "%xx#################xx%",
        "%xx#..2....5....2..#xx%",
        "%xx#.#####+#####...#xx%",
        "%xx#.#&.6...6.&#.6.#xx%",
        "%xx#.###########...#xx%",
        "%xx#......+........#xx%",
        "%xx#################xx%",
        "%xxxxxxxxxxxxxxxxxxxxx%",
        "%%%%%%%%%%%%%%%%%%%%%%%",
    ]),
    ("Crypt of the forgotten", 8, 18, 25, 0, [
        "%%%%%%%%%%%%%%%%%%%%%%%%%",
        "%#######################%",
        "%#z.z.z.#.G.#.G.#.z.z.z#%",
        "%#.......+...+...+.....#%",
        "%#z.z.z.#.5.#.5.#.z.z.z#%",
        "%###+###############+###%",
        "%#....^....6.6....^....#%",
        "%#######################%",
        "%%%%%%%%%%%%%%%%%%%%%%%%%",
    ]),
    ("Treasury of small coins", 8, 12, 5, 50, [
        "%%%%%%%%%%%%%%%%%",
        "%###############%",
        "%#$$$#$$$#$$$$$#%",
        "%#$2$+$3$+$2$$$#%",
        "%#$$$#$$$#$$$$$#%",
        "%#######+#######%",
        "%%%%%%%%%%%%%%%%%",
    ]),
    ("Demon shrine", 8, 20, 40, 0, [
        "%%%%%%%%%%%%%%%%%%%%%%%%%",
        "%#######################%",
        "%#u.u.u.u.@@@@@.u.u.u.u#%",
        "%#.u.u.u.@@.7.@@.u.u.u.#%",
        "%#u.u.u.u.@@@@@.u.u.u.u#%",
        "%###########+###########%",
        "%%%%%%%%%%%%%%%%%%%%%%%%%",
    ]),
    ("Hall of hounds", 8, 16, 20, 0, [
        "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
        "%###########################%",
        "%#ZZ.ZZ.ZZ#.......#ZZ.ZZ.ZZ#%",
        "%#.......+....6....+.......#%",
        "%#ZZ.ZZ.ZZ#.......#ZZ.ZZ.ZZ#%",
        "%#############+#############%",
        "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
    ]),
    ("Armoury", 8, 14, 10, 0, [
        "%%%%%%%%%%%%%%%%%%%%%",
        "%###################%",
        "%#|.|.|.#2#.].].]..#%",
        "%#......+.+........#%",
        "%#|.|.|.#6#.].].]..#%",
        "%######+###+########%",
        "%%%%%%%%%%%%%%%%%%%%%",
    ]),
    ("Library of the drowned", 8, 15, 30, 0, [
        "%%%%%%%%%%%%%%%%%%%%%%%%%%%",
        "%xxxxxxxxxxxxxxxxxxxxxxxxx%",
        "%x#######################x%",
        "%x#?.?.?.#.6.6.#.?.?.?..#x%",
        "%x#......+..5..+........#x%",
        "%x#?.?.?.#.6.6.#.?.?.?..#x%",
        "%x#######################x%",
        "%xxxxxxxxxx.xxxxxxxxxxxxxx%",
        "%%%%%%%%%%%%%%%%%%%%%%%%%%%",
    ]),
]

GREATER = [
    ("Fortress of the dead", 9, 30, 30, 0, [
        "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
        "%XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX%",
        "%X.....X.....X.....X.....X.....X.....X.....X.X%",
        "%X.6.W.+.8.G.+.6.W.+.9.0.+.W.6.+.G.8.+.W.6.+.X%",
        "%X.....X.....X.....X.....X.....X.....X.....X.X%",
        "%XXX+XXXXXXXXXXXXXXXXXX+XXXXXXXXXXXXXXXXXX+XXX%",
        "%X.......^.......^.........^.......^.......X.X%",
        "%X.XXXXXXX+XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.X.X%",
        "%X.X7..V..8..V..7..X.0.X..7..V..8..V..7..X.X.X%",
        "%X.X...............+...+.................X...X%",
        "%X.X7..V..8..V..7..X.0.X..7..V..8..V..7..X.X.X%",
        "%X.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX+XXXXXXX.X.X%",
        "%X.......^.......^.........^.......^.........X%",
        "%XXXXXXXXXXXXXXXXXXXXXX+XXXXXXXXXXXXXXXXXXXXXX%",
        "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
    ]),
    ("Dragon's hoard", 9, 35, 40, 0, [
        "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
        "%XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX+X%",
        "%X*****************X*****************X.X%",
        "%X*d..$..d..$..d..*X*..d..$..d..$..d*X.X%",
        "%X*.XXXXXXXXXXXXX.*+*.XXXXXXXXXXXXX.*X.X%",
        "%X*.X7.$.7.$.7..X.*X*.X..7.$.7.$.7X.*X.X%",
        "%X*.X..D..0..D..+.*X*.+..D..0..D..X.*X.X%",
        "%X*.X7.$.7.$.7..X.*X*.X..7.$.7.$.7X.*X.X%",
        "%X*.XXXXXXXXXXXXX.*X*.XXXXXXXXXXXXX.*X.X%",
        "%X*d..$..d..$..d..*X*..d..$..d..$..d*X.X%",
        "%X*****************X*****************+.X%",
        "%XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX%",
        "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
    ]),
    ("Infernal gate", 9, 40, 60, 0, [
        "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
        "%XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX%",
        "%X@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@X%",
        "%X@.U..u..u..U..@@@@@@@@@@@..U..u..u..U..@@X%",
        "%X@.XXXXXXXXXXX.@XXXXXXXXX@.XXXXXXXXXXX..@@X%",
        "%X@.X8.7.9.7.8X.@X.0.7.0.X@.X8.7.9.7.8X..@@X%",
        "%X@.X.........+.@+...9...+@.+.........X..@@X%",
        "%X@.X8.7.9.7.8X.@X.0.7.0.X@.X8.7.9.7.8X..@@X%",
        "%X@.XXXXXXXXXXX.@XXXXXXXXX@.XXXXXXXXXXX..@@X%",
        "%X@.U..u..u..U..@@@@@@@@@@@..U..u..u..U..@@X%",
        "%X@@@@@@@@@@@@@@@@@@@@+@@@@@@@@@@@@@@@@@@@@X%",
        "%XXXXXXXXXXXXXXXXXXXXX+XXXXXXXXXXXXXXXXXXXXX%",
        "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
    ]),
    ("Giants' feasting hall", 9, 30, 25, 80, [
        "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
        "%XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX%",
        "%X.......P.......P.......X.......P.......P.......X%",
        "%X.XXXXXXXXXXXXXXXXXXXXX.X.XXXXXXXXXXXXXXXXXXXXX.X%",
        "%X.X,,.,,.,,.,,.,,.,,.X.X.X.,,.,,.,,.,,.,,.,,.X..X%",
        "%X.X.6.7.6.7.8.7.6.7.6X.+.X6.7.6.7.8.7.6.7.6..X..X%",
        "%X.X,,.,,.,,.,,.,,.,,.X.X.X.,,.,,.,,.,,.,,.,,.X..X%",
        "%X.XXXXXXXXXX+XXXXXXXXX.X.XXXXXXXXXX+XXXXXXXXXX..X%",
        "%X.......P.......P......X.......P.......P........X%",
        "%XXXXXXXXXXXXXXXXXXXXXXX+XXXXXXXXXXXXXXXXXXXXXXXXX%",
        "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
    ]),
    ("Sorcerer's labyrinth", 9, 35, 20, 0, None),
    ("Ring of vaults", 9, 35, 35, 0, None),
    ("Great undercroft", 9, 40, 50, 0, None),
    ("Hive of the brood", 9, 30, 20, 70, [
        "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
        "%XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX%",
        "%X.a.a.a.X.a.a.a.X.a.a.a.X.a.a.a.X.a.a.X%",
        "%X.a.6.a.+.a.7.a.+.a.9.a.+.a.7.a.+.a.6.X%",
        "%X.a.a.a.X.a.a.a.X.a.a.a.X.a.a.a.X.a.a.X%",
        "%XX+XXXXXXXXXXXXXXXX+XXXXXXXXXXXXXXXX+XX%",
        "%X..8.....I.....8....0....8.....I....8.X%",
        "%XXXXXXXXXXXXXXXXXXXX+XXXXXXXXXXXXXXXXXX%",
        "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
    ]),
]


def maze_vault(height, width, seed):
    """A labyrinth of inner walls inside a permanent shell, treasure and guards along the ways."""
    rng = random.Random(seed)
    grid = [["#"] * width for _ in range(height)]
    cells_h, cells_w = (height - 3) // 2, (width - 3) // 2
    carve_maze(grid, 2, cells_h, cells_w, rng)
    for y in range(height):
        for x in range(width):
            if y in (0, height - 1) or x in (0, width - 1):
                grid[y][x] = "%"
            elif y in (1, height - 2) or x in (1, width - 2):
                grid[y][x] = "X"
    floors = [(y, x) for y in range(height) for x in range(width) if grid[y][x] == "."]
    for sym, count in (("6", 10), ("8", 6), ("9", 4), ("0", 2), ("7", 6), ("5", 8), ("^", 10), ("p", 6)):
        for _ in range(count):
            y, x = rng.choice(floors)
            grid[y][x] = sym
    grid[2][1] = "+"
    grid[height - 3][width - 2] = "+"
    return ["".join(r) for r in grid]


def ring_vault(height, width):
    """Nested rings of walls, each opened by one secret door, the best things in the middle."""
    grid = [["."] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            d = min(y, x, height - 1 - y, width - 1 - x)
            if d == 0:
                grid[y][x] = "%"
            elif d % 2 == 1:
                grid[y][x] = "X"
    cy, cx = height // 2, width // 2
    rings = min(height, width) // 2
    for d in range(1, rings, 2):
        side = (d // 2) % 4
        if side == 0:
            grid[d][cx] = "+"
        elif side == 1:
            grid[cy][width - 1 - d] = "+"
        elif side == 2:
            grid[height - 1 - d][cx] = "+"
        else:
            grid[cy][d] = "+"
    fill = {2: "6", 4: "8", 6: "9", 8: "0"}
    for y in range(height):
        for x in range(width):
            d = min(y, x, height - 1 - y, width - 1 - x)
            if grid[y][x] == "." and d in fill and (x + y) % 7 == 0:
                grid[y][x] = fill[d]
            elif grid[y][x] == "." and d >= 6 and (x * 3 + y) % 5 == 0:
                grid[y][x] = "7"
    return ["".join(r) for r in grid]


def undercroft_vault(height, width, seed):
    """The largest vault: crypt cells around a central hall, lettered undead in the cells."""
    rng = random.Random(seed)
    grid = [["X"] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            if y in (0, height - 1) or x in (0, width - 1):
                grid[y][x] = "%"
    for y in range(2, height - 2):
        for x in range(2, width - 2):
            grid[y][x] = "."
    # crypt cells along the top and bottom
    cell_w = 7
    for top in (2, height - 8):
        for left in range(2, width - cell_w - 1, cell_w + 1):
            for y in range(top, top + 6):
                for x in range(left, left + cell_w):
                    edge = y in (top, top + 5) or x in (left, left + cell_w - 1)
                    grid[y][x] = "#" if edge else "."
            door_y = top + 5 if top == 2 else top
            grid[door_y][left + cell_w // 2] = "+"
            for _ in range(3):
                y = rng.randrange(top + 1, top + 5)
                x = rng.randrange(left + 1, left + cell_w - 1)
                grid[y][x] = rng.choice("zsGWMV7")
    # the central hall
    my, mx = height // 2, width // 2
    for y in range(my - 4, my + 5):
        for x in range(mx - 14, mx + 15):
            edge = y in (my - 4, my + 4) or x in (mx - 14, mx + 14)
            grid[y][x] = "X" if edge else "."
    grid[my - 4][mx] = "+"
    grid[my + 4][mx] = "+"
    for y in range(my - 3, my + 4):
        for x in range(mx - 13, mx + 14):
            if (x + y) % 4 == 0:
                grid[y][x] = rng.choice("0899L")
            elif (x * y) % 9 == 1:
                grid[y][x] = "7"
    for _ in range(14):
        y = rng.randrange(9, height - 9)
        x = rng.randrange(2, width - 2)
        if grid[y][x] == ".":
            grid[y][x] = "^"
    grid[my][1] = "+"
    grid[my][width - 2] = "+"
    return ["".join(r) for r in grid]


def templates():
    out = []
    for name, typ, rating, lo, hi, rows in ROOMS + LESSER + GREATER:
        if rows is None:
            if name.startswith("Sorcerer"):
                rows = maze_vault(23, 67, 7)
            elif name.startswith("Ring"):
                rows = ring_vault(21, 61)
            else:
                rows = undercroft_vault(31, 86, 11)
        out.append((name, typ, rating, lo, hi, rows))
    return out


def main():
    lines = ["# Vault templates of Cryptward: interesting rooms, lesser and greater vaults.",
             "# X:type:rating:height:width:minimum level:maximum level (0 = no limit)",
             "", "V:1.1.0", ""]
    for i, (name, typ, rating, lo, hi, rows) in enumerate(templates(), start=1):
        width = len(rows[0])
        for r in rows:
            if len(r) != width:
                raise SystemExit("%s: row of width %d, expected %d: %r" % (name, len(r), width, r))
        lines.append("N:%d:%s" % (i, name))
        lines.append("X:%d:%d:%d:%d:%d:%d" % (typ, rating, len(rows), width, lo, hi))
        lines += ["D:" + r for r in rows]
        lines.append("")
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib", "edit", "vault.txt")
    with open(path, "w") as f:
        f.write("\n".join(lines))
    print("vaults:", len(templates()))


if __name__ == "__main__":
    main()
