"""Grimshade's harbour (9R-GRIM1, Ninth Ray 15): 85 rows of sunset drawn his way, shade blocks on
coloured backgrounds, from blue night at the top through magenta and red to yellow at the horizon;
the harbour black against it with the sun's last light on its edges, the sky mirrored in the
water below."""
import math
import random

import textart
from textart import PALETTE, Pairs, encode, lerp_ramp, mix, noise

ROWS = 85
HORIZON = 100  # pixel row of the sea's edge
SUN = (50, 100, 13)
# Grimshade's dusk, top to bottom: each step a shade block on the colour below it.
DUSK = [(0.0, PALETTE[0]), (0.12, PALETTE[1]), (0.3, mix(PALETTE[1], PALETTE[9], 0.5)),
        (0.42, mix(PALETTE[1], PALETTE[5], 0.5)), (0.55, PALETTE[5]),
        (0.65, mix(PALETTE[5], PALETTE[13], 0.5)), (0.74, mix(PALETTE[5], PALETTE[4], 0.5)),
        (0.82, PALETTE[4]), (0.9, mix(PALETTE[4], PALETTE[6], 0.6)),
        (0.97, mix(PALETTE[6], PALETTE[14], 0.5)), (1.0, PALETTE[14])]
PAIRS = Pairs([[0, 1, 9], [1, 5, 13], [5, 4, 6, 14, 15], [4, 12, 14], [0, 4], [0, 5], [6, 12],
               [5, 12]])


def sky(x, y):
    t = y / HORIZON
    t += 0.03 * (noise(x / 20, y / 3, 1) - 0.5)
    # Long thin clouds, dark above, lit red and yellow from below near the sun.
    c = noise(x / 24, y / 1.6, 2)
    glow = math.exp(-((x - SUN[0]) / 30) ** 2)
    col = lerp_ramp(DUSK, t)
    if c > 0.64 and 20 < y < HORIZON - 8:
        lit = lerp_ramp([(0, PALETTE[5]), (0.5, PALETTE[12]), (1, PALETTE[14])], glow * t * 1.3)
        col = mix(col, lit if (c > 0.7) else PALETTE[5], 0.35 + 0.4 * (c - 0.64) / 0.36)
    d = math.hypot(x - SUN[0], (y - SUN[1]) * 1.0)
    if d < SUN[2]:
        return PALETTE[15] if d < SUN[2] * 0.45 else PALETTE[14]
    if d < SUN[2] * 2.0:
        col = mix(col, PALETTE[14], 0.7 * (1 - (d - SUN[2]) / SUN[2]) ** 1.5)
    return col


def town(x, y):
    """The harbour's black shapes against the sky: sheds and roofs, a crane, a church, masts."""
    base = HORIZON
    h = 0
    if x < 24:
        h = 6 + 4 * (int(x / 4) % 3) + (3 if 8 <= x < 12 else 0)  # sheds
        if 12 <= x < 18:
            h = 22  # the church tower, and its spire above
        if 12 <= x < 18 and base - 36 <= y < base - 22:
            return abs(x - 14.5) < (y - (base - 36)) * 0.22
    elif 62 <= x < 80:
        h = 5 + 3 * (int(x / 5) % 2)
        if 66 <= x < 67:
            h = 34  # the crane's mast
        if base - 34 <= y < base - 32 and 58 <= x < 78:
            return True  # the crane's jib
        if 74 <= x < 75 and base - 32 <= y < base - 18:
            return True  # its hook line
    if h and base - h <= y < base:
        return True
    return False


BOATS = [(30, 104, 9, 26), (44, 112, 6, 18)]


def boat(x, y):
    for bx, by, half, mast in BOATS:
        if by - 4 <= y < by and abs(x - bx) < half - (by - y) * 0.2 * 0 - (y - by + 4) * 0.6:
            return True
        if abs(x - bx) < 0.5 and by - mast <= y < by - 4:
            return True
        if by - mast + 4 <= y < by - 4 and 0 <= bx - x < (y - (by - mast + 4)) * 0.35:
            return True  # a furled sail
    return False


def picture(x, y):
    if y < HORIZON:
        if town(x, y):
            facing = (x < SUN[0] and not town(x + 1, y)) or (x > SUN[0] and not town(x - 1, y))
            if not town(x, y - 1) and abs(x - SUN[0]) < 36:
                return PALETTE[6] if abs(x - SUN[0]) < 24 else PALETTE[4]
            return PALETTE[4] if facing else PALETTE[0]
        if boat(x, y):
            return PALETTE[0]
        return sky(x, y)
    if boat(x, y):
        return PALETTE[0] if not boat(x - 1, y) or x > SUN[0] else PALETTE[0]
    # The sea: the sky mirrored and broken into ripples, the sun's road down the middle.
    depth = (y - HORIZON) / (170 - HORIZON)
    wave = math.sin(x * 0.08 + y * 2.3 + 3 * noise(x / 14, y / 2, 5))
    src = HORIZON - 1 - (y - HORIZON) * 1.3
    col = lerp_ramp(DUSK, max(0.0, src) / HORIZON)
    if wave > 0.55:
        col = lerp_ramp(DUSK, min(1.0, max(0.0, src) / HORIZON + 0.12))  # ripple crests
    col = mix(col, PALETTE[0], 0.15 + 0.62 * depth)
    road = math.exp(-((x - SUN[0]) / (5 + 16 * depth)) ** 2)
    if road > 0.3 and wave > 0.2:
        col = mix(col, PALETTE[14] if depth < 0.3 else PALETTE[6], road * (1 - depth * 0.6))
    # Reflections of the town, dark, and the pier in the foreground.
    if town(x + wave, HORIZON - 1 - (y - HORIZON) * 1.2):
        col = mix(col, PALETTE[0], 0.8)
    if 144 <= y < 149 and x < 36:
        return PALETTE[4] if y == 144 and x > 6 else PALETTE[0]  # the jetty, its edge lit
    if y >= 149 and x < 36 and int(x) % 8 < 2:
        return PALETTE[0]  # its posts
    return col


def main(path):
    c = textart.Canvas(ROWS)
    encode(c, picture, PAIRS, y0=0, rows=ROWS - 2, shade_cost=10,
           colours=[0, 1, 4, 5, 6, 9, 12, 13, 14, 15])
    r = random.Random(3)
    for y in range(0, 8):
        for _ in range(r.randint(1, 2)):
            x = r.randrange(80)
            if c.cells[y][x][0] in (0x20, textart.FULL):
                c.put(x, y, r.choice([0xFA, "."]), r.choice([9, 7, 8]),
                      (c.cells[y][x][1] & 0x0F) if c.cells[y][x][0] == textart.FULL else 0)
    # A few birds high in the dusk.
    for x, y in ((58, 30), (61, 29), (64, 31), (36, 24), (22, 14), (25, 15)):
        c.put(x, y, "v", 0, (c.cells[y][x][1] >> 4) & 7)
    c.colours(0, ROWS - 2, "\xc4" * 80, [4, 12, 14, 12, 4])
    c.colours(4, ROWS - 1, "grimshade", [4, 4, 12, 12, 14, 14, 12, 4, 4])
    c.text(13, ROWS - 1, "/ninth ray", 5)
    c.text(50, ROWS - 1, "9R-GRIM1.ANS  harbour", 6)
    c.save(path)
    return c


if __name__ == "__main__":
    import sys
    canvas = main(sys.argv[1])
    print("identical rows at", canvas.check_rows())
