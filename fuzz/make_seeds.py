#!/usr/bin/env python3
"""Writes the seeds too large to keep in the project: the findings of long bank lines.

    make_seeds.py <folder>    (writes <folder>/html/...)"""
import pathlib
import sys

out = pathlib.Path(sys.argv[1]) / "html"
out.mkdir(parents=True, exist_ok=True)
seeds = {
    # 6,000 nested tables (90 KB): a stack overflow when walked by recursion.
    "nested-6000-tables": b"<table><tr><td>" * 6000 + b"x" + b"</td></tr></table>" * 6000,
    # 256k "\xa3\xac" (a full-width comma: no line starts with it, so there is no break): quadratic
    # layout took 30 s.
    "commas-256k": b"\xa3\xac" * 262144,
    "nested-20000-inline": b"<b><span style='font-size:larger'>" * 20000 + b"x",
}
for name, data in seeds.items():
    path = out / name
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)
