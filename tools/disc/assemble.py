#!/usr/bin/env python3
"""Makes a build tree's disc folder a mirror of the shared disc data plus the build's programs.

Data files are hard links into the shared folder where the file system allows (the data is
never changed in place: a new generation is a new tree), copies otherwise. Files that are in
neither source are removed, so the folder holds exactly what the installer is to copy."""
import argparse
import fcntl
import os
import pathlib
import shutil
import sys


def same(a, b):
    try:
        sa, sb = a.stat(), b.stat()
    except OSError:
        return False
    return (sa.st_ino, sa.st_dev) == (sb.st_ino, sb.st_dev) or (
        sa.st_size == sb.st_size and sa.st_mtime_ns == sb.st_mtime_ns)


def place(src, dst, link):
    if same(src, dst):
        return False
    dst.parent.mkdir(parents=True, exist_ok=True)
    if dst.exists() or dst.is_symlink():
        dst.unlink()
    if link:
        try:
            os.link(src, dst)
            return True
        except OSError:
            pass
    shutil.copy2(src, dst)
    return True


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--data", required=True, type=pathlib.Path, help="the shared data tree")
    ap.add_argument("--disc", required=True, type=pathlib.Path, help="the disc folder to fill")
    ap.add_argument("--file", action="append", default=[], metavar="SOURCE=NAME",
                    help="a program to put into the disc folder under NAME")
    args = ap.parse_args()
    data, disc = args.data.resolve(), args.disc.resolve()
    with open(data.parent / "lock", "a") as lock:
        fcntl.flock(lock, fcntl.LOCK_SH)  # not while another tree's build swaps the data
        if not data.is_dir():
            sys.exit(f"disc: no generated data in {data}")
        wanted, changed = set(), 0
        for src in sorted(data.rglob("*")):
            if src.is_file():
                rel = src.relative_to(data)
                wanted.add(rel)
                changed += place(src, disc / rel, link=True)
        for item in args.file:
            source, _, name = item.rpartition("=")
            if not source or not pathlib.Path(source).is_file():
                sys.exit(f"disc: program {source or item} is missing")
            wanted.add(pathlib.Path(name))
            changed += place(pathlib.Path(source), disc / name, link=False)
    removed = 0
    for path in sorted(disc.rglob("*"), reverse=True):
        rel = path.relative_to(disc)
        if path.is_dir():
            if not any(path.iterdir()):
                path.rmdir()
        elif rel not in wanted:
            path.unlink()
            removed += 1
    print(f"disc: {disc}: {len(wanted)} files, {changed} placed, {removed} removed")


if __name__ == "__main__":
    main()
