#!/usr/bin/env python3
"""Checks the sentence corpus data/sentences/*.tsv (English TAB Chinese, UTF-8) and prints its
figures: pairs, lengths, near-duplicates and how many bank headwords the sentences use.
Exit status 1 on a hard error (separator, GBK, length, duplicate, near-duplicate, a side in the
wrong language); with --complete also when the corpus is not the disc's 34,085 pairs or a
headword of the 四级 bank is used by no sentence (the disc build checks it so)."""
import argparse
import collections
import pathlib
import re
import sys

SEPARATOR = "‖"  # the disc's separator between the two sides
MIN_WORDS, MAX_WORDS = 4, 30
# Two sentences whose word sets overlap this much (Jaccard) are one sentence written twice.
OVERLAP = 0.8
WORD = re.compile(r"[a-z0-9]+(?:['’.-][a-z0-9]+)*")
HAN = re.compile(r"[\u3400-\u9fff]")
LENGTH_BANDS = [(4, 6), (7, 9), (10, 12), (13, 15), (16, 18), (19, 21), (22, 25), (26, 30)]
# The order a learner climbs the banks (as in disctext.py), for the coverage figures.
BANK_ORDER = ["小学英语", "初中英语", "高中英语", "大学英语四级", "大学英语六级"]
HARD = ["separator", "GBK", "length", "language", "duplicate", "near-duplicate", "count", "coverage"]
# What the disc holds: the pairs its file is named for.
DISC_PAIRS = 34085

# Irregular forms, so that "taught" uses "teach"; the regular endings are undone by rule.
IRREGULAR = dict(p.split(":") for p in """
am:be is:be are:be was:be were:be been:be has:have had:have does:do did:do done:do went:go gone:go
made:make took:take taken:take came:come gave:give given:give got:get gotten:get saw:see seen:see
knew:know known:know thought:think told:tell said:say found:find felt:feel left:leave kept:keep
brought:bring bought:buy caught:catch taught:teach sought:seek fought:fight held:hold stood:stand
understood:understand wrote:write written:write drove:drive driven:drive rode:ride ridden:ride
rose:rise risen:rise broke:break broken:break spoke:speak spoken:speak chose:choose chosen:choose
froze:freeze frozen:freeze stole:steal stolen:steal woke:wake woken:wake wore:wear worn:wear
tore:tear torn:tear swore:swear sworn:swear bore:bear born:bear borne:bear began:begin begun:begin
drank:drink drunk:drink sang:sing sung:sing swam:swim swum:swim rang:ring rung:ring ran:run
sank:sink sunk:sink shrank:shrink shrunk:shrink sprang:spring sprung:spring ate:eat eaten:eat
fell:fall fallen:fall flew:fly flown:fly grew:grow grown:grow threw:throw thrown:throw drew:draw
drawn:draw blew:blow blown:blow shook:shake shaken:shake forgot:forget forgotten:forget
forgave:forgive forgiven:forgive hid:hide hidden:hide bit:bite bitten:bite lay:lie lain:lie
laid:lay paid:pay sold:sell sent:send spent:spend lent:lend built:build bent:bend meant:mean
met:meet led:lead fed:feed bled:bleed fled:flee slept:sleep swept:sweep wept:weep crept:creep
dealt:deal dreamt:dream learnt:learn burnt:burn spelt:spell spilt:spill lost:lose shot:shoot
sat:sit won:win dug:dig hung:hang stuck:stick struck:strike stung:sting swung:swing clung:cling
spun:spin heard:hear sold:sell wound:wind ground:grind bound:bind fought:fight overcame:overcome
forbade:forbid forbidden:forbid
knelt:kneel leapt:leap leant:lean smelt:smell lit:light slid:slide shone:shine bred:breed sped:speed
wove:weave woven:weave strove:strive striven:strive arose:arise arisen:arise awoke:awake awoken:awake
shown:show sewn:sew sown:sow mown:mow stank:stink spat:spit
children:child men:man women:woman feet:foot teeth:tooth mice:mouse geese:goose people:person
lives:life wives:wife knives:knife leaves:leaf halves:half shelves:shelf wolves:wolf thieves:thief
better:good best:good worse:bad worst:bad further:far furthest:far farther:far less:little
criteria:criterion phenomena:phenomenon data:datum analyses:analysis crises:crisis bases:basis
""".split())

