#!/usr/bin/env python3
"""The master word table, data/words/<letter>.tsv: headword, phonetic (the phonetic font's code
set), meaning, and the level at which the word enters. Every bank is made from it: a level's
bank holds its own words and those of every level below, as the syllabus lists do.

Run alone it checks the table, and with --add FILE first adds new entries: lines of
headword<TAB>meaning<TAB>level, whose phonetic comes from espeak-ng's British IPA through
tools/ipa2code.py, or headword<TAB>phonetic<TAB>meaning<TAB>level with a phonetic of one's own,
in IPA or in the code set."""
import argparse
import pathlib
import re
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.dont_write_bytecode = True
sys.path.insert(0, str(HERE.parent))

# (level, bank) from the bottom up; Ebook.txt lists the banks in this order.
LEVELS = [("小学", "小学英语"), ("初中", "初中英语"), ("高中", "高中英语"),
          ("四级", "大学英语四级"), ("六级", "大学英语六级")]
# Roughly the sizes of the syllabus lists (cumulative); the check reports how far off a bank is.
TARGETS = {"小学英语": 700, "初中英语": 1600, "高中英语": 3500, "大学英语四级": 4500, "大学英语六级": 6000}
TARGET_SLACK = 0.05

PHONETIC_BYTES = frozenset("pbtdkgfvszhmnlrwjiueaEAQCWTFVNZ:57 ")
VOWEL_START = frozenset("iEAQCuea")
# A meaning is "pos.text", further senses after "；"; a sense of another part of speech starts
# with its own tag.
POS = ("n.", "v.", "vt.", "vi.", "adj.", "adv.", "pron.", "prep.", "conj.", "num.", "int.", "aux.",
       "art.", "abbr.")
POS_AT = re.compile(r"(?<![a-z])(" + "|".join(re.escape(p) for p in POS) + r")")
SEPARATOR = "；"


class WordError(ValueError):
    pass


def words_dir(source):
    return source / "data" / "words"


# Vowel units of the code set, longest first (ZE is ɛə, Z alone never stands).
VOWELS = ["i:", "E:", "a:", "C:", "u:", "ei", "ai", "Ci", "Eu", "au", "iE", "ZE", "uE",
          "i", "E", "A", "Q", "C", "u", "e", "a"]


def syllables(code):
    """Vowel units of one word of a phonetic, read greedily from the left."""
    n, i = 0, 0
    while i < len(code):
        unit = next((v for v in VOWELS if code.startswith(v, i)), None)
        n += unit is not None
        i += len(unit) if unit else 1
    return n


def entry_problems(hw, ph, meaning):
    """What is wrong with one entry, as a list of texts."""
    bad = []
    if hw != hw.strip() or "  " in hw or any(c in hw for c in "[]=\t"):
        bad.append("headword has blanks at an end, a double blank or one of [ ] =")
    if not hw[:1].isascii() or not hw[:1].isalnum():
        bad.append("headword must start with an ASCII letter or digit")
    if set(ph) - PHONETIC_BYTES:
        bad.append(f"phonetic has {''.join(sorted(set(ph) - PHONETIC_BYTES))!r} outside the code set")
    parts = ph.split(" ")
    if any(not p for p in parts):
        bad.append("phonetic has an empty word")
    for p in parts:
        primary = p.count("5")
        if primary > 1:
            bad.append(f"{p!r} has {primary} primary stresses")
        elif primary == 0 and len(parts) == 1 and syllables(p) > 1:
            bad.append(f"{p!r} has no primary stress")
        elif syllables(p) <= 1 and ("5" in p or "7" in p):
            bad.append(f"{p!r} has one syllable and a stress mark")
        if p.endswith(("5", "7")):
            bad.append(f"{p!r} ends in a stress mark")
    if any(c in meaning for c in "[]\t;"):
        bad.append("meaning has [ ] a tab or an ASCII ';' (senses are separated by '；')")
    if not meaning.startswith(POS):
        bad.append("meaning does not start with a part of speech (n. v. adj. ...)")
    for sense in meaning.split(SEPARATOR):
        if not sense.strip():
            bad.append("empty sense between separators")
        for m in POS_AT.finditer(sense):
            if m.start() != 0:
                bad.append(f"part of speech {m.group(1)!r} inside a sense, not after '；'")
    for text in (hw, ph, meaning):
        try:
            if text.encode("gbk").decode("gbk") != text:
                bad.append(f"{text!r} does not survive GBK")
        except UnicodeEncodeError as e:
            bad.append(f"{text[e.start:e.end]!r} has no GBK code")
    return bad


def read_rows(path):
    rows = []
    for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if line.strip():
            rows.append((n, line.split("\t")))
    return rows


