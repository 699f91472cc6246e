"""The disc's text files: word banks, bank list, sentence corpus, phonetic lessons and the
sound index, all GBK with CR LF, made from the UTF-8 tables under data/."""
import pathlib
import re

import discwords

# The phonetic font's code set: byte -> IPA symbol it shows. Every other ASCII byte shows itself.
CODE_SET = {
    "E": "ə", "A": "æ", "Q": "ʌ", "C": "ɔ", "W": "θ", "T": "ð", "F": "ʃ", "V": "ʒ", "N": "ŋ",
    "Z": "ɛ", ":": "ː", "5": "ˈ", "7": "ˌ",
}

SENTENCE_FILE = "sentence34085.txt"
LESSON_FILES = ["yinbiao.txt", "发音规则.txt", "字母组合.txt"]
SENTENCE_SEPARATOR = "‖"  # A1 AC in GBK
CRLF = "\r\n"


class DataError(ValueError):
    pass


def gbk(text, where):
    try:
        return text.encode("gbk")
    except UnicodeEncodeError as e:
        raise DataError(f"{where}: {text[e.start:e.end]!r} has no GBK code") from None


def write_lines(path, lines, where):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"".join(gbk(l, where) + b"\r\n" for l in lines))


def read_table(path, columns):
    rows = []
    for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip():
            continue
        cells = line.split("\t")
        if len(cells) != columns or not all(c.strip() for c in cells):
            raise DataError(f"{path}:{n}: expected {columns} non-empty columns: {line!r}")
        rows.append([c.strip() for c in cells])
    return rows


def load_banks(source):
    """{bank: [(headword, phonetic, meaning)]}, made from the master word table, in the order a
    learner climbs them."""
    try:
        return discwords.banks(discwords.load(source))
    except discwords.WordError as e:
        raise DataError(str(e)) from None


def headword_phonetics(banks):
    """Each headword once, with its phonetic from the first bank that has it."""
    seen = {}
    for rows in banks.values():
        for hw, ph, _ in rows:
            seen.setdefault(hw, ph)
    return seen


def load_sentences(source):
    pairs, seen = [], set()
    for path in sorted((source / "data" / "sentences").glob("*.tsv")):
        for en, zh in read_table(path, 2):
            if SENTENCE_SEPARATOR in en + zh:
                raise DataError(f"{path}: separator inside {en!r}")
            if en in seen:
                continue
            seen.add(en)
            pairs.append((en, zh))
    return pairs


def sound_file_names(headwords):
    """headword -> sound file name: lower case ASCII, blanks as "_", other punctuation
    dropped, ".wav"; it starts with the headword's first letter (the sound folder is named by
    it) and a clash gets a number ("cd", "cd2")."""
    names, taken = {}, set()
    for hw in headwords:
        first = hw[0].lower()
        if not (first.isascii() and first.isalnum()):
            raise DataError(f"headword {hw!r} must start with an ASCII letter or digit")
        stem = re.sub(r"[^a-z0-9_-]", "", re.sub(r"\s+", "_", hw.strip().lower()))
        n, name = 1, stem
        while name in taken:
            n += 1
            name = f"{stem}{n}"
        taken.add(name)
        names[hw] = name + ".wav"
    return names


def sound_path(file_name):
    """Path of a word sound inside the disc folder: br/<first letter>/<file>."""
    return pathlib.PurePosixPath("br", file_name[0], file_name)


def write_text_files(source, out, banks, sound_names):
    """Writes everything textual; returns the counts for the summary."""
    write_lines(out / "Ebook.txt", list(banks), "Ebook.txt")
    for name, rows in banks.items():
        write_lines(out / "Worddata" / f"{name}.dst", [f"{hw}[{ph}]{m}" for hw, ph, m in rows],
                    f"bank {name}")
    pairs = load_sentences(source)
    write_lines(out / "Worddata" / SENTENCE_FILE,
                [en + SENTENCE_SEPARATOR + zh for en, zh in pairs], "sentences")
    for name in LESSON_FILES:
        lines = [l.rstrip() for l in (source / "data" / "yb48" / name).read_text(encoding="utf-8").splitlines()]
        if len(lines) != 48 or not all(lines):
            raise DataError(f"data/yb48/{name}: needs 48 non-empty lines, has {len(lines)}")
        write_lines(out / "yb48" / name, lines, f"yb48/{name}")
    # INI text: the reader matches keys without regard to case, so a key must not repeat.
    keys = {}
    for hw in sound_names:
        if hw.lower() in keys:
            raise DataError(f"headwords {keys[hw.lower()]!r} and {hw!r} differ only in case")
        if "=" in hw or hw != hw.strip():
            raise DataError(f"headword {hw!r} cannot be a sound-index key")
        keys[hw.lower()] = hw
    write_lines(out / "br.tif", ["[Mywav]"] + [f"{hw}={f}" for hw, f in sound_names.items()], "br.tif")
    return {"banks": len(banks), "entries": sum(len(r) for r in banks.values()), "sentences": len(pairs)}
