#!/usr/bin/env python3
"""Generates the data of the installation disc folder into OUT/Sarnolet.

Several build trees share OUT: a lock serialises them, and a stamp holding a hash of every
input (data tables, these scripts, the tools' versions, the source font) makes a second run
with the same inputs a no-op. Word sounds whose recipe did not change are taken over from
the previous generation instead of being synthesised again."""
import argparse
import contextlib
import fcntl
import hashlib
import json
import os
import pathlib
import shutil
import subprocess
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.dont_write_bytecode = True  # no caches in the source tree
sys.path.insert(0, str(HERE))
import checksentences  # noqa: E402
import discfont  # noqa: E402
import discpics  # noqa: E402
import discsound  # noqa: E402
import disctext  # noqa: E402

TREE = "Sarnolet"
PACKAGES = "espeak-ng sox ffmpeg imagemagick python3-fonttools fonts-dejavu-core"


def fail(message):
    print(f"disc: {message}", file=sys.stderr)
    sys.exit(1)


def find_tools(args):
    tools = {}
    for key, name in [("espeak", "espeak-ng"), ("sox", "sox"), ("ffmpeg", "ffmpeg"), ("convert", "convert")]:
        path = getattr(args, key) or shutil.which(name)
        if not path or not os.access(path, os.X_OK):
            fail(f"'{name}' is missing: scripts/setup.sh installs what the disc needs ({PACKAGES})")
        tools[key] = path
    if not discfont.SOURCE_FONT.is_file():
        fail(f"{discfont.SOURCE_FONT} is missing: install fonts-dejavu-core (scripts/setup.sh does)")
    return tools


def tool_version(cmd):
    r = subprocess.run(cmd, capture_output=True, text=True)
    return (r.stdout or r.stderr).splitlines()[0] if (r.stdout or r.stderr) else ""


def input_files(source):
    data = source / "data"
    files = [p for d in ("words", "sentences", "yb48") for p in sorted((data / d).glob("*")) if p.is_file()]
    files += sorted(HERE.glob("*.py")) + sorted(HERE.glob("LICENSE*")) + [source / "tools" / "ipa2code.py"]
    return files


def input_hash(source, tools):
    h = hashlib.sha256()
    for path in input_files(source):
        h.update(str(path.relative_to(source)).encode() + b"\0" + path.read_bytes() + b"\0")
    for cmd in ([tools["espeak"], "--version"], [tools["sox"], "--version"],
                [tools["ffmpeg"], "-version"], [tools["convert"], "-version"]):
        h.update(tool_version(cmd).encode() + b"\0")
    import fontTools
    h.update(fontTools.version.encode() + discfont.SOURCE_FONT.read_bytes())
    return h.hexdigest()


@contextlib.contextmanager
def locked(out):
    out.mkdir(parents=True, exist_ok=True)
    with open(out / "lock", "w") as f:
        fcntl.flock(f, fcntl.LOCK_EX)
        yield


def reuse_or_make(jobs, old_tree, old_manifest, new_tree):
    """jobs: [(relative path, recipe key, text)]; links the previous file when its recipe is the
    same, returns the jobs left to synthesise."""
    todo = []
    for rel, key, text in jobs:
        old, new = old_tree / rel, new_tree / rel
        if old_manifest.get(rel) == key and old.is_file():
            new.parent.mkdir(parents=True, exist_ok=True)
            try:
                os.link(old, new)
            except OSError:
                shutil.copy2(old, new)
        else:
            todo.append((text, new))
    return todo


