"""End-to-end test of the record-and-compare drill and the phonetic lessons under wine64 on an
Xvfb display with ALSA's null device: Tom signs in, opens "录音跟读(&D)", presses "开始"; the
model (a recorded word sound) plays, the learner is recorded into Temp.wav, which is saved as a
PCM file and played back. Then "音标学习(&P)": the overview page is written, a symbol click writes
its page, and the record button saves and plays back a recording of its own."""

import math
import os
import re
import struct
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402
import e2e_signin  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

# The middle of the main window's left button column on a 1024 x 768 screen; the rest is found
# on the screenshots by colour.
BUTTON_X, FIRST_BUTTON_Y, BUTTON_STEP = 64, 92 + 14 + 17, 40
STRIP_GREY = (192, 192, 192)  # the drill's button strip
LESSON_PANEL = (255, 202, 149)
LESSON_SCREEN = (238, 238, 255)
# The 16 colours of the button pictures, less those of the captions and the screens around them
# (black, green) and the transparent fuchsia, which never shows.
GLYPH_COLOURS = {(128, 0, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
                 (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (0, 255, 255),
                 (255, 255, 255)}


def glyph_pixels(p, left, top, right, bottom, colours=GLYPH_COLOURS):
    return p.count(left, top, right, bottom, lambda r, g, b: (r, g, b) in colours)


def buttons_show_pictures(p):
    """Each of the ten buttons of the main window shows its picture, and no fuchsia anywhere."""
    for row in range(10):
        top = FIRST_BUTTON_Y - 17 + row * BUTTON_STEP
        if glyph_pixels(p, 23, top, 23 + 104, top + 34) < 25:
            return False
    return p.count(0, 92, 150, 520, lambda r, g, b: (r, g, b) == (255, 0, 255)) == 0


def tone(path, seconds, frequency=440):
    """A mono 16-bit PCM sine tone."""
    rate = 22050
    frames = b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * frequency * i / rate)))
                      for i in range(int(rate * seconds)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)


def program_folder(root, exe):
    """The sign-in test's folder (Tom with three lists), plus a recorded sound for "dog" (the
    first entry of Tom's review list), the microphone picture and the phonetic lessons."""
    e2e_signin.program_folder(root, exe)
    with open(os.path.join(root, "br.tif"), "wb") as f:
        f.write(b"[Mywav]\r\ndog=dog.wav\r\n")
    os.makedirs(os.path.join(root, "br", "d"))
    tone(os.path.join(root, "br", "d", "dog.wav"), 0.6)
    e2e_signin.bmp(os.path.join(root, "microphone.bmp"), 163, 131, (40, 40, 200))
    lessons = os.path.join(root, "yb48")
    os.makedirs(lessons)
    for name in ("yinbiao.txt", "发音规则.txt", "字母组合.txt"):
        with open(os.path.join(ROOT, "data", "yb48", name), encoding="utf-8") as f:
            lines = f.read().splitlines()
        with open(os.path.join(lessons, name), "wb") as f:
            f.write("".join(line + "\r\n" for line in lines).encode("gbk"))
    for k in range(1, 49):
        tone(os.path.join(lessons, "yb48_%d.wav" % k), 0.3, 300 + 10 * k)


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return b""


def near(colour, tolerance=8):
    return lambda r, g, b: abs(r - colour[0]) <= tolerance and abs(g - colour[1]) <= tolerance and abs(b - colour[2]) <= tolerance


def bounds(p, test, x0=0):
    """Left, top, right, bottom of the pixels that pass `test` below the main window's top panel
    and right of x0."""
    xs, ys = [], []
    for y in range(92, p.height):
        for x in range(x0, p.width):
            if test(*p.pixel(x, y)):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None


def recording(b):
    """The data size of a saved recording: the bytes of a complete PCM WAV file in the recording
    format (2 channels, 16 bits, 44100 Hz) with some sound in it; None for the bare header."""
    if len(b) <= 44:
        return None
    riff, size, wave_, fmt, fmt_size, tag, channels, rate, byte_rate, align, bits, data, data_size = struct.unpack(
        "<4sI4s4sIHHIIHH4sI", b[:44])
    assert (riff, wave_, fmt, data) == (b"RIFF", b"WAVE", b"fmt ", b"data"), "chunk names %r" % (b[:44],)
    assert (fmt_size, tag, channels, rate, byte_rate, align, bits) == (16, 1, 2, 44100, 176400, 4, 16), \
        "format %r" % ((fmt_size, tag, channels, rate, byte_rate, align, bits),)
    assert data_size == len(b) - 44 and size == 36 + data_size, "sizes %d/%d for %d bytes" % (size, data_size, len(b))
    assert data_size % 4 == 0, "data of whole frames"
    return data_size


def played(trace):
    """The names of the files that MCI was asked to play, in order, from Wine's mci trace."""
    element, devices, plays = None, {}, []
    for line in e2e.log_lines(trace):
        m = re.search(r'MCI_Open lpstrElementName=L"(.*)"', line)
        if m:
            element = m.group(1).replace("\\\\", "\\")
        m = re.search(r"MCI_Open wDevID=([0-9A-Fa-f]+) .*dwRet=0", line)
        if m and element is not None:
            devices[int(m.group(1), 16)] = element
            element = None
        m = re.search(r"mciSendCommandW \(([0-9A-Fa-f]+), MCI_PLAY,", line)
        if m and int(m.group(1), 16) in devices:
            plays.append(re.split(r"[\\/]", devices[int(m.group(1), 16)])[-1].lower())
    return plays


