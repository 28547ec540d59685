"""Cells cut from a picture of flat colours: a scene says which of the sixteen text colours lies at
each point of the screen (640 pixels wide, 16 a row), and every cell becomes the block that cuts
it best: a full block, a half block (top and bottom, or left and right), or, where an edge crosses
the cell on a slant and its two colours are neighbours on the piece's ramp, the shade block that
blends them. Shades come only from edges and from texture a piece paints on purpose."""
import textart
from textart import FULL, UPPER, LOWER, LIGHT, MEDIUM, DARK

LEFT, RIGHT = 0xDD, 0xDE
SX, SY = 4, 8  # samples a cell, across and down
DARKER = {8: 0, 9: 1, 10: 2, 11: 3, 12: 4, 13: 5, 14: 6, 15: 7}


def ramp_pairs(ramps):
    pairs = set()
    for ramp in ramps:
        for a, b in zip(ramp, ramp[1:]):
            pairs.add((a, b))
            pairs.add((b, a))
    return pairs


def two_colours(canvas, x, y, a, b, ch):
    """Puts a half block showing colour a in its first half (top or left) and b in the other."""
    first, second = (UPPER, LOWER) if ch == "h" else (LEFT, RIGHT)
    if a == b:
        canvas.put(x, y, FULL if a else 0x20, a if a else 7, 0)
    elif b <= 7 and (a > 7 or b == 0 or a != 0):
        canvas.put(x, y, first, a, b) if a else canvas.put(x, y, second, b, 0)
    elif a <= 7:
        canvas.put(x, y, second, b, a)
    elif 15 in (a, b):
        # Two bright colours cannot share a cell: a white edge gives way to the colour beside it.
        canvas.put(x, y, FULL, b if a == 15 else a, 0)
    else:
        # Two bright colours cannot share a cell: the second darkens to its dark twin.
        canvas.put(x, y, first, a, DARKER[b])


def shade(canvas, x, y, a, b, share_a):
    """A shade block blending a (share_a of the cell) and b; the background is the dark one."""
    if b > 7 or (a <= 7 and a < b and b != 0 and a != 0):
        a, b, share_a = b, a, 1 - share_a
    if b > 7:
        return False
    ch = LIGHT if share_a < 0.4 else MEDIUM if share_a < 0.65 else DARK
    canvas.put(x, y, ch, a, b)
    return True


def layers(*shapes, background=0):
    """A scene of shapes from the nearest to the farthest: a point takes the colour of the first
    shape that covers it (a shape gives None where it does not), else the background's."""
    def scene(x, y):
        for shape in shapes:
            colour = shape(x, y)
            if colour is not None:
                return colour
        return background
    return scene


def cut(canvas, scene, pairs, y0=0, rows=None, only=None, tolerance=6, textures=None):
    """Cuts scene(px, py) -> colour into the canvas's cells from row y0. A code of 16 or more is a
    texture: textures[code] = (char, fg, bg, edge colour); a cell mostly of it takes its char, and
    where it meets a colour its edge colour stands for it."""
    rows = canvas.rows - y0 if rows is None else rows
    for cy in range(y0, y0 + rows):
        for cx in range(80):
            if only is not None and not only(cx, cy):
                continue
            s = [[scene(cx * 8 + (i + 0.5) * 8 / SX, cy * 16 + (j + 0.5) * 16 / SY)
                  for i in range(SX)] for j in range(SY)]
            if textures:
                flat = [v for row in s for v in row]
                code, n = majority(flat)
                if code >= 16 and n * 2 >= len(flat):
                    ch, fg, bg, _ = textures[code]
                    canvas.put(cx, cy, ch, fg, bg)
                    continue
                s = [[textures[v][3] if v >= 16 else v for v in row] for row in s]
            cut_cell(canvas, cx, cy, s, pairs, tolerance)


def majority(values):
    best, count = None, -1
    for v in set(values):
        n = values.count(v)
        if n > count or (n == count and v > best):
            best, count = v, n
    return best, count


