"""End-to-end test of the trainer under wine64 on an Xvfb display: the sign-in dialog (without
and with the intro video), a returning learner signing in with the keyboard, the main window
with the learner's counters, and Esc writing the three list files."""

import os
import shutil
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402

SIGN_IN, MAIN = "欢迎你来学单词", "Tarvelo"
LISTS = {  # the learner's lists with LF line ends; the trainer writes them back with CR LF
    "1": ["apple[5APl]n. 苹果", "banana[bE5nB:nE]n. 香蕉"],
    "2": ["cat[kAt]n. 猫"],
    "3": ["dog[dCg]n. 狗", "fish[fiF]n. 鱼", "easy[5i:zi]adj. 容易的"],
}


def bmp(path, w, h, rgb):
    """A picture of one colour with a black edge; black, its bottom-left colour, is transparent."""
    row = (w * 3 + 3) & ~3
    def line(y):
        if y in (0, h - 1):
            return b"\0" * (w * 3)
        return b"\0\0\0" + bytes((rgb[2], rgb[1], rgb[0])) * (w - 2) + b"\0\0\0"
    pixels = b"".join(line(y) + b"\0" * (row - w * 3) for y in range(h))
    header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 0, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def program_folder(root, exe):
    """A program folder: the trainer, its slider pictures, and the learner Tom with three lists."""
    os.makedirs(os.path.join(root, "Tom"))
    shutil.copy(exe, os.path.join(root, "Tarvelo.exe"))
    bmp(os.path.join(root, "volumeframen.bmp"), 120, 12, FRAME)
    bmp(os.path.join(root, "volumebit.bmp"), 8, 12, KNOB)
    open(os.path.join(root, "br.tif"), "wb").close()
    for n, lines in LISTS.items():
        with open(os.path.join(root, "Tom", "Tom%s.bm" % n), "wb") as f:
            f.write("".join(line + "\n" for line in lines).encode("gbk"))


def near(colour, tolerance=40):
    return lambda r, g, b: abs(r - colour[0]) <= tolerance and abs(g - colour[1]) <= tolerance and abs(b - colour[2]) <= tolerance


GREEN, TEAL_TEXT, RED, MAROON = (0, 128, 0), (0, 102, 102), (255, 0, 0), (128, 0, 0)
FRAME, KNOB = (255, 128, 0), (0, 255, 0)  # the slider pictures' colours


def box(p, colour, left, top, right, bottom):
    """The bounding box (left, top, right, bottom) of the pixels of one colour in an area."""
    xs, ys = [], []
    for y in range(top, bottom):
        for x in range(left, right):
            if p.pixel(x, y) == colour:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None
PANEL_LEFT = (1024 - 400) // 2 - 5  # the dialog's Panel1 on a 1024 px screen


def buttons_shown(p):
    return p.count(PANEL_LEFT + 55, 350, PANEL_LEFT + 345, 378, near(GREEN, 10)) > 50


def sign_in(s, name):
    """Signs a returning learner in once the dialog's buttons are shown; waits for the main window."""
    s.wait_window(SIGN_IN)
    s.wait_shot("sign-in", buttons_shown, "sign-in buttons")
    s.type(name)
    s.keys("Return")
    s.wait_no_window(SIGN_IN)
    s.wait_window(MAIN)


