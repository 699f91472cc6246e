#!/usr/bin/env bash
# install_disc.sh <disc folder> <wine prefix>: installs a built disc into a Wine prefix the way
# the installer does its copying part (until the installer runs here): the whole tree into
# C:\Program Files\Sarnolet, and the phonetic font into the Windows fonts folder unless one is
# there already. Prints the install folder; start the trainer with it as the current folder,
# since the intro video is opened by its bare name.
set -euo pipefail
disc=${1:?disc folder}
prefix=${2:?wine prefix}
[ -f "$disc/Ebook.txt" ] || { echo "install_disc: $disc is not a built disc folder" >&2; exit 1; }
[ -d "$prefix/drive_c/windows" ] || { echo "install_disc: $prefix is not a Wine prefix" >&2; exit 1; }

target="$prefix/drive_c/Program Files/Sarnolet"
mkdir -p "$target"
# Plain copies, not links: the learner's files are written next to the data.
cp -r --no-preserve=links -T "$disc" "$target"
fonts="$prefix/drive_c/windows/Fonts"
mkdir -p "$fonts"
[ -f "$fonts/DFHGWPRN.TTF" ] || cp "$disc/DFHGWPRN.TTF" "$fonts/DFHGWPRN.TTF"
echo "$target"
