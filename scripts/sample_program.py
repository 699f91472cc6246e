#!/usr/bin/env python3
"""A small program folder for trying the trainer before the disc is built: a few entries of
each word bank, the bank list, the phonetic lessons and plain slider pictures.

usage: sample_program.py <source root> <program folder>"""

import os
import struct
import sys


def bmp(path, w, h, rgb):
    """One colour inside a black edge; black, the bottom-left colour, is left out when drawn."""
    row = (w * 3 + 3) & ~3

    def line(y):
        if y in (0, h - 1):
            return b"\0" * (w * 3)
        return b"\0\0\0" + bytes((rgb[2], rgb[1], rgb[0])) * (w - 2) + b"\0\0\0"

    pixels = b"".join(line(y) + b"\0" * (row - w * 3) for y in range(h))
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54))
        f.write(struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 0, 0, 0, 0) + pixels)


def crlf(lines):
    return "".join(line + "\r\n" for line in lines).encode("gbk")


def main():
    source, folder = sys.argv[1], sys.argv[2]
    os.makedirs(os.path.join(folder, "Worddata"), exist_ok=True)
    banks = sorted(f[:-4] for f in os.listdir(os.path.join(source, "data", "banks")) if f.endswith(".tsv"))
    for bank in banks:
        with open(os.path.join(source, "data", "banks", bank + ".tsv"), encoding="utf-8") as f:
            rows = [line.rstrip("\n").split("\t") for line in f if line.strip()][:60]
        with open(os.path.join(folder, "Worddata", bank + ".dst"), "wb") as f:
            f.write(crlf("%s[%s]%s" % (r[0], r[1], r[2]) for r in rows if len(r) >= 3))
    with open(os.path.join(folder, "Ebook.txt"), "wb") as f:
        f.write(crlf(banks))
    lessons = os.path.join(source, "data", "yb48")
    if os.path.isdir(lessons):
        os.makedirs(os.path.join(folder, "yb48"), exist_ok=True)
        for name in os.listdir(lessons):
            with open(os.path.join(lessons, name), "rb") as f, open(os.path.join(folder, "yb48", name), "wb") as out:
                out.write(f.read().decode("utf-8").encode("gbk"))
    bmp(os.path.join(folder, "volumeframen.bmp"), 100, 12, (0, 128, 128))
    bmp(os.path.join(folder, "volumebit.bmp"), 8, 14, (0, 200, 0))
    open(os.path.join(folder, "br.tif"), "ab").close()


if __name__ == "__main__":
    main()
