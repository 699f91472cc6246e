#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine needs to build and test; quick when all is there.
set -euo pipefail

packages=(
  cmake ninja-build g++ googletest dpkg-dev
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  wine wine64 xvfb x11-utils xdotool imagemagick pulseaudio
  espeak-ng sox ffmpeg python3-fonttools
  clang libclang-rt-14-dev
  fonts-wqy-zenhei fonts-wqy-microhei fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
  fonts-wine locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The programs run under Wine in the Chinese (PRC) locale (scripts/wine.sh), which must exist.
# Listed in /etc/locale.gen, so that a later locale-gen keeps it.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8' || ! grep -q '^zh_CN\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
  echo "setup: generating the zh_CN.UTF-8 locale"
  grep -q '^zh_CN\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'zh_CN.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen
fi