PREFIXES = ["mis", "over", "under", "with", "out", "up", "fore", "re", "be"]


def words(text):
    """The words of an English side, lower case, without punctuation."""
    return WORD.findall(text.lower().replace("’", "'"))


def base_forms(word):
    """The word and the forms it may be an inflection of."""
    forms = {word}
    if word in IRREGULAR:
        forms.add(IRREGULAR[word])
    for prefix in PREFIXES:  # overheard, misled, undertook
        if word.startswith(prefix) and word[len(prefix):] in IRREGULAR:
            forms.add(prefix + IRREGULAR[word[len(prefix):]])
    if word.endswith("'s"):
        word = word[:-2]
        forms.add(word)
    n = len(word)

    def add(stem, *extra):
        if len(stem) >= 2:
            forms.add(stem)
            for e in extra:
                forms.add(stem + e)
            if len(stem) >= 3 and stem[-1] == stem[-2] and stem[-1] not in "aeiousz":
                forms.add(stem[:-1])  # stopped, running, bigger, travelled

    if word.endswith("ies") and n > 4:
        add(word[:-3], "y", "ie")
    elif word.endswith("es") and n > 3:
        add(word[:-2], "e")
    elif word.endswith("s") and not word.endswith("ss") and n > 3:
        add(word[:-1])
    if word.endswith("ied") and n > 4:
        add(word[:-3], "y")
    elif word.endswith("ed") and n > 3:
        add(word[:-2], "e")
    if word.endswith("ying") and n > 4:
        forms.add(word[:-4] + "ie")  # lying, dying
        add(word[:-4], "y")
    elif word.endswith("ing") and n > 4:
        add(word[:-3], "e")
    for end in ("ier", "iest"):
        if word.endswith(end) and n > len(end) + 1:
            add(word[:-len(end)], "y")
    for end in ("er", "est"):
        if word.endswith(end) and n > len(end) + 2:
            add(word[:-len(end)], "e")
    return forms


class Report:
    def __init__(self):
        self.errors = collections.OrderedDict((k, []) for k in HARD)
        self.notes = collections.OrderedDict()

    def fail(self, kind, message):
        self.errors[kind].append(message)

    def note(self, kind, message):
        self.notes.setdefault(kind, []).append(message)

    def ok(self):
        return not any(self.errors.values())


def read_pairs(folder, report):
    """[(place, english, chinese)] of every well-formed line under folder, in file order."""
    pairs = []
    files = sorted(folder.glob("*.tsv"))
    if not files:
        report.fail("separator", f"{folder}: no *.tsv files")
    for path in files:
        try:
            text = path.read_text(encoding="utf-8")
        except UnicodeDecodeError as e:
            report.fail("GBK", f"{path.name}: not UTF-8 at byte {e.start}")
            continue
        for n, line in enumerate(text.split("\n"), 1):
            where = f"{path.name}:{n}"
            if line.endswith("\r"):
                report.fail("separator", f"{where}: CR at the line end")
                line = line[:-1]
            if not line.strip():
                continue
            cells = line.split("\t")
            if len(cells) != 2:
                report.fail("separator", f"{where}: {len(cells) - 1} tabs in {line!r}")
                continue
            en, zh = cells
            if not en.strip() or not zh.strip():
                report.fail("separator", f"{where}: an empty side in {line!r}")
                continue
            if en != en.strip() or zh != zh.strip():
                report.fail("separator", f"{where}: blanks around a side of {line!r}")
            if SEPARATOR in line:
                report.fail("separator", f"{where}: {SEPARATOR} inside {line!r}")
            if any(ord(c) < 32 for c in en + zh):
                report.fail("separator", f"{where}: a control character in {line!r}")
            for side in (en, zh):
                try:
                    back = side.encode("gbk").decode("gbk")
                except UnicodeEncodeError as e:
                    report.fail("GBK", f"{where}: {side[e.start:e.end]!r} has no GBK code")
                    continue
                if back != side:
                    report.fail("GBK", f"{where}: {side!r} comes back from GBK as {back!r}")
            if HAN.search(en) or not re.search("[A-Za-z]", en):
                report.fail("language", f"{where}: English side {en!r}")
            if not HAN.search(zh):
                report.fail("language", f"{where}: Chinese side {zh!r} has no Chinese")
            pairs.append((where, en.strip(), zh.strip()))
    return pairs


