"""The trainer's button pictures, drawn pixel by pixel in the 16 colours of the class library's
glyphs and written as 4-bit bitmaps.

A two-state glyph is two pictures side by side: the button as it is, then as it looks disabled
(the dark pixels in grey over a white copy one pixel down and right, the light ones left out).
The bottom-left pixel is fuchsia, the transparent colour, which nothing else uses.

Writes <out>/<NAME>.bmp, <out>/glyphs.rc (the bitmaps as named resources of the program) and
<out>/GlyphTable.cpp (the same bitmaps as a table for the headless backend)."""
import argparse
import math
import os
import struct

PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255)]
(BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER, GREY, RED, LIME, YELLOW, BLUE,
 KEY, AQUA, WHITE) = range(16)


def _light(c):
    r, g, b = PALETTE[c]
    return (r * 30 + g * 59 + b * 11) // 100 >= 192


class Canvas:
    """A grid of palette indexes, every pixel transparent at first."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[KEY] * w for _ in range(h)]

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, fill=None, line=None):
        """Corners inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                c = line if edge and line is not None else fill
                if c is not None:
                    self.dot(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            x, y = round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n)
            for dy in range(width):
                for dx in range(width):
                    self.dot(x + dx, y + dy, c)

    def poly(self, c, *points):
        """A filled polygon (pixel centres inside it)."""
        ys = [p[1] for p in points]
        for y in range(math.floor(min(ys)), math.ceil(max(ys)) + 1):
            yc, xs = y + 0.5, []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(math.ceil(a - 0.5), math.floor(b - 0.5) + 1):
                    self.dot(x, y, c)

    def ellipse(self, cx, cy, rx, ry, fill=None, line=None):
        """Centre and radii in pixel units (centre at a pixel centre or between two)."""
        inside = lambda x, y, k: ((x - cx) / (rx + k)) ** 2 + ((y - cy) / (ry + k)) ** 2 <= 1
        for y in range(self.h):
            for x in range(self.w):
                if inside(x, y, 0.4):
                    edge = not inside(x, y, -0.6)
                    c = line if edge and line is not None else fill
                    if c is not None:
                        self.dot(x, y, c)

    def arc(self, cx, cy, r, a0, a1, c):
        """Degrees, 0 to the right, clockwise on the screen."""
        for i in range(int((a1 - a0) * r / 20) + 2):
            a = math.radians(a0 + (a1 - a0) * i / (int((a1 - a0) * r / 20) + 1))
            self.dot(round(cx + r * math.cos(a)), round(cy + r * math.sin(a)), c)

    def sprite(self, x0, y0, rows, colours):
        """Small details by hand: one character a pixel, '.' left as it is."""
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch != ".":
                    self.dot(x0 + x, y0 + y, colours[ch])


def disabled(up):
    """The disabled state as the class library draws it from the normal one."""
    d = Canvas(up.w, up.h)
    dark = [(x, y) for y in range(up.h) for x in range(up.w) if up.px[y][x] != KEY and not _light(up.px[y][x])]
    for x, y in dark:
        d.dot(x + 1, y + 1, WHITE)
    for x, y in dark:
        d.dot(x, y, GREY)
    return d


# ---- the main window's ten buttons (20 x 20) ----

def speaker(c, x, y, body=NAVY):
    c.rect(x, y + 3, x + 2, y + 6, fill=body)
    c.poly(body, (x + 2.5, y + 3), (x + 6, y - 0.5), (x + 6, y + 10), (x + 2.5, y + 6.5))


def g_drill(c):
    # follow-reading card: a word card with a lightning stroke
    c.rect(2, 3, 15, 15, fill=WHITE, line=TEAL)
    c.rect(4, 6, 10, 6, fill=NAVY)
    c.rect(4, 9, 12, 9, fill=GREY)
    c.rect(4, 12, 9, 12, fill=GREY)
    c.poly(YELLOW, (14, 4), (19, 4), (16, 10), (19, 10), (11, 19), (13.5, 12), (11, 12))
    c.line(14, 4, 11, 12, OLIVE)


def g_record(c):
    # record and follow: a microphone with a red dot
    c.rect(7, 1, 12, 11, fill=GREY, line=NAVY)
    for y in (3, 5, 7, 9):
        c.line(8, y, 11, y, SILVER)
    c.arc(9.5, 8, 6, 10, 170, TEAL)
    c.line(9, 14, 10, 14, TEAL)
    c.line(9, 15, 9, 17, TEAL, 2)
    c.rect(5, 18, 14, 18, fill=TEAL)
    c.ellipse(16, 3, 2, 2, fill=RED)