def load(source, strict=True):
    """[(headword, phonetic, meaning, level)] of the whole table, in headword order; raises
    WordError listing every problem."""
    levels = [lv for lv, _ in LEVELS]
    entries, seen, problems = [], {}, []
    files = sorted(words_dir(source).glob("*.tsv"))
    if not files:
        raise WordError(f"no word table under {words_dir(source)}")
    for path in files:
        keys = []
        for n, cells in read_rows(path):
            where = f"{path.name}:{n}"
            if len(cells) != 4 or not all(c.strip() for c in cells):
                problems.append(f"{where}: expected headword, phonetic, meaning, level: {cells!r}")
                continue
            hw, ph, meaning, level = cells
            if level not in levels:
                problems.append(f"{where}: {hw!r}: level {level!r} is not one of {' '.join(levels)}")
            if hw[:1].lower() != path.stem:
                problems.append(f"{where}: {hw!r} belongs in {hw[:1].lower()}.tsv")
            problems += [f"{where}: {hw!r}: {p}" for p in entry_problems(hw, ph, meaning)]
            # The sound index matches keys without regard to case.
            if hw.lower() in seen:
                problems.append(f"{where}: {hw!r} is already in {seen[hw.lower()]}")
            seen[hw.lower()] = where
            keys.append(sort_key(hw))
            entries.append((hw, ph, meaning, level))
        if strict and keys != sorted(keys):
            problems.append(f"{path.name}: not in headword order (--add sorts it)")
    if problems:
        raise WordError(f"{len(problems)} problem(s) in the word table:\n  " + "\n  ".join(problems[:40])
                        + (f"\n  ... and {len(problems) - 40} more" if len(problems) > 40 else ""))
    entries.sort(key=lambda e: sort_key(e[0]))
    return entries


def sort_key(hw):
    return (hw.lower(), hw)


def banks(entries):
    """{bank: [(headword, phonetic, meaning)]}: each bank holds the words of its level and of
    every level below, in headword order."""
    rank = {lv: i for i, (lv, _) in enumerate(LEVELS)}
    return {bank: [(hw, ph, m) for hw, ph, m, lv in entries if rank[lv] <= i]
            for i, (_, bank) in enumerate(LEVELS)}


def target_problems(counts):
    out = []
    for bank, want in TARGETS.items():
        got = counts.get(bank, 0)
        if abs(got - want) > want * TARGET_SLACK:
            out.append(f"{bank}: {got} entries, about {want} wanted")
    return out


def write_table(source, entries):
    by_letter = {}
    for e in sorted(entries, key=lambda e: sort_key(e[0])):
        by_letter.setdefault(e[0][0].lower(), []).append(e)
    for letter, rows in by_letter.items():
        (words_dir(source) / f"{letter}.tsv").write_text("".join("\t".join(r) + "\n" for r in rows),
                                                         encoding="utf-8")


def espeak_ipa(words):
    out = subprocess.run(["espeak-ng", "-v", "en-gb-x-rp", "-q", "--ipa=3"], input="".join(w + ".\n" for w in words),
                         capture_output=True, text=True, check=True).stdout
    lines = [l.strip() for l in out.splitlines() if l.strip()]
    if len(lines) != len(words):
        raise WordError(f"espeak-ng gave {len(lines)} lines for {len(words)} words")
    return lines


def add(source, path):
    """Adds the entries of a file (see the top); a headword the table has is skipped and named."""
    import ipa2code
    entries = load(source, strict=False)
    have = {e[0].lower() for e in entries}
    new, skipped = [], []
    for n, cells in read_rows(path):
        cells = [c.strip() for c in cells]
        if len(cells) not in (3, 4):
            raise WordError(f"{path}:{n}: expected headword, [phonetic,] meaning, level: {cells!r}")
        if cells[0].lower() in have:
            skipped.append(cells[0])
            continue
        have.add(cells[0].lower())
        new.append(cells)
    todo = [c[0] for c in new if len(c) == 3]
    ipa = dict(zip(todo, espeak_ipa(todo))) if todo else {}
    # A phonetic of one's own may be written in IPA (then converted) or in the code set.
    added = [(c[0], ipa2code.convert(ipa[c[0]]), c[1], c[2]) if len(c) == 3 else
             (c[0], c[1] if c[1].isascii() else ipa2code.convert(c[1]), c[2], c[3]) for c in new]
    write_table(source, entries + added)
    print(f"{len(added)} added; {len(skipped)} already in the table: {' '.join(skipped)}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--source", type=pathlib.Path, default=HERE.parent.parent, help="project root")
    ap.add_argument("--add", type=pathlib.Path, help="file of new entries")
    args = ap.parse_args()
    try:
        if args.add:
            add(args.source, args.add)
        entries = load(args.source)
    except WordError as e:
        sys.exit(str(e))
    counts = {b: len(rows) for b, rows in banks(entries).items()}
    print("words: " + ", ".join(f"{b} {n}" for b, n in counts.items()))
    for p in target_problems(counts):
        print(f"words: {p}")


if __name__ == "__main__":
    main()
