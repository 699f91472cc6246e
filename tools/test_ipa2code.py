#!/usr/bin/env python3
import unittest

import ipa2code


class ConvertTest(unittest.TestCase):
    def test_words(self):
        cases = [
            # espeak-ng (en-gb-x-rp, --ipa=3) output, code set
            ("wˈɜːd", "wE:d"),                      # one vowel: no stress mark
            ("kˈæt", "kAt"),
            ("ˈɑːftɐ", "5a:ftE"),
            ("t\u200dʃˈe\u200də", "tFZE"),          # joiners inside units
            ("d\u200dʒˈʌd\u200dʒ", "dVQdV"),
            ("bˈɔ\u200dɪ", "bCi"),
            ("ɡˈə\u200dʊ", "gEu"),
            ("θˈɔːt", "WC:t"),
            ("ðˈe\u200də", "TZE"),
            ("mˈɛʒə", "5meVE"),
            ("sˈɪŋ", "siN"),
            ("hˈɒt", "hCt"),
            ("ɐbˈa\u200dʊt", "E5baut"),             # stress moves before the onset
            ("bɐnˈɑːnə", "bE5na:nE"),
            ("ɪkstɹˈiːmli", "ik5stri:mli"),         # longest legal onset "str"
            ("ˌʌndəstˈænd", "7QndE5stAnd"),
            ("jˌuːnɪvˈɜːsɪti", "7ju:ni5vE:siti"),
            ("ˈæŋɡɹili", "5ANgrili"),               # ŋ never starts a syllable
            ("ɹɪzjˈuːm", "ri5zju:m"),               # "zj" starts a syllable as "sj" does
            ("mˈə\u200dʊba\u200dɪl fˈə\u200dʊn", "5mEubail fEun"),  # phrase: words apart
            ("ɐfˈe\u200də", "E5fZE"),               # ɛə is a vowel: two syllables keep their stress
            ("ˈe\u200dəkɹɑːft", "5ZEkra:ft"),
            ("sˈuːpəfˈɪʃə\u200dl", "7su:pE5fiFEl"),     # one primary stress: the last
            ("ˈa\u200dɪskɹˈiːm", "7ai5skri:m"),
            ("wˈɛlnˈə\u200dʊn", "7wel5nEun"),
        ]
        for ipa, code in cases:
            with self.subTest(ipa=ipa):
                self.assertEqual(ipa2code.convert(ipa), code)

    def test_unknown_symbol_is_reported(self):
        with self.assertRaises(ipa2code.UnknownSymbol):
            ipa2code.convert("kˈæʈ")


if __name__ == "__main__":
    unittest.main()
