#!/usr/bin/env python3
"""Reads a built disc folder back the way the programs will and reports what is wrong, then
the counts. Exit status 1 when anything is wrong."""
import argparse
import pathlib
import shutil
import struct
import subprocess
import sys
import wave

# Written out here rather than taken from the generator, so that the check stands on its own.
CODE_SET = {
    "E": "ə", "A": "æ", "Q": "ʌ", "C": "ɔ", "W": "θ", "T": "ð", "F": "ʃ", "V": "ʒ", "N": "ŋ",
    "Z": "ɛ", ":": "ː", "5": "ˈ", "7": "ˌ",
}
PHONETIC_BYTES = frozenset("pbtdkgfvszhmnlrwj" "iuea" "".join(CODE_SET) + " ")
SENTENCE_FILE = "sentence34085.txt"
LESSON_FILES = ["yinbiao.txt", "发音规则.txt", "字母组合.txt"]
PICTURES = {  # name -> (format, width, height); None: any size
    "volumebit.bmp": ("bmp", None), "volumeframen.bmp": ("bmp", None),
    "point.gif": ("gif", (12, 12)), "check1.BMP": ("bmp", None), "wrong1.BMP": ("bmp", None),
    "help01.bmp": ("bmp", None), "microphone.bmp": ("bmp", (163, 131)), "setup.jpg": ("jpeg", (288, 184)),
}
# The knob's left edge runs from 20 to 100 in the frame, so the frame must be wider than
# 100 + the knob, and hold it twice (volume above speed).
KNOB_RANGE = (20, 100)
FONT_FAMILY = "DFPhonetic"
# The banks from the bottom up, each holding the one before it, and about the sizes of the
# syllabus lists they stand for.
BANK_SIZES = {"小学英语": 700, "初中英语": 1600, "高中英语": 3500, "大学英语四级": 4500, "大学英语六级": 6000}
SIZE_SLACK = 0.05


class Check:
    def __init__(self):
        self.errors = {}

    def fail(self, kind, message):
        self.errors.setdefault(kind, []).append(message)

    def report(self):
        for kind, messages in self.errors.items():
            print(f"disc check: {kind}: {len(messages)} problem(s)")
            for m in messages[:10]:
                print(f"  {m}")
            if len(messages) > 10:
                print(f"  ... and {len(messages) - 10} more")
        return not self.errors


def gbk_lines(path, check, kind):
    """The lines of a GBK text with CR LF ends, as the programs' line lists read them."""
    data = path.read_bytes()
    try:
        text = data.decode("gbk")
    except UnicodeDecodeError as e:
        check.fail(kind, f"{path.name}: not GBK at byte {e.start}")
        return []
    if text and not text.endswith("\r\n"):
        check.fail(kind, f"{path.name}: last line has no CR LF")
    lines = text.split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    if any("\r" in l or "\n" in l for l in lines):
        check.fail(kind, f"{path.name}: a line end other than CR LF")
    return lines


def listing(folder):
    """Names in a folder exactly as stored, so that a case slip is seen on any file system."""
    try:
        return set(p.name for p in folder.iterdir())
    except OSError:
        return set()


def check_pcm(path, check, kind):
    try:
        with wave.open(str(path)) as w:  # wave accepts only uncompressed PCM
            if w.getsampwidth() != 2 or w.getnchannels() not in (1, 2) or w.getnframes() == 0:
                check.fail(kind, f"{path}: {w.getnchannels()} ch, {8 * w.getsampwidth()} bit, {w.getnframes()} frames")
    except (OSError, wave.Error, EOFError) as e:
        check.fail(kind, f"{path}: not a PCM WAV file ({e})")


VOWELS = ["i:", "E:", "a:", "C:", "u:", "ei", "ai", "Ci", "Eu", "au", "iE", "ZE", "uE",
          "i", "E", "A", "Q", "C", "u", "e", "a"]


def syllables(code):
    n, i = 0, 0
    while i < len(code):
        unit = next((v for v in VOWELS if code.startswith(v, i)), None)
        n += unit is not None
        i += len(unit) if unit else 1
    return n


def stress_problem(ph):
    """A word has one primary stress; a word of one syllable none."""
    words = ph.split(" ")
    for w in words:
        if w.count("5") > 1:
            return f"{w!r} has {w.count('5')} primary stresses"
        if len(words) == 1 and syllables(w) > 1 and "5" not in w:
            return f"{w!r} has no primary stress"
    return None


