#!/usr/bin/env bash
# Sets up, builds the win64 programs and starts the trainer under wine64.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TV_BUILD_DIR:-$root/build}

"$root/scripts/setup.sh"
. "$root/scripts/wine.sh"
[ -f "$build/win64/build.ninja" ] || cmake -S "$root" -B "$build/win64" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/win64.cmake" >/dev/null
cmake --build "$build/win64" -j "$(nproc)"

exe=$(find "$build/win64" -maxdepth 3 -name Tarvelo.exe | head -n 1)
if [ -z "$exe" ]; then
  echo "run: the trainer is not built yet; nothing to start."
  exit 0
fi
wine_prefix "$build/run-prefix" x11
export ALSA_CONFIG_PATH="$root/cmake/alsa-null.conf"
exec "$WINE64" "$exe"
