"""End-to-end test of the page view's Win32 painter: the lesson overview, a symbol page and a
card page under wine64 on an Xvfb display, read back from the screen; the card page scrolled by
the keys, the wheel and a drag of the scroll bar's thumb."""

import argparse
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402

PAGE = (255, 250, 218)  # the pages' body colour #FFFADA
WIDTH, BAR = 578, 17


def reddish(r, g, b):
    return r > g + 60 and b < 160


def greenish(r, g, b):
    return g > r + 40 and g > b


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", required=True)
    ap.add_argument("--prefix", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--font", default="")
    a = ap.parse_args()

    s = e2e.Session(a.prefix, a.out)
    log = os.path.join(a.out, "events.log")
    work = os.path.join(a.out, "work")
    os.makedirs(work)
    # The disc's phonetic font, as the installer puts it into the Fonts folder (where it wins over
    # the prefix's stand-in); taken out again at the end, as the other tests run without it.
    font = os.path.join(a.prefix, "drive_c", "windows", "Fonts", "DFHGWPRN.TTF")
    added = bool(a.font) and os.path.isfile(a.font) and not os.path.exists(font)
    if added:
        shutil.copyfile(a.font, font)
        s.cleanups.append(lambda: os.remove(font))
    with s.guarded(events=lambda: e2e.log_lines(log)):
        demo = s.start(a.exe, [e2e.windows_path(log), e2e.windows_path(work)], cwd=a.out, name="demo")
        s.wait_window("tv-htmlview")
        e2e.wait_line(log, "shown")
        lines = e2e.log_lines(log)
        at = {}
        for line in lines:
            if line.startswith("at "):
                _, name, x, y = line.split()
                at[name] = (int(x), int(y))
        value = lambda key: int([l for l in lines if l.startswith(key + " ")][0].split()[1])  # noqa: E731
        most, page = value("max"), value("page")
        assert most > 0, "the card page fits its view"

        def box(name, height):
            x, y = at[name]
            return x, y, x + WIDTH, y + height

        # The three pages as a learner sees them.
        p = s.wait_shot("pages", lambda p: p.pixel(at["cards"][0] + 3, at["cards"][1] + 3) == PAGE, "the painted pages")
        for name, height in (("overview", 155), ("symbol", 155), ("cards", 300)):
            x, y = at[name]
            assert p.pixel(x + 3, y + 3) == PAGE, "%s: body colour %s" % (name, p.pixel(x + 3, y + 3))
            assert p.count(*box(name, height), lambda r, g, b: r < 90 and g < 90 and b < 90) > 100, name + ": black text"
        ox0, oy0, ox1, oy1 = box("overview", 155)
        assert p.count(ox0, oy0, ox1, oy1, reddish) > 100, "overview: maroon groups"
        assert p.count(ox0, oy0, ox1, oy1, greenish) > 100, "overview: green groups"
        assert p.pixel(ox1 - 5, oy0 + 60) == PAGE, "overview: no scroll bar"
        sx0, sy0, sx1, sy1 = box("symbol", 155)
        assert p.count(sx0, sy0, sx1, sy0 + 30, reddish) > 50, "symbol: the maroon first row"
        assert p.count(sx0, sy0, sx1, sy1, lambda r, g, b: (r, g, b) == (128, 0, 0)) > 30, "symbol: the bullet"
        assert p.count(sx0, sy0 + 30, sx1, sy1, greenish) > 20, "symbol: the green combination"
        cx0, cy0, cx1, cy1 = box("cards", 300)
        assert p.count(cx1 - BAR, cy0, cx1, cy1, lambda r, g, b: (r, g, b) == PAGE) == 0, "cards: the scroll bar"
        assert p.count(cx0, cy0, cx0 + 40, cy1, lambda r, g, b: (r, g, b) == (128, 0, 0)) > 60, "cards: bullets"
        assert p.count(cx0, cy0, cx1 - BAR, cy1, greenish) > 100, "cards: green meanings"

        # The keys scroll the view once a click has given it the keyboard; so does the wheel.
        s.click(cx0 + 200, cy0 + 150)
        s.keys("Next")
        e2e.wait_line(log, "scroll %d" % page)
        s.keys("End")
        e2e.wait_line(log, "scroll %d" % most)
        s.shot("cards-end")
        s.keys("Home")
        e2e.wait_line(log, "scroll 0")
        s.x("xdotool", "click", "5")
        e2e.wait_line(log, "scroll 48")
        s.x("xdotool", "click", "4")
        e2e.wait_for(lambda: e2e.log_lines(log)[-1] == "scroll 0", "the wheel back to the top")

        # The thumb, dragged half way down the bar, takes the page with it.
        s.drag([(cx1 - BAR // 2, cy0 + BAR + 10), (cx1 - BAR // 2, cy0 + 80), (cx1 - BAR // 2, cy0 + 150)])

        def dragged():
            last = e2e.log_lines(log)[-1]
            return last.startswith("scroll ") and 0 < int(last.split()[1]) <= most

        e2e.wait_for(dragged, "a scroll by the thumb")
        s.wait_shot("cards-dragged", lambda p: p.pixel(cx0 + 3, cy0 + 3) == PAGE, "the scrolled page")

        s.keys("alt+F4")
        assert s.wait_exit(demo) == 0, "exit code"
        assert "ended" in e2e.log_lines(log)


if __name__ == "__main__":
    main()