def check_banks(disc, check):
    ebook = disc / "Ebook.txt"
    books = gbk_lines(ebook, check, "banks") if ebook.is_file() else []
    if not books:
        check.fail("banks", "Ebook.txt is missing or empty")
    headwords, counts, previous = {}, {}, None
    for book in books:
        path = disc / "Worddata" / f"{book}.dst"
        if not path.is_file():
            check.fail("banks", f"Ebook.txt names {book!r}, but {path.name} is missing")
            continue
        data = path.read_bytes()
        lines = gbk_lines(path, check, "banks")
        if lines and "\r\n".join(lines).encode("gbk") + b"\r\n" != data:
            check.fail("banks", f"{path.name}: does not survive a GBK round trip")
        seen = set()
        for n, line in enumerate(lines, 1):
            p1, p2 = line.find("["), line.find("]")
            where = f"{book}.dst:{n}: {line!r}"
            if p1 <= 0 or p2 < p1:
                check.fail("bank lines", f"{where}: not headword[phonetic]meaning")
                continue
            hw, ph, meaning = line[:p1], line[p1 + 1:p2], line[p2 + 1:]
            if hw != hw.strip() or not ph.strip() or not meaning.strip():
                check.fail("bank lines", f"{where}: empty part or blank before '['")
            if "[" in meaning or "]" in meaning or ";" in meaning or any(not s for s in meaning.split("；")):
                check.fail("bank lines", f"{where}: senses must be separated by one '；'")
            if set(ph) - PHONETIC_BYTES:
                check.fail("phonetics", f"{where}: {''.join(sorted(set(ph) - PHONETIC_BYTES))!r} outside the code set")
            elif stress_problem(ph):
                check.fail("phonetics", f"{where}: {stress_problem(ph)}")
            if hw.lower() in seen:
                check.fail("bank lines", f"{where}: {hw!r} twice in the bank")
            seen.add(hw.lower())
            headwords.setdefault(hw.lower(), hw)
        # Each bank holds the one below it, as the syllabus lists do.
        if previous is not None and not previous[1] <= set(lines):
            missing = sorted(previous[1] - set(lines))
            check.fail("banks", f"{book} lacks {len(missing)} entries of {previous[0]}, e.g. {missing[0]!r}")
        previous = (book, set(lines))
        counts[book] = len(lines)
    if list(counts) != list(BANK_SIZES):
        check.fail("banks", f"Ebook.txt lists {' '.join(books)}, not {' '.join(BANK_SIZES)}")
    for book, want in BANK_SIZES.items():
        if book in counts and abs(counts[book] - want) > want * SIZE_SLACK:
            check.fail("banks", f"{book} has {counts[book]} entries, about {want} wanted")
    return counts, list(headwords.values())


def check_sounds(disc, headwords, check):
    index = disc / "br.tif"
    lines = gbk_lines(index, check, "sound index") if index.is_file() else []
    if not lines or lines[0].strip() != "[Mywav]":
        check.fail("sound index", "br.tif is missing or does not start with [Mywav]")
    sounds = {}
    for line in lines[1:]:
        key, eq, value = line.partition("=")
        if not eq or line.startswith("["):
            check.fail("sound index", f"br.tif: {line!r} is not a key=value line of [Mywav]")
            continue
        if key.strip().lower() in sounds:
            check.fail("sound index", f"br.tif: {key!r} twice")
        sounds[key.strip().lower()] = value.strip()
    folders = {}
    for hw in headwords:
        value = sounds.get(hw.lower(), "")
        if not value:
            check.fail("sound index", f"{hw!r} has no sound")
            continue
        # The trainer takes the folder letter from the entry at some sites and from the file
        # name at others; both must lead to the file.
        if value[0].lower() != hw[0].lower():
            check.fail("sound index", f"{hw!r}: {value!r} does not start with the headword's letter")
        letter = value[0].lower()
        if letter not in folders:
            folders[letter] = listing(disc / "br" / letter)
        if value not in folders[letter]:
            check.fail("sound files", f"{hw!r}: br/{letter}/{value} is missing")
    wavs = sorted(disc.rglob("*.wav"))
    for path in wavs:
        check_pcm(path, check, "sound files")
    if "good0001.wav" not in listing(disc / "br" / "g"):
        check.fail("sound files", "br/g/good0001.wav is missing")
    return len(wavs)


