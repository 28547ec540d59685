"""Text-art canvas: cells of code page 437 characters in the sixteen text colours, and the reading
of a stored screen through velk-art."""

FULL, UPPER, LOWER, LIGHT, MEDIUM, DARK = 0xDB, 0xDF, 0xDC, 0xB0, 0xB1, 0xB2
ANSI_ORDER = [0, 4, 2, 6, 1, 5, 3, 7]  # PC colour -> ANSI colour number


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

    def check_rows(self):
        """Tall art must not repeat a row: every run of identical rows is reported."""
        runs = []
        for y in range(1, self.rows):
            if self.cells[y] == self.cells[y - 1]:
                runs.append(y)
        return runs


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
