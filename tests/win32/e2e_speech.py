"""End-to-end test of the trainer's voice under wine64: the speech server set up by the disc's
MSTTS.EXE, then the trainer started from a copy of the disc's program folder. The sign-in shows no
error box about the engine, and the automatic browse speaks a headword that has no recorded sound:
the server is asked to speak it, the trainer's poll sees the engine speaking and then silent, and
the browse goes on to its next step only after that.

Sound goes to a PulseAudio null sink of the test's own, which plays in real time (ALSA's null
device swallows sound at once, so speech would never be seen speaking)."""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402

RATE = 44100  # what the sink is read at
SIGN_IN, MAIN, BOX = "欢迎你来学单词", "Tarvelo", " Tarvelo"
SENTENCE = "the quick brown fox jumps over the lazy dog"  # no recorded sound; about 3 s of speech
LISTS = {
    "1": ["apple[5Apl]n. 苹果", "banana[bE5nB:nE]n. 香蕉"],
    "2": ["cat[kAt]n. 猫"],
    "3": [SENTENCE + "[...]一句话", "fish[fiF]n. 鱼"],  # the browse starts on the review list
}


def pulse(out):
    """A PulseAudio server with one null sink, private to the test; returns it and its address."""
    runtime = os.path.join(out, "pulse")
    os.makedirs(runtime)
    socket = os.path.join(runtime, "native")
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, HOME=runtime)
    log = open(os.path.join(out, "pulse.log"), "wb")
    server = subprocess.Popen(
        ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
         "-L", "module-native-protocol-unix socket=%s auth-anonymous=1" % socket,
         "-L", "module-null-sink sink_name=silence"],
        env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
    e2e.wait_for(lambda: os.path.exists(socket) or server.poll() is not None, "PulseAudio socket")
    assert server.poll() is None, "PulseAudio did not start (see pulse.log)"
    return server, "unix:" + socket


def left_channel(data):
    """The left channel of 16-bit stereo PCM."""
    n = len(data) // 4
    return list(struct.unpack("<%dh" % (2 * n), data[:4 * n])[0::2])


class Capture:
    """What the null sink plays, read from its monitor by parec."""

    def __init__(self, env, path):
        self.path = path
        self.process = subprocess.Popen(
            ["parec", "-d", "silence.monitor", "--latency-msec=50", "--raw", "--format=s16le", "--rate=%d" % RATE, "--channels=2"],
            env=env, stdout=open(path, "wb"), stderr=subprocess.DEVNULL)

    def samples(self):
        with open(self.path, "rb") as f:
            return left_channel(f.read())

    def stop(self):
        self.process.terminate()
        self.process.wait(10)


def stop(server):
    server.terminate()
    try:
        server.wait(10)
    except subprocess.TimeoutExpired:
        server.kill()


def voice_log(path):
    try:
        with open(path, encoding="utf-8") as f:
            return [line.split() for line in f]
    except FileNotFoundError:
        return []


def browse(s, folder, log, name):
    """One run of the trainer: sign-in, the browse's first two steps, Escape. Returns the voice's
    loudest sample in what the sink played meanwhile."""
    s.env["TARVELO_VOICE_LOG"] = log
    capture = Capture(dict(os.environ, PULSE_SERVER=s.env["PULSE_SERVER"]), log + ".raw")
    s.cleanups.append(capture.stop)
    trainer = s.start(os.path.join(folder, "Tarvelo.exe"), cwd=folder, name=name)
    s.wait_window(SIGN_IN)
    # The intro video plays first; the name can be typed once the buttons are shown.
    left = (1024 - 400) // 2 - 5  # the dialog's panel
    green = lambda r, g, b: abs(r) <= 10 and abs(g - 128) <= 10 and b <= 10  # noqa: E731
    s.wait_shot(name + "-sign-in", lambda p: p.count(left + 55, 350, left + 345, 378, green) > 50, "sign-in buttons")
    s.type("Tom")
    s.keys("Return")
    s.wait_window(MAIN)

    # The engine was created: no error box, and the start-up set its rate.
    e2e.wait_for(lambda: ["Speed", "150"] in voice_log(log), "the rate set at start-up")
    assert BOX not in s.window_titles(), "a message box at start-up"

    # The first step speaks the headword; the poll sees it speaking, then silent, and only
    # then does the browse take its next step (which presents the same entry again).
    e2e.wait_for(lambda: [l for l in voice_log(log) if l[0] == "Speak"][1:], "the browse's second step", 60)
    calls = voice_log(log)
    first = calls.index(["Speak"] + SENTENCE.split() + ["150"])
    second = next(i for i in range(first + 1, len(calls)) if calls[i][0] == "Speak")
    answers = [c[1] for c in calls[first + 1:second] if c[0] == "IsSpeaking"]
    assert answers[:1] == ["1"] and answers[-1] == "0", "poll answers between the steps: %r" % answers
    assert "0" not in answers[:-1], "the browse went on while the engine still spoke: %r" % answers
    s.shot(name + "-browse")
    assert BOX not in s.window_titles(), "a message box during the browse"

    s.keys("Escape")
    assert s.wait_exit(trainer) == 0, "exit code"
    time.sleep(0.5)  # the monitor hands its last samples over late
    capture.stop()
    return max(map(abs, capture.samples()), default=0)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--disc", required=True, help="the disc's program folder (KIRDOVE/Sarnolet)")
    ap.add_argument("--prefix", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()

    s = e2e.Session(a.prefix, a.out)
    sound, address = pulse(a.out)
    s.env.pop("ALSA_CONFIG_PATH", None)
    s.env["PULSE_SERVER"] = address
    s.cleanups.append(lambda: stop(sound))
    logs = [os.path.join(a.out, "voice%d.log" % n) for n in (1, 2)]
    with s.guarded(voice=lambda: voice_log(logs[-1])):
        folder = os.path.join(a.out, "program")
        shutil.copytree(a.disc, folder)
        os.makedirs(os.path.join(folder, "Tom"))
        for n, lines in LISTS.items():
            with open(os.path.join(folder, "Tom", "Tom%s.bm" % n), "wb") as f:
                f.write("".join(line + "\r\n" for line in lines).encode("gbk"))

        setup = s.start(os.path.join(folder, "MSTTS.EXE"), cwd=folder, name="mstts")
        assert s.wait_exit(setup) == 0, "MSTTS.EXE failed"

        loud = browse(s, folder, logs[0], "trainer")
        # The volume the knob left at step 127 in both channels: the next start applies it, and
        # the voice (the speech server plays in the trainer's process) falls with it.
        key = ["add", r"HKCU\Software\Tarvelo\Sound", "/v", "WaveVolume", "/t", "REG_DWORD", "/d", "0x7F007F00", "/f"]
        assert s.wait_exit(s.start("reg", key, name="volume")) == 0, "reg add"
        soft = browse(s, folder, logs[1], "trainer-soft")
        expected = 127 * 256 / 65535
        print("voice: loudest sample %d at the loud end, %d at step 127: ratio %.3f, expected %.3f" % (
            loud, soft, soft / max(loud, 1), expected))
        assert loud > 1000, "the voice was not heard"
        assert abs(soft / loud - expected) < 0.08, "the voice fell by %.3f, not %.3f" % (soft / loud, expected)
        shutil.rmtree(folder)  # a copy of the whole disc


if __name__ == "__main__":
    main()
