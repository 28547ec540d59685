"""Skarn's spire (OH-SKRN1, Obsidian Hand 11): 110 rows, mostly black. A needle of dark stone lit
from the left by a bolt of lightning at row 70, about thirty lit windows, a crag at its foot. The
110th row stays blank."""
import math
import random

import shapes
import textart
from textart import PALETTE, Pairs, encode, lerp_ramp, mix, noise

ROWS = 110
CX = 46  # the spire's axis, right of centre so the bolt has room
TIP, BASE = 16, 186  # pixel rows
PAIRS = Pairs([[0, 8, 7], [0, 1, 9, 11], [8, 1]])
# White is kept for the windows alone: the bolt burns light cyan, the stone it lights goes to grey.
COLOURS = list(range(15))


def half_width(y):
    """The spire's half-width at pixel row y: a needle, a steep roof, galleries, a body that
    widens to the foot."""
    t = (y - TIP) / (BASE - TIP)
    if t < 0:
        return -1
    w = 0.6 + 13.5 * t ** 1.35
    for g, depth in ((0.22, 2.2), (0.45, 2.8), (0.7, 3.4)):
        if 0 <= t - g < 0.018:
            w += depth  # a gallery ring sticks out
        elif -0.035 < t - g < 0:
            w += depth * (1 - (g - t) / 0.035) * 0.9  # the corbels under it
    return w


def make_bolt(seed):
    r = random.Random(seed)
    pts = [(3.0, 100.0)]
    x, y = 3.0, 100.0
    while y < 178:
        y += r.uniform(2.5, 5)
        x += r.choice([-1, 1]) * r.uniform(0.5, 2.5) + 1.6
        pts.append((x, y))
    branch = [pts[5]]
    bx, by = pts[5]
    for _ in range(6):
        by += r.uniform(2, 4)
        bx -= r.uniform(-0.5, 2.5)
        branch.append((bx, by))
    return pts, branch


BOLT, BRANCH = make_bolt(7)


def crag(x):
    """Height of the rock at the foot, in pixel rows from the top."""
    return 196 - 16 * math.exp(-((x - CX) / 14) ** 2) - 8 * noise(x / 6, 0, 3) - \
        4 * noise(x / 2, 1, 4) + 10 * abs(x / 80 - 0.55)


def sky(x, y):
    v = 0.0
    # Cloud banks around the storm: dark grey and blue wisps, faint.
    c = noise(x / 14, y / 4, 1) * 0.6 + noise(x / 5, y / 2, 2) * 0.4
    band = math.exp(-((y - 105) / 22) ** 2) + 0.6 * math.exp(-((y - 30) / 14) ** 2)
    v = min(0.42, max(0.0, c - 0.58) * 2.0 * band)
    col = lerp_ramp([(0, PALETTE[0]), (0.5, PALETTE[8]), (1.0, PALETTE[7])], v) \
        if y < 60 else lerp_ramp([(0, PALETTE[0]), (0.5, PALETTE[1]), (1.0, PALETTE[9])], v)
    # The bolt: light cyan core, light blue then blue glow.
    d = min(shapes.poly_dist(x, y, BOLT), shapes.poly_dist(x, y, BRANCH) + 0.6) \
        if 90 < y < 190 and x < 44 else 99
    if d < 0.6:
        return PALETTE[11]
    if d < 1.4:
        return mix(PALETTE[9], col, 0.2)
    if d < 4:
        return mix(col, PALETTE[1], 0.9 * (1 - (d - 1.4) / 2.6))
    return col


def flash(y):
    """How much the bolt lights the stone at this height."""
    return math.exp(-((y - 135) / 45) ** 2)


def picture(x, y):
    ground = crag(x)
    if y >= ground:
        depth = y - ground
        lit = max(0.0, 0.6 - depth * 0.012 - (x - 10) / 110) * (0.5 + noise(x / 3, y / 2, 5))
        lit += 0.35 * max(0.0, 1 - depth / 2)  # the lit top of the rock
        cracks = noise(x / 2.5, y / 1.5, 6) > 0.7
        v = 0 if cracks else lit
        return lerp_ramp([(0, PALETTE[0]), (0.35, PALETTE[8]), (0.75, PALETTE[7])], v)
    w = half_width(y)
    dx = x - CX
    if w >= 0 and abs(dx) <= w:
        n = dx / max(w, 0.5)  # -1 on the lit left edge, 1 on the right
        light = (0.25 + 0.55 * flash(y)) * (1 - n) / 2 + 0.04
        if n < -0.8:
            light += 0.25 * flash(y) + 0.08  # the rim the bolt catches
        elif n > 0.8:
            light += 0.16  # the far edge against the glow of the sky
        course = (y % 5 == 0) or ((int(x + (y // 5) * 5) % 11 == 0) and y > 60 and
                                  noise(x, y / 5, 8) > 0.6)
        if course:
            light *= 0.45
        light *= 0.85 + 0.3 * noise(x / 2, y / 2, 4)
        return lerp_ramp([(0, PALETTE[0]), (0.3, PALETTE[8]), (0.7, PALETTE[7])], light)
    return sky(x, y)


# Windows: (column, row) of each lit cell, about thirty, climbing the spire.
WINDOWS = [(46, 24), (46, 29), (45, 34), (47, 34), (46, 39), (44, 44), (48, 44), (46, 48),
           (43, 53), (46, 53), (49, 53), (45, 58), (47, 58), (42, 63), (50, 63), (46, 66),
           (44, 71), (48, 71), (41, 76), (46, 76), (51, 76), (43, 81), (49, 81), (46, 84),
           (40, 88), (45, 88), (52, 88)]


def main(path):
    c = textart.Canvas(ROWS)
    encode(c, picture, PAIRS, y0=3, rows=ROWS - 7, shade_cost=15, colours=COLOURS)
    for x, y in WINDOWS:
        c.put(x, y, 0xFE, 15, 0)
    # A scatter of faint stars in the high dark, never two rows alike.
    r = random.Random(11)
    for y in range(3, 40):
        for _ in range(r.randint(1, 2)):
            x = r.randrange(80)
            if abs(x - CX) > 4 and c.cells[y][x][0] == 0x20:
                c.put(x, y, r.choice([0xFA, 0xF9, ".", 0xFA]), r.choice([8, 8, 1, 7]))
    c.colours(0, 1, "\xc4" * 80, [8, 0, 8])
    c.text(3, 1, " OH-SKRN1.ANS ", 8)
    c.text(60, 1, " obsidian hand 11 ", 8)
    c.text(5, ROWS - 4, "lights off first", 8)
    c.colours(62, ROWS - 3, "skarn", [8, 7, 15, 7, 8])
    c.text(67, ROWS - 3, "/oh", 8)
    c.colours(0, ROWS - 2, "\xc4" * 80, [0, 8, 0])
    c.put(40, ROWS - 2, 0xFA, 7)
    c.save(path)
    return c


if __name__ == "__main__":
    import sys
    canvas = main(sys.argv[1])
    print("identical rows at", canvas.check_rows())
