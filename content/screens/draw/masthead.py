"""The VELK masthead: chrome letters lit from the upper left, white to light cyan to cyan with a
light rim at the foot so every stroke, the bottom bars of E and L too, reads on black."""
from textart import PALETTE, Pairs, encode, mix, lerp_ramp

# Letters on a pixel grid (a pixel is half a cell): inside(x, y) for a letter of width w, height h.
def letter_v(w, h, stroke):
    def inside(x, y):
        cx = w / 2
        outer = w / 2 - (w / 2 - stroke * 0.7) * (y / h)
        inner = outer - stroke
        d = abs(x - cx)
        return d <= outer and (d >= inner or y >= h - 2)
    return inside


def letter_e(w, h, stroke, bar):
    def inside(x, y):
        if x < stroke:
            return True
        if y < bar or y >= h - bar:
            return x < w
        mid = (h - bar) / 2
        return mid <= y < mid + bar and x < w - stroke * 0.6
    return inside


def letter_l(w, h, stroke, bar):
    def inside(x, y):
        return x < stroke or (y >= h - bar and x < w)
    return inside


def letter_k(w, h, stroke, bar):
    def inside(x, y):
        if x < stroke:
            return True
        mid = h / 2
        t = abs(y + 0.5 - mid) / mid  # 0 at the waist, 1 at top and foot
        centre = stroke + 0.3 + (w - stroke - stroke * 0.55) * t
        return abs(x + 0.5 - centre) <= stroke * 0.55 and x >= stroke - 1
    return inside


def word(h, stroke, bar, widths, gap):
    makers = [lambda w: letter_v(w, h, stroke), lambda w: letter_e(w, h, stroke, bar),
              lambda w: letter_l(w, h, stroke, bar), lambda w: letter_k(w, h, stroke, bar)]
    letters, x = [], 0
    for make, w in zip(makers, widths):
        letters.append((x, w, make(w)))
        x += w + gap
    total = x - gap

    def inside(x, y):
        if y < 0 or y >= h:
            return None
        for x0, w, f in letters:
            if x0 <= x < x0 + w and f(x - x0, y):
                return x - x0, f
        return None
    return inside, total


RAMP = [(0.0, PALETTE[15]), (0.22, PALETTE[15]), (0.4, PALETTE[11]), (0.62, PALETTE[3]),
        (0.84, PALETTE[3]), (1.0, PALETTE[11])]
PAIRS = Pairs([[15, 3], [11, 3, 1, 0], [9, 1]])


def draw(canvas, col, row, rows, widths, gap, stroke, bar, shadow=1):
    """Draws the masthead with its top-left cell at (col, row), `rows` cells tall."""
    h = rows * 2
    inside, total = word(h, stroke, bar, widths, gap)

    def picture(px, py):
        x, y = int(px) - col, int(py) - 2 * row
        hit = inside(x, y)
        if hit:
            lx, f = hit
            c = lerp_ramp(RAMP, (y + 0.5) / h)
            # Light from the upper left: the first column of a stroke catches it, the last is in
            # shade.
            if not f(lx - 1, y) and y >= 0.3 * h:
                c = mix(c, PALETTE[15], 0.45)
            return c
        if shadow is not None and inside(x - 1, y - 1):
            return PALETTE[shadow]
        return PALETTE[0]

    encode(canvas, picture, PAIRS, y0=row, rows=rows,
           only=lambda cx, cy: col - 1 <= cx < col + total + 3)
    return total
