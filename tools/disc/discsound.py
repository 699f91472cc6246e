"""Sounds of the disc: one espeak-ng recording per headword, the 48 symbol sounds from
phoneme input, and the right-answer chime made with sox. All are PCM WAV, mono, 16 bits,
22050 Hz: espeak-ng's own format, which the system's wave audio plays as it is."""
import array
import ctypes
import ctypes.util
import pathlib
import subprocess
import sys
import wave

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
import ipa2code  # noqa: E402

VOICE = "en-gb-x-rp"
WORD_RATE = 150  # words a minute; a little slower than the default, for learners
SYMBOL_RATE = 130

# Code-set units -> espeak-ng phoneme mnemonics (British English), longest first.
_UNITS = [
    ("iEu", "IoU"), ("uEu", "UoU"),  # "iE u" cannot occur, "i Eu" does (video)
    ("tF", "tS"), ("dV", "dZ"), ("ei", "eI"), ("ai", "aI"), ("Ci", "OI"), ("Eu", "oU"),
    ("au", "aU"), ("iE", "i@"), ("ZE", "e@"), ("uE", "Ua#"),
    ("i:", "i:"), ("E:", "3:"), ("a:", "A:"), ("C:", "O:"), ("u:", "u:"),
    ("i", "I"), ("u", "U"), ("E", "@"), ("Q", "V"), ("C", "0"), ("e", "E"), ("A", "a"),
    ("a", "A:"), ("Z", "E"), ("W", "T"), ("T", "D"), ("F", "S"), ("V", "Z"), ("N", "N"),
    ("5", "'"), ("7", ","), (" ", " "),
]
# "uE" is not espeak's U@: the RP voice merges that one into ɔː, "Ua#" keeps ʊə.
_PLAIN = set("pbtdkgfvszhmnlrwj")
# A voiced stop alone is silent in espeak-ng; a light schwa after it lets it be heard.
_NEEDS_VOWEL = {"b", "d", "g", "dV"}


def code_to_phonemes(code):
    out, i = [], 0
    while i < len(code):
        for src, dst in _UNITS:
            if code.startswith(src, i):
                out.append(dst)
                i += len(src)
                break
        else:
            if code[i] not in _PLAIN:
                raise ValueError(f"{code[i]!r} in {code!r} is not in the code set")
            out.append(code[i])
            i += 1
    return "".join(out)


def symbol_phonemes(symbol):
    return code_to_phonemes(symbol) + ("@" if symbol in _NEEDS_VOWEL else "")


def espeak_version(espeak):
    return subprocess.run([espeak, "--version"], capture_output=True, text=True, check=True).stdout.strip()


def espeak_ipa(espeak, texts, runs=4):
    """espeak-ng's IPA for each text: one clause a line keeps one line a text. A few runs side
    by side, each over a part of the texts (some 6,000 words take seconds in one run)."""
    size = max(1, -(-len(texts) // runs))
    parts = [texts[i:i + size] for i in range(0, len(texts), size)]
    def run(part):
        r = subprocess.run([espeak, "-v", VOICE, "-q", "--ipa=3"], input="".join(t + ".\n" for t in part),
                           capture_output=True, text=True)
        if r.returncode != 0:
            raise RuntimeError(f"espeak-ng failed: {r.stderr.strip()}")
        got = [l.strip() for l in r.stdout.splitlines() if l.strip()]
        if len(got) != len(part):
            raise RuntimeError(f"espeak-ng gave {len(got)} IPA lines for {len(part)} texts")
        return got
    import concurrent.futures
    with concurrent.futures.ThreadPoolExecutor(max(1, len(parts))) as pool:
        return [line for got in pool.map(run, parts) for line in got]


def word_texts(espeak, phonetics):
    """headword -> what espeak-ng is given. The spelling, unless espeak-ng would say something
    else than the bank's phonetic (a hand correction, a letter name read out): then the
    phonetic itself, so the sound always says what the card shows."""
    words = list(phonetics)
    texts = {}
    for hw, ipa in zip(words, espeak_ipa(espeak, words)):
        try:
            same = ipa2code.convert(ipa) == phonetics[hw]
        except ipa2code.UnknownSymbol:
            same = False
        texts[hw] = hw if same else "[[" + code_to_phonemes(phonetics[hw]) + "]]"
    return texts


def _run(cmd):
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        raise RuntimeError(f"{' '.join(map(str, cmd))} failed: {r.stderr.strip()}")


class Engine:
    """espeak-ng's own library, loaded once: a word takes about a millisecond, where starting
    the espeak-ng program for each one costs some 30 ms (the synthesis is the same)."""
    _SYNCHRONOUS, _RATE = 2, 1
    _CHARS_UTF8, _PHONEMES = 0x1, 0x100  # [[...]] is phoneme input, as on the command line

    def __init__(self):
        name = ctypes.util.find_library("espeak-ng")
        if not name:
            raise RuntimeError("libespeak-ng is missing (package libespeak-ng1, which espeak-ng needs)")
        self._lib = lib = ctypes.CDLL(name)
        self._samples = bytearray()

        def collect(wav, count, events):
            if count > 0:
                self._samples.extend(ctypes.string_at(wav, count * 2))
            return 0
        self._callback = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(ctypes.c_short), ctypes.c_int,
                                          ctypes.c_void_p)(collect)
        lib.espeak_Synth.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_uint, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_void_p, ctypes.c_void_p]
        self.sample_rate = lib.espeak_Initialize(self._SYNCHRONOUS, 0, None, 0)
        if self.sample_rate <= 0:
            raise RuntimeError("espeak-ng could not be initialised")
        lib.espeak_SetSynthCallback(self._callback)
        if lib.espeak_SetVoiceByName(VOICE.encode()) != 0:
            raise RuntimeError(f"espeak-ng has no voice {VOICE}")

    def set_rate(self, words_a_minute):
        self._lib.espeak_SetParameter(self._RATE, words_a_minute, 0)

    def say(self, text):
        """The samples (16-bit mono) of one text."""
        self._samples.clear()
        data = text.encode("utf-8")
        if self._lib.espeak_Synth(data, len(data) + 1, 0, 1, 0, self._CHARS_UTF8 | self._PHONEMES, None, None) != 0:
            raise RuntimeError(f"espeak-ng could not say {text!r}")
        return array.array("h", bytes(self._samples))

    def close(self):
        self._lib.espeak_Terminate()


