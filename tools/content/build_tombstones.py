#!/usr/bin/env python3
"""Draws lib/file/dead.txt and dead_s.txt: a gravestone picture, an empty line, then one
colour line per picture row. Columns 11-41 of rows 6-17 stay blank for the death texts."""
import os

LEFT, RIGHT = 9, 43          # the stone's side walls
TEXT_ROWS = range(5, 19)     # open interior rows


def stone(extra_left, extra_right):
    rows, colours = [], []
    # the arch is drawn narrower than the walls below, then squared onto them
    arch = ["".ljust(LEFT) + "." + "-" * (RIGHT - LEFT - 1) + ".",
            "".ljust(LEFT) + "|" + "~" * (RIGHT - LEFT - 1) + "|",
            "".ljust(LEFT) + "|" + "REST IN PEACE".center(RIGHT - LEFT - 1) + "|",
            "".ljust(LEFT) + "|" + "".center(RIGHT - LEFT - 1) + "|",
            "".ljust(LEFT) + "|" + "-+-".center(RIGHT - LEFT - 1) + "|"]
    for r in arch:
        rows.append(extra_left(len(rows)) + r[len(extra_left(len(rows))):] + extra_right(len(rows)))
    for y in TEXT_ROWS:
        base = "".ljust(LEFT) + "|" + " " * (RIGHT - LEFT - 1) + "|"
        rows.append(extra_left(y) + base[len(extra_left(y)):] + extra_right(y))
    ground = "_" * (LEFT - 2) + "/" + "#" * (RIGHT - LEFT + 3) + "\\" + "_" * 6
    rows.append(ground + extra_right(len(rows)))
    return rows


def colour_row(row, y):
    out = []
    for x, ch in enumerate(row):
        if ch == " ":
            out.append(".")
        elif LEFT <= x <= RIGHT and y < 19:
            out.append("y" if ch.isalpha() else "W" if ch in "~-+" else "s")
        elif ch in "_/\\#":
            out.append("g" if ch == "_" else "u")
        else:
            out.append("G" if ch == "*" else "y" if ch == "'" else "D")
    return "".join(out)


def write(name, rows):
    for y in range(6, 18):
        assert rows[y][11:42].strip() == "", (name, y)
    text = rows + [""] + [colour_row(r, y) for y, r in enumerate(rows)]
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lib", "file", name)
    with open(path, "w") as f:
        f.write("\n".join(text) + "\n")


def main():
    def trees(y):
        return ["   *     ", "  ***    ", " *****   ", "*******  ", "   #     ", "   #     "][y] if y < 6 else ""

    def candles(y):
        pics = {12: "    '    ", 13: "   |_|   ", 14: "   | |   ", 15: "   | |   "}
        return pics.get(y, "")
    write("dead.txt", stone(trees, lambda y: ("    " + candles(y)) if candles(y) else ""))
    write("dead_s.txt", stone(lambda y: "", lambda y: ""))
    print("tombstones written")


if __name__ == "__main__":
    main()