def check_sentences(disc, check):
    path = disc / "Worddata" / SENTENCE_FILE
    if not path.is_file():
        check.fail("sentences", f"Worddata/{SENTENCE_FILE} is missing")
        return 0
    lines, seen = gbk_lines(path, check, "sentences"), set()
    for n, line in enumerate(lines, 1):
        parts = line.split("‖")
        if len(parts) != 2 or not parts[0].strip() or not parts[1].strip():
            check.fail("sentences", f"line {n}: {line!r} is not English‖中文")
        elif parts[0] in seen:
            check.fail("sentences", f"line {n}: {parts[0]!r} again")
        else:
            seen.add(parts[0])
    return len(lines)


def check_lessons(disc, check):
    folder = disc / "yb48"
    names = listing(folder)
    for name in LESSON_FILES:
        lines = gbk_lines(folder / name, check, "lessons") if name in names else None
        if lines is None or len(lines) != 48 or not all(l.strip() for l in lines):
            check.fail("lessons", f"yb48/{name}: needs 48 non-empty lines, has {len(lines or [])}")
    for n in range(1, 49):
        if f"yb48_{n}.wav" not in names:
            check.fail("lessons", f"yb48/yb48_{n}.wav is missing")


def picture_size(path, kind):
    """(width, height) from a walk over the whole file: every part must be where its header
    says, so a cut or padded file fails."""
    data = path.read_bytes()
    if kind == "bmp":
        if data[:2] != b"BM":
            raise ValueError("no BM signature")
        size, offset, header, w, h, planes, bits, compression = struct.unpack_from("<I4xIIiiHHI", data, 2)
        if header < 40 or planes != 1 or compression != 0 or bits not in (1, 4, 8, 24, 32):
            raise ValueError(f"unusual bitmap (header {header}, {bits} bit, compression {compression})")
        stride = (w * bits + 31) // 32 * 4
        if size != len(data) or offset + stride * abs(h) > len(data):
            raise ValueError("pixel data does not fit the header")
        return w, abs(h)
    if kind == "gif":
        if data[:6] not in (b"GIF87a", b"GIF89a"):
            raise ValueError("no GIF signature")
        w, h, flags = struct.unpack_from("<HHB", data, 6)
        i = 13 + (3 << ((flags & 7) + 1) if flags & 0x80 else 0)
        images = 0
        while data[i] != 0x3B:
            if data[i] == 0x21:  # extension: label, then sub-blocks
                i += 2
            elif data[i] == 0x2C:  # image: descriptor, local table, LZW size, sub-blocks
                f = data[i + 9]
                i += 10 + (3 << ((f & 7) + 1) if f & 0x80 else 0) + 1
                images += 1
            else:
                raise ValueError(f"unknown block {data[i]:#x}")
            while data[i]:
                i += data[i] + 1
            i += 1
        if not images:
            raise ValueError("no image")
        return w, h
    if kind == "jpeg":
        if data[:2] != b"\xff\xd8" or data[-2:] != b"\xff\xd9":
            raise ValueError("no JPEG start or end marker")
        i, size = 2, None
        while data[i] == 0xFF and data[i + 1] != 0xDA:  # up to the start of the scan
            marker, length = data[i + 1], struct.unpack_from(">H", data, i + 2)[0]
            if marker in (0xC0, 0xC1, 0xC2):
                h, w = struct.unpack_from(">HH", data, i + 5)
                size = (w, h)
            i += 2 + length
        if size is None or data[i] != 0xFF:
            raise ValueError("no frame header before the scan")
        return size
    raise ValueError(kind)


