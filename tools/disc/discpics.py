"""Pictures of the disc, drawn with ImageMagick, and the intro video, drawn with ffmpeg.

The trainer shows its bitmaps transparently, keyed on the colour of the bottom-left pixel, so
every bitmap keeps a plain white background there and nothing in it is pure white."""
import math
import subprocess

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
BOLD = f"{FONT_DIR}/DejaVuSans-Bold.ttf"
BOOK = f"{FONT_DIR}/DejaVuSans.ttf"

# Slider geometry (the trainer places its knobs by it): a knob's left edge runs from 20 to 100
# in the frame; the volume track lies above the speed track.
KNOB_W, KNOB_H = 11, 18
FRAME_W, FRAME_H = 124, 60
VOLUME_Y, SPEED_Y = 16, 44  # track centres; knob top = centre - KNOB_H // 2

SIZES = {
    "volumebit.bmp": (KNOB_W, KNOB_H),
    "volumeframen.bmp": (FRAME_W, FRAME_H),
    "point.gif": (12, 12),
    "check1.BMP": (24, 24),
    "wrong1.BMP": (24, 24),
    "help01.bmp": (24, 24),
    "microphone.bmp": (163, 131),
    "setup.jpg": (288, 184),
}
VIDEO_SIZE = (400, 300)  # fits the sign-in panel (400 x 420) above its name field
VIDEO_SECONDS = 3
VIDEO_FPS = 15


def _run(cmd):
    r = subprocess.run([str(c) for c in cmd], capture_output=True, text=True)
    if r.returncode != 0:
        raise RuntimeError(f"{cmd[0]} failed: {r.stderr.strip()}\n{' '.join(map(str, cmd))}")


def _bmp(convert, path, w, h, draw):
    # BMP3: the plain Windows 3 header with 24-bit pixels, readable everywhere.
    _run([convert, "-size", f"{w}x{h}", "xc:white", *draw,
          "-alpha", "off", "-type", "TrueColor", f"BMP3:{path}"])


def check_mark(convert, path):
    _bmp(convert, path, 24, 24, [
        "-fill", "none", "-stroke", "#1c9a3b", "-strokewidth", "4",
        "-draw", "stroke-linecap round stroke-linejoin round polyline 4.5,12.5 10,18 19.5,6"])


def cross_mark(convert, path):
    _bmp(convert, path, 24, 24, [
        "-fill", "none", "-stroke", "#d42a2a", "-strokewidth", "4",
        "-draw", "stroke-linecap round line 6,6 18,18", "-draw", "stroke-linecap round line 18,6 6,18"])


def help_mark(convert, path):
    _bmp(convert, path, 24, 24, [
        "-fill", "#2f6fcf", "-stroke", "#23539c", "-strokewidth", "1", "-draw", "circle 12,12 12,2",
        "-stroke", "none", "-fill", "#fdfdfd", "-font", BOLD, "-pointsize", "15",
        "-gravity", "center", "-annotate", "+0+0", "?"])


def _arc(cx, cy, r, a0, a1):
    # ImageMagick closes its own arcs with a chord; a polyline of points does not.
    pts = " ".join(f"{cx + r * math.cos(math.radians(a)):.1f},{cy + r * math.sin(math.radians(a)):.1f}"
                   for a in range(a0, a1 + 1, 4))
    return ["-draw", f"stroke-linecap round stroke-linejoin round polyline {pts}"]


