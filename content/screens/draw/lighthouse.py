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
    """The tower: a finial and dome, the glazed lamp room, a railed gallery, a banded body that
    widens to the rock, a window and a door. Lit from the left, where the moon would be."""
    n = x - CX
    if 168 <= y < 180 and abs(n) < 5:
        return 9  # the finial
    if 180 <= y < 206 and abs(n) < 32 - (206 - y) * 1.0:
        return 9 if n < -6 else 1  # the dome
    if 206 <= y < 256 and abs(n) < 26:
        if abs(n) > 20:
            return 3 if n < 0 else 1  # the lamp room's frame
        if abs(abs(n) - 9) < 2:
            return 3  # a glazing bar
        return 15 if abs(n) < 8 else 11  # the lamp
    if 256 <= y < 262 and abs(n) < 40:
        return 7  # the gallery's rail
    if 262 <= y < 272 and abs(n) < 40:
        return 8 if (n + 40) % 16 < 4 else 0  # its posts
    if 272 <= y < 280 and abs(n) < 36:
        return 8  # the deck
    if 280 <= y < 610:
        w = 28 + (y - 280) * 0.04
        if abs(n) > w:
            return None
        if 430 < y < 462 and abs(n) < 5:
            return 0  # a window
        if y > 566 and abs(n) < 10 + (0 if y > 576 else -8 + (y - 566) * 0.8):
            return 0  # the door
        stripe = y > 336 and int((y - 336) // 64) % 2 == 0
        if stripe:
            return 9 if n < -w + 8 else 1
        return 15 if n < -w + 8 else 11 if n < -w * 0.2 else 3 if n < w * 0.55 else 1
    return None


# The rock's boulders: where each one sits and how much of the lamp's light reaches it (the
# ones on the far side get less). Each is lit on its upper left and falls into shadow across it.
BOULDERS = [(190, 660, 1.0), (280, 650, 0.6), (140, 780, 1.0), (240, 760, 0.8), (340, 740, 0.3),
            (100, 900, 0.9), (200, 880, 0.8), (300, 860, 0.5), (390, 860, 0.1), (160, 980, 0.6),
            (270, 970, 0.4), (380, 960, 0.0)]


def rock(x, y):
    """The rock: boulders heaped under the tower, dark clefts between them, grain on the lit side
    where the light turns away."""
    n = x - CX
    top = 606 + 0.009 * n * n + 10 * math.sin(x / 17) + (n * 0.3 if n > 0 else 0)
    if y < top or y > 1010 - 0.3 * abs(n):
        return None
    if y - top < 8:
        return 15 if n < -30 else 7 if n < 40 else 8  # the lit lip
    d = sorted((math.hypot(x - bx, (y - by) * 1.2), bx, by, light) for bx, by, light in BOULDERS)
    if d[1][0] - d[0][0] < 5:
        return 0  # a cleft
    _, bx, by, light = d[0]
    lit = (-(x - bx) - (y - by)) / 60 + 0.8 * light - 0.65
    if lit > 1.1:
        return 15
    if lit > 0.7:
        return 7
    if lit > 0.25:
        return 7
    if lit > 0.05:
        return GRAIN
    if lit > -0.7:
        return 8
    return 0


def sea(x, y):
    """Long strokes of wave, closer and brighter near the rock and under the beam."""
    if y < SEA:
        return None
    row = int(y // 8)
    k = (row * 53 + int((x + 40 * math.sin(row * 1.7)) // 110)) % 7
    if k == 0:
        return 9 if x > 300 and abs(y - 720) < 90 else 1
    if k == 3 and (x + row * 29) % 90 < 50:
        return 1
    return 0


scene = halfblocks.layers(tower, rock, sea, beam)


STARS = [(36, 3), (69, 35), (71, 23), (19, 30), (44, 4), (61, 5), (8, 7), (70, 9), (52, 11),
         (3, 17), (75, 19), (57, 24), (66, 28), (12, 31), (45, 33), (73, 36), (28, 38)]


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