def cut_cell(canvas, cx, cy, s, pairs, tolerance):
    flat = [v for row in s for v in row]
    top = [v for row in s[:SY // 2] for v in row]
    bottom = [v for row in s[SY // 2:] for v in row]
    left = [v for row in s for v in row[:SX // 2]]
    right = [v for row in s for v in row[SX // 2:]]
    t, nt = majority(top)
    b, nb = majority(bottom)
    l, nl = majority(left)
    r, nr = majority(right)
    miss_h = len(flat) - nt - nb
    miss_v = len(flat) - nl - nr
    if miss_h <= tolerance and miss_h <= miss_v:
        two_colours(canvas, cx, cy, t, b, "h")
        return
    if miss_v <= tolerance:
        two_colours(canvas, cx, cy, l, r, "v")
        return
    a, na = majority(flat)
    rest = [v for v in flat if v != a]
    c, nc = majority(rest)
    if (a, c) in pairs and shade(canvas, cx, cy, a, c, na / (na + nc)):
        return
    if miss_h <= miss_v:
        two_colours(canvas, cx, cy, t, b, "h")
    else:
        two_colours(canvas, cx, cy, l, r, "v")


def shown(canvas, x, y):
    """What a cell shows, as (top-left, top-right, bottom-left, bottom-right) colour codes; a
    shade block shows as its own code so that it compares unlike a plain colour."""
    ch, attr = canvas.cells[y][x]
    fg, bg = attr & 15, (attr >> 4) & 7
    if ch == FULL:
        return (fg,) * 4
    if ch == UPPER:
        return (fg, fg, bg, bg)
    if ch == LOWER:
        return (bg, bg, fg, fg)
    if ch == LEFT:
        return (fg, bg, fg, bg)
    if ch == RIGHT:
        return (bg, fg, bg, fg)
    if ch in (LIGHT, MEDIUM, DARK):
        return ((ch, fg, bg),) * 4
    return (bg,) * 4


def clean(canvas, y0=0, rows=None, keep=lambda x, y: False):
    """Takes away lone cells: a cell unlike each of its four neighbours, which agree, becomes
    them (an artist's speck of nothing). keep(x, y) spares cells drawn on purpose."""
    rows = canvas.rows - y0 if rows is None else rows
    changed = 0
    for y in range(y0 + 1, y0 + rows - 1):
        for x in range(1, 79):
            if keep(x, y):
                continue
            here = canvas.cells[y][x]
            n = [canvas.cells[y - 1][x], canvas.cells[y + 1][x], canvas.cells[y][x - 1],
                 canvas.cells[y][x + 1]]
            if all(c == n[0] for c in n) and here != n[0] and \
                    shown(canvas, x, y) != shown(canvas, x - 1, y):
                canvas.cells[y][x] = n[0]
                changed += 1
    return changed


def save(canvas, path):
    """Writes the canvas as .ans with no CR LF after a full row: the cursor wraps there, so the
    file reads the same to a reader that moves on at the 80th column and to one that waits."""
    out = bytearray(b"\x1b[0m")
    cur = None
    blank = lambda cell: cell[0] == 0x20 and (cell[1] & 0x70) == 0
    rows = list(canvas.cells)
    while rows and all(blank(cell) for cell in rows[-1]):
        rows.pop()  # blank rows at the foot need not be written
    full = False
    for row in rows:
        end = 80
        while end > 0 and blank(row[end - 1]):
            end -= 1
        # A blank row after a full one keeps one space, so it is not taken for the full row's end.
        end = max(end, 1 if full else 0)
        full = end == 80
        for ch, attr in row[:end]:
            if ch == 0x20 and (attr & 0x70) == 0 and cur is not None and (cur & 0x70) == 0:
                out.append(0x20)
                continue
            if attr != cur:
                fg, bg = attr & 15, (attr >> 4) & 7
                codes = ["0"]
                if fg & 8:
                    codes.append("1")
                codes.append(str(30 + textart.ANSI_ORDER[fg & 7]))
                if bg:
                    codes.append(str(40 + textart.ANSI_ORDER[bg]))
                out += ("\x1b[" + ";".join(codes) + "m").encode()
                cur = attr
            out.append(ch)
        if end < 80:
            out += b"\r\n"
    out += b"\x1b[0m"
    with open(path, "wb") as f:
        f.write(bytes(out))
