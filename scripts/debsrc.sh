#!/usr/bin/env bash
# Fetches a Debian source or binary package through an apt configuration private to the build
# tree: a sources file, lists and cache of its own, never touching the machine's apt setup.
# The archive URIs are read from the machine's own apt sources at run time.
#
#   debsrc.sh [--suite SUITE] [--state DIR] source PACKAGE[=VERSION] OUTDIR
#       unpacks the source package into OUTDIR/<package>-<upstream version>/ (skipped when there)
#       and prints that folder
#   debsrc.sh [--suite SUITE] [--state DIR] binary PACKAGE[=VERSION] OUTDIR
#       downloads the .deb into OUTDIR (skipped when there) and prints its path
#
# SUITE defaults to the machine's release; STATE (the private apt folders) to OUTDIR/.apt-SUITE.
set -euo pipefail

die() { echo "debsrc: $*" >&2; exit 1; }

suite="" state=""
while [ $# -gt 0 ]; do
  case $1 in
    --suite) suite=$2; shift 2 ;;
    --state) state=$2; shift 2 ;;
    -*) die "unknown option $1" ;;
    *) break ;;
  esac
done
[ $# -eq 3 ] || die "usage: debsrc.sh [--suite SUITE] [--state DIR] source|binary PACKAGE[=VERSION] OUTDIR"
mode=$1 request=$2 outdir=$3
case $mode in source|binary) ;; *) die "mode must be source or binary, not $mode" ;; esac
pkg=${request%%=*}

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$suite" ] || suite=$codename
[ -n "$suite" ] || die "no suite given and the machine's release has no code name"
mkdir -p "$outdir"
outdir=$(cd "$outdir" && pwd)
[ -n "$state" ] || state=$outdir/.apt-$suite
mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/etc/preferences.d"
state=$(cd "$state" && pwd)
stamp=$outdir/.$mode-${request//[^A-Za-z0-9.+~-]/_}.done

# Cached: the stamp holds what an earlier run produced.
if [ -f "$stamp" ] && [ -e "$(cat "$stamp")" ]; then
  cat "$stamp"
  exit 0
fi

# The machine's Debian archive entries: deb lines whose suite is the machine's own release
# (not -updates or -security), in the deb822 and in the one-line format.
machine_archives() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v want="$codename" '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " want " ") && enabled != "no")
          for (i = 1; i <= nuris; i++) print uris[i] "\t" (signed == "" ? "-" : signed)
        types = ""; suites = ""; signed = ""; enabled = ""; nuris = 0
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      {
        key = tolower($1); sub(/:$/, "", key)
        val = $0; sub(/^[^:]*:[ \t]*/, "", val)
        if (key == "types") types = val
        else if (key == "suites") suites = val
        else if (key == "signed-by") signed = val
        else if (key == "enabled") enabled = tolower(val)
        else if (key == "uris") { n = split(val, u, /[ \t]+/); for (j = 1; j <= n; j++) if (u[j] != "") uris[++nuris] = u[j] }
      }
      END { flush() }' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk -v want="$codename" '
      $1 != "deb" { next }
      {
        signed = "-"; i = 2
        if ($2 ~ /^\[/) {
          while (i <= NF) {
            if ($i ~ /^\[?signed-by=/) { s = $i; sub(/^\[?signed-by=/, "", s); sub(/\]$/, "", s); signed = s }
            if ($i ~ /\]$/) { i++; break }
            i++
          }
        }
        if ($(i + 1) == want) print $i "\t" signed
      }' "$f"
  done
}

archives=$(machine_archives | awk '!seen[$1]++')
[ -n "$archives" ] || die "no Debian archive for '$codename' found in the machine's apt sources"

list=$state/etc/sources.list
arch=$(dpkg --print-architecture)
{
  while IFS=$'\t' read -r uri signed; do
    opts="arch=$arch"
    [ "$signed" != "-" ] && opts="$opts signed-by=$signed"
    echo "deb-src [$opts] $uri $suite main"
    echo "deb [$opts] $uri $suite main"
  done <<<"$archives"
} >"$list.new"
if ! cmp -s "$list.new" "$list" 2>/dev/null; then
  mv "$list.new" "$list"
  rm -rf "$state/lists" && mkdir -p "$state/lists/partial"
else
  rm -f "$list.new"
fi

apt_opts=(
  -o "Dir::Etc::SourceList=$list" -o "Dir::Etc::SourceParts=-"
  -o "Dir::Etc::Preferences=$state/etc/preferences" -o "Dir::Etc::PreferencesParts=$state/etc/preferences.d"
  -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache"
  -o "APT::Architectures=$arch" -o "Acquire::Languages=none"
  -o "APT::Sandbox::User=root"
)

update_lists() {
  echo "debsrc: updating the private package lists for $suite" >&2
  apt-get "${apt_opts[@]}" -q update >&2 || die "apt-get update of the private lists failed"
}
ls "$state/lists/"*_Sources* >/dev/null 2>&1 || update_lists

# apt-get source|download, once more after an update when the cached lists are out of date.
fetch() {
  apt-get "${apt_opts[@]}" -q "$@" >&2 && return 0
  update_lists
  apt-get "${apt_opts[@]}" -q "$@" >&2
}

work=$outdir/.work-$mode-$pkg
rm -rf "$work" && mkdir -p "$work"
cd "$work"
if [ "$mode" = source ]; then
  command -v dpkg-source >/dev/null || die "dpkg-source is missing (package dpkg-dev)"
  fetch source "$request" || die "apt-get source $request failed"
  dir=$(find . -mindepth 1 -maxdepth 1 -type d -name "$pkg-*" | head -n 1)
  dsc=$(find . -mindepth 1 -maxdepth 1 -name "${pkg}_*.dsc" | head -n 1)
  [ -n "$dir" ] && [ -n "$dsc" ] || die "apt-get source $request left no unpacked source"
  dir=${dir#./}
  rm -rf "${outdir:?}/$dir"
  mv "$dir" "$outdir/$dir"
  mv ./*.dsc "$outdir/"
  result=$outdir/$dir
else
  fetch download "$request" || die "apt-get download $request failed"
  deb=$(find . -mindepth 1 -maxdepth 1 -name "${pkg}_*.deb" | head -n 1)
  [ -n "$deb" ] || die "apt-get download $request left no package"
  mv "$deb" "$outdir/"
  result=$outdir/${deb#./}
fi
cd "$outdir"
rm -rf "$work"
echo "$result" >"$stamp"
echo "$result"
