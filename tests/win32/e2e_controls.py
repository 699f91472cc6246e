"""End-to-end test of the Win32 backend: the demo form with every control kind, under wine64 on
an Xvfb display, driven by the real keyboard and mouse."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402

RED, YELLOW, GREEN, GREY = (255, 0, 0), (255, 255, 0), (0, 192, 0), (128, 128, 128)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", required=True)
    ap.add_argument("--prefix", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()

    s = e2e.Session(a.prefix, a.out)
    log = os.path.join(a.out, "events.log")
    with s.guarded(events=lambda: e2e.log_lines(log)):
        demo = s.start(a.exe, [e2e.windows_path(log), e2e.windows_path(a.out)], cwd=a.out, name="demo")
        s.wait_window("tv-demo")
        for line in ("shown", "posted", "ticks 3"):  # show, work posted by a thread, timer ticks
            e2e.wait_line(log, line)

        # Painting, read back from the screen. Graphic controls are painted by their parent: a
        # transparent label shows the shape under it, an opaque one its own colour, a
        # transparent picture leaves out its bottom-left colour.
        p = s.shot("controls")
        assert p.colours() > 30, "a blank screen"
        checks = [
            ((145, 68), RED, "transparent label over the red shape"),
            ((155, 115), YELLOW, "opaque label"),
            ((192, 32), RED, "transparent picture's border"),
            ((210, 50), GREEN, "picture's middle"),
            ((305, 205), (0, 0, 160), "panel colour"),
            ((100, 400), (0, 160, 0), "child form filling its panel"),
            ((660, 250), (255, 128, 0), "active page with hidden tabs"),
            ((500, 60), (0, 128, 128), "edit colour"),
        ]
        for (x, y), colour, what in checks:
            assert p.pixel(x, y) == colour, "%s: %s at (%d, %d), not %s" % (what, p.pixel(x, y), x, y, colour)
        # Two-state glyphs: the normal half on the enabled button, the disabled half on the other.
        assert p.count(320, 10, 430, 40, lambda r, g, b: (r, g, b) == GREEN) > 100, "enabled glyph"
        assert p.count(440, 10, 550, 40, lambda r, g, b: (r, g, b) == GREEN) == 0, "disabled glyph shows the normal half"
        assert p.count(440, 10, 550, 40, lambda r, g, b: (r, g, b) == GREY) > 100, "disabled glyph"
        assert p.count(10, 220, 310, 290, lambda r, g, b: r > 200 and g < 90 and b < 90) > 5, "red run of the rich edit"

        # The keyboard goes through the core: typing into the focused edit, Enter and Esc reach
        # its handlers (the form does not see Esc), Alt+letter clicks a speed button.
        s.type("hello World")
        s.keys("Return")
        e2e.wait_line(log, "enter hello World")
        s.keys("Escape")
        e2e.wait_line(log, "esc in edit")
        assert demo.poll() is None, "Esc in the edit closed the form"
        s.keys("alt+g")
        e2e.wait_line(log, "click go")

        # A message box is a modal loop in which the timers go on.
        s.keys("alt+b")
        e2e.wait_line(log, "tick in box")
        s.wait_window("消息")
        s.shot("message-box")
        s.keys("Return")
        e2e.wait_line(log, "box 1")

        # The mouse: a list row, a check box, a drag of a picture onto a panel that accepts it.
        s.click(560, 81)
        e2e.wait_line(log, "list 1")
        s.click(327, 189)
        e2e.wait_line(log, "check on")
        s.drag([(250, 360), (300, 360), (350, 380)])
        e2e.wait_line(log, "drop 50 70")
        e2e.wait_line(log, "enddrag target")

        # An exception leaving a handler ends in the standard error box titled by the application.
        s.keys("alt+e")
        s.wait_window(" Demo")
        s.shot("error-box")
        s.keys("Return")
        s.wait_no_window(" Demo")

        # The folder picker starts at the folder it is given; OK returns it.
        before = s.window_titles()
        s.keys("alt+f")
        picker = e2e.wait_for(lambda: [t for t in s.window_titles() if t not in before], "the folder picker")[0]
        x, y, w, h = s.geometry(picker)
        s.wait_shot("folder-picker", lambda p: p.count(x, y, x + w, y + h, lambda r, g, b: (r, g, b) == (255, 255, 255)) > w * h // 4,
                    "the folder picker's tree")
        s.keys("Return")
        e2e.wait_line(log, "folder C:\\windows")

        # A hint shows under the mouse resting on a speed button.
        for x in (340, 345, 350):
            s.x("xdotool", "mousemove", str(x), "25")
        s.wait_shot("hint", lambda p: p.count(300, 35, 520, 66, lambda r, g, b: (r, g, b) == (255, 255, 255)) > 400,
                    "the hint window")

        # With the focus on the form, Esc closes it and the program ends.
        s.keys("alt+q")
        s.keys("Escape")
        e2e.wait_line(log, "closequery")
        assert s.wait_exit(demo) == 0, "exit code"
        assert "ended" in e2e.log_lines(log)


if __name__ == "__main__":
    main()
