"""Skarn's spire (OH-SKRN1, Obsidian Hand 11): 110 rows, mostly black. A needle of dark stone with
three galleries, lit from the left by a bolt of lightning that strikes at row 70, about thirty lit
windows, a crag at its foot. The 110th row stays blank."""
import math

import halfblocks
import textart
from textart import LIGHT

ROWS = 110
CX = 392  # the spire's axis in pixels, right of centre so the bolt has room
TIP, BASE = 72, 1600
PAIRS = halfblocks.ramp_pairs([[8, 7], [0, 1, 3, 11]])
GLOW = 16
TEXTURES = {GLOW: (LIGHT, 1, 0, 1)}
STRIKE = 1116  # where the bolt meets the stone, in pixel rows (row 70)
GALLERIES = [(0.24, 10), (0.47, 14), (0.7, 18)]


def half_width(y):
    """The spire's half-width at pixel row y: a needle that widens to the foot, galleries that
    stand out with corbels under them."""
    t = (y - TIP) / (BASE - TIP)
    if t < 0:
        return -1
    w = 2 + 96 * t ** 1.5
    for g, depth in GALLERIES:
        if 0 <= t - g < 0.012:
            w += depth
        elif -0.03 < t - g < 0:
            w += depth * (1 + (t - g) / 0.03)
    return w


# Courses of stone, in half rows: joints closer together up the needle, never quite in step.
COURSES = set()
_h = TIP // 8 + 9
while _h < BASE // 8:
    COURSES.add(_h)
    _h += 3 + (_h * 7 % 5 == 0) + int(4 * (_h * 8 - TIP) / (BASE - TIP))

# The bolt: from the cloud at the upper left down to the spire's gallery, with one fork.
BOLT = [(30, 640), (52, 700), (40, 760), (84, 830), (96, 900), (150, 950), (170, 1010),
        (236, 1060), (262, 1120), (CX - 70, STRIKE)]
FORK = [(96, 900), (70, 980), (88, 1040), (56, 1130)]


def seg(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def bolt(x, y):
    d = min(seg(x, y, a, b) for a, b in zip(BOLT, BOLT[1:]))
    f = min(seg(x, y, a, b) for a, b in zip(FORK, FORK[1:]))
    if d < 5 or f < 3:
        return 11
    if d < 11 or f < 7:
        return 3
    if d < 30:
        return GLOW
    return None


def stone(x, y):
    w = half_width(y)
    if w < 0 or abs(x - CX) > w:
        return None
    n = (x - CX) / w  # -1 at the lit edge, 1 at the far one
    if w < 18:
        return 8 if n < 0.4 else 0  # the needle: too thin for joints, one clean stroke
    near = math.exp(-((y - STRIKE) / 260) ** 2)  # how much of the bolt's light reaches here
    for g, depth in GALLERIES:
        gy = TIP + g * (BASE - TIP)
        if -6 < y - gy < 10:
            return 7 if n < 0.2 else 8  # the gallery's rim catches the light
    if n < -0.86 + 0.0 * near:
        return 7 if near > 0.25 else 8
    if n < -0.55 and near > 0.5:
        return 7
    # Courses of stone: thin dark joints, closer together as the needle narrows.
    if int(y // 8) in COURSES and -0.84 < n < 0.15:
        return 0
    if n < 0.15:
        return 8
    if n > 0.86 and w >= 40:
        return 8  # the far edge against the dark
    if 0.3 < n < 0.62 and int(y // 8) in COURSES:
        return 8  # the joints catch a little light on the shadowed face
    return 0


def crag(x, y):
    """The rock the spire stands on: ledges one under another, each stepping out further from the
    spire, their tops lit on the bolt's side, a few clefts running down."""
    d = abs(x - CX)
    for k, (top, reach) in enumerate(((1552, 150), (1600, 250), (1640, 340), (1680, 420))):
        edge = reach + 18 * math.sin(y / 37 + k * 1.7)
        top += 0.16 * d + 7 * math.sin(x / 29 + k)
        if y >= top and d < edge:
            if y < top + 8:
                return 7 if x < CX + 40 else 8  # the ledge's lit top
            if any(abs(x - c - 0.3 * (y - top)) < 5 for c in CLEFTS[k]):
                return 0
            return 8
    return None


CLEFTS = [(300, 470), (190, 380, 520), (120, 260, 600), (60, 330, 480, 700)]


def cloud(x, y):
    """The storm cloud the bolt comes from: lumps on a flat base, their undersides lit blue by
    the bolt, the rest dark grey against the black."""
    if y < 652:
        for cx, cy, r in CLOUD:
            d = math.hypot(x - cx, (y - cy) * 1.3)
            if d < r:
                lit = y > 630 and abs(x - 40) < 110
                return 1 if lit else 8
    return None


CLOUD = [(20, 630, 40), (70, 612, 44), (130, 624, 36), (180, 606, 40), (236, 628, 30),
         (280, 634, 22), (110, 590, 30)]

scene = halfblocks.layers(crag, stone, bolt, cloud)


# Windows: (column, row) of each lit cell, about thirty, climbing the spire and never in step.
WINDOWS = [(49, 12), (49, 19), (48, 28), (49, 31), (49, 36), (48, 39), (49, 45), (47, 50),
           (49, 50), (48, 55), (47, 60), (49, 62), (48, 65), (46, 69), (49, 73), (47, 76),
           (49, 78), (46, 81), (48, 84), (46, 87), (48, 89), (45, 92), (47, 94), (49, 94),
           (46, 96), (44, 91), (48, 71)]
# A few far stars in the high dark, by hand, so no row of the sky repeats the one above.
STARS = [(12, 3), (63, 4), (30, 6), (71, 7), (22, 8), (57, 9), (6, 11), (68, 13), (9, 15),
         (41, 16), (36, 17), (74, 19), (26, 21), (61, 22), (4, 23), (15, 24), (77, 30), (66, 31),
         (27, 44), (72, 52)]


def main(path):
    c = textart.Canvas(ROWS)
    halfblocks.cut(c, scene, PAIRS, y0=3, rows=ROWS - 7, textures=TEXTURES)
    for x, y in STARS:
        c.put(x, y, 0xFA, 8)
    for x, y in WINDOWS:
        c.put(x, y, 0xDC if (x + y) % 3 else 0xDF, 15, (c.cells[y][x][1] >> 4) & 7)
    c.colours(0, 1, "\xc4" * 80, [8, 0, 8])
    c.text(3, 1, " OH-SKRN1.ANS ", 8)
    c.text(60, 1, " obsidian hand 11 ", 8)
    c.text(5, ROWS - 4, "lights off first", 8)
    c.colours(62, ROWS - 3, "skarn", [8, 7, 15, 7, 8])
    c.text(67, ROWS - 3, "/oh", 8)
    c.colours(0, ROWS - 2, "\xc4" * 80, [0, 8, 0])
    c.put(40, ROWS - 2, 0xFA, 7)
    halfblocks.save(c, path)
    return c


if __name__ == "__main__":
    import sys
    canvas = main(sys.argv[1])
    print("identical rows at", canvas.check_rows())
