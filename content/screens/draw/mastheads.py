"""Redraws the VELK masthead on every screen that carries it (run from content/screens/draw with
the path of a built velk-art): the big one on the status, intro and closing screens, the middle one
over the notes, contact, greetings and help screens, the small one in the article header box."""
import math
import sys

import masthead
import textart
from textart import PALETTE, Pairs, encode

BIG = ([17, 14, 13, 15], 3, 5, 4)
MIDDLE = ([12, 10, 9, 11], 2, 4, 2)
SMALL = ([10, 7, 6, 8], 2, 3, 2)


def clear(c, cols, rows):
    for y in range(*rows):
        for x in range(*cols):
            c.put(x, y, " ", 7)


def reflection(c, col, row, rows, letters, depth):
    """The masthead mirrored in still water below a shore line, darker and broken by ripples."""
    widths, gap, stroke, bar = letters
    inside, total = masthead.word(rows * 2, stroke, bar, widths, gap)
    h = rows * 2

    def picture(px, py):
        x, y = int(px) - col, int(py) - 2 * (row + rows + 1)
        if y < 0 or y >= depth * 2:
            return PALETTE[0]
        src = h - 1 - int(y * h / (depth * 2))
        wobble = int(round(1.5 * math.sin(y * 1.7 + 0.3) * (y / (depth * 2))))
        if inside(x + wobble, src) is None:
            return PALETTE[0]
        fade = y / (depth * 2)
        ripple = 0.5 + 0.5 * math.sin(px * 0.9 + y * 2.3)
        if fade > 0.55 and ripple < 0.35:
            return PALETTE[0]
        base = textart.mix(PALETTE[3], PALETTE[1], min(1.0, 0.4 + fade * 1.4))
        return textart.mix(base, PALETTE[0], fade * 0.6)

    encode(c, picture, Pairs([[3, 1, 0], [8, 0], [9, 1]]), y0=row + rows + 1, rows=depth,
           only=lambda cx, cy: col - 2 <= cx < col + total + 2)


def main(velk_art):
    def redo(name, cols, rows, col, row, letters, after=None):
        c = textart.load(name + ".ans", 25, velk_art)
        clear(c, cols, rows)
        widths, gap, stroke, bar = letters
        masthead.draw(c, col, row, len(range(*rows)) if letters is not SMALL else 4, widths, gap,
                      stroke, bar, shadow=None if letters is SMALL else 1)
        if after:
            after(c)
        c.save(name + ".ans")

    redo("status", (1, 76), (1, 9), 3, 1, BIG)
    redo("intro", (1, 76), (2, 10), 3, 2, BIG)

    def closing_water(c):
        clear(c, (0, 80), (12, 17))
        reflection(c, 3, 3, 8, BIG, 5)
    redo("closing", (2, 76), (3, 11), 3, 3, BIG, closing_water)
    redo("help", (4, 58), (2, 7), 5, 2, MIDDLE)
    for n in ("notes", "contact", "greetings"):
        redo(n, (2, 56), (1, 6), 3, 1, MIDDLE)
    redo("article_header", (2, 40), (2, 6), 3, 2, SMALL)


if __name__ == "__main__":
    main(sys.argv[1])