def near_duplicates(token_lists):
    """Pairs (i, j) of sentences that are one word apart (a word replaced, added or left out)
    or share most of their words. Each sentence is hashed once whole and once with each word
    masked and once with each word left out, so the cost grows with the corpus, not its square."""
    whole, masked = {}, collections.defaultdict(list)
    for i, t in enumerate(token_lists):
        whole.setdefault(hash(tuple(t)), []).append(i)
        for k in range(len(t)):
            masked[hash(tuple(t[:k]) + (None,) + tuple(t[k + 1:]))].append(i)
    found = set()
    for ids in masked.values():
        for a in range(len(ids)):
            for b in range(a + 1, len(ids)):
                i, j = ids[a], ids[b]
                ti, tj = token_lists[i], token_lists[j]
                if i != j and ti != tj and len(ti) == len(tj) and sum(x != y for x, y in zip(ti, tj)) == 1:
                    found.add((min(i, j), max(i, j)))
    for i, t in enumerate(token_lists):
        for k in range(len(t)):
            for j in whole.get(hash(tuple(t[:k]) + tuple(t[k + 1:])), ()):
                if token_lists[j] == t[:k] + t[k + 1:]:
                    found.add((min(i, j), max(i, j)))
    found |= overlapping(token_lists)
    return sorted(found)


