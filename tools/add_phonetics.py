#!/usr/bin/env python3
"""Fills the phonetic column of the word banks (data/banks/*.tsv) from espeak-ng's
Received-Pronunciation IPA, converted to the phonetic font's code set.

A bank line is headword<TAB>meaning or headword<TAB>phonetic<TAB>meaning; an existing
phonetic is kept (hand corrections stay), so the tool can be run again after adding words."""
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import ipa2code  # noqa: E402


def espeak_ipa(words):
    # One clause per line keeps espeak's output one line per word.
    text = "".join(w + ".\n" for w in words)
    out = subprocess.run(["espeak-ng", "-v", "en-gb-x-rp", "-q", "--ipa=3"], input=text,
                         capture_output=True, text=True, check=True).stdout
    lines = [l.strip() for l in out.splitlines() if l.strip()]
    if len(lines) != len(words):
        raise SystemExit(f"espeak gave {len(lines)} lines for {len(words)} words")
    return lines


def main(paths):
    for path in map(pathlib.Path, paths):
        rows = [l.split("\t") for l in path.read_text(encoding="utf-8").splitlines() if l]
        todo = [r[0] for r in rows if len(r) == 2]
        ipa = dict(zip(todo, espeak_ipa(todo))) if todo else {}
        out = []
        for r in rows:
            if len(r) == 2:
                r = [r[0], ipa2code.convert(ipa[r[0]]), r[1]]
            out.append("\t".join(r))
        path.write_text("\n".join(out) + "\n", encoding="utf-8")
        print(f"{path.name}: {len(rows)} entries, {len(todo)} phonetics added")


if __name__ == "__main__":
    main(sys.argv[1:])
