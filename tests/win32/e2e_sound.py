"""End-to-end test of the trainer's sound on real-time devices: a PulseAudio server of the test's
own, whose null sink plays in real time and whose monitor serves as the microphone.

A known tone plays into the sink while the record-and-compare drill and the phonetic lessons
record the learner: each saved Temp.wav must hold the whole recording phase (at least the
phase less a tenth of a second) with the tone at its level throughout. Then, with the tone
stopped, a symbol sound is played before and after the volume knob is dragged to the middle of
its track; what the sink plays falls by the knob's ratio. At the next start the knob stands
where the volume was left."""

import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402
import e2e_record  # noqa: E402
import e2e_signin  # noqa: E402
import e2e_speech  # noqa: E402

RATE = e2e_speech.RATE
TONE_HZ, TONE_AMPLITUDE = 1000, 6000  # what the "learner" says: apart from the model's 440 Hz
SYMBOL_HZ = 310  # the lessons' symbol 1 (e2e_record's folder)
MODEL_SECONDS = 0.6  # "dog", the first entry of Tom's review list
# The drill records ModelTicks + 11 ticks of 50 ms; the model's notification cannot come before
# its sound has played, give or take the device's latency.
DRILL_PHASE = (int(MODEL_SECONDS / 0.05) - 2 + 11) * 0.05
LESSONS_PHASE = 82 * 0.01  # 82 ticks of the 10 ms timer


def amplitude(samples, hz):
    """The amplitude of one frequency in mono samples (Goertzel)."""
    if not samples:
        return 0.0
    k = 2 * math.cos(2 * math.pi * hz / RATE)
    s1 = s2 = 0.0
    for x in samples:
        s1, s2 = x + k * s1 - s2, s1
    power = s1 * s1 + s2 * s2 - k * s1 * s2
    return 2 * math.sqrt(max(power, 0.0)) / len(samples)


def windows(samples, seconds=0.05):
    step = int(RATE * seconds)
    return [samples[i:i + step] for i in range(0, len(samples) - step + 1, step)]


def check_recording(name, data_bytes, phase):
    """Length and level of a saved recording (the bytes after the header)."""
    seconds = len(data_bytes) / (RATE * 4)
    samples = e2e_speech.left_channel(data_bytes)
    levels = [amplitude(w, TONE_HZ) for w in windows(samples)]
    quiet = [i for i, level in enumerate(levels) if level < TONE_AMPLITUDE * 0.8]
    print("%s: %.3f s recorded of a phase of at least %.2f s; tone %s..%s of %d" % (
        name, seconds, phase, int(min(levels or [0])), int(max(levels or [0])), TONE_AMPLITUDE))
    assert seconds >= phase - 0.1, "%s: %.3f s recorded of a %.2f s phase" % (name, seconds, phase)
    # The device may hand over a little silence before its first samples; the rest is the tone.
    assert len(quiet) <= 2 and all(i < 2 for i in quiet), "%s: windows without the tone: %r" % (name, quiet)
    assert max(levels) < TONE_AMPLITUDE * 1.2, "%s: the tone louder than played" % name


def bursts(samples, hz, quiet=300, gap=4):
    """The loudest 50 ms window of each burst of one frequency that has ended (a burst ends with
    `gap` quiet windows)."""
    found, level, silent = [], 0.0, gap
    for w in windows(samples):
        v = amplitude(w, hz)
        if v >= quiet:
            level, silent = max(level if silent < gap else 0.0, v), 0
        else:
            silent += 1
            if silent == gap and level:
                found.append(level)
                level = 0.0
    return found


def knob_left(p, frame):
    """The volume knob's left (the upper knob on the frame); its one-pixel edge is transparent."""
    knobs = e2e_signin.box(p, e2e_signin.KNOB, 0, 90, 130, 740)
    knob = e2e_signin.box(p, e2e_signin.KNOB, 0, knobs[1], 130, knobs[1] + 12)
    return knob, knob[0] - 1


