"""End-to-end test of setup and removal under wine64 on an Xvfb display, in a throw-away prefix
with the built disc as drive F: the installer's four pages by mouse clicks (the disc's page
picture checked pixel by pixel on each), the installed folder, font, shortcuts and record; then
the installed trainer's uninstall command, the farewell window, and the removal with the
uninstaller deleting itself."""

import argparse
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "win32"))
import e2e  # noqa: E402

INSTALLER, FAREWELL, MAIN, SIGN_IN = "Tarvelo 简体中文版---安装程序", "消息", "Tarvelo", "欢迎你来学单词"
SCREEN_W, SCREEN_H = 1024, 768


def geometry(s, title):
    """Left, top, width, height of the top-level X window with this title."""
    for line in s.x("xwininfo", "-root", "-tree").decode("utf-8", "replace").splitlines():
        line = line.strip()
        if line.startswith("0x") and '"%s"' % title in line:
            wid = line.split()[0]
            info = s.x("xwininfo", "-id", wid).decode("utf-8", "replace")
            values = {}
            for row in info.splitlines():
                row = row.strip()
                for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                    if row.startswith(key + ":"):
                        values[key] = int(row.split(":")[1])
            return (values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"], values["Height"])
    raise e2e.Failure("no window " + title)


def focus(s, title):
    for line in s.x("xwininfo", "-root", "-tree").decode("utf-8", "replace").splitlines():
        line = line.strip()
        if line.startswith("0x") and '"%s"' % title in line:
            s.x("xdotool", "windowfocus", line.split()[0])
            return
    raise e2e.Failure("no window " + title)


def answer_default(s, title):
    """Return on a message box, again while the box stays: Wine may still give the keys to the
    window that opened it."""
    for _ in range(5):
        focus(s, title)
        left, top, _, height = geometry(s, title)
        s.click(left + 8, top + height // 3)  # on the box, off its buttons: makes it the active window
        s.keys("Return")
        try:
            e2e.wait_for(lambda: title not in s.window_titles(), "end of window " + repr(title), 5)
            return
        except e2e.Failure:
            pass
    raise e2e.Failure("window %r does not take Return" % title)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--base-prefix", required=True)
    ap.add_argument("--disc", required=True, help="the folder that holds KIRDOVE")
    ap.add_argument("--out", required=True)
    ap.add_argument("--installer", required=True)
    a = ap.parse_args()
    a.base_prefix, a.out, a.disc = (os.path.abspath(p) for p in (a.base_prefix, a.out, a.disc))

    # The throw-away prefix: a fresh copy of a prepared one, the disc as drive F:.
    prefix = os.path.join(a.out + "-prefix")
    subprocess.run(["bash", "-c", ". '%s/scripts/wine.sh' && wine_base_prefix '%s'" % (
        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."), a.base_prefix)], check=True)
    if os.path.isdir(prefix):
        shutil.rmtree(prefix)
    shutil.copytree(a.base_prefix, prefix, symlinks=True)
    dos = os.path.join(prefix, "dosdevices")
    for name in os.listdir(dos):
        if name not in ("c:", "z:"):
            os.remove(os.path.join(dos, name))
    os.symlink(os.path.abspath(a.disc), os.path.join(dos, "f:"))
    drive_c = os.path.join(prefix, "drive_c")
    install = os.path.join(drive_c, "Program Files", "Sarnolet")

    # The user's folders are links to the home folder in a fresh prefix: made real, so that
    # nothing is written outside the prefix.
    user = os.path.join(drive_c, "users", os.listdir(os.path.join(drive_c, "users"))[0])
    for name in os.listdir(os.path.join(drive_c, "users")):
        if name != "Public":
            user = os.path.join(drive_c, "users", name)
    for name in ("Desktop", "Documents", "Downloads", "Music", "Pictures", "Videos"):
        path = os.path.join(user, name)
        if os.path.islink(path):
            os.remove(path)
            os.makedirs(path)
    disc = os.path.join(a.disc, "KIRDOVE", "Sarnolet")
    disc_files = sorted(os.path.relpath(os.path.join(d, f), disc) for d, _, fs in os.walk(disc) for f in fs)

    s = e2e.Session(prefix, a.out)
    # No menu entries for the shortcuts outside the prefix.
    s.env["WINEDLLOVERRIDES"] = "mscoree,mshtml,winemenubuilder.exe=;winedbg.exe=d"
    with s.guarded():
        installer = s.start(a.installer, name="installer")
        s.wait_window(INSTALLER)
        left, top, _, _ = geometry(s, INSTALLER)
        # The pages' origin inside the window (frame, caption, page control).
        page = lambda x, y: (left + 5 + x, top + 23 + y)  # noqa: E731
        # Through the transparent question label: the separator at 318 beside it and the upper
        # half of the greyed caption that sits on the line.
        s.wait_shot("agreement", lambda p: p.count(*page(120, 314), *page(500, 322), near(SHADOW, 12)) > 300 and
                    p.count(*page(24, 308), *page(97, 318), near(SHADOW, 12)) > 8,
                    "the separator and the greyed caption under the agreement's question")
        # The page picture as the window should show it: the disc's JPEG stretched over the
        # picture's bounds (232, 72; 281 x 185) with nearest-pixel sampling.
        expected = scaled_picture(os.path.join(a.disc, "KIRDOVE", "Sarnolet", "setup.jpg"), 281, 185)
        shows_picture = lambda p: best_match(p, page(232, 72), expected)[0] < 3  # noqa: E731
        s.click(*page(328 + 44, 328 + 12))  # "接受协议"
        folder_page = s.wait_shot(
            "folder", lambda p: p.count(*page(24, 288), *page(437, 310), near(GREEN, 10)) > 50 and shows_picture(p)
            and p.count(*page(404, 328), *page(510, 354), near(CROSS_RED, 30)) > 20,
            "the folder page's path, picture and the cross of 退出安装")
        print("page picture on the folder page (difference, offset):", best_match(folder_page, page(232, 72), expected))
        s.click(*page(298 + 53, 328 + 13))  # "开始安装"
        # The copy page's buttons come on once the copying has ended (the disc has far fewer
        # than 7,659 files).
        e2e.wait_for(lambda: os.path.isdir(install) and
                     sum(len(fs) for _, _, fs in os.walk(install)) >= len(disc_files), "the copied files", 300)
        s.wait_shot("copied", lambda p: p.count(*page(298, 328), *page(404, 354), near(GREEN, 10)) > 30 and
                    shows_picture(p), "the enabled 继续安装 and the picture")
        s.click(*page(298 + 53, 328 + 13))  # "继续安装": SPCHAPI.EXE, then the last page
        s.wait_shot("speech-page", lambda p: p.count(*page(32, 176), *page(161, 225), near(BLACK, 10)) > 30 and
                    shows_picture(p), "the check boxes and the picture")
        s.click(*page(298 + 53, 328 + 13))  # "继续安装": the last step
        assert s.wait_exit(installer, "the installer to end") == 0

        copied = sorted(os.path.relpath(os.path.join(d, f), install) for d, _, fs in os.walk(install) for f in fs)
        assert copied == sorted(disc_files + ["UEnregister.ini"]), set(copied) ^ set(disc_files)
        for f in disc_files:
            with open(os.path.join(disc, f), "rb") as x, open(os.path.join(install, f), "rb") as y:
                assert x.read() == y.read(), f
        fonts = os.path.join(drive_c, "windows", "Fonts")
        font = [n for n in os.listdir(fonts) if n.upper() == "DFHGWPRN.TTF"]
        assert font, "the font in the Fonts folder"
        with open(os.path.join(install, "UEnregister.ini"), "rb") as f:
            record = f.read().decode("gbk")
        keys = dict(line.split("=", 1) for line in record.split("\r\n") if "=" in line)
        assert record.startswith("[UserEnregister]\r\n"), record
        assert keys["RPath"] == "C:\\Program Files\\Sarnolet", record
        assert keys["Tdesktop"].endswith("\\Desktop\\Tarvelo.lnk"), record
        assert keys["OPLink"].endswith("\\Programs\\Pelvanto系列"), record
        unix = lambda w: os.path.join(drive_c, *w[3:].split("\\"))  # noqa: E731
        desktop_link, menu = unix(keys["Tdesktop"]), unix(keys["OPLink"])
        for link in (desktop_link, os.path.join(menu, "Tarvelo.lnk")):
            with open(link, "rb") as f:
                assert f.read(4) == b"L\0\0\0", link  # a shell-link file

        # The installed trainer, with a learner, started as its shortcut does.
        learner = os.path.join(install, "Tom")
        os.makedirs(learner)
        for n in "123":
            with open(os.path.join(learner, "Tom%s.bm" % n), "wb") as f:
                f.write("cat[kAt]n. 猫\r\n".encode("gbk"))
        trainer = s.start(os.path.join(install, "Tarvelo.exe"), cwd=install, name="trainer")
        s.wait_window(SIGN_IN)
        s.wait_shot("sign-in", lambda p: p.count(307 + 55, 350, 307 + 345, 378, near(GREEN, 10)) > 50,
                    "sign-in buttons after the intro video", 90)
        focus(s, SIGN_IN)  # the installer's end left the keyboard elsewhere
        s.click(557, 325)
        s.type("Tom")
        s.keys("Return")
        s.wait_window(MAIN)
        s.wait_no_window(SIGN_IN)
        s.shot("main-window")
        s.click(4 + 20, 2 + 11)  # "卸载"
        s.wait_window(" Tarvelo")  # the question's box bears the application's title
        answer_default(s, " Tarvelo")  # Yes
        assert s.wait_exit(trainer, "the trainer to end") == 0
        root = drive_c
        assert os.path.isfile(os.path.join(root, "Halcy.exe")) and os.path.isfile(os.path.join(root, "UEnregister.ini"))
        s.wait_window(FAREWELL)
        s.shot("farewell")
        fl, ft, _, _ = geometry(s, FAREWELL)
        s.click(fl + 3 + 147, ft + 21 + 77)  # "再  见"
        # The window goes once the removal has walked the whole installation (each file opened
        # as itself, so that no link is followed): on a busy machine longer than a window's wait.
        e2e.wait_for(lambda: FAREWELL not in s.window_titles(), "end of window " + repr(FAREWELL), 90)
        gone = [install, desktop_link, menu, os.path.join(root, "UEnregister.ini"), os.path.join(root, "Halcy.exe"),
                os.path.join(root, "delself.bat")]
        e2e.wait_for(lambda: not any(os.path.exists(p) for p in gone), "the removal", 90)


GREEN, BLACK = (0, 128, 0), (0, 0, 0)
SHADOW = (166, 166, 166)  # Wine's button shadow: separators and greyed text
CROSS_RED = (212, 42, 42)  # the disc's wrong1.BMP


def scaled_picture(path, width, height):
    """The picture's pixels resized to width x height by taking the nearest source pixel."""
    data = subprocess.run(["convert", path, "-filter", "point", "-resize", "%dx%d!" % (width, height), "-depth", "8",
                           "ppm:-"], check=True, capture_output=True).stdout
    w, h, rgb = e2e.read_ppm(data)
    return e2e.Picture(path, w, h, rgb)


def best_match(shot, origin, expected, slack=3):
    """The smallest difference of the expected picture against the screen within `slack` pixels
    of origin (the window frame's size is the window manager's), and the offset where it is."""
    # The place from a sample of the pixels, the difference from all of them.
    _, (dx, dy) = min((picture_difference(shot, (origin[0] + dx, origin[1] + dy), expected, 5), (dx, dy))
                      for dx in range(-slack, slack + 1) for dy in range(-slack, slack + 1))
    return picture_difference(shot, (origin[0] + dx, origin[1] + dy), expected), (dx, dy)


def picture_difference(shot, origin, expected, step=1):
    """Mean difference per colour channel between the screen at origin and the expected picture
    (every step-th pixel of every step-th row)."""
    total = n = 0
    for y in range(0, expected.height, step):
        for x in range(0, expected.width, step):
            a, b = shot.pixel(origin[0] + x, origin[1] + y), expected.pixel(x, y)
            total += abs(a[0] - b[0]) + abs(a[1] - b[1]) + abs(a[2] - b[2])
            n += 1
    return total / (3 * n)


def near(colour, tolerance=40):
    return lambda r, g, b: abs(r - colour[0]) <= tolerance and abs(g - colour[1]) <= tolerance and abs(b - colour[2]) <= tolerance


if __name__ == "__main__":
    main()
