#!/usr/bin/env python3
"""British-English IPA (as espeak-ng prints it with --ipa=3) to the byte code set of the
phonetic font: E ə, A æ, Q ʌ, C ɔ, W θ, T ð, F ʃ, V ʒ, N ŋ, Z ɛ, : ː, 5 ˈ, 7 ˌ; other
ASCII bytes show themselves."""
import sys

# Longest sequences first; the joiner U+200D has been removed before.
UNITS = [
    ("tʃ", "tF"), ("dʒ", "dV"),
    ("eɪ", "ei"), ("aɪ", "ai"), ("ɔɪ", "Ci"), ("əʊ", "Eu"), ("oʊ", "Eu"), ("aʊ", "au"),
    ("ɪə", "iE"), ("iə", "iE"), ("eə", "ZE"), ("ɛə", "ZE"), ("ʊə", "uE"),
    ("iː", "i:"), ("ɜː", "E:"), ("ɑː", "a:"), ("ɔː", "C:"), ("uː", "u:"),
    ("ɪ", "i"), ("i", "i"), ("ᵻ", "i"), ("ʊ", "u"), ("u", "u"), ("ə", "E"), ("ɚ", "E"),
    ("ɐ", "E"), ("ʌ", "Q"), ("ɒ", "C"), ("ɔ", "C"), ("ɛ", "e"), ("e", "e"), ("a", "A"),
    ("æ", "A"), ("ɑ", "a"), ("ɜ", "E"), ("o", "C"),
    ("θ", "W"), ("ð", "T"), ("ʃ", "F"), ("ʒ", "V"), ("ŋ", "N"), ("ɡ", "g"), ("ɹ", "r"),
    ("ɾ", "t"), ("ʔ", "t"), ("x", "k"), ("ɬ", "l"),
    ("ː", ":"), ("ˈ", "5"), ("ˌ", "7"),
]
UNITS.sort(key=lambda u: -len(u[0]))
PLAIN = set("pbtdkgfvszhmnlrwj")
VOWEL_START = set("iEAQCueaZ")  # first byte of every vowel unit of the output (ZE: ɛə)
IGNORED = {"\u200d", "\u0329", "\u0306", "\u02de", "-", "'"}
ONSETS = {
    "pl", "pr", "bl", "br", "tr", "dr", "kl", "kr", "gl", "gr", "fl", "fr", "Wr", "Fr",
    "sp", "st", "sk", "sm", "sn", "sl", "sw", "kw", "tw", "dw", "gw", "Ww", "pj", "bj", "tj",
    "dj", "kj", "gj", "mj", "nj", "fj", "vj", "hj", "lj", "sj", "zj", "spl", "spr", "str", "skr",
    "skw", "spj", "stj", "skj",
}


class UnknownSymbol(ValueError):
    pass


def tokens(ipa):
    """The IPA text as a list of output units (each a code-set string)."""
    ipa = "".join(ch for ch in ipa if ch not in IGNORED)
    out, i = [], 0
    while i < len(ipa):
        ch = ipa[i]
        for src, dst in UNITS:
            if ipa.startswith(src, i):
                out.append(dst)
                i += len(src)
                break
        else:
            if ch in PLAIN:
                out.append(ch)
                i += 1
            else:
                raise UnknownSymbol(f"unknown symbol {ch!r} (U+{ord(ch):04X}) in {ipa!r}")
    return out


def is_vowel(unit):
    return unit[0] in VOWEL_START and unit not in ("5", "7")


def convert(ipa):
    """Each word of a phrase on its own; words stay apart by one blank."""
    return " ".join(convert_word(w) for w in ipa.split())


def convert_word(ipa):
    """espeak puts a stress mark right before the stressed vowel; dictionaries put it before
    the syllable, so the mark moves back over the longest legal onset."""
    units = tokens(ipa)
    result = []
    for u in units:
        if u in ("5", "7"):
            # consonants since the last vowel (or word start)
            k = len(result)
            while k > 0 and not is_vowel(result[k - 1]) and result[k - 1] not in ("5", "7"):
                k -= 1
            run = result[k:]
            if k == 0:
                split = 0
            else:
                split = len(run)
                for n in range(len(run), 0, -1):
                    onset = "".join(run[len(run) - n:])
                    if n == 1 and run[-1] != "N" or onset in ONSETS:
                        split = len(run) - n
                        break
            result.insert(k + split, u)
        else:
            result.append(u)
    vowels = sum(1 for u in result if is_vowel(u))
    if vowels <= 1:
        result = [u for u in result if u not in ("5", "7")]
    # espeak marks each part of a long word or compound primary ("superficial", "ice-cream");
    # a word has one primary stress, the last one, and the earlier ones become secondary.
    last = max((i for i, u in enumerate(result) if u == "5"), default=-1)
    result = ["7" if u == "5" and i < last else u for i, u in enumerate(result)]
    text = "".join(result)
    # A secondary stress at the very start before a primary one is common in espeak output
    # for short compounds; keep it, dictionaries do the same.
    return text


def main(argv):
    for line in sys.stdin:
        line = line.rstrip("\n")
        if line:
            print(convert(line))


if __name__ == "__main__":
    main(sys.argv)