def follows(plays, first, then):
    """Whether a play of `then` comes after a play of `first`."""
    return first in plays and then in plays[plays.index(first) + 1:]


def main():
    a = e2e.trainer_arguments()

    s = e2e.Session(a.prefix, a.out)
    with s.guarded():
        s.speech_setup(a.speech_setup)  # the trainer creates its speech engine at start
        folder = os.path.join(a.out, "program")
        program_folder(folder, a.exe)
        temp = os.path.join(folder, "Temp.wav")
        # The multimedia trace shows which files the players open and play.
        s.env["WINEDEBUG"] = "-all,trace+mci"
        trainer = s.start(os.path.join(folder, "Tarvelo.exe"), cwd=folder, name="trainer")
        s.env["WINEDEBUG"] = "-all"
        trace = os.path.join(a.out, "trainer.out")
        e2e_signin.sign_in(s, "Tom")
        s.wait_shot("main-window", buttons_show_pictures, "the ten buttons' pictures")

        # "录音跟读(&D)": the drill fills the client panel, its grey strip along the bottom.
        s.click(BUTTON_X, FIRST_BUTTON_Y + BUTTON_STEP)
        drill = s.wait_shot("record-drill", lambda p: p.count(0, 600, 1024, 768, near(STRIP_GREY)) > 20000,
                            "the drill's button strip")
        # Right of the button column, whose pictures have silver in them.
        left, strip_top, right, bottom = bounds(drill, near(STRIP_GREY), 150)
        assert bottom - strip_top == 45 and right >= 1024 - 1, "the strip along the drill's bottom: %r" % (
            (left, strip_top, right, bottom),)
        assert drill.count(left, 100, right, 240, near((0, 0, 0))) > 50000, "the drill's black card"
        assert not os.path.exists(temp)
        # "录放" and "开始" in their colours (a red dot, a blue arrow), "朗读" disabled in grey and white.
        button = lambda n: (left + 240 + 90 * n, strip_top + 6, left + 240 + 90 * n + 80, strip_top + 6 + 33)
        assert glyph_pixels(drill, *button(0), colours={(255, 0, 0)}) > 40, "the record picture"
        assert glyph_pixels(drill, *button(1), colours={(0, 0, 255)}) > 40, "the next-word picture"
        assert glyph_pixels(drill, *button(2), colours={(0, 0, 255), (255, 0, 0)}) == 0, "read aloud, disabled"
        assert glyph_pixels(drill, *button(2), colours={(128, 128, 128)}) > 30, "read aloud, disabled"

        # "开始": the model sounds, then the recording is saved and played back.
        s.click(left + 330 + 40, strip_top + 6 + 16)
        data = e2e.wait_for(lambda: recording(read(temp)), "a saved recording in Temp.wav")
        print("drill recording: %d bytes of sound" % data)
        e2e.wait_for(lambda: follows(played(trace), "dog.wav", "temp.wav"), "the model, then the recording played")
        s.wait_shot("record-drill-replay", lambda p: True, "a screenshot")

        # "音标学习(&P)": the lessons panel in the middle of the screen, the overview page written.
        s.click(BUTTON_X, FIRST_BUTTON_Y + 8 * BUTTON_STEP)
        page = os.path.join(folder, "3.htm")
        e2e.wait_for(lambda: "长元音".encode("gbk") in read(page), "the overview page in 3.htm")
        lessons = s.wait_shot("phonetic-lessons", lambda p: p.count(left, 92, right, bottom, near(LESSON_PANEL)) > 30000,
                              "the lessons panel")
        assert lessons.count(left, 92, right, bottom, near(LESSON_SCREEN)) > 100000, "the screen's colour around it"
        # The panel's colour starts inside its one-pixel bevel; the page view fills its bottom.
        panel_left, panel_top, panel_right, _ = bounds(lessons, near(LESSON_PANEL))
        panel_left, panel_top = panel_left - 1, panel_top - 1
        assert panel_right - panel_left == 580 - 1, "the panel's width"
        assert abs((panel_left - left) - (right - panel_right - 1)) <= 2, "the panel centred"

        # The record button shows the microphone (its stand navy).
        record = (panel_left + 421, panel_top + 201, panel_left + 471, panel_top + 251)
        assert glyph_pixels(lessons, *record, colours={(0, 0, 128)}) > 60, "the microphone on the record button"

        # Symbol 1 ("p"): its page.
        s.click(panel_left + 28 + 25, panel_top + 1 + 25)
        symbol_page = "<B>p&nbsp;&nbsp;清辅音</B>".encode("gbk")
        e2e.wait_for(lambda: symbol_page in read(page), "the page of symbol 1")

        # The record button (right of the fifth row): a recording of its own, saved and played back.
        drill_bytes = read(temp)
        s.click(panel_left + 421 + 40, panel_top + 201 + 25)
        data = e2e.wait_for(lambda: (lambda b: b != drill_bytes and recording(b))(read(temp)), "the lessons' recording saved")
        print("lessons recording: %d bytes of sound" % data)
        e2e.wait_for(lambda: follows(played(trace), "yb48_1.wav", "temp.wav"), "the symbol, then the recording played")
        s.wait_shot("phonetic-lessons-recorded", lambda p: True, "a screenshot")

        # The main window's close button ends the program and saves Tom's lists.
        s.click(1024 - 28 + 11, 13)
        assert s.wait_exit(trainer) == 0, "exit code"
        with open(os.path.join(folder, "Tom", "Tom3.bm"), "rb") as f:
            assert f.read() == "".join(line + "\r\n" for line in e2e_signin.LISTS["3"]).encode("gbk"), "lists saved unchanged"


if __name__ == "__main__":
    main()
