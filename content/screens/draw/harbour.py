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
# Each step is two rows of shade blocks, the colour below coming in over the one above: light
# shade, then dark (the fourth is the other way round, the upper colour going out).
STEPS = [(128, 5, 1, False), (256, 13, 5, False), (368, 13, 4, True), (480, 12, 4, False),
         (592, 12, 6, True), (672, 14, 6, False)]
FLAT = [(96, 1), (224, 5), (336, 13), (448, 4), (560, 12), (640, 6), (HORIZON, 14)]
TEXTURES, SKY = {}, []
for _edge, _fg, _bg, _out in STEPS:
    _code = 16 + len(TEXTURES)
    TEXTURES[_code] = (DARK if _out else LIGHT, _fg, _bg, _bg if not _out else _fg)
    TEXTURES[_code + 1] = (LIGHT if _out else DARK, _fg, _bg, _fg if not _out else _bg)
    SKY += [(_edge - 16, _code), (_edge, _code + 1)]
SKY = sorted(SKY + FLAT)
# The water's steps, as the sky's but one row each, deeper colours coming in towards the viewer.
WATER_STEPS = []
for _depth, _fg, _bg in ((0.12, 6, 4), (0.4, 5, 4), (0.7, 5, 1)):
    _code = 16 + len(TEXTURES)
    TEXTURES[_code] = (MEDIUM, _fg, _bg, _bg)
    WATER_STEPS.append((_depth, _code))
PAIRS = halfblocks.ramp_pairs([[1, 5, 13], [5, 4, 12, 6, 14, 15]])
# Long streaks of cloud, dark against the band they cross and lit from below by the sun: centre,
# half-length, half-height, body colour, the colour of the lit underside.
CLOUDS = [(170, 150, 190, 20, 1, 13), (540, 196, 130, 16, 1, 13), (300, 306, 220, 22, 5, 12),
          (610, 336, 100, 16, 5, 12), (110, 424, 150, 18, 5, 12), (480, 458, 180, 20, 4, 14),
          (240, 546, 200, 18, 4, 14), (620, 596, 110, 14, 4, 14), (40, 250, 90, 14, 5, 13),
          (330, 628, 140, 12, 6, 14)]


def sky(x, y):
    s = SUN
    d = math.hypot(x - s[0], (y - s[1]) * 1.05)
    if d < s[2]:
        return 15 if d < s[2] - 22 else 14
    for cx, cy, a, h, body, rim in CLOUDS:
        # A streak thicker on its sunward end, tapering away from the sun.
        t = (x - cx) / a
        hh = h * (1.15 - 0.3 * t * (1 if cx < SUN[0] else -1))
        if abs(t) < 1 and hh > 0 and t * t + ((y - cy) / hh) ** 2 < 1:
            return rim if y > cy + hh * 0.3 else body
    for edge, colour in SKY:
        if y < edge + 6 * math.sin(x / 90 + edge) + 3 * math.sin(x / 31 + 2 * edge):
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
    """A fishing boat moored off the jetty: hull, cabin and mast."""
    if 690 <= y < 730:
        inset = (y - 690) * 0.8
        if 440 + inset <= x < 580 - inset:
            return True
    if 664 <= y < 690 and 468 <= x < 520:
        return True
    if 536 <= x < 544 and 480 <= y < 690:
        return True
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
    for edge, code in WATER_STEPS:
        if 0 <= (y - HORIZON) - edge * (1328 - HORIZON) + 8 * math.sin(x / 70) < 16:
            return code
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
    for x, y in ((14, 0), (47, 1), (70, 2), (29, 3), (62, 4), (8, 5), (40, 6), (18, 7), (55, 7)):
        if c.cells[y][x] == (textart.FULL, 1):
            c.put(x, y, 0xFA, 9, 1)  # the first stars, only in the flat blue
    # A few birds high in the dusk.
    for x, y in ((58, 19), (61, 18), (64, 20), (36, 14), (22, 9), (25, 10), (44, 12), (47, 11)):
        ch, attr = c.cells[y][x]
        if ch == textart.FULL and attr & 15 <= 7:
            c.put(x, y, "v", 0, attr & 15)  # only where the sky is one flat colour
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
