#!/usr/bin/env python3
"""Measures how the tall pieces are drawn: per piece, the inked cells (any that show something on
black), the share of them in half blocks (the four of them) and in shade blocks, and the lone
cells (a cell unlike each of its four neighbours, which agree among themselves: what reads as a
speck). Usage: scripts/measure-art.py [VELK-ART] [ANS ROWS]...; with no pieces it takes the four
tall pieces with the rows content/issue.txt gives them."""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HALF = {0xDC, 0xDF, 0xDD, 0xDE}
SHADE = {0xB0, 0xB1, 0xB2}


def cells(velk_art, path, rows):
    with tempfile.NamedTemporaryFile(suffix=".bin") as t:
        form = ["raw", path] if rows == 25 else ["tall", path, "--rows", str(rows)]
        subprocess.run([velk_art] + form + ["--out", t.name], check=True)
        data = open(t.name, "rb").read()
    return [[(data[(y * 80 + x) * 2], data[(y * 80 + x) * 2 + 1]) for x in range(80)]
            for y in range(rows)]


def inked(cell):
    ch, attr = cell
    fg, bg = attr & 15, (attr >> 4) & 7
    if bg:
        return True
    return ch not in (0x00, 0x20, 0xFF) and fg != 0


def looks(cell):
    """A cell as it shows: blank cells look alike whatever their foreground."""
    return cell if inked(cell) else None


def measure(grid):
    rows = len(grid)
    ink = half = shade = lone = 0
    for y in range(rows):
        for x in range(80):
            c = grid[y][x]
            if not inked(c):
                continue
            ink += 1
            half += c[0] in HALF
            shade += c[0] in SHADE
            if 0 < y < rows - 1 and 0 < x < 79:
                n = [looks(grid[y - 1][x]), looks(grid[y + 1][x]), looks(grid[y][x - 1]),
                     looks(grid[y][x + 1])]
                if all(v == n[0] for v in n) and looks(c) != n[0]:
                    lone += 1
    return ink, half, shade, lone


def pieces_from_issue():
    text = open(os.path.join(ROOT, "content", "issue.txt")).read()
    for name, rows in re.findall(r"opens\s+(tall\d)\s+rows\s+(\d+)", text):
        yield os.path.join(ROOT, "content", "screens", name + ".ans"), int(rows)


def main(argv):
    velk_art = argv[1] if len(argv) > 1 else os.path.join(ROOT, "build", "tools", "velk-art")
    rest = argv[2:]
    pieces = [(rest[i], int(rest[i + 1])) for i in range(0, len(rest) - 1, 2)] if rest else \
        list(pieces_from_issue())
    print("%-16s %6s %8s %8s %6s" % ("piece", "inked", "half %", "shade %", "lone"))
    for path, rows in pieces:
        ink, half, shade, lone = measure(cells(velk_art, path, rows))
        share = 100.0 / max(1, ink)
        print("%-16s %6d %8.1f %8.1f %6d" % (os.path.basename(path), ink, half * share,
                                            shade * share, lone))


if __name__ == "__main__":
    main(sys.argv)