def g_browse(c):
    # automatic browse: an eye
    c.poly(WHITE, (1, 10), (5, 5), (10, 3.5), (15, 5), (19, 10), (15, 15), (10, 16.5), (5, 15))
    c.ellipse(10, 10, 4.5, 4.5, fill=BLUE, line=NAVY)
    c.ellipse(10, 10, 1.5, 1.5, fill=BLACK)
    c.dot(8, 8, WHITE)
    for (a, b), (p, q) in zip([(1, 10), (5, 5), (10, 4), (15, 5)], [(5, 5), (10, 4), (15, 5), (19, 10)]):
        c.line(a, b, p, q, TEAL)
    for (a, b), (p, q) in zip([(1, 10), (5, 15), (10, 16), (15, 15)], [(5, 15), (10, 16), (15, 15), (19, 10)]):
        c.line(a, b, p, q, TEAL)


def g_lookup(c):
    # word and sentence lookup: a magnifying glass over lines of text
    for y in (3, 6, 9):
        c.rect(1, y, 9, y, fill=GREY)
    c.line(12, 13, 17, 18, MAROON, 2)
    c.line(13, 13, 18, 18, MAROON)
    c.ellipse(8.5, 8.5, 5.5, 5.5, fill=AQUA, line=NAVY)
    c.sprite(6, 5, ["WW", "W."], {"W": WHITE})


def g_typing(c):
    # typing test: a pencil writing on a line
    c.rect(1, 18, 12, 18, fill=NAVY)
    c.poly(YELLOW, (14, 1), (19, 6), (7, 18), (2, 13))
    c.line(14, 1, 2, 13, OLIVE)
    c.line(19, 6, 7, 18, OLIVE)
    c.poly(RED, (14, 1), (19, 6), (17.5, 7.5), (12.5, 2.5))
    c.poly(SILVER, (2, 13), (7, 18), (1, 19))
    c.dot(1, 18, BLACK)
    c.dot(2, 17, BLACK)


def g_choice(c):
    # multiple choice: three boxes, the middle one ticked
    for i, y in enumerate((1, 8, 15)):
        c.rect(1, y, 5, y + 4, fill=WHITE, line=NAVY)
        c.rect(8, y + 2, 18, y + 2, fill=GREEN if i == 1 else GREY)
    c.line(2, 10, 3, 12, RED, 2)
    c.line(4, 12, 8, 6, RED, 2)


def g_banks(c):
    # word banks: three books on a shelf
    c.rect(2, 3, 6, 17, fill=MAROON, line=BLACK)
    c.rect(3, 5, 5, 5, fill=YELLOW)
    c.rect(7, 5, 11, 17, fill=GREEN, line=BLACK)
    c.rect(8, 7, 10, 7, fill=YELLOW)
    c.poly(NAVY, (12.5, 6.5), (16, 5), (19.5, 16.5), (16, 18))
    c.line(13, 7, 16, 18, BLACK)
    c.line(16, 5, 19, 16, BLACK)
    c.rect(1, 18, 19, 19, fill=OLIVE)


def g_content(c):
    # study content: a page with a folded corner and a list on it
    c.poly(WHITE, (3, 1), (13, 1), (17, 5), (17, 19), (3, 19))
    c.line(3, 1, 13, 1, NAVY)
    c.line(3, 1, 3, 19, NAVY)
    c.line(3, 19, 17, 19, NAVY)
    c.line(17, 5, 17, 19, NAVY)
    c.line(13, 1, 17, 5, NAVY)
    c.sprite(13, 2, ["S..", "SS.", "SSS"], {"S": SILVER})
    for y in (6, 9, 12, 15):
        c.dot(6, y, RED)
        c.rect(8, y, 14, y, fill=TEAL)


def g_phonetics(c):
    # phonetic symbols: the schwa between square brackets
    for x, d in ((1, 1), (18, -1)):
        c.rect(min(x, x + d * 3), 2, max(x, x + d * 3), 2, fill=MAROON)
        c.rect(x, 2, x, 17, fill=MAROON)
        c.rect(min(x, x + d * 3), 17, max(x, x + d * 3), 17, fill=MAROON)
    c.sprite(6, 5, [
        "..BBBB..",
        ".B....B.",
        "......BB",
        "......BB",
        "BBBBBBBB",
        "BB....BB",
        "BB....B.",
        ".B...BB.",
        "..BBBB..",
    ], {"B": BLUE})


def g_sound_reset(c):
    # sound reset: a loudspeaker and an arrow turning back
    speaker(c, 1, 5)
    c.arc(12, 10, 6, -80, 190, GREEN)
    c.arc(12, 10, 5, -80, 190, GREEN)
    c.poly(GREEN, (9, 0.5), (14, 4), (9, 7.5))


# ---- the record drill's three buttons (20 x 20) ----

def g_recplay(c):
    # record, then play: a red recording dot and a green play mark
    c.ellipse(6.5, 9.5, 5.5, 5.5, fill=RED, line=MAROON)
    c.sprite(4, 6, ["WW", "W."], {"W": WHITE})
    c.poly(GREEN, (12, 4), (19.5, 10), (12, 16))


