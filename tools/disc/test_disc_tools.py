#!/usr/bin/env python3
"""What the disc relies on that the disc check cannot see: the word table's entry rules and its
cumulative banks, headword to sound file name, code-set phonetic to espeak-ng phonemes (checked
by a round trip through espeak-ng), and the sentence corpus checker."""
import contextlib
import io
import pathlib
import shutil
import sys
import tempfile
import unittest
import wave

HERE = pathlib.Path(__file__).resolve().parent
sys.dont_write_bytecode = True  # no caches in the source tree
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent))
import checksentences  # noqa: E402
import discsound  # noqa: E402
import disctext  # noqa: E402
import discwords  # noqa: E402
import ipa2code  # noqa: E402

ROOT = HERE.parent.parent
ESPEAK = shutil.which("espeak-ng")


class WordTable(unittest.TestCase):
    def test_entry_rules(self):
        cases = [  # headword, phonetic, meaning, what is wrong ("" for nothing)
            ("about", "E5baut", "prep.关于；adv.大约", ""),
            ("cat", "kAt", "n.猫", ""),
            ("aware", "E5wZE", "adj.意识到的", ""),                 # ZE is one vowel
            ("according to", "E5kC:diN tu:", "prep.根据，按照", ""),
            ("pick up", "pik Qp", "v.捡起；接（人）", ""),           # a phrase may lack one
            ("superficial", "5su:pE5fiFEl", "adj.表面的", "2 primary stresses"),
            ("aware", "EwZE", "adj.意识到的", "no primary stress"),
            ("cat", "5kAt", "n.猫", "one syllable and a stress mark"),
            ("cat", "kAt", "n.猫;猫科动物", "ASCII ';'"),
            ("cat", "kAt", "n.猫；；猫科动物", "empty sense"),
            ("cat", "kAt", "猫", "part of speech"),
            ("cat", "kAt", "n.猫，adj.像猫的", "inside a sense"),
            ("cat", "kAt", "n.猫€", "no GBK code"),
            ("cat ", "kAt", "n.猫", "blanks at an end"),
            ("'tis", "tiz", "pron.它是", "ASCII letter or digit"),
            ("cat", "kAx", "n.猫", "outside the code set"),
        ]
        for hw, ph, meaning, wrong in cases:
            with self.subTest(hw=hw, ph=ph, meaning=meaning):
                problems = " | ".join(discwords.entry_problems(hw, ph, meaning))
                if wrong:
                    self.assertIn(wrong, problems)
                else:
                    self.assertEqual(problems, "")

    def test_banks_are_cumulative(self):
        entries = [("a", "ei", "art.一", "小学"), ("bee", "bi:", "n.蜜蜂", "初中"), ("cite", "sait", "vt.引用", "六级")]
        banks = discwords.banks(entries)
        self.assertEqual(list(banks), ["小学英语", "初中英语", "高中英语", "大学英语四级", "大学英语六级"])
        self.assertEqual([len(b) for b in banks.values()], [1, 2, 2, 2, 3])
        self.assertEqual(banks["大学英语六级"][2], ("cite", "sait", "vt.引用"))


class SoundFileNames(unittest.TestCase):
    def test_scheme(self):
        names = disctext.sound_file_names(["New Year", "o'clock", "T-shirt", "CD", "cd", "Mr"])
        self.assertEqual(names, {"New Year": "new_year.wav", "o'clock": "oclock.wav", "T-shirt": "t-shirt.wav",
                                 "CD": "cd.wav", "cd": "cd2.wav", "Mr": "mr.wav"})
        self.assertEqual(str(disctext.sound_path("new_year.wav")), "br/n/new_year.wav")

    def test_every_bank_word_gets_an_ascii_name_under_its_own_letter(self):
        words = disctext.headword_phonetics(disctext.load_banks(ROOT))
        names = disctext.sound_file_names(words)
        self.assertEqual(len(set(names.values())), len(words))
        for hw, name in names.items():
            self.assertTrue(name.isascii() and name.endswith(".wav") and name[0] == hw[0].lower(), (hw, name))

    def test_a_headword_must_start_with_a_letter_or_digit(self):
        with self.assertRaises(disctext.DataError):
            disctext.sound_file_names(["'tis"])


