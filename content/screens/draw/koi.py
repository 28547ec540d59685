"""Marrow's koi (TS-MRW05, Tessera 3): 82 rows of black pond water, its ripples in blue shade
blocks, three koi as the only warm colours, their fins see-through, lit from the upper left. The
big kohaku's head, where the first ripples spread from, is the focal point."""
import math

import halfblocks
import shapes
import textart
from textart import LIGHT, MEDIUM

ROWS = 82
TOP = 64  # the title's rows
SUN = (-0.5, -0.6, 0.62)  # the light, from the upper left and above
PAIRS = halfblocks.ramp_pairs([[0, 8, 7, 15], [6, 14], [0, 2, 10]])
# Textures: the last ripple and the fins, which the water shows through.
RIPPLE, FIN_RED, FIN_WHITE, FIN_GOLD = 16, 17, 18, 19
TEXTURES = {RIPPLE: (MEDIUM, 1, 0, 1), FIN_RED: (LIGHT, 12, 0, 4),
            FIN_WHITE: (LIGHT, 15, 0, 8), FIN_GOLD: (LIGHT, 14, 0, 6)}


def width_of(max_w):
    def w(s):
        if s < 0.1:
            return max_w * (0.3 + 0.62 * math.sqrt(s / 0.1))  # the rounded snout
        if s < 0.8:
            t = (s - 0.1) / 0.7
            return max_w * (0.92 + 0.08 * math.sin(math.pi * min(1.0, t * 2.2))) * \
                (1 - 0.76 * t ** 1.6)  # plump behind the head, narrowing to the tail
        return max_w * 0.22 + (s - 0.8) / 0.2 * max_w * 1.1
    return w


class Koi:
    """A koi along a bent spine: its skin in three tones turned by the light, patches of a second
    colour where `patch(s, n)` says, eyes, pectoral fins and a tail fan the water shows through."""

    def __init__(self, head, angle, length, bend, max_w, tones, patch_tones, patch, fin):
        spine = shapes.spine(head[0], head[1], angle, length, bend)
        self.body = shapes.Body(spine, width_of(max_w))
        self.max_w, self.tones, self.patch_tones, self.patch, self.fin = \
            max_w, tones, patch_tones, patch, fin

    def colour(self, x, y):
        hit = self.body.locate(x, y)
        if hit is None or self.body.past_tail:
            return None
        s, side, (dx, dy) = hit
        w = self.body.width(s)
        n = side / w
        ln = math.hypot(dx, dy)
        px, py = -dy / ln, dx / ln  # across the body, towards positive n
        if s > 0.82:
            if abs(n) > 1:
                return None
            # The tail fan: two lobes with a notch, rays of solid colour between see-through.
            if abs(n) < 0.25 * (s - 0.82) / 0.18:
                return None
            rays = self.max_w > 50 and abs(math.sin(n * 3.3)) < 0.3
            return self.fin[1] if rays else self.fin[0]
        if abs(n) > 1:
            if 0.17 < s < 0.34:
                reach = math.sin(math.pi * (s - 0.17) / 0.17) * self.max_w * 1.1
                if abs(side) - w < reach * (1 - (s - 0.17) / 0.25):
                    return self.fin[0]
            return None
        # Eyes on the head, on both sides.
        if 0.045 < s < 0.075 and 0.5 < abs(n) < 0.78:
            return 0
        # The body is round: its normal turns from the light across it.
        nz = math.sqrt(max(0.0, 1 - n * n))
        lit = (px * n * SUN[0] + py * n * SUN[1] + nz * SUN[2]) / math.sqrt(
            sum(v * v for v in SUN))
        tones = self.tones
        if self.patch is not None and self.patch(s, n):
            tones = self.patch_tones
        if 0.2 < s < 0.62 and abs(n) < 0.07:
            return tones[2]  # the dorsal fin, folded flat along the back
        if lit < 0.12:
            return tones[3]  # the rim away from the light
        if lit < 0.42:
            return tones[2]
        if lit > 0.9:
            return tones[0]
        return tones[1]


