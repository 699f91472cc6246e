"""End-to-end test of the word and sentence lookup under wine64 on an Xvfb display: Tom signs
in, opens "词句查看(&T)"; the first entry of his review list ("dog") is looked up by the worker
thread: the cards of three word banks in the page view on the left, the example sentences in the
rich edit on the right. Then a typed lookup with Enter, and "返回" leaves the placeholder page."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402
import e2e_signin  # noqa: E402

# The main window on a 1024 x 768 screen: the left button column, and the client panel that the
# study screens fill (inside its one-pixel lowered bevel).
BUTTON_X, FIRST_BUTTON_Y, BUTTON_STEP = 64, 92 + 14 + 17, 40
LEFT, TOP, RIGHT, BOTTOM = 131, 93, 1023, 740
BOX = (255, 250, 217)         # the sentence box's background
PAGE = (0xFF, 0xFA, 0xDA)     # the card page's background
BROWSER = (LEFT, TOP + 43, LEFT + 241, BOTTOM - 33)
SENTENCES = (LEFT + 247, TOP + 43, RIGHT, BOTTOM - 33)

BANKS = {
    "CET4": ["cat[kAt]n.猫", "dog[dCg]n.狗（四级）", "dog[dCg]v.跟踪"],
    "Daily": ["dog[dCg]n.狗（日常）", "banana[bE5nB:nE]n.香蕉"],
    "Zoo": ["fish[fiF]n.鱼", "dog[dCg]n.狗（动物园）"],
    "Fruit": ["banana[bE5nB:nE]n.香蕉"],
}
CORPUS = [
    "The dog runs home.‖狗跑回家。",
    "A hot dog is food.‖热狗是食物。",
    "Dogs bark.‖狗叫。",
    "I like a banana now.‖我现在喜欢香蕉。",
]


def program_folder(root, exe):
    e2e_signin.program_folder(root, exe)
    data = os.path.join(root, "Worddata")
    os.makedirs(data)
    for name, lines in BANKS.items():
        with open(os.path.join(data, name + ".dst"), "wb") as f:
            f.write("".join(line + "\r\n" for line in lines).encode("gbk"))
    with open(os.path.join(data, "sentence34085.txt"), "wb") as f:
        f.write("".join(line + "\r\n" for line in CORPUS).encode("gbk"))
    subprocess.run(["convert", "-size", "12x12", "xc:#800000", os.path.join(root, "point.gif")], check=True)


def near(colour, tolerance=8):
    return lambda r, g, b: abs(r - colour[0]) <= tolerance and abs(g - colour[1]) <= tolerance and abs(b - colour[2]) <= tolerance


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return b""


def dark(r, g, b):
    return r < 90 and g < 90 and b < 90


def area(p, box, test):
    return p.count(*box, test)


def main():
    a = e2e.trainer_arguments()

    s = e2e.Session(a.prefix, a.out)
    with s.guarded():
        s.speech_setup(a.speech_setup)  # the trainer creates its speech engine at start
        folder = os.path.join(a.out, "program")
        program_folder(folder, a.exe)
        trainer = s.start(os.path.join(folder, "Tarvelo.exe"), cwd=folder, name="trainer")
        e2e_signin.sign_in(s, "Tom")

        # "词句查看(&T)": the first lookup runs at once.
        s.click(BUTTON_X, FIRST_BUTTON_Y + 3 * BUTTON_STEP)
        page1 = os.path.join(folder, "1.htm")
        e2e.wait_for(lambda: read(page1).count("》".encode("gbk")) == 3, "three cards in 1.htm")
        assert read(os.path.join(folder, "2.htm")).count("》".encode("gbk")) == 1, "2.htm holds the first card alone"
        shown = s.wait_shot("lookup-dog",
                            lambda p: area(p, SENTENCES, dark) > 300 and area(p, BROWSER, near(PAGE, 2)) > 20000,
                            "the sentences and the card page")
        assert area(shown, SENTENCES, near(BOX, 2)) > 100000, "the sentence box"
        maroon = area(shown, BROWSER, near((128, 0, 0), 40))
        green = area(shown, BROWSER, near((0, 128, 0), 40))
        assert maroon > 100 and green > 100, "the cards' headwords (maroon) and meanings (green): %d, %d" % (maroon, green)

        # A typed lookup with Enter: "banana", two cards, one sentence.
        s.click(LEFT + 72 + 40, TOP + 20)
        s.keys("ctrl+a")
        s.type("banana")
        s.keys("Return")
        e2e.wait_for(lambda: read(page1).count("》".encode("gbk")) == 2 and "香蕉".encode("gbk") in read(page1),
                     "the banana cards in 1.htm")
        s.wait_shot("lookup-banana", lambda p: area(p, SENTENCES, dark) > 100, "the banana sentence")

        # "返回": the placeholder page.
        s.click(RIGHT - 30, BOTTOM - 16)
        e2e.wait_for(lambda: "这里显示单词的来源和内容".encode("gbk") in read(page1), "the placeholder page")
        s.click(1024 - 28 + 11, 13)
        assert s.wait_exit(trainer) == 0, "exit code"


if __name__ == "__main__":
    main()