def check_pictures(disc, check):
    names, sizes = listing(disc), {}
    identify = shutil.which("identify")
    for name, (kind, size) in PICTURES.items():
        if name not in names:
            check.fail("pictures", f"{name} is missing")
            continue
        try:
            sizes[name] = got = picture_size(disc / name, kind)
        except (ValueError, IndexError, struct.error) as e:
            check.fail("pictures", f"{name}: {e}")
            continue
        if size and got != size:
            check.fail("pictures", f"{name} is {got[0]} x {got[1]}, not {size[0]} x {size[1]}")
        if identify:  # a full decode as well, where ImageMagick is at hand
            r = subprocess.run([identify, "-regard-warnings", "-format", "%w %h", str(disc / name)],
                               capture_output=True, text=True)
            if r.returncode != 0 or r.stdout.split() != [str(got[0]), str(got[1])]:
                check.fail("pictures", f"{name}: does not decode ({r.stderr.strip()})")
    if "volumebit.bmp" in sizes and "volumeframen.bmp" in sizes:
        (kw, kh), (fw, fh) = sizes["volumebit.bmp"], sizes["volumeframen.bmp"]
        if fw < KNOB_RANGE[1] + kw or fh < 2 * kh:
            check.fail("pictures", f"slider frame {fw} x {fh} cannot carry two {kw} x {kh} knobs over offsets 20..100")


def check_video(disc, check):
    path = disc / "mivu.avi"
    if not path.is_file():
        check.fail("video", "mivu.avi is missing")
        return
    data = path.read_bytes()
    if data[:4] != b"RIFF" or data[8:12] != b"AVI " or struct.unpack_from("<I", data, 4)[0] + 8 != len(data):
        check.fail("video", "mivu.avi is not a whole AVI file")
        return
    avih, strh = data.find(b"avih"), data.find(b"strh")
    frames, w, h = struct.unpack_from("<16xI12xII", data, avih + 8)
    kind, codec = data[strh + 8:strh + 12], data[strh + 12:strh + 16]
    if kind != b"vids" or codec.upper() not in (b"MSVC", b"CRAM", b"CVID"):
        check.fail("video", f"mivu.avi: stream {kind!r} {codec!r}, not MS Video 1 or Cinepak")
    if not (0 < w <= 400 and 0 < h <= 420) or frames < 10:
        check.fail("video", f"mivu.avi: {w} x {h}, {frames} frames; must fit 400 x 420")


def check_font(disc, check):
    path = disc / "DFHGWPRN.TTF"
    if not path.is_file():
        check.fail("font", "DFHGWPRN.TTF is missing")
        return
    try:
        from fontTools import agl
        from fontTools.ttLib import TTFont
    except ImportError:
        check.fail("font", "fontTools is missing: run the checker with Debian's python3 (python3-fonttools)")
        return
    font = TTFont(str(path))
    family = font["name"].getName(1, 3, 1, 0x409)
    if family is None or str(family) != FONT_FAMILY:
        check.fail("font", f"family is {family}, not {FONT_FAMILY}")
    cmap = font.getBestCmap()
    glyphs = font["glyf"]
    for cp in range(0x21, 0x7F):
        want = CODE_SET.get(chr(cp), chr(cp))
        name = cmap.get(cp)
        if name is None:
            check.fail("font", f"{chr(cp)!r} has no glyph")
        elif agl.toUnicode(name) != want:
            check.fail("font", f"{chr(cp)!r} shows {name} ({agl.toUnicode(name)!r}), not {want!r}")
        elif glyphs[name].numberOfContours == 0:
            check.fail("font", f"{chr(cp)!r}: glyph {name} is empty")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("disc", type=pathlib.Path, help="the folder KIRDOVE/Sarnolet")
    ap.add_argument("--program", action="append", default=[], help="a program file the disc must hold")
    args = ap.parse_args()
    disc, check = args.disc, Check()
    if not disc.is_dir():
        sys.exit(f"disc check: {disc} is not a folder")
    counts, headwords = check_banks(disc, check)
    sound_files = check_sounds(disc, headwords, check)
    sentences = check_sentences(disc, check)
    check_lessons(disc, check)
    check_pictures(disc, check)
    check_video(disc, check)
    check_font(disc, check)
    for name in args.program:
        if name not in listing(disc) or (disc / name).read_bytes()[:2] != b"MZ":
            check.fail("programs", f"{name} is missing or not a Windows program")
    files = [p for p in disc.rglob("*") if p.is_file()]
    size = sum(p.stat().st_size for p in files)
    ok = check.report()
    print("disc check: banks " + ", ".join(f"{b} {n}" for b, n in counts.items()))
    print(f"disc check: {len(counts)} banks, {len(headwords)} headwords, {sentences} sentences, {sound_files} sound files, "
          f"{len(files)} files, {size / 1e6:.1f} MB" + ("" if ok else " -- FAILED"))
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
