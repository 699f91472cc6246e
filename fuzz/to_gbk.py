#!/usr/bin/env python3
"""Copies UTF-8 sources as GBK, for clang, which has no -fexec-charset: the narrow literals then
hold the GBK bytes the program works with, as with g++ -fexec-charset=GBK.

    to_gbk.py <source root> <output root> <relative path>...

A converted file in which a double-byte character ends in 0x5C ("\\") would change meaning (an
escape, a line continuation) and is refused."""
import pathlib
import sys


def main():
    src, out, names = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3:]
    for name in names:
        text = (src / name).read_text(encoding="utf-8")
        for n, ch in enumerate(text):
            if ord(ch) > 0x7F and ch.encode("gbk")[-1:] == b"\\":
                sys.exit(f"{name}: {ch!r} at {n} ends in a backslash byte in GBK")
        target = out / name
        target.parent.mkdir(parents=True, exist_ok=True)
        data = text.encode("gbk")
        if not target.exists() or target.read_bytes() != data:
            target.write_bytes(data)


if __name__ == "__main__":
    main()
