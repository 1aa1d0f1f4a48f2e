#!/usr/bin/env python3
"""Lays out lib/edit/themed.txt: six whole-level templates of 66 rows by 198 columns.

Each map is grown from a fixed seed, so the file is the same on every run.
"""
import os
import random

from layout import carve_maze

H, W = 66, 198


def blank(fill):
    return [[fill] * W for _ in range(H)]


def cave(rng, open_chance, steps):
    g = [[rng.random() < open_chance for _ in range(W)] for _ in range(H)]
    for _ in range(steps):
        n = [[False] * W for _ in range(H)]
        for y in range(1, H - 1):
            for x in range(1, W - 1):
                walls = sum(1 for dy in (-1, 0, 1) for dx in (-1, 0, 1)
                            if (dy or dx) and not g[y + dy][x + dx])
                n[y][x] = walls < 5 if g[y][x] else walls < 4
        g = n
    return [["." if g[y][x] else "#" for x in range(W)] for y in range(H)]


def keep_largest_region(m, passable=".;:"):
    seen = [[False] * W for _ in range(H)]
    best = []
    for y in range(H):
        for x in range(W):
            if m[y][x] in passable and not seen[y][x]:
                region, stack = [], [(y, x)]
                seen[y][x] = True
                while stack:
                    cy, cx = stack.pop()
                    region.append((cy, cx))
                    for dy, dx in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                        ny, nx = cy + dy, cx + dx
                        if 0 <= ny < H and 0 <= nx < W and not seen[ny][nx] and m[ny][nx] in passable:
                            seen[ny][nx] = True
                            stack.append((ny, nx))
                if len(region) > len(best):
                    best = region
    keep = set(best)
    for y in range(H):
        for x in range(W):
            if m[y][x] in passable and (y, x) not in keep:
                m[y][x] = "#"
    return best


def carve_line(m, y0, x0, y1, x1, sym="."):
    y, x = y0, x0
    while (y, x) != (y1, x1):
        m[y][x] = sym
        if x != x1 and (y == y1 or abs(x1 - x) >= abs(y1 - y)):
            x += 1 if x1 > x else -1
        else:
            y += 1 if y1 > y else -1
    m[y][x] = sym


def blob(m, rng, cy, cx, radius, sym, only=None):
    for y in range(max(1, cy - radius), min(H - 1, cy + radius + 1)):
        for x in range(max(1, cx - radius * 2), min(W - 1, cx + radius * 2 + 1)):
            if ((y - cy) ** 2) * 4 + (x - cx) ** 2 <= (radius * 2) ** 2 * (0.8 + rng.random() * 0.4):
                if only is None or m[y][x] in only:
                    m[y][x] = sym


def border(m):
    for y in range(H):
        for x in range(W):
            if y in (0, H - 1) or x in (0, W - 1):
                m[y][x] = "%"


def scatter(m, rng, cells, symbols, count, away_from=None, min_dist=0):
    placed = 0
    tries = 0
    while placed < count and tries < count * 200:
        tries += 1
        y, x = rng.choice(cells)
        if m[y][x] != ".":
            continue
        if away_from and abs(y - away_from[0]) + abs(x - away_from[1]) < min_dist:
            continue
        m[y][x] = rng.choice(symbols)
        placed += 1


def finish(m, rng, letters, numbers, objects, n_letters, n_numbers, n_objects):
    region = keep_largest_region(m)
    floors = [c for c in region if m[c[0]][c[1]] == "."]
    start = min(floors, key=lambda c: (c[1], c[0]))
    m[start[0]][start[1]] = "<"
    for _ in range(3):
        y, x = max(floors, key=lambda c: rng.random() * c[1])
        if m[y][x] == ".":
            m[y][x] = ">"
    if letters:
        scatter(m, rng, floors, letters, n_letters, start, 25)
    scatter(m, rng, floors, numbers, n_numbers, start, 20)
    scatter(m, rng, floors, objects, n_objects)
    scatter(m, rng, floors, "^", 20, start, 10)
    border(m)
    return ["".join(r) for r in m]


def elemental_plane(rng):
    m = cave(rng, 0.55, 5)
    for _ in range(10):
        blob(m, rng, rng.randrange(5, H - 5), rng.randrange(10, W - 10), rng.randrange(2, 5), "@", ".")
    for _ in range(10):
        blob(m, rng, rng.randrange(5, H - 5), rng.randrange(10, W - 10), rng.randrange(2, 5), "x", ".")
    for _ in range(6):
        blob(m, rng, rng.randrange(5, H - 5), rng.randrange(10, W - 10), 2, "*", "#")
    return finish(m, rng, "EvEvZu", "26689", "357!?", 70, 30, 45)