def microphone(convert, path):
    cx = 81
    grille = []
    for y in range(22, 62, 6):
        grille += ["-draw", f"line {cx - 15},{y} {cx + 15},{y}"]
    _bmp(convert, path, 163, 131, [
        # stand: holder arc, stem and foot
        "-fill", "none", "-stroke", "#5a6470", "-strokewidth", "5",
        "-draw", f"stroke-linecap round path 'M {cx - 30},50 C {cx - 30},96 {cx + 30},96 {cx + 30},50'",
        "-draw", f"line {cx},88 {cx},110",
        "-stroke", "#4a525c", "-fill", "#6c7682", "-strokewidth", "1",
        "-draw", f"roundrectangle {cx - 26},108 {cx + 26},118 5,5",
        # head: a dark capsule with a lighter grille
        "-stroke", "#2b3038", "-strokewidth", "2", "-fill", "#3d4450",
        "-draw", f"roundrectangle {cx - 20},8 {cx + 20},78 20,20",
        "-stroke", "#8d98a6", "-strokewidth", "2", *grille,
        "-stroke", "none", "-fill", "#c8d0da", "-draw", f"roundrectangle {cx - 13},12 {cx - 8},40 3,3",
        # red "on air" dot and sound waves
        "-fill", "#e23b3b", "-draw", f"circle {cx},70 {cx + 3},70",
        "-fill", "none", "-stroke", "#e23b3b", "-strokewidth", "3",
        *_arc(cx, 43, 38, 150, 210), *_arc(cx, 43, 50, 146, 214),
        *_arc(cx, 43, 38, -30, 30), *_arc(cx, 43, 50, -34, 34),
    ])


def slider_knob(convert, path):
    w, h = KNOB_W, KNOB_H
    _bmp(convert, path, w, h, [
        "-fill", "#2f8f83", "-stroke", "#1d5f57", "-strokewidth", "1",
        "-draw", f"roundrectangle 0.5,0.5 {w - 1.5},{h - 1.5} 3,3",
        "-stroke", "#9fd8cf", "-draw", f"line 3,3 3,{h - 5}",
        "-stroke", "#1d5f57", "-draw", f"line {w // 2},5 {w // 2},{h - 7}"])


def slider_frame(convert, path):
    x0, x1 = 20 + KNOB_W // 2, 100 + KNOB_W // 2  # knob centres at the two ends
    draw = ["-fill", "#eef4f3", "-stroke", "#7fb3ad", "-strokewidth", "1",
            "-draw", f"roundrectangle 0.5,0.5 {FRAME_W - 1.5},{FRAME_H - 1.5} 6,6"]
    for y in (VOLUME_Y, SPEED_Y):
        draw += ["-fill", "#b9c9c7", "-stroke", "#8aa09d", "-draw", f"roundrectangle {x0 - 2},{y - 2} {x1 + 2},{y + 2} 2,2"]
        for i in range(5):
            x = x0 + i * (x1 - x0) // 4
            draw += ["-stroke", "#8aa09d", "-draw", f"line {x},{y + 6} {x},{y + 9}"]
    # volume: a loudspeaker; speed: a double chevron
    y = VOLUME_Y
    draw += ["-stroke", "#2f6f68", "-fill", "#2f6f68",
             "-draw", f"polygon 3,{y - 2} 6,{y - 2} 10,{y - 6} 10,{y + 6} 6,{y + 2} 3,{y + 2}",
             "-fill", "none", "-strokewidth", "1.5",
             "-draw", f"path 'M 12.5,{y - 3} Q 14.5,{y} 12.5,{y + 3}'",
             "-draw", f"path 'M 14.5,{y - 6} Q 18,{y} 14.5,{y + 6}'"]
    y = SPEED_Y
    draw += ["-stroke", "#2f6f68", "-strokewidth", "2", "-fill", "none",
             "-draw", f"stroke-linecap round stroke-linejoin round polyline 4,{y - 5} 9,{y} 4,{y + 5}",
             "-draw", f"stroke-linecap round stroke-linejoin round polyline 10,{y - 5} 15,{y} 10,{y + 5}"]
    _bmp(convert, path, FRAME_W, FRAME_H, draw)


def bullet(convert, path):
    # A small glossy ball; GIF with its white background transparent.
    _run([convert, "-size", "12x12", "xc:white",
          "-fill", "#a0312b", "-stroke", "#7a1f1a", "-strokewidth", "1", "-draw", "circle 5.5,5.5 5.5,1",
          "-stroke", "none", "-fill", "#f0a49e", "-draw", "circle 4,4 4,2.6",
          "-transparent", "white", f"GIF:{path}"])


