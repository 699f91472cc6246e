"""Helpers of the end-to-end tests: an Xvfb display, programs under wine64 on it, the keyboard
and mouse through xdotool, and screenshots read back as pixels.

Every wait is for a condition (a line in a log, a window, a pixel, the end of a process); the
deadline only turns a hang into a failure."""

import argparse
import contextlib
import os
import re
import shutil
import subprocess
import sys
import time

WINE64 = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver64" if os.path.exists("/usr/lib/wine/wineserver64") else "/usr/lib/wine/wineserver"
# Generous: a cold prefix starts its services with the first program, and a busy machine paints late.
DEADLINE = 60.0


class Failure(AssertionError):
    pass


def wait_for(condition, what, deadline=DEADLINE):
    end = time.monotonic() + deadline
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("no " + what)
        time.sleep(0.05)


def windows_path(path):
    """The Windows form of a POSIX path under Wine's Z: drive."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Picture:
    """A screenshot: the PNG kept in the build tree and its pixels."""

    def __init__(self, png, width, height, rgb):
        self.png, self.width, self.height, self.rgb = png, width, height, rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i : i + 3])

    def count(self, left, top, right, bottom, test):
        n = 0
        for y in range(max(0, top), min(self.height, bottom)):
            row = y * self.width * 3
            for x in range(max(0, left), min(self.width, right)):
                i = row + x * 3
                if test(self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]):
                    n += 1
        return n

    def colours(self):
        return len({bytes(self.rgb[i : i + 3]) for i in range(0, len(self.rgb), 3)})


def read_ppm(data):
    """Width, height and RGB bytes of a binary PPM (P6, 8 bits)."""
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        if data[pos : pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise Failure("unexpected screenshot format")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1 : pos + 1 + width * height * 3]


def trainer_arguments():
    """The arguments of the tests that drive the trainer."""
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", required=True)
    ap.add_argument("--prefix", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--speech-setup", help="the speech server's setup, run in the prefix first")
    return ap.parse_args()


class Session:
    """An Xvfb display and the Wine prefix the programs run in; `out` keeps logs and screenshots."""

    def __init__(self, prefix, out, size="1024x768x24"):
        self.prefix, self.out = prefix, out
        if os.path.isdir(out):
            shutil.rmtree(out)
        os.makedirs(out)
        read_end, write_end = os.pipe()
        self.xvfb_log = open(os.path.join(out, "xvfb.log"), "wb")
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size, "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=self.xvfb_log, stderr=subprocess.STDOUT)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as r:
            while not number.endswith(b"\n"):
                chunk = r.read(1)
                if not chunk:
                    raise Failure("Xvfb gave no display")
                number += chunk
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display, WINEPREFIX=prefix, WINEDEBUG=os.environ.get("TV_E2E_WINEDEBUG", "-all"),
                        WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d",  # a crash ends the program
                        ALSA_CONFIG_PATH=os.path.join(os.path.dirname(__file__), "..", "..", "cmake", "alsa-null.conf"))
        self.programs = []
        self.shots = 0
        self.cleanups = []  # run by close, after the display has gone, last added first

    # ---- programs ----
    def start(self, exe, args=(), cwd=None, name="program"):
        out = open(os.path.join(self.out, name + ".out"), "wb")
        p = subprocess.Popen([WINE64, exe, *args], cwd=cwd, env=self.env, stdin=subprocess.DEVNULL, stdout=out,
                             stderr=subprocess.STDOUT)
        self.programs.append(p)
        return p

    def wait_exit(self, process, what="the program to end"):
        wait_for(lambda: process.poll() is not None, what)
        return process.returncode

    def close(self):
        for p in self.programs:
            if p.poll() is None:
                p.kill()
        subprocess.run([WINESERVER, "-k"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for p in self.programs:
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                pass
        subprocess.run([WINESERVER, "-w"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        self.xvfb.terminate()
        try:
            self.xvfb.wait(10)
        except subprocess.TimeoutExpired:
            self.xvfb.kill()
        for cleanup in reversed(self.cleanups):
            cleanup()

    @contextlib.contextmanager
    def guarded(self, **extra):
        """The test's body: a failure leaves its report (`extra`: name=function giving more to show),
        and the session is closed either way."""
        try:
            yield self
        except BaseException:
            self.report_failure(**extra)
            raise
        finally:
            self.close()
        print("screenshots in", self.out)
        self.xvfb_log.close()

    # ---- the display ----
    def x(self, *args):
        return subprocess.run(list(args), env=self.env, capture_output=True, check=True).stdout

    def window_titles(self):
        """The titles of the named windows on the display."""
        for _ in range(20):
            # A window that goes away while xwininfo walks the tree makes it fail: ask again.
            r = subprocess.run(["xwininfo", "-root", "-tree"], env=self.env, capture_output=True)
            if r.returncode == 0:
                break
            time.sleep(0.05)
        else:
            raise Failure("xwininfo: " + r.stderr.decode("utf-8", "replace"))
        titles = []
        for line in r.stdout.decode("utf-8", "replace").splitlines():
            m = re.match(r'\s*0x[0-9a-f]+ "(.*)": \(', line)
            if m:
                titles.append(m.group(1))
        return titles

    def geometry(self, title):
        """Left, top, width and height of the window with that title."""
        out = self.x("xwininfo", "-name", title).decode("utf-8", "replace")
        value = lambda key: int(re.search(key + r":\s+(-?\d+)", out).group(1))  # noqa: E731
        return value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height")

    def wait_window(self, title):
        return wait_for(lambda: title in self.window_titles(), "window " + repr(title))

    def wait_no_window(self, title):
        return wait_for(lambda: title not in self.window_titles(), "end of window " + repr(title))

    def keys(self, *keys):
        self.x("xdotool", "key", "--delay", "30", *keys)

    def type(self, text):
        self.x("xdotool", "type", "--delay", "30", text)

    def click(self, x, y):
        self.x("xdotool", "mousemove", str(x), str(y), "click", "1")

    def drag(self, points):
        (x, y), rest = points[0], points[1:]
        self.x("xdotool", "mousemove", str(x), str(y), "mousedown", "1")
        for px, py in rest:
            self.x("xdotool", "mousemove", str(px), str(py))
        self.x("xdotool", "mouseup", "1")

    def shot(self, name):
        self.shots += 1
        base = os.path.join(self.out, "%02d-%s" % (self.shots, name))
        self.x("import", "-window", "root", "-depth", "8", base + ".ppm")
        self.x("convert", base + ".ppm", base + ".png")
        with open(base + ".ppm", "rb") as f:
            width, height, rgb = read_ppm(f.read())
        os.remove(base + ".ppm")
        return Picture(base + ".png", width, height, rgb)

    def report_failure(self, **extra):
        """What a failed test leaves behind: the windows, what the test adds, a last screenshot."""
        try:
            print("windows:", self.window_titles(), file=sys.stderr)
            for name, get in extra.items():
                print(name + ":", get(), file=sys.stderr)
            self.shot("failure")
        except Exception:  # noqa: BLE001 - diagnostics only
            pass

    def speech_setup(self, exe):
        """Runs the speech server's setup in the prefix, as the installer would have."""
        if exe:
            setup = self.start(exe, cwd=os.path.dirname(exe), name="speech-setup")
            assert self.wait_exit(setup) == 0, "the speech setup failed"

    def wait_shot(self, name, test, what, deadline=DEADLINE):
        """Screenshots until one passes `test`; that one is kept."""
        def attempt():
            picture = self.shot(name)
            if test(picture):
                return picture
            os.remove(picture.png)
            self.shots -= 1
            return None
        return wait_for(attempt, what, deadline)


def log_lines(path):
    try:
        with open(path, "rb") as f:
            return f.read().decode("gbk", "replace").splitlines()
    except FileNotFoundError:
        return []


def wait_line(path, line):
    return wait_for(lambda: line in log_lines(path), "log line " + repr(line))
