"""The installer's copy thread against `cp -r` on the same generated tree of 7,670 small files:
the thread under wine64 (through the build's emulator), cp natively, in the same run."""

import argparse
import os
import shutil
import subprocess
import time


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bench", required=True)
    ap.add_argument("--emulator", default="")
    ap.add_argument("--out", required=True)
    a = ap.parse_args()

    tree = os.path.join(a.out, "tree")
    shutil.rmtree(a.out, ignore_errors=True)
    os.makedirs(tree)
    n = 0
    for d in range(59):
        folder = os.path.join(tree, "d%02d" % d)
        os.makedirs(folder)
        for f in range(130):
            with open(os.path.join(folder, "f%03d.txt" % f), "wb") as out:
                out.write(b"x" * (100 + (n % 400)))
            n += 1
    assert n == 7670

    command = ([a.emulator] if a.emulator else []) + [a.bench]
    if a.emulator:
        source, target = "Z:" + tree.replace("/", "\\") + "\\", "Z:" + os.path.join(a.out, "thread").replace("/", "\\")
    else:
        source, target = tree.replace("/", "\\") + "\\", os.path.join(a.out, "thread").replace("/", "\\")
    begin = time.monotonic()
    result = subprocess.run(command + [source, target], capture_output=True, text=True)
    thread_s = time.monotonic() - begin
    print(result.stdout.strip(), result.stderr.strip())
    assert result.returncode == 0, "copy thread failed"

    begin = time.monotonic()
    subprocess.run(["cp", "-r", tree, os.path.join(a.out, "cp")], check=True)
    cp_s = time.monotonic() - begin
    print("copy thread %.2f s (process included), cp -r %.2f s, ratio %.1f" % (thread_s, cp_s, thread_s / cp_s))


if __name__ == "__main__":
    main()
