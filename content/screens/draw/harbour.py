"""Grimshade's harbour (9R-GRIM1, Ninth Ray 15): 85 rows of sunset over a harbour. The sky is his
dusk ramp, blue to magenta to red to brown to yellow, each step a band of shade blocks on a
coloured background between bands of flat colour and long streaks of cloud; the sun, half down,
is the focal point; the crane, the sheds, a boat and the pier stand black against it, and the water
gives the sky back in broken strokes."""
import math

import halfblocks
import textart
from textart import LIGHT, MEDIUM, DARK

ROWS = 85
HORIZON = 704  # pixels
SUN = (330, HORIZON, 92)
# The sky's bands from the top: (lower edge in pixels, colour or texture).
T_1_5, T_5_13, T_13_4, T_4_12, T_12_6, T_6_14, T_5_13W, T_4_12W = range(16, 24)
TEXTURES = {T_1_5: (MEDIUM, 5, 1, 5), T_5_13: (LIGHT, 13, 5, 5), T_13_4: (MEDIUM, 13, 4, 4),
            T_4_12: (MEDIUM, 12, 4, 4), T_12_6: (MEDIUM, 12, 6, 6), T_6_14: (LIGHT, 14, 6, 6),
            T_5_13W: (LIGHT, 13, 5, 5), T_4_12W: (LIGHT, 12, 4, 4)}
SKY = [(96, 1), (128, T_1_5), (224, 5), (256, T_5_13), (336, 13), (368, T_13_4), (448, 4),
       (480, T_4_12), (560, 12), (592, T_12_6), (640, 6), (672, T_6_14), (HORIZON, 14)]
PAIRS = halfblocks.ramp_pairs([[1, 5, 13], [5, 4, 12, 6, 14, 15]])
# Long streaks of cloud across the bands: centre, half-length, half-height, colour.
CLOUDS = [(150, 120, 190, 7, 5), (470, 200, 150, 6, 5), (300, 300, 230, 8, 4), (560, 400, 120, 7, 12),
          (120, 430, 160, 6, 12), (380, 520, 210, 7, 6), (620, 610, 110, 6, 14), (230, 640, 170, 6, 4),
          (60, 260, 90, 5, 13), (640, 170, 140, 6, 13)]


def sky(x, y):
    s = SUN
    d = math.hypot(x - s[0], (y - s[1]) * 1.05)
    if d < s[2]:
        return 15 if d < s[2] - 22 else 14
    for cx, cy, a, h, colour in CLOUDS:
        if ((x - cx) / a) ** 2 + ((y - cy) / h) ** 2 < 1:
            return colour
    for edge, colour in SKY:
        if y < edge + 10 * math.sin(x / 53 + edge):
            return colour
    return 14


def crane(x, y):
    """A harbour crane on the left: a lattice tower, its jib over the water, the hook's line."""
    if 64 <= x < 88 and 300 <= y < HORIZON:
        return True  # the tower
    if 48 <= x < 112 and 276 <= y < 304:
        return True  # the cab
    jib = 292 - (x - 80) * 0.2
    if 80 <= x < 260 and jib - 8 <= y < jib + 4:
        return True
    if 8 <= x < 80 and 284 <= y < 296:
        return True  # the counterweight arm
    if 8 <= x < 32 and 296 <= y < 336:
        return True  # the counterweight
    if 232 <= x < 240 and jib < y < 500:
        return True  # the line
    if 220 <= x < 252 and 500 <= y < 524:
        return True  # the hook's load
    return False


def shore(x, y):
    """Sheds along the left shore, the jetty on the right with its lamp."""
    if x < 240:
        roof = 636 if x < 40 else 616 + abs((x - 120) % 100 - 50) * 0.8 if x < 220 else 668
        if y >= roof:
            return True
    if x >= 560:
        if 672 <= y < 690:
            return True  # the jetty's deck
        if y >= 690 and (x - 560) % 40 < 10:
            return True  # its piles
        if 600 <= x < 608 and 560 <= y:
            return True  # the lamp post
        if 592 <= x < 616 and 552 <= y < 568:
            return True
    return False


def boat(x, y):
    """A fishing boat moored off the jetty: hull, cabin, mast and its stay."""
    if 690 <= y < 730:
        inset = (y - 690) * 0.8
        if 440 + inset <= x < 580 - inset:
            return True
    if 664 <= y < 690 and 468 <= x < 520:
        return True
    if 536 <= x < 544 and 480 <= y < 690:
        return True
    if 440 <= x < 540 and abs(y - (690 - (x - 440) * 2.1)) < 4:
        return True  # the stay
    return False


def water(x, y):
    """The sky given back: bands of the sky's colours deepening towards the viewer, strokes of
    brighter colour, the sun's path in yellow strokes that widen as they come near."""
    depth = (y - HORIZON) / (1328 - HORIZON)
    row = int(y // 8)
    base = 6 if depth < 0.12 else 4 if depth < 0.4 else 5 if depth < 0.7 else 1
    bright = {6: 14, 4: 12, 5: 13, 1: 5}[base]
    # The sun's path.
    half = 18 + 80 * depth
    k = (row * 37) % 11
    wob = 26 * math.sin(row * 2.3)
    if abs(x - SUN[0] - wob) < half * (0.55 + 0.45 * ((row * 13) % 5) / 4):
        return 14 if k % 3 else 6
    # Strokes: each half row has a few long ones, never in a grid.
    start = (row * 97) % 640
    length = 60 + (row * 53) % 140
    if (x - start) % 640 < length and row % 3 != 1:
        return bright
    # The boat's and the crane's reflections, broken.
    if 60 <= x + wob * 0.3 < 92 and depth < 0.5 and row % 2 == 0:
        return 0
    if 450 <= x + wob * 0.4 < 570 - depth * 200 and depth < 0.1:
        return 0
    return base


def pier(x, y):
    """The near pier in the foreground, bottom left: a deck and its piles."""
    if 1200 <= y < 1224 and x < 200 - (y - 1200):
        return True
    if y >= 1224 and x < 180 and (x % 60) < 16:
        return True
    return False


def scene(x, y):
    if pier(x, y):
        return 0
    if y < HORIZON + 4:
        if crane(x, y) or shore(x, y):
            return 0
    if boat(x, y):
        return 0
    if y < HORIZON:
        return sky(x, y)
    if shore(x, y) and y < HORIZON + 60:
        return 0
    return water(x, y)


def main(path):
    c = textart.Canvas(ROWS)
    halfblocks.cut(c, scene, PAIRS, y0=0, rows=ROWS - 2, textures=TEXTURES)
    for x, y in ((14, 0), (47, 1), (70, 2), (29, 3), (62, 4), (8, 5)):
        c.put(x, y, 0xFA, 9, 1)
    # A few birds high in the dusk.
    for x, y in ((58, 19), (61, 18), (64, 20), (36, 14), (22, 9), (25, 10), (44, 12)):
        c.put(x, y, "v", 0, (c.cells[y][x][1] >> 4) & 7 or c.cells[y][x][1] & 7)
    c.colours(0, ROWS - 2, "\xc4" * 80, [4, 12, 14, 12, 4])
    c.colours(4, ROWS - 1, "grimshade", [4, 4, 12, 12, 14, 14, 12, 4, 4])
    c.text(13, ROWS - 1, "/ninth ray", 5)
    c.text(50, ROWS - 1, "9R-GRIM1.ANS  harbour", 6)
    halfblocks.save(c, path)
    return c


if __name__ == "__main__":
    import sys
    canvas = main(sys.argv[1])
    print("identical rows at", canvas.check_rows())
