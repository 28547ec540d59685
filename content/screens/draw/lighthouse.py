"""Marrow's lighthouse (TS-MRW04, Tessera 3): 66 rows, cyan and blue. A fan of light in shade
blocks on black, the tower lit by the moon from the left, a textured rock and the sea at its foot."""
import math
import random

import textart
from textart import PALETTE, Pairs, encode, lerp_ramp, mix, noise

ROWS = 66
TX = 30           # tower axis
LAMP = (30, 30)   # the lamp, in pixels
TOWER_TOP, TOWER_FOOT = 36, 92
HORIZON = 86
PAIRS = Pairs([[0, 1, 9, 11, 15], [0, 3, 11, 15], [0, 8, 7, 15], [1, 3], [8, 1], [7, 11]])


def beam(x, y):
    """Light of the fan: two beams from the lamp, the long one to the right."""
    dx, dy = x - LAMP[0], y - LAMP[1]
    d = math.hypot(dx, dy)
    if d < 3:
        return 1.0
    a = math.atan2(dy, dx)
    v = 0.0
    for centre, spread, reach in ((-0.16, 0.2, 70), (math.pi + 0.22, 0.12, 30)):
        off = abs(math.atan2(math.sin(a - centre), math.cos(a - centre)))
        if off < spread:
            edge = 1 - (off / spread) ** 2
            v = max(v, edge * max(0.0, 1 - d / reach) * 1.1)
    return min(1.0, v + 0.6 * math.exp(-d / 3.5))


def tower_half(y):
    t = (y - TOWER_TOP) / (TOWER_FOOT - TOWER_TOP)
    return 3.2 + 2.6 * t


def rock(x):
    return 90 + 0.045 * (x - TX) ** 2 + 4 * noise(x / 4, 0, 2) - 4 * math.exp(-((x - TX) / 6) ** 2)


def picture(x, y):
    b = beam(x, y)
    # Sky and sea behind everything.
    if y < HORIZON:
        star = 0.0
        glow = max(0.0, (y - HORIZON + 10) / 10) * (0.5 + 0.5 * noise(x / 6, y / 2, 3))
        base = lerp_ramp([(0, PALETTE[0]), (0.5, PALETTE[1])], glow * 0.5)
    else:
        depth = (y - HORIZON) / (132 - HORIZON)
        swell = 0.5 + 0.5 * math.sin(x * 0.35 + y * 1.3 + 2 * noise(x / 8, y / 3, 4))
        v = 0.22 + 0.25 * swell * (0.4 + depth)
        glint = math.exp(-((x - 58) / 12) ** 2) * (1 - depth) * (swell > 0.8)
        base = lerp_ramp([(0, PALETTE[0]), (0.5, PALETTE[1]), (0.8, PALETTE[9]),
                          (1.0, PALETTE[11])], v + 0.5 * glint)
    # The rock the tower stands on.
    top = rock(x)
    if y >= top:
        r = 0.55 - (x - TX + 14) / 50 + 0.25 * noise(x / 2.2, y / 1.6, 7) - (y - top) * 0.01
        if noise(x / 3, y / 2, 9) > 0.68:
            r -= 0.35  # cracks
        line = 116 + 2 * math.sin(x / 3)
        if y > line + 3:
            return lerp_ramp([(0, PALETTE[0]), (0.6, PALETTE[1]), (1, PALETTE[9])],
                             max(0.0, r) * 0.7)  # under water
        if y > line - 2 and noise(x / 2, y / 1.5, 3) > 0.35:
            return lerp_ramp([(0, PALETTE[3]), (1, PALETTE[15])], noise(x, y, 1))
        return lerp_ramp([(0, PALETTE[0]), (0.3, PALETTE[8]), (0.6, PALETTE[7]),
                          (0.9, PALETTE[11])], r)
    # The tower: white with two blue bands, round, the moon on its left.
    hw = tower_half(y)
    if TOWER_TOP <= y < top and abs(x - TX) <= hw:
        n = (x - TX) / hw
        lit = 0.8 - 0.55 * (n + 1) / 2 * 1.3
        band = 52 <= y < 58 or 72 <= y < 78
        ramp = ([(0, PALETTE[0]), (0.4, PALETTE[1]), (0.8, PALETTE[9])] if band else
                [(0, PALETTE[1]), (0.3, PALETTE[8]), (0.55, PALETTE[7]), (0.85, PALETTE[15])])
        if abs(y - 66) < 2 and abs(n) < 0.3 or (y >= top - 6 and abs(n) < 0.35):
            return PALETTE[0]  # a window and the door
        return lerp_ramp(ramp, lit)
    # Gallery and lantern.
    if 33 <= y < 36 and abs(x - TX) <= 5.5:
        return lerp_ramp([(0, PALETTE[1]), (1, PALETTE[7])], 0.8 - (x - TX + 5) / 12)
    if 24 <= y < 33 and abs(x - TX) <= 3:
        if y < 26 or abs(x - TX) > 2.4:
            return PALETTE[8] if x > TX else PALETTE[7]
        return mix(PALETTE[15], PALETTE[11], 0.3)
    if 20 <= y < 24 and abs(x - TX) <= (y - 20) * 0.9 + 0.5:
        return PALETTE[9] if x < TX else PALETTE[1]
    # The fan of light over sky and sea.
    if b > 0.08:
        # All light shade on the dark: cyan, then light cyan nearer the lamp; solid only at it.
        if b > 0.85:
            return lerp_ramp([(0.85, PALETTE[11]), (1.0, PALETTE[15])], b)
        tint = PALETTE[3] if b < 0.45 else PALETTE[11]
        return mix(base, tint, 0.25 + 0.2 * min(1.0, b / 0.45 % 1.0 if b < 0.45 else 1.0))
    return base


def main(path):
    c = textart.Canvas(ROWS)
    encode(c, picture, PAIRS, y0=3, rows=ROWS - 5, shade_cost=15)
    r = random.Random(5)
    for y in range(3, 40):
        for _ in range(r.randint(1, 3)):
            x = r.randrange(80)
            if c.cells[y][x][0] == 0x20 and (c.cells[y][x][1] & 0x70) == 0:
                c.put(x, y, r.choice([0xFA, ".", 0xF9, "+"]), r.choice([8, 9, 3, 7, 15]))
    c.colours(0, 1, "\xc4" * 80, [1, 3, 1])
    c.text(3, 1, " TS-MRW04.ANS ", 3)
    c.text(55, 1, " the light at gull rock ", 11)
    c.colours(0, ROWS - 2, "\xc4" * 80, [1, 3, 1])
    c.colours(57, ROWS - 1, "marrow", [3, 11, 15, 11, 3, 3])
    c.text(63, ROWS - 1, "/tessera", 9)
    c.save(path)
    return c


if __name__ == "__main__":
    import sys
    canvas = main(sys.argv[1])
    print("identical rows at", canvas.check_rows())
