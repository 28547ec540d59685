"""Marrow's lighthouse (TS-MRW04, Tessera 3): 66 rows in cyan and blue. A banded tower on a rock at
night, its lamp the one light and the focal point, the fan of its beams nothing but shade blocks on
black, the sea in strokes of blue, the rock's faces lit from the lamp's side."""
import math

import halfblocks
import textart
from textart import LIGHT, MEDIUM, DARK

ROWS = 66
CX, LAMP = 232, 232  # the tower's axis and the lamp's height, in pixels
SEA = 640
PAIRS = halfblocks.ramp_pairs([[0, 1, 9], [1, 3, 11, 15], [0, 8, 7, 15], [8, 3]])
BEAM3, BEAM2, BEAM1, GRAIN = 16, 17, 18, 19
TEXTURES = {BEAM3: (DARK, 11, 0, 0), BEAM2: (MEDIUM, 11, 0, 0), BEAM1: (LIGHT, 11, 0, 0),
            GRAIN: (MEDIUM, 7, 0, 7)}


def beam(x, y):
    """The two beams: wedges from the lamp, fading with distance, the far one shorter."""
    dx, dy = x - CX, y - LAMP
    d = math.hypot(dx, dy)
    if d < 24:
        return None
    a = math.atan2(dy, dx)
    for centre, spread, reach in ((-0.05, 0.17, 560), (math.pi + 0.12, 0.2, 236)):
        off = abs(math.atan2(math.sin(a - centre), math.cos(a - centre)))
        if off < spread and d < reach:
            t = d / reach
            return BEAM3 if t < 0.22 else BEAM2 if t < 0.55 else BEAM1
    return None


def tower(x, y):
    """The tower: a dome, the lamp room, a gallery, a body that widens a little to the rock."""
    n = x - CX
    if 186 < y < 206 and abs(n) < 30 - (206 - y) * 1.1:
        return 9 if n < -4 else 1  # the dome
    if 206 <= y < 262 and abs(n) < 26:
        if abs(n) < 20 and 212 < y < 256:
            return 15 if abs(n) < 12 else 11  # the lamp
        return 3 if n < 0 else 1  # the lamp room's frame
    if 262 <= y < 278 and abs(n) < 38:
        return 8 if y >= 270 else 7  # the gallery and its shadow
    if 278 <= y < 620:
        w = 26 + (y - 278) * 0.05
        if abs(n) > w:
            return None
        t = n / w
        band = int((y - 330) // 64) % 2 == 0 and y > 330
        if 440 < y < 470 and abs(n) < 6:
            return 0  # a window
        if band:
            return 9 if t < -0.55 else 1
        return 15 if t < -0.6 else 11 if t < -0.1 else 3 if t < 0.6 else 1
    return None


# The rock's faces, left to right: the angle (from straight down, in radians) where each one ends
# and its colour; the light comes from the left, where the lamp's own glow falls.
FACES = [(-0.9, 7), (-0.62, GRAIN), (-0.4, 7), (-0.18, 3), (0.1, 8), (0.3, 3), (0.55, 8),
         (0.8, 0), (1.6, 8)]


def rock(x, y):
    """The rock: a broken cone of faces under the tower, lit on its left, grain where the light
    turns away."""
    n = x - CX
    top = 606 + 0.009 * n * n + 10 * math.sin(x / 17) + (n * 0.3 if n > 0 else 0)
    if y < top or y > 1010 - 0.3 * abs(n):
        return None
    if y - top < 8:
        return 15 if n < -30 else 7 if n < 40 else 8  # the lit lip
    a = math.atan2(x - CX, y - 560) + 0.06 * math.sin(y / 23)
    for end, colour in FACES:
        if a < end:
            # Clefts between the faces.
            if abs(a - end) < 0.035:
                return 0
            return colour
    return 8


def sea(x, y):
    """Long strokes of wave, closer and brighter near the rock and under the beam."""
    row = int(y // 8)
    k = (row * 53 + int((x + 40 * math.sin(row * 1.7)) // 110)) % 7
    if k == 0:
        return 9 if x > 300 and abs(y - 720) < 90 else 1
    if k == 3 and (x + row * 29) % 90 < 50:
        return 1
    return 0


def scene(x, y):
    t = tower(x, y)
    if t is not None:
        return t
    r = rock(x, y)
    if r is not None:
        return r
    if y >= SEA:
        return sea(x, y)
    b = beam(x, y)
    if b is not None:
        return b
    return 0


STARS = [(36, 3), (69, 35), (44, 4), (61, 5), (8, 7), (70, 9), (52, 11), (3, 17), (75, 19), (57, 24), (66, 28),
         (12, 31), (45, 33), (73, 36), (28, 38)]


def main(path):
    c = textart.Canvas(ROWS)
    halfblocks.cut(c, scene, PAIRS, y0=2, rows=ROWS - 4, textures=TEXTURES)
    for x, y in STARS:
        if c.cells[y][x][0] == 0x20:
            c.put(x, y, 0xFA, 3 if x % 2 else 9)
    rule = "\xc4" * 80
    c.colours(0, 1, rule, [1, 9, 3, 1])
    c.text(3, 1, " TS-MRW04.ANS ", 3)
    c.text(55, 1, " the light at gull rock ", 11)
    c.colours(0, ROWS - 2, rule, [1, 3, 1])
    c.colours(57, ROWS - 1, "marrow", [3, 11, 3])
    c.text(63, ROWS - 1, "/", 8)
    c.colours(64, ROWS - 1, "tessera", [1, 9, 11, 9])
    halfblocks.save(c, path)
    return c


if __name__ == "__main__":
    import sys
    canvas = main(sys.argv[1])
    print("identical rows at", canvas.check_rows())
