"""Marrow's koi (TS-MRW05, Tessera 3): 82 rows of dark water in blue shade blocks with spreading
ripples, three koi as the only warm colours, their fins see-through, lit from the upper left."""
import math

import shapes
import textart
from textart import PALETTE, Pairs, encode, lerp_ramp, mix, noise

ROWS = 82
LIGHT = (-0.5, -0.6, 0.62)
PAIRS = Pairs([[0, 1, 9, 11, 15], [0, 8, 7, 15], [0, 4, 12, 14, 15], [4, 6, 14], [6, 12],
               [0, 2, 10], [1, 3, 11], [1, 4, 12], [1, 6], [0, 6]])

WHITE = [(0.0, PALETTE[8]), (0.35, PALETTE[7]), (0.75, PALETTE[15]), (1.0, PALETTE[15])]
RED = [(0.0, PALETTE[0]), (0.25, PALETTE[4]), (0.65, PALETTE[12]), (1.0, mix(PALETTE[12],
       PALETTE[14], 0.6))]
GOLD = [(0.0, PALETTE[4]), (0.3, PALETTE[6]), (0.7, PALETTE[12]), (1.0, PALETTE[14])]


def width_of(max_w):
    def w(s):
        if s < 0.04:
            return max_w * (0.55 + s / 0.04 * 0.25)
        if s < 0.8:
            return max_w * (0.8 + 0.2 * math.sin(math.pi * min(1, (s - 0.04) / 0.5)))  \
                * (1 - 0.75 * max(0, (s - 0.35) / 0.45) ** 1.2)
        # the tail fin fans out
        return max_w * 0.25 + (s - 0.8) / 0.2 * max_w * 1.05
    return w


class Koi:
    def __init__(self, head, angle, length, bend, max_w, skin, patches, seed):
        self.body = shapes.Body(shapes.spine(head[0], head[1], angle, length, bend), width_of(max_w))
        self.max_w, self.skin, self.patches, self.seed = max_w, skin, patches, seed
        self.fins = RED if patches is not None else GOLD

    def colour(self, x, y, water):
        hit = self.body.locate(x, y)
        if hit is None:
            return None
        s, side, (dx, dy) = hit
        if self.body.past_tail:
            return None
        w = self.body.width(s)
        n = side / w if w else 9
        ln = math.hypot(dx, dy)
        px, py = -dy / ln, dx / ln
        if s > 0.8:
            # The tail: see-through, with rays.
            if abs(n) > 1:
                return None
            rays = 0.5 + 0.5 * math.cos(n * 7)
            fin = lerp_ramp(self.fins, 0.5 + 0.4 * rays)
            return mix(water, fin, 0.75 + 0.2 * rays - 0.3 * (s - 0.8) / 0.2)
        if abs(n) > 1:
            # Pectoral fins behind the head, half see-through.
            if 0.16 < s < 0.36:
                reach = math.sin(math.pi * (s - 0.16) / 0.2) * self.max_w * 0.9
                if abs(side) - w < reach * (1 - (s - 0.16) / 0.3):
                    fin = lerp_ramp(self.fins, 0.8)
                    return mix(water, fin, 0.7)
            return None
        nz = math.sqrt(max(0.0, 1 - n * n))
        b = (px * n * LIGHT[0] + py * n * LIGHT[1] + nz * LIGHT[2]) / math.hypot(*LIGHT)
        b = max(0.0, min(1.0, 0.55 + 1.15 * (b - 0.55)))
        # Scales: a diamond lattice along the body, a shade darker, none on the head.
        length = self.body.lengths[-1]
        u, v = s * length / 2.2, n * self.max_w / 2.2
        if s > 0.16 and math.sin(u + v) * math.sin(u - v) > 0.55:
            b *= 0.82
        if abs(n) > 0.82 and (px * n * LIGHT[0] + py * n * LIGHT[1]) < 0:
            b *= 0.45  # the edge away from the light, as an outline
        ramp = self.skin
        if self.patches is not None:
            if noise(s * 5.5 + self.seed, n * 1.1 + self.seed, self.seed) > self.patches or \
                    (s < 0.12 and n < 0.4):
                ramp = RED
        c = lerp_ramp(ramp, b)
        # Eyes near the head, on both sides.
        if 0.05 < s < 0.09 and 0.45 < abs(n) < 0.8:
            return PALETTE[0]
        return c


FISH = [Koi((20, 26), math.radians(58), 78, 9, 8.5, WHITE, 0.56, 3),
        Koi((66, 104), math.radians(145), 52, -6, 6.0, GOLD, None, 7),
        Koi((74, 130), math.radians(165), 30, 4, 3.6, WHITE, 0.5, 11)]
DROPS = [(60, 40, 1.0), (22, 58, 0.6), (34, 146, 0.9), (66, 84, 0.7), (12, 108, 0.5)]
PADS = [(68, 22, 9, 6, 0.4), (10, 90, 8, 5, 2.5), (14, 145, 7, 4.5, 4.0)]


def water(x, y):
    # Still water is only light and medium shade in blue on black; the ripples' crests light up.
    a = -0.04 + 0.4 * noise(x / 18, y / 2.6, 1) + 0.12 * noise(x / 5, y / 2, 2)
    a = min(0.5, max(0.0, a))
    ring = 0.0
    for cx, cy, strength in DROPS:
        d = math.hypot(x - cx, (y - cy) * 1.7)
        if d < 50:
            ring += strength * max(0.0, math.cos(d * 0.5)) ** 4 * math.exp(-d / 24)
    if ring > 0.25:
        return mix(PALETTE[1], PALETTE[9], min(1.0, (ring - 0.25) * 1.6))
    return mix(PALETTE[0], PALETTE[1], a + ring)


def pad(x, y):
    for cx, cy, rx, ry, notch in PADS:
        dx, dy = (x - cx) / rx, (y - cy) / ry
        r = dx * dx + dy * dy
        if r < 1:
            a = math.atan2(dy, dx)
            if abs(math.atan2(math.sin(a - notch), math.cos(a - notch))) < 0.28:
                return None
            lit = 0.5 - 0.35 * dx - 0.35 * dy
            vein = abs(math.sin(a * 5)) < 0.18
            c = lerp_ramp([(0.0, PALETTE[0]), (0.4, PALETTE[2]), (0.9, PALETTE[10])], lit)
            return mix(c, PALETTE[0], 0.35) if vein else c
    return None


def picture(x, y):
    y -= 8  # the title takes the first rows
    w = water(x, y)
    p = pad(x, y)
    if p is not None:
        return p
    for f in FISH:
        c = f.colour(x, y, w)
        if c is not None:
            return c
    return w


def main(path):
    c = textart.Canvas(ROWS)
    encode(c, picture, PAIRS, y0=4, rows=ROWS - 6, shade_cost=15)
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
    c.save(path)
    return c


if __name__ == "__main__":
    import sys
    canvas = main(sys.argv[1])
    print("identical rows at", canvas.check_rows())
