#!/usr/bin/env python3
"""What the disc relies on that the disc check cannot see: the word table's entry rules and its
cumulative banks, headword to sound file name, and code-set phonetic to espeak-ng phonemes
(checked by a round trip through espeak-ng)."""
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
