#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/, clang with libFuzzer, ASan and UBSan) into build/fuzz and runs
# them: first every seed once (fuzz/seeds/<target>/ and the large ones fuzz/make_seeds.py writes),
# then each target for SECONDS of fuzzing, all targets at once. A finding fails the run and
# leaves its input as build/fuzz/findings/<target>/crash-* (or leak-, timeout-, oom-).
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     default: 15 s, every target
#   TV_FUZZ_ARGS="-max_len=65536" scripts/fuzz.sh 3600 html     one target for an hour
#
# The corpus a run grows is kept in build/fuzz/corpus/<target>/ and taken up by the next run.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TV_BUILD_DIR:-$root/build}/fuzz
seconds=${1:-15}
shift $(( $# > 0 ? 1 : 0 ))
all="text stringlist ini html gif bmp jpeg lookup"
targets=${*:-$all}

command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (scripts/setup.sh installs it)"; exit 1; }
[ -f "$build/build.ninja" ] ||
  CC=clang CXX=clang++ cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null ||
  { echo "fuzz: configure failed"; exit 1; }
cmake --build "$build" -j "${TV_FUZZ_JOBS:-$(nproc)}" $(for t in $targets; do echo "--target fuzz_$t"; done) >/dev/null ||
  { cmake --build "$build" -j 1 $(for t in $targets; do echo "--target fuzz_$t"; done) | tail -30; echo "fuzz: build failed"; exit 1; }
python3 "$root/fuzz/make_seeds.py" "$build/seeds"

run_one() { # <target>: the seeds once, then fuzzing for $seconds
  local t=$1 bin=$build/fuzz_$t log=$build/logs/$t.log
  local seeds=("$root/fuzz/seeds/$t")
  [ -d "$build/seeds/$t" ] && seeds+=("$build/seeds/$t")
  mkdir -p "$build/corpus/$t" "$build/findings/$t" "$build/logs"
  # Seeds at their full size, each once: the findings they hold must pass (the long lines took
  # minutes before, seconds now).
  if ! "$bin" -timeout=120 -rss_limit_mb=2048 $(find "${seeds[@]}" -type f) >"$log" 2>&1; then
    echo "fuzz $t: a seed fails (see $log)"; return 1
  fi
  if ! "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$t/" ${TV_FUZZ_ARGS:-} "$build/corpus/$t" "$root/fuzz/seeds/$t" >>"$log" 2>&1; then
    echo "fuzz $t: FINDING (see $log and $build/findings/$t/)"; return 1
  fi
  echo "fuzz $t: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1) runs in $seconds s, no finding"
}

status=0
pids=()
for t in $targets; do run_one "$t" & pids+=($!); done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