def generate(source, out, tools, digest):
    t0 = time.monotonic()
    report = checksentences.Report()
    checksentences.check(source, report, complete=True)
    if not report.ok():
        raise disctext.DataError("the sentence corpus fails its check (tools/disc/checksentences.py)")
    tree, new = out / TREE, out / (TREE + ".new")
    shutil.rmtree(new, ignore_errors=True)
    new.mkdir(parents=True)
    try:
        old_manifest = json.loads((out / "manifest.json").read_text())
    except (OSError, ValueError):
        old_manifest = {}

    banks = disctext.load_banks(source)
    phonetics = disctext.headword_phonetics(banks)
    names = disctext.sound_file_names(phonetics)
    counts = disctext.write_text_files(source, new, banks, names)

    font = new / "DFHGWPRN.TTF"
    discfont.make_font(font)
    discpics.draw_all(tools["convert"], tools["ffmpeg"], new, font)

    espeak = tools["espeak"]
    version = discsound.espeak_version(espeak)
    texts = discsound.word_texts(espeak, phonetics)
    # A change to how sounds are made must not keep the old ones.
    sound_recipe = hashlib.sha256(pathlib.Path(discsound.__file__).read_bytes()).hexdigest()[:16]
    manifest, jobs = {}, []
    for hw, text in texts.items():
        rel = str(disctext.sound_path(names[hw]))
        key = f"{version}|{discsound.VOICE}|{discsound.WORD_RATE}|{sound_recipe}|{text}"
        manifest[rel] = key
        jobs.append((rel, key, text))
    todo = reuse_or_make(jobs, tree, old_manifest, new)
    symbols = (new / "yb48" / "yinbiao.txt").read_bytes().decode("gbk").split("\r\n")[:48]
    # espeak-ng can be initialised once in a process: one engine here for everything.
    engine = discsound.Engine()
    try:
        t1 = time.monotonic()
        # The machine is shared with other builds: a few processes, not every core.
        discsound.synthesise_parallel(engine, todo, min(4, os.cpu_count() or 1))
        t_words = time.monotonic() - t1
        discsound.symbol_sounds(engine, symbols, new / "yb48")
    finally:
        engine.close()
    discsound.chime(tools["sox"], new / "br" / "g" / "good0001.wav")

    old = out / (TREE + ".old")
    shutil.rmtree(old, ignore_errors=True)
    if tree.exists():
        tree.rename(old)
    new.rename(tree)
    shutil.rmtree(old, ignore_errors=True)
    # After the swap: a manifest never names files that are not in the tree it describes.
    (out / "manifest.json").write_text(json.dumps(manifest, indent=0, sort_keys=True))
    (out / "stamp").write_text(digest + "\n")

    files = [p for p in tree.rglob("*") if p.is_file()]
    size = sum(p.stat().st_size for p in files)
    print(f"disc data: {counts['banks']} banks, {counts['entries']} entries, {counts['sentences']} sentences, "
          f"{len(texts)} word sounds ({len(todo)} synthesised, {len(texts) - len(todo)} kept), "
          f"{len(files)} files, {size / 1e6:.1f} MB, {time.monotonic() - t0:.1f} s ({t_words:.1f} s for the word sounds)")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True, type=pathlib.Path, help="shared data folder")
    ap.add_argument("--source", type=pathlib.Path, default=HERE.parent.parent, help="project root")
    for tool in ("espeak", "sox", "ffmpeg", "convert"):
        ap.add_argument(f"--{tool}", help=f"path of {tool}")
    ap.add_argument("--force", action="store_true", help="generate even when the stamp matches")
    args = ap.parse_args()
    tools = find_tools(args)
    out = args.out.resolve()
    with locked(out):
        digest = input_hash(args.source.resolve(), tools)
        stamp = out / "stamp"
        if not args.force and (out / TREE).is_dir() and stamp.is_file() and stamp.read_text().strip() == digest:
            stamp.touch()  # newer than the inputs again, so the build does not ask twice
            print(f"disc data: up to date in {out / TREE}")
            return
        stamp.unlink(missing_ok=True)
        try:
            generate(args.source.resolve(), out, tools, digest)
        except (ValueError, RuntimeError, subprocess.CalledProcessError) as e:
            fail(str(e))


if __name__ == "__main__":
    main()
