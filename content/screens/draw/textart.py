"""Text-art canvas: cells of code page 437 characters in the sixteen text colours, drawn from a
picture of square half-cell pixels, and written out as .ans the art reader takes."""
import math
import random

# The sixteen text colours as the VGA shows them.
PALETTE = [
    (0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170), (170, 85, 0),
    (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255), (255, 85, 85),
    (255, 85, 255), (255, 255, 85), (255, 255, 255)]

FULL, UPPER, LOWER, LIGHT, MEDIUM, DARK = 0xDB, 0xDF, 0xDC, 0xB0, 0xB1, 0xB2
SHADE_COVER = {LIGHT: 0.25, MEDIUM: 0.5, DARK: 0.75}
ANSI_ORDER = [0, 4, 2, 6, 1, 5, 3, 7]  # PC colour -> ANSI colour number


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def err(a, b):
    dr, dg, db = a[0] - b[0], a[1] - b[1], a[2] - b[2]
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db


class Canvas:
    def __init__(self, rows):
        self.rows = rows
        self.cells = [[(0x20, 0x07) for _ in range(80)] for _ in range(rows)]

    def put(self, x, y, ch, fg, bg=0):
        if 0 <= x < 80 and 0 <= y < self.rows:
            self.cells[y][x] = (ch if isinstance(ch, int) else ord(ch), (bg << 4) | fg)

    def text(self, x, y, s, fg, bg=0):
        for i, c in enumerate(s):
            self.put(x + i, y, c, fg, bg)

    def colours(self, x, y, s, fgs, bg=0):
        """Text whose letters take the colours of `fgs` in turn (a ramp across a word)."""
        for i, c in enumerate(s):
            self.put(x + i, y, c, fgs[min(i * len(fgs) // max(1, len(s)), len(fgs) - 1)], bg)

    def shown(self, x, y):
        """The colours a cell shows in its top and bottom halves."""
        ch, attr = self.cells[y][x]
        fg, bg = PALETTE[attr & 15], PALETTE[(attr >> 4) & 7]
        if ch == FULL:
            return fg, fg
        if ch == UPPER:
            return fg, bg
        if ch == LOWER:
            return bg, fg
        if ch in SHADE_COVER:
            m = mix(bg, fg, SHADE_COVER[ch])
            return m, m
        return bg, bg

    def ans(self):
        out = bytearray(b"\x1b[0m")
        cur = None
        for row in self.cells:
            # Trailing blanks on black need not be written: the page is blank there.
            end = 80
            while end > 0 and row[end - 1][0] == 0x20 and (row[end - 1][1] & 0x70) == 0:
                end -= 1
            for ch, attr in row[:end]:
                if ch == 0x20 and (attr & 0x70) == 0 and cur is not None and (cur & 0x70) == 0:
                    out.append(0x20)
                    continue
                if attr != cur:
                    fg, bg = attr & 15, (attr >> 4) & 7
                    codes = ["0"]
                    if fg & 8:
                        codes.append("1")
                    codes.append(str(30 + ANSI_ORDER[fg & 7]))
                    if bg:
                        codes.append(str(40 + ANSI_ORDER[bg]))
                    out += ("\x1b[" + ";".join(codes) + "m").encode()
                    cur = attr
                out.append(ch)
            # CR LF ends a row that is not full: as on DOS, the 80th cell already moves the
            # cursor to the next row, where a CR LF would leave an empty one.
            if end < 80:
                out += b"\r\n"
        out += b"\x1b[0m"
        return bytes(out)

    def save(self, path):
        with open(path, "wb") as f:
            f.write(self.ans())

    def check_rows(self):
        """Tall art must not repeat a row: every run of identical rows is reported."""
        runs = []
        for y in range(1, self.rows):
            if self.cells[y] == self.cells[y - 1]:
                runs.append(y)
        return runs


class Pairs:
    """Which colours may be blended with shade blocks: neighbours on the piece's ramps."""

    def __init__(self, ramps):
        self.pairs = set()
        for ramp in ramps:
            for a, b in zip(ramp, ramp[1:]):
                self.pairs.add((a, b))
                self.pairs.add((b, a))
        self.blends = []  # (shown colour, char, fg, bg)
        # A shade in a colour on black comes first, so of two that show alike (light shade in
        # blue on black, dark shade in black on blue) the art takes the one an artist would draw.
        for fg, bg in sorted(self.pairs, key=lambda p: (p[1] != 0, p)):
            if bg > 7:
                continue
            for ch, cover in SHADE_COVER.items():
                self.blends.append((mix(PALETTE[bg], PALETTE[fg], cover), ch, fg, bg))


def encode(canvas, picture, pairs, y0=0, rows=None, shade_cost=60.0, only=None, colours=None):
    """Draws `picture(x, y) -> (r, g, b)` (pixel units: 80 wide, two pixels a cell tall, sampled
    four times a pixel) into the cells from row y0: each cell becomes the half block, full block or
    shade block in allowed colours that shows its two halves best."""
    rows = canvas.rows - y0 if rows is None else rows
    allowed = list(range(16)) if colours is None else sorted(set(colours) | {0})
    for cy in range(y0, y0 + rows):
        for cx in range(80):
            if only is not None and not only(cx, cy):
                continue
            halves = []
            for half in (0, 1):
                py = 2 * cy + half
                acc = [0.0, 0.0, 0.0]
                for sx, sy in ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)):
                    c = picture(cx + sx, py + sy)
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
                halves.append((acc[0] / 4, acc[1] / 4, acc[2] / 4))
            top, bot = halves
            et = [err(top, p) for p in PALETTE]
            eb = [err(bot, p) for p in PALETTE]
            best = None
            for a in allowed:
                for b in allowed:
                    if a != b and a > 7 and b > 7:
                        continue
                    e = et[a] + eb[b]
                    if best is None or e < best[0]:
                        best = (e, a, b)
            e, a, b = best
            if a == b:
                cell = (FULL, a, 0) if a else (0x20, 7, 0)
            elif b == 0 or (b <= 7 and a > 7):
                cell = (UPPER, a, b)
            elif a == 0 or a <= 7:
                cell = (LOWER, b, a)
            else:
                cell = (UPPER, a, b)
            for shown, ch, fg, bg in pairs.blends:
                e2 = err(top, shown) + err(bot, shown) + shade_cost * 100
                if e2 < e:
                    e, cell = e2, (ch, fg, bg)
            canvas.put(cx, cy, cell[0], cell[1], cell[2])


def lerp_ramp(stops, t):
    """A colour along stops [(t, (r, g, b)), ...]."""
    t = max(stops[0][0], min(stops[-1][0], t))
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, 0 if t1 == t0 else (t - t0) / (t1 - t0))
    return stops[-1][1]


def pc(i):
    return PALETTE[i]


def smooth(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def noise(x, y, seed=0):
    """Value noise, smooth, about one feature per unit."""
    def h(i, j):
        n = (i * 374761393 + j * 668265263 + seed * 982451653) & 0xFFFFFFFF
        n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
        return (n & 0xFFFF) / 65535.0
    i, j = math.floor(x), math.floor(y)
    fx, fy = x - i, y - j
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a, b, c, d = h(i, j), h(i + 1, j), h(i, j + 1), h(i + 1, j + 1)
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy


def load(path, rows, velk_art):
    """Reads a piece through velk-art, so it is read exactly as the build reads it."""
    import subprocess
    import tempfile
    with tempfile.NamedTemporaryFile(suffix=".bin") as t:
        form = ["raw"] if rows == 25 else ["tall", "--rows", str(rows)]
        subprocess.run([velk_art, form[0], path] + form[1:] + ["--out", t.name], check=True)
        data = open(t.name, "rb").read()
    c = Canvas(rows)
    for y in range(rows):
        for x in range(80):
            i = (y * 80 + x) * 2
            c.cells[y][x] = (data[i], data[i + 1])
    return c