class SentenceChecker(unittest.TestCase):
    GOOD = ["We went to the beach last Sunday.\t上星期天我们去了海边。",
            "She has taught maths at this school for years.\t她在这所学校教了多年数学。",
            "Could you tell me the way to the station?\t你能告诉我去车站的路吗？"]

    def run_check(self, lines, words=("teach\tti:tF\tv.教\t四级",), complete=False):
        with tempfile.TemporaryDirectory() as tmp:
            root = pathlib.Path(tmp)
            (root / "data" / "sentences").mkdir(parents=True)
            (root / "data" / "words").mkdir(parents=True)
            (root / "data" / "sentences" / "part-x-01.tsv").write_bytes("".join(l + "\n" for l in lines).encode())
            (root / "data" / "words" / "t.tsv").write_text("".join(l + "\n" for l in words), encoding="utf-8")
            report, out = checksentences.Report(), io.StringIO()
            with contextlib.redirect_stdout(out):
                count = checksentences.check(root, report, complete=complete)
        return report, out.getvalue(), count

    def test_a_good_corpus_passes_and_reports_its_figures(self):
        report, out, count = self.run_check(self.GOOD)
        self.assertTrue(report.ok(), report.errors)
        self.assertEqual(count, 3)
        self.assertIn("sentences: 3 pairs, 3 distinct", out)
        self.assertIn("4-6: 0, 7-9: 3,", out)
        self.assertIn("headwords of 大学英语四级 used: 1 of 1 (100 %)", out)  # "taught"

    def test_each_hard_error_is_found(self):
        cases = [  # (bad line added to the good ones, kind of error)
            ("We went to the beach.\t我们去了海边。\textra", "separator"),
            ("No tab at all in this line.", "separator"),
            ("We went to the sea‖ last week.\t上周我们去了海边。", "separator"),
            (" I am ready to go now.\t我准备好走了。", "separator"),
            ("I am ready to go.\t\t", "separator"),
            ("The price was 5 €.\t价格是五欧元。", "GBK"),
            ("Stop.\t停下。", "length"),
            ("Go now, please.\t请马上走。", "length"),
            (" ".join(["word"] * 31) + ".\t三十一个词。", "length"),
            ("I am ready to go now.\tI am ready.", "language"),
            ("I am ready to go 现在.\t我准备好马上出发了。", "language"),
            ("we went  to the beach LAST sunday.\t上周日我们去了海滩。", "duplicate"),
            ("We went to the park last Sunday.\t上星期天我们去了公园。", "near-duplicate"),
            ("We went to the beach last Sunday morning.\t上星期天上午我们去了海边。", "near-duplicate"),
            ("We went to beach last Sunday.\t上星期天我们去了海边。", "near-duplicate"),
            ("Last Sunday we went to the beach.\t上个周日我们去了海边。", "near-duplicate"),
        ]
        for line, kind in cases:
            with self.subTest(line=line):
                report, out, _ = self.run_check(self.GOOD + [line])
                self.assertEqual([k for k, m in report.errors.items() if m], [kind])
                self.assertIn(f"sentences: {kind}: 1 problem(s)", out)

    def test_the_disc_takes_the_corpus_whole_and_covering_its_bank(self):
        words = ("teach\tti:tF\tv.教\t四级", "tiger\t5taigE\tn.老虎\t四级")
        report, out, _ = self.run_check(self.GOOD, words)
        self.assertTrue(report.ok(), report.errors)  # while the corpus grows
        report, out, _ = self.run_check(self.GOOD, words, complete=True)
        self.assertEqual(len(report.errors["count"]), 1)
        self.assertEqual(report.errors["coverage"], ["大学英语四级: 'tiger' is used by no sentence"])

    def test_near_duplicates_need_more_than_shared_words(self):
        # Long sentences on one subject, several words apart, stand.
        lines = ["After the long meeting we walked home through the quiet park.\t长会之后我们穿过安静的公园走回家。",
                 "After the long meeting they drove home along the busy road.\t长会之后他们沿着繁忙的路开车回家。"]
        report, _, _ = self.run_check(lines)
        self.assertTrue(report.ok(), report.errors)

    def test_headwords_are_found_in_their_inflected_forms(self):
        cases = [("stopped", "stop"), ("studies", "study"), ("making", "make"), ("bigger", "big"),
                 ("carried", "carry"), ("lying", "lie"), ("taught", "teach"), ("children", "child"),
                 ("dreamed", "dream"), ("boxes", "box"), ("teacher's", "teacher"), ("easiest", "easy"),
                 ("travelled", "travel"), ("enrolled", "enrol"), ("overheard", "overhear"), ("misled", "mislead"),
                 ("undertook", "undertake"), ("knelt", "kneel")]
        for word, base in cases:
            self.assertIn(base, checksentences.base_forms(word), word)
        tokens = [checksentences.words("He pinned the notice on the bulletin boards.")]
        self.assertEqual(checksentences.covered(["bulletin board", "notice", "pin", "board room"], tokens),
                         {"bulletin board", "notice", "pin"})


@unittest.skipIf(ESPEAK is None, "espeak-ng is not installed")
class PhonemeInput(unittest.TestCase):
    def round_trip(self, codes):
        ipa = discsound.espeak_ipa(ESPEAK, ["[[" + discsound.code_to_phonemes(c) + "]]" for c in codes])
        return [ipa2code.convert(i) for i in ipa]

    def test_every_bank_phonetic_survives_espeak(self):
        # Words whose spelling espeak-ng would misread are spoken from their phonetic.
        phonetics = list(disctext.headword_phonetics(disctext.load_banks(ROOT)).values())
        wrong = [(c, back) for c, back in zip(phonetics, self.round_trip(phonetics)) if c != back]
        self.assertEqual(wrong, [])

    def test_word_sounds_in_workers_and_here_with_one_engine(self):
        # espeak-ng hangs when initialised a second time in a process: the few-jobs path uses
        # the caller's engine, which must still speak afterwards (the symbol sounds follow).
        with tempfile.TemporaryDirectory() as tmp:
            folder = pathlib.Path(tmp)
            many = [(f"word {n}", folder / "many" / f"{n}.wav") for n in range(240)]
            few = [("apple", folder / "few" / "apple.wav")]
            engine = discsound.Engine()
            try:
                discsound.synthesise_parallel(engine, many, 2)
                discsound.synthesise_parallel(engine, few, 2)
                self.assertTrue(any(engine.say("after")))
            finally:
                engine.close()
            for _, path in many + few:
                with wave.open(str(path)) as w:
                    self.assertGreater(w.getnframes(), 0, path)

    def test_the_48_symbols_are_said_as_written(self):
        symbols = (ROOT / "data" / "yb48" / "yinbiao.txt").read_text(encoding="utf-8").split()
        self.assertEqual(len(symbols), 48)
        # A one-vowel word carries no stress mark in the code set; espeak adds one.
        self.assertEqual([b.replace("5", "") for b in self.round_trip(symbols)], symbols)
        self.assertEqual(discsound.symbol_phonemes("b"), "b@")  # heard, not silent
        self.assertEqual(discsound.symbol_phonemes("uE"), "Ua#")  # not merged into ɔː


if __name__ == "__main__":
    unittest.main()