def g_next(c):
    # start / next word: an arrow to the right
    c.poly(BLUE, (1, 7), (10, 7), (10, 2), (19, 10), (10, 18), (10, 13), (1, 13))
    c.line(1, 7, 10, 7, NAVY)
    c.line(10, 2, 19, 10, NAVY)
    c.line(19, 10, 10, 18, NAVY)
    c.line(1, 13, 10, 13, NAVY)
    c.line(1, 7, 1, 13, NAVY)


def g_recite(c):
    # read aloud: a loudspeaker and its sound
    speaker(c, 1, 5)
    c.arc(7, 10, 5, -50, 50, RED)
    c.arc(7, 10, 8, -50, 50, RED)
    c.arc(7, 10, 11, -45, 45, RED)


# ---- the phonetic lessons' record button (32 x 32, one state) ----

def g_microphone(c):
    c.rect(11, 1, 20, 19, fill=GREY, line=BLACK)
    c.rect(11, 1, 11, 1, fill=KEY)
    c.rect(20, 1, 20, 1, fill=KEY)
    c.rect(11, 19, 11, 19, fill=KEY)
    c.rect(20, 19, 20, 19, fill=KEY)
    for y in range(4, 18, 3):
        c.rect(12, y, 19, y, fill=SILVER)
    c.rect(13, 3, 13, 12, fill=WHITE)
    c.ellipse(15.5, 21, 1, 1, fill=RED)
    c.arc(15.5, 13, 10, 0, 180, NAVY)
    c.arc(15.5, 13, 9, 0, 180, NAVY)
    c.rect(15, 23, 16, 27, fill=NAVY)
    c.rect(8, 28, 23, 30, fill=NAVY)
    c.rect(9, 28, 22, 28, fill=BLUE)


# name, size, states, drawing
GLYPHS = [
    ("GLYPH_DRILL", 20, 2, g_drill),
    ("GLYPH_RECORD", 20, 2, g_record),
    ("GLYPH_BROWSE", 20, 2, g_browse),
    ("GLYPH_LOOKUP", 20, 2, g_lookup),
    ("GLYPH_TYPING", 20, 2, g_typing),
    ("GLYPH_CHOICE", 20, 2, g_choice),
    ("GLYPH_BANKS", 20, 2, g_banks),
    ("GLYPH_CONTENT", 20, 2, g_content),
    ("GLYPH_PHONETICS", 20, 2, g_phonetics),
    ("GLYPH_SOUNDRESET", 20, 2, g_sound_reset),
    ("GLYPH_RECPLAY", 20, 2, g_recplay),
    ("GLYPH_NEXTWORD", 20, 2, g_next),
    ("GLYPH_RECITE", 20, 2, g_recite),
    ("GLYPH_MICROPHONE", 32, 1, g_microphone),
]


def picture(size, states, draw):
    up = Canvas(size, size)
    draw(up)
    up.px[size - 1][0] = KEY  # the transparent colour is read from here
    halves = [up, disabled(up)][:states]
    return [sum((h.px[y] for h in halves), []) for y in range(size)]


def bmp(rows):
    """A 4-bit bitmap file with the 16-colour palette, rows stored bottom up."""
    h, w = len(rows), len(rows[0])
    stride = (w * 4 + 31) // 32 * 4
    bits = b""
    for row in reversed(rows):
        packed = bytes((row[x] << 4) | (row[x + 1] if x + 1 < w else 0) for x in range(0, w, 2))
        bits += packed + b"\0" * (stride - len(packed))
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 4, 0, len(bits), 2835, 2835, 16, 16)
    offset = 14 + len(info) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(bits), 0, 0, offset) + info + palette + bits


def table_source(files):
    out = ["// Generated by tools/glyphs/make_glyphs.py: the program's bitmap resources for the headless backend.",
           '#include "ui/headless/Resources.h"', "", "namespace {", ""]
    for name, data in files:
        dib = data[14:]  # a bitmap resource holds the file without its file header
        body = ",".join(str(b) for b in dib)
        out.append(f"const unsigned char k{name}[] = {{{body}}};")
    out += ["", "const ui::headless::ResourceTable kGlyphs({"]
    out += [f'    {{"{name}", k{name}, sizeof k{name}}},' for name, _ in files]
    out += ["});", "", "}  // namespace", ""]
    return "\n".join(out)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--out", required=True)
    a = p.parse_args()
    os.makedirs(a.out, exist_ok=True)
    files = []
    for name, size, states, draw in GLYPHS:
        data = bmp(picture(size, states, draw))
        files.append((name, data))
        with open(os.path.join(a.out, name + ".bmp"), "wb") as f:
            f.write(data)
    with open(os.path.join(a.out, "glyphs.rc"), "w") as f:
        f.write("// Generated by tools/glyphs/make_glyphs.py: the button pictures as named bitmaps.\n")
        # Full paths: the resource compiler looks for files from where it runs.
        out = os.path.abspath(a.out).replace("\\", "/")
        f.writelines(f'{name} BITMAP "{out}/{name}.bmp"\n' for name, _ in files)
    with open(os.path.join(a.out, "GlyphTable.cpp"), "w") as f:
        f.write(table_source(files))


if __name__ == "__main__":
    main()