def dragon_caverns(rng):
    m = cave(rng, 0.5, 6)
    lairs = [(rng.randrange(10, H - 10), rng.randrange(20, W - 20)) for _ in range(6)]
    for cy, cx in lairs:
        blob(m, rng, cy, cx, 6, ".")
    for a, b in zip(lairs, lairs[1:]):
        carve_line(m, a[0], a[1], b[0], b[1])
    for cy, cx in lairs:
        for _ in range(12):
            y, x = cy + rng.randrange(-3, 4), cx + rng.randrange(-6, 7)
            m[y][x] = rng.choice("$$$7")
    return finish(m, rng, "dddD", "2689", "357$", 55, 20, 50)


def wild_forest(rng):
    m = cave(rng, 0.62, 4)
    for y in range(1, H - 1):
        for x in range(1, W - 1):
            if m[y][x] == "." and rng.random() < 0.28:
                m[y][x] = ";"
    for _ in range(8):
        blob(m, rng, rng.randrange(5, H - 5), rng.randrange(10, W - 10), rng.randrange(2, 4), "x", ".;")
    return finish(m, rng, "CfqBSaZRrbYKc", "2668", "3,,!", 90, 30, 40)


def burning_pits(rng):
    m = cave(rng, 0.57, 5)
    for _ in range(22):
        blob(m, rng, rng.randrange(4, H - 4), rng.randrange(8, W - 8), rng.randrange(2, 6), "@", ".")
    for _ in range(30):
        y, x = rng.randrange(2, H - 2), rng.randrange(2, W - 2)
        if m[y][x] == ".":
            m[y][x] = ":"
    return finish(m, rng, "uuuU", "26890", "357|", 70, 25, 40)


def warband_hold(rng):
    m = blank("#")
    rooms = []
    for _ in range(60):
        h, w = rng.randrange(5, 11), rng.randrange(10, 30)
        y, x = rng.randrange(2, H - h - 2), rng.randrange(2, W - w - 2)
        if any(y < ry + rh + 2 and ry < y + h + 2 and x < rx + rw + 2 and rx < x + w + 2 for ry, rx, rh, rw in rooms):
            continue
        rooms.append((y, x, h, w))
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                m[yy][xx] = "."
        for _ in range(rng.randrange(0, 4)):
            m[rng.randrange(y, y + h)][rng.randrange(x, x + w)] = ":"
    rooms.sort(key=lambda r: r[1])
    for a, b in zip(rooms, rooms[1:]):
        carve_line(m, a[0] + a[2] // 2, a[1] + a[3] // 2, b[0] + b[2] // 2, b[1] + b[3] // 2)
    for a in rooms[::3]:
        b = rng.choice(rooms)
        carve_line(m, a[0] + a[2] // 2, a[1] + a[3] // 2, b[0] + b[2] // 2, b[1] + b[3] // 2)
    return finish(m, rng, "oooooOPT", "2468", "3|]$", 100, 30, 45)


def labyrinth(rng):
    m = blank("#")
    ch, cw = (H - 2) // 2, (W - 2) // 2
    carve_maze(m, 1, ch, cw, rng)
    for _ in range(300):  # extra openings so the maze has loops
        y, x = rng.randrange(2, H - 2), rng.randrange(2, W - 2)
        if m[y][x] == "#":
            m[y][x] = "."
    return finish(m, rng, "", "12234689", "35?!&", 0, 90, 60)


BUILDERS = [
    (1, "Plane of warring elements", elemental_plane),
    (2, "Caverns of the wyrms", dragon_caverns),
    (3, "The wild deep", wild_forest),
    (4, "Burning pits", burning_pits),
    (5, "Hold of the warbands", warband_hold),
    (6, "Labyrinth of the lost", labyrinth),
]


def main():
    lines = ["# Themed levels of Cryptward: six whole levels of 66 rows by 198 columns.", ""]
    for number, name, build in BUILDERS:
        rows = build(random.Random(1000 + number))
        assert len(rows) == H and all(len(r) == W and " " not in r for r in rows)
        lines.append("N:%d:%s" % (number, name))
        lines += ["D:" + r for r in rows]
        lines.append("")
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib", "edit", "themed.txt")
    with open(path, "w") as f:
        f.write("\n".join(lines))
    print("themed levels:", len(BUILDERS))


if __name__ == "__main__":
    main()