def main():
    a = e2e.trainer_arguments()

    s = e2e.Session(a.prefix, a.out)
    sound, address = e2e_speech.pulse(a.out)
    s.env.pop("ALSA_CONFIG_PATH", None)
    s.env["PULSE_SERVER"] = address
    s.cleanups.append(lambda: e2e_speech.stop(sound))
    pulse_env = dict(os.environ, PULSE_SERVER=address)
    with s.guarded():
        # The volume that the trainer keeps for the user in the prefix: the loud end to begin with.
        forget = ["delete", r"HKCU\Software\Tarvelo\Sound", "/f"]
        s.wait_exit(s.start("reg", forget, name="forget"))  # fails when there is none
        s.speech_setup(a.speech_setup)
        folder = os.path.join(a.out, "program")
        e2e_record.program_folder(folder, a.exe)
        temp = os.path.join(folder, "Temp.wav")

        # The learner: a steady tone into the sink for the time of the recordings (with a long
        # latency, so that a busy machine does not leave gaps in it).
        tone = subprocess.Popen(
            "sox -q -n -r %d -c 2 -b 16 -e signed -t raw - synth 120 sine %d vol %f | "
            "pacat --raw --format=s16le --rate=%d --channels=2 --latency-msec=1000" % (
                RATE, TONE_HZ, TONE_AMPLITUDE / 32767, RATE),
            shell=True, env=pulse_env, start_new_session=True)
        s.cleanups.append(lambda: tone.poll() is None and (os.killpg(tone.pid, 15), tone.wait()))

        trainer = s.start(os.path.join(folder, "Tarvelo.exe"), cwd=folder, name="trainer")
        e2e_signin.sign_in(s, "Tom")
        main_window = s.wait_shot("main-window", lambda p: e2e_signin.box(p, e2e_signin.FRAME, 0, 90, 130, 740),
                                  "the slider frame")

        # "音标学习(&P)" and its record button, the first sound of the run: the device starts cold.
        s.click(e2e_record.BUTTON_X, e2e_record.FIRST_BUTTON_Y + 8 * e2e_record.BUTTON_STEP)
        lessons = s.wait_shot("phonetic-lessons", lambda p: p.count(0, 92, 1024, 768, e2e_record.near(e2e_record.LESSON_PANEL)) > 30000,
                              "the lessons panel")
        panel_left, panel_top, _, _ = e2e_record.bounds(lessons, e2e_record.near(e2e_record.LESSON_PANEL))
        panel_left, panel_top = panel_left - 1, panel_top - 1
        s.click(panel_left + 421 + 40, panel_top + 201 + 25)
        data = e2e.wait_for(lambda: (lambda b: e2e_record.recording(b) and b)(e2e_record.read(temp)),
                            "the lessons' recording")
        check_recording("lessons", data[44:], LESSONS_PHASE)

        # "录音跟读(&D)", then "开始": the model plays, the learner is recorded and played back.
        s.click(e2e_record.BUTTON_X, e2e_record.FIRST_BUTTON_Y + e2e_record.BUTTON_STEP)
        drill = s.wait_shot("record-drill", lambda p: p.count(0, 600, 1024, 768, e2e_record.near(e2e_record.STRIP_GREY)) > 20000,
                            "the drill's button strip")
        left, strip_top, right, bottom = e2e_record.bounds(drill, e2e_record.near(e2e_record.STRIP_GREY), 150)
        lessons_bytes = e2e_record.read(temp)
        s.click(left + 330 + 40, strip_top + 6 + 16)
        data = e2e.wait_for(lambda: (lambda b: b != lessons_bytes and e2e_record.recording(b) and b)(e2e_record.read(temp)),
                            "the drill's recording")
        check_recording("drill", data[44:], DRILL_PHASE)

        # Back to the lessons, for the volume.
        s.click(e2e_record.BUTTON_X, e2e_record.FIRST_BUTTON_Y + 8 * e2e_record.BUTTON_STEP)
        s.wait_shot("phonetic-lessons-again", lambda p: p.count(0, 92, 1024, 768, e2e_record.near(e2e_record.LESSON_PANEL)) > 30000,
                    "the lessons panel")
        os.killpg(tone.pid, 15)
        tone.wait()

        # Symbol 1 at the loud end, then with the volume knob dropped 60 px into the frame (step
        # 127 of 255 in both channels).
        capture = e2e_speech.Capture(pulse_env, os.path.join(a.out, "sink.raw"))
        s.cleanups.append(capture.stop)
        symbol = (panel_left + 28 + 25, panel_top + 1 + 25)

        def play_symbol(what, count):
            # Each play is a burst of the symbol's tone in what the sink played; the capture is
            # judged as a whole (the monitor hands its samples over late and in chunks).
            s.click(*symbol)
            return e2e.wait_for(lambda: (lambda b: len(b) >= count and b)(bursts(capture.samples(), SYMBOL_HZ)),
                                what)[count - 1]

        loud = play_symbol("the symbol's sound", 1)
        frame = e2e_signin.box(main_window, e2e_signin.FRAME, 0, 90, 130, 740)
        knob, _ = knob_left(main_window, frame)
        frame_left = frame[0] - 1
        drop = (frame_left + 60, (frame[1] + frame[3]) // 2)
        s.drag([((knob[0] + knob[2]) // 2, (knob[1] + knob[3]) // 2), drop])
        s.wait_shot("knob-moved", lambda p: knob_left(p, frame)[1] == drop[0], "the knob at the drop point")
        soft = play_symbol("the symbol's sound after the drag", 2)
        expected = 127 * 256 / 65535
        print("symbol sound: %d at the loud end, %d at step 127: ratio %.3f, expected %.3f" % (
            loud, soft, soft / loud, expected))
        assert abs(soft / loud - expected) < 0.08, "the sound fell by %.3f, not %.3f" % (soft / loud, expected)

        # The next start finds the volume where the knob left it: 20 + 127 * 80 div 255 = 59.
        s.keys("Escape")
        assert s.wait_exit(trainer) == 0, "exit code"
        trainer = s.start(os.path.join(folder, "Tarvelo.exe"), cwd=folder, name="trainer-again")
        e2e_signin.sign_in(s, "Tom")
        again = s.wait_shot("main-window-again", lambda p: e2e_signin.box(p, e2e_signin.FRAME, 0, 90, 130, 740) and
                            e2e_signin.box(p, e2e_signin.KNOB, 0, 90, 130, 740), "the sliders")
        frame = e2e_signin.box(again, e2e_signin.FRAME, 0, 90, 130, 740)
        assert knob_left(again, frame)[1] - (frame[0] - 1) == 59, "the volume knob at the next start"
        s.keys("Escape")
        assert s.wait_exit(trainer) == 0, "exit code"
        s.wait_exit(s.start("reg", forget, name="forget"))


if __name__ == "__main__":
    main()
