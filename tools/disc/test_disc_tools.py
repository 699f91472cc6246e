#!/usr/bin/env python3
"""The two conversions the disc relies on that the checker cannot see: headword to sound file
name, and code-set phonetic to espeak-ng phonemes (checked by a round trip through espeak-ng)."""
import pathlib
import shutil
import sys
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.dont_write_bytecode = True  # no caches in the source tree
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent))
import discsound  # noqa: E402
import disctext  # noqa: E402
import ipa2code  # noqa: E402

ROOT = HERE.parent.parent
ESPEAK = shutil.which("espeak-ng")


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

    def test_the_48_symbols_are_said_as_written(self):
        symbols = (ROOT / "data" / "yb48" / "yinbiao.txt").read_text(encoding="utf-8").split()
        self.assertEqual(len(symbols), 48)
        # A one-vowel word carries no stress mark in the code set; espeak adds one.
        self.assertEqual([b.replace("5", "") for b in self.round_trip(symbols)], symbols)
        self.assertEqual(discsound.symbol_phonemes("b"), "b@")  # heard, not silent
        self.assertEqual(discsound.symbol_phonemes("uE"), "Ua#")  # not merged into ɔː


if __name__ == "__main__":
    unittest.main()
