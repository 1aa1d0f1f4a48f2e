"""Shared layout routines of the content scripts."""


def carve_maze(grid, origin, cells_h, cells_w, rng):
    """Carves a depth-first maze of floor into grid: cell (y, x) is grid[origin + 2y][origin + 2x]."""
    seen = {(0, 0)}
    stack = [(0, 0)]
    while stack:
        cy, cx = stack[-1]
        grid[origin + cy * 2][origin + cx * 2] = "."
        nbrs = [(cy + dy, cx + dx) for dy, dx in ((0, 1), (1, 0), (0, -1), (-1, 0))
                if 0 <= cy + dy < cells_h and 0 <= cx + dx < cells_w and (cy + dy, cx + dx) not in seen]
        if not nbrs:
            stack.pop()
            continue
        ny, nx = rng.choice(nbrs)
        grid[origin + cy + ny][origin + cx + nx] = "."
        seen.add((ny, nx))
        stack.append((ny, nx))