def overlapping(token_lists):
    """Pairs whose word sets have a Jaccard index of at least OVERLAP: prefix filtering, with
    each set's words in order of rarity, so that only sentences sharing a rare word meet."""
    sets = [frozenset(t) for t in token_lists]
    freq = collections.Counter(w for s in sets for w in s)
    index = collections.defaultdict(list)
    found = set()
    for i, s in enumerate(sets):
        if len(s) < 2:
            continue
        ordered = sorted(s, key=lambda w: (freq[w], w))
        # Two sets of Jaccard >= t share a word among the first |s| - ceil(t |s|) + 1 of each.
        prefix = len(s) - int(-(-OVERLAP * len(s) // 1)) + 1
        candidates = set()
        for w in ordered[:prefix]:
            candidates.update(index[w])
            index[w].append(i)
        for j in candidates:
            o = sets[j]
            if min(len(s), len(o)) < OVERLAP * max(len(s), len(o)):
                continue  # the sizes alone rule it out
            if len(s & o) >= OVERLAP * len(s | o) and token_lists[i] != token_lists[j]:
                found.add((j, i))
    return found


def load_headwords(source):
    """{bank: [headword]} of the banks the disc build makes from the master word table."""
    import disctext  # here: the checker itself runs without the word table's modules
    try:
        banks = disctext.load_banks(source)
    except disctext.DataError:
        return {}  # no word table (a fixture): coverage is only reported
    return {bank: [row[0] for row in rows] for bank, rows in banks.items()}


def covered(headwords, token_lists):
    """The headwords some sentence uses, in any inflected form; a phrase must stand as written
    but for the endings of its words."""
    forms = set()
    for w in {w for t in token_lists for w in t}:
        forms |= base_forms(w)
    text = "\n".join(" ".join(t) for t in token_lists)
    used = set()
    for hw in headwords:
        parts = words(hw)
        if len(parts) == 1 and parts[0] in forms:
            used.add(hw)
        elif len(parts) > 1 and re.search(r"\b" + r"[a-z]*\s+".join(map(re.escape, parts)) + r"[a-z]*\b", text):
            used.add(hw)
    return used


def check(source, report, coverage_bank="大学英语四级", show=10, complete=False):
    """Checks source/data/sentences; prints the figures; returns the number of pairs. Complete:
    the corpus must hold DISC_PAIRS pairs and use every headword of the coverage bank."""
    pairs = read_pairs(source / "data" / "sentences", report)
    token_lists, first = [], {}
    lengths = collections.Counter()
    for where, en, zh in pairs:
        t = words(en)
        token_lists.append(t)
        lengths[len(t)] += 1
        if not MIN_WORDS <= len(t) <= MAX_WORDS:
            report.fail("length", f"{where}: {len(t)} words: {en!r}")
        key = re.sub(r"\s+", "", en.lower())
        if key in first:
            report.fail("duplicate", f"{where}: {en!r} is {first[key]}")
        else:
            first[key] = where
        if en[-1] not in ".?!\"'”’":
            report.note("no end mark", f"{where}: {en!r}")
    for i, j in near_duplicates(token_lists):
        if re.sub(r"\s+", "", pairs[i][1].lower()) == re.sub(r"\s+", "", pairs[j][1].lower()):
            continue  # already an exact duplicate
        report.fail("near-duplicate", f"{pairs[i][0]} {pairs[i][1]!r} ~ {pairs[j][0]} {pairs[j][1]!r}")
    chinese = collections.Counter(zh for _, _, zh in pairs)
    for zh, n in chinese.items():
        if n > 1:
            report.note("Chinese side shared", f"{zh!r} by {n} sentences")

    print(f"sentences: {len(pairs)} pairs, {len(first)} distinct, "
          f"{sum(k * v for k, v in lengths.items()) / max(len(pairs), 1):.1f} words on average")
    print("sentences: words " + ", ".join(
        f"{lo}-{hi}: {sum(lengths[n] for n in range(lo, hi + 1))}" for lo, hi in LENGTH_BANDS))
    banks = load_headwords(source)
    for bank, hws in banks.items():
        used = covered(hws, token_lists)
        missing = [h for h in hws if h not in used]
        print(f"sentences: headwords of {bank} used: {len(hws) - len(missing)} of {len(hws)}"
              f" ({100 * (len(hws) - len(missing)) / max(len(hws), 1):.0f} %)")
        if bank == coverage_bank and missing:
            print(f"sentences: {bank} not yet used: " + " ".join(missing[:show])
                  + (f" ... and {len(missing) - show} more" if len(missing) > show else ""))
            if complete:
                for h in missing:
                    report.fail("coverage", f"{bank}: {h!r} is used by no sentence")
    if complete and len(pairs) != DISC_PAIRS:
        report.fail("count", f"{len(pairs)} pairs, the disc's file holds {DISC_PAIRS}")
    for kind, messages in report.notes.items():
        print(f"sentences: note: {kind}: {len(messages)}")
        for m in messages[:show]:
            print(f"  {m}")
    for kind, messages in report.errors.items():
        if messages:
            print(f"sentences: {kind}: {len(messages)} problem(s)")
            for m in messages[:show]:
                print(f"  {m}")
            if len(messages) > show:
                print(f"  ... and {len(messages) - show} more")
    return len(pairs)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--source", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent.parent,
                    help="project root")
    ap.add_argument("--show", type=int, default=10, help="problems and missing headwords listed per kind")
    ap.add_argument("--complete", action="store_true", help="the corpus as the disc takes it: all its pairs, full coverage")
    args = ap.parse_args()
    report = Report()
    check(args.source, report, show=args.show, complete=args.complete)
    if not report.ok():
        print("sentences: FAILED")
        sys.exit(1)


if __name__ == "__main__":
    main()
