#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine needs to build and test; quick when all is there.
set -euo pipefail

packages=(
  cmake ninja-build g++ googletest dpkg-dev
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  wine wine64 xvfb x11-utils xdotool imagemagick pulseaudio
  espeak-ng sox ffmpeg python3-fonttools
  clang libclang-rt-14-dev
  fonts-wqy-zenhei fonts-wqy-microhei fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "setup: installing ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