def main():
    a = e2e.trainer_arguments()

    s = e2e.Session(a.prefix, a.out)
    with s.guarded():
        s.speech_setup(a.speech_setup)  # the trainer creates its speech engine at start

        # Without the intro video the dialog unlocks at once.
        folder = os.path.join(a.out, "program")
        program_folder(folder, a.exe)
        trainer = s.start(os.path.join(folder, "Tarvelo.exe"), cwd=folder, name="trainer")
        s.wait_window(SIGN_IN)
        p = s.wait_shot("sign-in", buttons_shown, "sign-in buttons")
        assert p.pixel(5, 5) == (0, 0, 0), "the dialog covers the screen in black"
        assert p.count(PANEL_LEFT, 396, PANEL_LEFT + 400, 414, near(GREEN, 10)) > 20, "date line"
        assert p.count(0, 700, 1024, 768, near(TEAL_TEXT, 10)) > 50, "the notice at the bottom"

        s.type("Tom")
        s.keys("Return")
        s.wait_no_window(SIGN_IN)
        s.wait_window(MAIN)
        # The screen shows the main window once it has painted where the dialog was.
        p = s.wait_shot("main-window", lambda p: p.count(0, 740, 1024, 768, near(GREEN, 10)) > 50,
                        "counters along the bottom")
        assert p.count(0, 100, 130, 500, near(GREEN, 10)) > 200, "the ten buttons"
        assert p.count(0, 0, 1024, 90, near(MAROON, 20)) > 200, "the heading"

        # The volume knob dragged onto the slider's frame lands where it was dropped.
        frame = box(p, FRAME, 0, 90, 130, 740)
        assert frame is not None, "the slider frame"
        knobs = box(p, KNOB, 0, 90, 130, 740)
        knob = box(p, KNOB, 0, knobs[1], 130, knobs[1] + 12)  # the upper of the two knobs
        # The pictures' one-pixel black edges are transparent: each one's left is one pixel
        # before its colour. A drop 50 px into the frame puts the knob's left there.
        frame_left = frame[0] - 1
        drop = (frame_left + 50, (frame[1] + frame[3]) // 2)
        s.drag([((knob[0] + knob[2]) // 2, (knob[1] + knob[3]) // 2), drop])
        moved = s.wait_shot("knob-moved", lambda p: (box(p, KNOB, 0, knob[1], 130, knob[3]) or (0,))[0] == drop[0] + 1,
                            "the knob at the drop point")
        assert box(moved, KNOB, 0, knob[1], 130, knob[3])[1::2] == knob[1::2], "the knob keeps its height"

        s.keys("Escape")
        assert s.wait_exit(trainer) == 0, "exit code"
        for n, lines in LISTS.items():
            with open(os.path.join(folder, "Tom", "Tom%s.bm" % n), "rb") as f:
                written = f.read()
            assert written == "".join(line + "\r\n" for line in lines).encode("gbk"), "Tom%s.bm: %r" % (n, written)

        # With the intro video: drawn at its own size at the top of the dialog's panel (above the
        # name field, which stays visible), the buttons hidden until it ends.
        folder = os.path.join(a.out, "program-video")
        program_folder(folder, a.exe)
        subprocess.run(["ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i", "color=c=red:s=400x300:r=10:d=4",
                        "-c:v", "msvideo1", os.path.join(folder, "mivu.avi")], check=True)
        trainer = s.start(os.path.join(folder, "Tarvelo.exe"), cwd=folder, name="trainer-video")
        s.wait_window(SIGN_IN)
        # The panel may be painted a moment after the video's first frame.
        p = s.wait_shot("video", lambda p: p.count(PANEL_LEFT, 0, PANEL_LEFT + 400, 300, near(RED)) > 110000 and
                        p.count(PANEL_LEFT + 50, 318, PANEL_LEFT + 146, 334, near(GREEN, 10)) > 20,
                        "the video in the dialog's panel")
        assert p.count(PANEL_LEFT, 300, PANEL_LEFT + 400, 420, near(RED)) == 0, "the video below its own size"
        assert p.count(PANEL_LEFT + 50, 318, PANEL_LEFT + 146, 334, near(GREEN, 10)) > 20, "the name field's caption"
        assert not buttons_shown(p), "buttons shown while the video plays"
        s.wait_shot("video-ended", buttons_shown, "sign-in buttons after the video")
        s.type("Tom")
        s.keys("Return")
        s.wait_window(MAIN)
        s.wait_no_window(SIGN_IN)
        s.keys("Escape")
        assert s.wait_exit(trainer) == 0, "exit code"


if __name__ == "__main__":
    main()
