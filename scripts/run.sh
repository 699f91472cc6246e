#!/usr/bin/env bash
# Sets up, builds the win64 programs and starts the trainer under wine64 on the user's display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TV_BUILD_DIR:-$root/build}

"$root/scripts/setup.sh"
. "$root/scripts/wine.sh"
[ -f "$build/win64/build.ninja" ] || cmake -S "$root" -B "$build/win64" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/win64.cmake" >/dev/null
cmake --build "$build/win64" -j "$(nproc)"

# The program folder: a copy of the disc's, which every win64 build makes, so that the learners'
# folders do not land on the disc.
program=$build/win64/run-program
mkdir -p "$program"
cp -a --update "$build/win64/disc/KIRDOVE/Sarnolet/." "$program/"

if [ -z "${DISPLAY:-}" ]; then
  echo "run: no display (DISPLAY is not set); the trainer is ready in $program."
  exit 1
fi

wine_prefix "$build/run-prefix" x11 "$build/win64/wine-base"
# A machine without a sound card gets ALSA's null device, so that the media player still opens.
[ -e /dev/snd/controlC0 ] || export ALSA_CONFIG_PATH="$root/cmake/alsa-null.conf"
# The phonetic font, as the installer puts it into the Fonts folder.
fonts=$build/run-prefix/drive_c/windows/Fonts
if [ -f "$program/DFHGWPRN.TTF" ] && [ ! -f "$fonts/DFHGWPRN.TTF" ]; then
  cp "$program/DFHGWPRN.TTF" "$fonts/"
fi
# The speech engine, which the installer sets up, once per prefix.
setup=$build/win64/speech/SPCHAPI.EXE
if [ -f "$setup" ] && [ ! -f "$build/run-prefix/.tv-speech" ]; then
  (cd "$(dirname "$setup")" && "$WINE64" "$setup" </dev/null >/dev/null 2>&1) && touch "$build/run-prefix/.tv-speech"
fi
# The intro video is looked for in the current folder, as when started from its shortcut.
cd "$program"
exec "$WINE64" "$program/Tarvelo.exe"
