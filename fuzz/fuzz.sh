#!/usr/bin/env bash
# Runs the fuzzers (one libFuzzer program per module, clang, ASan and UBSan,
# built by the CMake preset "fuzzing") and makes their seed corpora.
#
#   fuzz.sh run <fuzz build dir> <module> <seconds> [libFuzzer option ...]
#       fuzz one module for that long, from its seeds (fuzz/seeds/<module>.seeds,
#       one a line in base64) and the inputs of faults found and fixed
#       (fuzz/regressions/<module>/);
#       what it finds is kept in <fuzz build dir>/work/<module>/, a failing
#       input in <fuzz build dir>/artifacts/<module>/.  A display module runs
#       under an X server of its own, and a call may take up to 10 s instead
#       of 5 (the bound of the longest calls under the sanitizers, 2 s, on a
#       loaded machine): creating a window under software rendering takes a tenth of a
#       second, more on a loaded machine.  Most of that time goes into sorting
#       through the server's OpenGL configurations; the 10-bit and 16-bit
#       colour ones, which no window of ours asks for, are left out.
#   fuzz.sh all <fuzz build dir> <seconds> [module ...]
#       fuzz every module (or those named) in turn, each for that long, with
#       the libFuzzer options in ZELGAN_FUZZ_OPTIONS; stops at the first
#       failure, with the end of its log
#   fuzz.sh seeds <build dir> <fuzz build dir>
#       fuzz/seeds/ again from the calls of the unit tests of <build dir>
#       (both configurations built), cut down to the calls that add coverage
#       beyond the regression inputs
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# fuzzer_of <fuzz build dir> <module>: the command that runs the module's fuzzer
# (in the array `fuzzer`), and the time a call may take (`timeout`)
fuzzer_of() {
  fuzzer=("$1/fuzzers/$2") timeout=5
  if [ -f "$root/display/$2.cpp" ]; then
    fuzzer=(env allow_rgb10_configs=false allow_rgb565_configs=false
            "$root/support/withDisplay.sh" "${fuzzer[@]}") timeout=10
  fi
}

# unpack <pack> <dir>: the seeds of a pack as the files of <dir>, made afresh
unpack() {
  rm -rf "$2" && mkdir -p "$2"
  local n=0 line
  while IFS= read -r line; do
    printf '%s' "$line" | base64 -d >"$2/$n"
    n=$((n + 1))
  done <"$1"
}

# pack <dir> <pack>: the files of <dir>, in the order of their names, as a pack
pack() {
  local file
  for file in $(cd "$1" && ls | LC_ALL=C sort); do
    base64 -w0 "$1/$file"
    echo
  done >"$2"
}

cmd=${1:-}
case "$cmd" in
  run)
    build=$2 module=$3 seconds=$4
    shift 4
    if [ ! -x "$build/fuzzers/$module" ]; then
      echo "fuzz.sh: no fuzzer $build/fuzzers/$module: build the preset fuzzing first" \
        "(cmake --preset fuzzing && cmake --build --preset fuzzing)" >&2
      exit 1
    fi
    mkdir -p "$build/work/$module" "$build/artifacts/$module"
    corpora=("$build/work/$module")
    if [ -f "$root/fuzz/seeds/$module.seeds" ]; then
      unpack "$root/fuzz/seeds/$module.seeds" "$build/seeds/$module"
      corpora+=("$build/seeds/$module")
    fi
    [ -d "$root/fuzz/regressions/$module" ] && corpora+=("$root/fuzz/regressions/$module")
    fuzzer_of "$build" "$module"
    exec "${fuzzer[@]}" -max_total_time="$seconds" -timeout=$timeout \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$module/" "$@" "${corpora[@]}"
    ;;
  all)
    build=$2 seconds=$3
    modules=("${@:4}")
    if [ ${#modules[@]} -eq 0 ]; then
      for program in "$build"/fuzzers/*; do modules+=("$(basename "$program")"); done
    fi
    for module in "${modules[@]}"; do
      echo "== fuzzing $module for $seconds s"
      log=$build/$module.log
      # shellcheck disable=SC2086
      if ! "$0" run "$build" "$module" "$seconds" ${ZELGAN_FUZZ_OPTIONS:-} >"$log" 2>&1; then
        tail -40 "$log"
        echo "fuzz.sh: $module's fuzzer failed; the input is in $build/artifacts/$module/"
        exit 1
      fi
      grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' "$log"
    done
    ;;
  seeds)
    build=$2 fuzz_build=$3
    raw=$(mktemp -d)
    trap 'rm -rf "$raw"' EXIT
    ZELGAN_RECORD_SEEDS=$raw ctest --test-dir "$build" -R '^own\.' -j "$jobs" >/dev/null
    for calls in "$raw"/*/; do
      module=$(basename "$calls")
      [ -x "$fuzz_build/fuzzers/$module" ] || continue
      # the calls that add coverage beyond the regression inputs
      seeds=$(mktemp -d -p "$raw")
      regressions=$root/fuzz/regressions/$module
      [ -d "$regressions" ] && cp "$regressions"/* "$seeds"/
      fuzzer_of "$fuzz_build" "$module"
      "${fuzzer[@]}" -merge=1 -timeout=$timeout "$seeds" "$calls" 2>/dev/null
      if [ -d "$regressions" ]; then
        for file in "$regressions"/*; do rm -f "$seeds/$(basename "$file")"; done
      fi
      pack "$seeds" "$root/fuzz/seeds/$module.seeds"
      echo "$module: $(wc -l <"$root/fuzz/seeds/$module.seeds") seeds from $(ls "$calls" | wc -l) calls"
    done
    ;;
  *)
    sed -n '2,24p' "$0" | sed 's/^# \{0,1\}//'
    [ -z "$cmd" ] || exit 2
    ;;
esac