def kohaku(s, n):
    # The head's red cap, then two saddles of red down the back.
    if s < 0.09:
        return n < 0.55 and s > 0.02
    return (0.2 < s < 0.38 and n > -0.55 - 0.4 * math.sin((s - 0.2) * 17)) or \
        (0.5 < s < 0.68 and n < 0.6 + 0.3 * math.sin((s - 0.5) * 16))


def small(s, n):
    return 0.12 < s < 0.3 and n > -0.3 or 0.42 < s < 0.56 and n < 0.2


FISH = [Koi((150, 250), math.radians(60), 720, 70, 66, (15, 15, 7, 8), (12, 12, 4, 0), kohaku,
            (FIN_WHITE, 15)),
        Koi((590, 950), math.radians(158), 430, -50, 44, (15, 14, 6, 4), (12, 12, 4, 0), None,
            (FIN_GOLD, 14)),
        Koi((360, 1200), math.radians(-8), 270, 24, 28, (15, 15, 7, 8), (12, 12, 4, 0), small,
            (FIN_RED, 12))]
# Rings spreading from where the fish broke the surface: centre, radii, ring width.
RINGS = [((120, 220), (40, 82, 128, 178, 232, 290), 7), ((470, 660), (30, 66, 106, 150), 6.5),
         ((150, 1060), (34, 74, 118), 6.5), ((560, 1290), (26, 60), 6), ((40, 916), (30,), 6),
         ((610, 880), (26,), 6)]
PADS = [(540, 250, 78, 50, 2.3), (80, 780, 64, 42, 5.6), (120, 1220, 56, 36, 0.6)]

def water(x, y):
    for (cx, cy), radii, width in RINGS:
        d = math.hypot(x - cx, y - cy)
        for k, r in enumerate(radii):
            if abs(d - r) < width * (1 - 0.08 * k):
                # The inner ring still has a crest; the outer ones are fading.
                return 9 if k < 2 else 1 if k < len(radii) - 1 else RIPPLE
    return 0


def pad(x, y):
    for cx, cy, rx, ry, notch in PADS:
        dx, dy = (x - cx) / rx, (y - cy) / ry
        r = dx * dx + dy * dy
        if r < 1:
            a = math.atan2(dy, dx)
            if abs(math.atan2(math.sin(a - notch), math.cos(a - notch))) < 0.3:
                return None
            if r > 0.72 and dx + dy > 0:
                return 0  # the pad's shadow rim
            return 10 if dx + dy < -0.55 else 2
    return None


def scene(x, y):
    if y < TOP:
        return 0
    p = pad(x, y)
    if p is not None:
        return p
    for f in FISH:
        c = f.colour(x, y)
        if c is not None:
            return c
    return water(x, y)


def main(path):
    c = textart.Canvas(ROWS)
    halfblocks.cut(c, scene, PAIRS, y0=4, rows=ROWS - 6, textures=TEXTURES)
    rule = "\xc4" * 80
    c.colours(0, 1, rule, [1, 9, 1, 8])
    c.text(4, 1, " TS-MRW05.ANS ", 9)
    c.text(58, 1, " tessera pack 3 ", 3)
    c.colours(31, 2, "k  o  i", [15, 11, 3])
    c.text(20, 3, "eighty-two rows of pond, drawn in february", 8)
    c.colours(0, ROWS - 2, rule, [8, 1, 9, 1])
    c.colours(52, ROWS - 1, "marrow", [4, 12, 14, 12])
    c.text(58, ROWS - 1, "/", 8)
    c.colours(59, ROWS - 1, "tessera", [1, 9, 11, 9])
    c.text(4, ROWS - 1, "began as a logo for a board that closed", 8)
    halfblocks.save(c, path)
    return c


if __name__ == "__main__":
    import sys
    canvas = main(sys.argv[1])
    print("identical rows at", canvas.check_rows())