def silence(rate, ms):
    return array.array("h", bytes(2 * (rate * ms // 1000)))


def write_wav(path, samples, rate):
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(samples.tobytes())


def synthesise(engine, jobs):
    """jobs: [(text, wav path)]. Each sound ends 60 ms after the voice; espeak-ng's own end
    pause (some 400 ms) would only lengthen the disc and the browse."""
    engine.set_rate(WORD_RATE)
    for text, path in jobs:
        samples = engine.say(text)
        if not any(samples):
            raise RuntimeError(f"espeak-ng said nothing for {text!r}")
        samples.extend(silence(engine.sample_rate, 60))
        write_wav(path, samples, engine.sample_rate)


_worker_engine = None


def _synthesise_part(jobs):
    # One engine for the life of a worker process: espeak-ng cannot be initialised a second
    # time in a process, even after it was terminated.
    global _worker_engine
    if _worker_engine is None:
        _worker_engine = Engine()
    synthesise(_worker_engine, jobs)
    return len(jobs)


def synthesise_parallel(engine, jobs, workers):
    """The same in several processes (the library holds one voice per process, so no threads):
    some 6,000 words take a few seconds instead of half a minute. Few jobs stay with the
    caller's engine. Workers are started afresh, not forked, so that none inherits an engine."""
    if workers <= 1 or len(jobs) < 200:
        synthesise(engine, jobs)
        return
    import concurrent.futures
    import multiprocessing
    size = -(-len(jobs) // (4 * workers))  # a few parts a process evens out slow words
    parts = [jobs[i:i + size] for i in range(0, len(jobs), size)]
    with concurrent.futures.ProcessPoolExecutor(workers, mp_context=multiprocessing.get_context("spawn")) as pool:
        for _ in pool.map(_synthesise_part, parts):
            pass


def symbol_sounds(engine, symbols, folder):
    """yb48_<n>.wav for n = 1..48: the symbol from phoneme input, a little slower, peak-
    normalised so that the quiet consonants are heard as well as the vowels."""
    engine.set_rate(SYMBOL_RATE)
    pad = silence(engine.sample_rate, 50)
    for n, symbol in enumerate(symbols, 1):
        samples = engine.say("[[" + symbol_phonemes(symbol) + "]]")
        peak = max(map(abs, samples))
        if peak == 0:
            raise RuntimeError(f"espeak-ng said nothing for the symbol {symbol!r}")
        gain = 0.8 * 32767 / peak
        write_wav(folder / f"yb48_{n}.wav", pad + array.array("h", (round(v * gain) for v in samples)) + pad,
                  engine.sample_rate)


def chime(sox, path):
    """A rising three-note bell (C6 E6 G6, 90 ms apart): each note a sine with a quiet octave
    partial, fading away over about half a second."""
    path.parent.mkdir(parents=True, exist_ok=True)
    _run([sox, "-r", "22050", "-c", "6", "-n", "-b", "16", "-c", "1", str(path),
          "synth", "0.7", "sine", "1046.5", "sine", "2093", "sine", "1318.5", "sine", "2637",
          "sine", "1568", "sine", "3136",
          "fade", "l", "0.008", "0.7", "0.66",
          "delay", "0", "0", "0.09", "0.09", "0.18", "0.18",
          "remix", "1v0.5,2v0.12,3v0.5,4v0.12,5v0.5,6v0.12",
          "norm", "-3"])