def page_picture(convert, path, font_file):
    """The installer's page picture: title, an open book and a phonetic in the disc's own font."""
    w, h = SIZES["setup.jpg"]
    _run([convert, "-size", f"{w}x{h}", "gradient:#fdf6e3-#cfe8e4",
          # open book
          "-stroke", "#2f6f68", "-strokewidth", "2", "-fill", "#fffdf6",
          "-draw", "path 'M 30,150 Q 70,132 110,150 L 110,92 Q 70,76 30,92 Z'",
          "-draw", "path 'M 110,150 Q 150,132 190,150 L 190,92 Q 150,76 110,92 Z'",
          "-stroke", "#9bb9b4", "-strokewidth", "1",
          "-draw", "line 42,104 98,110", "-draw", "line 42,116 98,122", "-draw", "line 42,128 98,134",
          "-draw", "line 122,110 178,104", "-draw", "line 122,122 178,116", "-draw", "line 122,134 178,128",
          # title and a word with its phonetic
          "-stroke", "none", "-fill", "#80403f", "-font", BOLD, "-pointsize", "34",
          "-annotate", "+24+50", "Tarvelo",
          "-fill", "#2f6f68", "-font", BOOK, "-pointsize", "15",
          "-annotate", "+26+72", "English words, every day",
          "-fill", "#1c5a8a", "-font", BOLD, "-pointsize", "20", "-annotate", "+206+104", "word",
          "-fill", "#a0312b", "-font", str(font_file), "-pointsize", "22", "-annotate", "+200+134", "[wE:d]",
          "-quality", "92", "-sampling-factor", "2x2", "-strip", f"JPEG:{path}"])


def intro_video(ffmpeg, path):
    """A slowly drifting teal gradient; the title fades in, then a line under it.
    MS Video 1 is a codec that the system's video player decodes itself."""
    w, h = VIDEO_SIZE
    title = (f"drawtext=fontfile={BOLD}:text=' Tarvelo':fontsize=64:fontcolor=0xFFF4D6:"
             "x=(w-tw)/2-8:y=(h-th)/2-24:shadowcolor=0x00000080:shadowx=3:shadowy=3:"
             "alpha='clip((t-0.3)/1.2,0,1)'")
    sub = (f"drawtext=fontfile={BOOK}:text='English words, every day':fontsize=20:fontcolor=0xCFEDE8:"
           "x=(w-tw)/2:y=(h/2)+36:alpha='clip((t-1.4)/0.8,0,1)'")
    bar = "drawbox=x=90:y=(ih/2)+26:w='(iw-180)*clip((t-1.0)/1.0,0,1)':h=2:color=0xE9B44C:t=fill"
    graph = (f"gradients=s={w}x{h}:r={VIDEO_FPS}:d={VIDEO_SECONDS}:c0=0x0b2b3a:c1=0x14635b:c2=0x0e3d56:"
             f"x0=0:y0=0:x1={w}:y1={h}:nb_colors=3:speed=0.02:seed=7,"
             f"{bar},{title},{sub},format=rgb555le")
    _run([ffmpeg, "-v", "error", "-y", "-f", "lavfi", "-i", graph, "-c:v", "msvideo1",
          "-an", "-fflags", "+bitexact", "-flags", "+bitexact", str(path)])


def draw_all(convert, ffmpeg, out, font_file):
    check_mark(convert, out / "check1.BMP")
    cross_mark(convert, out / "wrong1.BMP")
    help_mark(convert, out / "help01.bmp")
    microphone(convert, out / "microphone.bmp")
    slider_knob(convert, out / "volumebit.bmp")
    slider_frame(convert, out / "volumeframen.bmp")
    bullet(convert, out / "point.gif")
    page_picture(convert, out / "setup.jpg", font_file)
    intro_video(ffmpeg, out / "mivu.avi")
