"""Redraws the VELK masthead on every screen that carries it (run from content/screens with
the path of a built velk-art): the big one on the status, intro and closing screens (there with its
reflection in still water), the middle one over the notes, contact, greetings and help screens,
the small one in the article header box."""
import sys

import halfblocks
import masthead
import textart


def clear(c, cols, rows):
    for y in range(*rows):
        for x in range(*cols):
            c.put(x, y, " ", 7)


def reflection(c, col, row, depth):
    """The big masthead upside down in the water below the shore line: blue, and broken into
    strokes further down, as still water breaks a reflection."""
    px, width, height = masthead.colours(masthead.BIG, 3, shadow=None)
    for cy in range(depth):
        halves = []
        for half in (0, 1):
            y = 2 * cy + half
            src = height - 1 - y
            shift = (y // 2) % 2 if y > 1 else 0
            line = []
            for cx in range(width + 2):
                hit = px.get((cx - shift, src))
                gone = y > 3 and y % 3 == 2
                line.append(0 if hit is None or gone else 3 if y < 2 else 9 if y < 5 else 1)
            halves.append(line)
        for cx in range(width + 2):
            top, bottom = halves[0][cx], halves[1][cx]
            if top or bottom:
                halfblocks.two_colours(c, col + cx, row + cy, top, bottom, "h")


def main(velk_art):
    def redo(name, cols, rows, col, row, letters, after=None):
        c = textart.load(name + ".ans", 25, velk_art)
        clear(c, cols, rows)
        masthead.draw(c, col, row, letters)
        if after:
            after(c)
        halfblocks.save(c, name + ".ans")

    redo("status", (1, 76), (1, 9), 3, 1, masthead.BIG)
    redo("intro", (1, 76), (2, 10), 3, 2, masthead.BIG)

    def closing_water(c):
        clear(c, (0, 80), (12, 17))
        reflection(c, 3, 12, 5)
    redo("closing", (2, 76), (3, 11), 3, 3, masthead.BIG, closing_water)
    redo("help", (4, 58), (2, 7), 5, 2, masthead.MIDDLE)
    for n in ("notes", "contact", "greetings"):
        redo(n, (2, 56), (1, 6), 3, 1, masthead.MIDDLE)
    redo("article_header", (2, 40), (2, 6), 3, 2, masthead.SMALL)


if __name__ == "__main__":
    main(sys.argv[1])
