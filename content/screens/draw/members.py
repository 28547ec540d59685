"""The contributors' picture, drawn as a text screen of 30 rows (640x480 in the 8-dot VGA font):
the big masthead, a box headed as the screens head theirs, and each contributor's handle in their
colour behind a short shade ramp, what they did beneath in grey. Run from content/screens with the
path of a built velk-art: it writes ../pictures/members.ans, the art, and ../pictures/members.png,
the picture the build makes the GIF from."""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

import halfblocks
import masthead
import textart

ROWS = 30
MEMBERS = [("Quillon", "editor, interviews", 11, 3), ("Grackle", "curves tutorial, blabs", 14, 6),
           ("Nitrate", "pack reviews, layout", 10, 2), ("Jitter", "ansi art, menus", 13, 5),
           ("Tonic", "music", 9, 1), ("Tarmac", "code, fonts, saver", 15, 7),
           ("Moonlamp", "articles", 11, 1), ("Hexane", "pack reviews", 12, 4)]


def draw():
    c = textart.Canvas(ROWS)
    width = masthead.draw(c, 6, 1, masthead.BIG)
    # The shore line under the masthead, as the closing screen draws it.
    c.colours(0, 10, "\xc4 \xc4\xc4 " + "\xc4" * 70 + " \xc4\xc4 \xc4", [8, 1, 1, 1, 8])
    # The box, headed as the screens head theirs.
    top, bottom, left, right = 12, 26, 3, 76
    c.put(left, top, 0xDA, 9)
    c.put(right, top, 0xBF, 1)
    c.put(left, bottom, 0xC0, 1)
    c.put(right, bottom, 0xD9, 1)
    for x in range(left + 1, right):
        c.put(x, top, 0xC4, 9 if x < left + 12 else 1)
        c.put(x, bottom, 0xC4, 1)
    for y in range(top + 1, bottom):
        c.put(left, y, 0xB3, 9 if y < top + 4 else 1)
        c.put(right, y, 0xB3, 1)
    head = "[ contributors ]"
    c.colours(40 - len(head) // 2, top, head, [9, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11,
                                                 11, 11, 9])
    for i, (handle, role, bright, dark) in enumerate(MEMBERS):
        x = 7 + (i % 2) * 36
        y = top + 2 + (i // 2) * 3
        c.put(x, y, 0xB0, dark)
        c.put(x + 1, y, 0xB1, dark)
        c.put(x + 2, y, 0xB2, dark)
        c.put(x + 3, y, 0xDB, dark)
        c.put(x + 4, y, 0xDD, bright, dark)
        c.text(x + 6, y, handle, bright)
        c.text(x + 6, y + 1, role, 7)
    foot = "greets to everyone who still draws in 80x25"
    c.text(40 - len(foot) // 2, 28, foot, 8)
    return c, width


def read_png(path):
    data = open(path, "rb").read()
    w, h, depth, kind = struct.unpack(">IIBB", data[16:26])
    assert depth == 8 and kind == 2, "velk-art writes 8-bit RGB"
    at, idat = 8, b""
    while at < len(data):
        n, tag = struct.unpack(">I4s", data[at:at + 8])
        if tag == b"IDAT":
            idat += data[at + 8:at + 8 + n]
        at += 12 + n
    raw, stride, rows, prev = zlib.decompress(idat), w * 3, [], bytearray(w * 3)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b, cc = prev[i], prev[i - 3] if i >= 3 else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - cc
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - cc)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else cc)) & 255
        rows.append(line)
        prev = line
    return w, h, rows


def write_png(path, w, h, rows):
    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + \
            struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + bytes(r) for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(velk_art):
    c, _ = draw()
    pictures = os.path.join("..", "pictures")
    ans = os.path.join(pictures, "members.ans")
    halfblocks.save(c, ans)
    with tempfile.TemporaryDirectory() as t:
        wide = os.path.join(t, "wide.png")
        subprocess.run([velk_art, "tall", ans, "--rows", str(ROWS), "--png", wide], check=True)
        w, h, rows = read_png(wide)
    # The 9th dot column of every cell goes: the picture is the 8-dot font's 640 pixels.
    keep = [x for x in range(w) if x % 9 != 8]
    narrow = [bytearray(b"".join(bytes(r[3 * x:3 * x + 3]) for x in keep)) for r in rows]
    write_png(os.path.join(pictures, "members.png"), len(keep), h, narrow)


if __name__ == "__main__":
    main(sys.argv[1])
