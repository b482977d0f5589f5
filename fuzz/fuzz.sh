#!/usr/bin/env bash
# Builds and runs the fuzzers (one libFuzzer program per module, clang, ASan
# and UBSan) and makes their seed corpora.
#
#   fuzz.sh build <fuzz build dir> [clang++]
#       configure the fuzz configuration of the project and build every fuzzer
#   fuzz.sh run <fuzz build dir> <module> <seconds> [libFuzzer option ...]
#       fuzz one module for that long, from its seeds in fuzz/corpus/<module>/;
#       what it finds is kept in <fuzz build dir>/work/<module>/, a failing
#       input in <fuzz build dir>/artifacts/<module>/.  A display module runs
#       under an X server of its own, and a call may take up to 10 s instead
#       of 5 (the bound of the longest calls under the sanitizers, 2 s, on a
#       loaded machine): creating a window under software rendering takes a tenth of a
#       second, more on a loaded machine.  Most of that time goes into sorting
#       through the server's OpenGL configurations; the 10-bit and 16-bit
#       colour ones, which no window of ours asks for, are left out.
#   fuzz.sh seeds <build dir> <fuzz build dir>
#       fuzz/corpus/ again from the calls of the unit tests of <build dir>
#       (both configurations built), cut down to the calls that add coverage;
#       the inputs of faults found and fixed (regression-*) stay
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

cmd=${1:-}
case "$cmd" in
  build)
    cxx=${3:-clang++}
    cmake -S "$root" -B "$2" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELGAN_FUZZ=ON \
      -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="${cxx/clang++/clang}" >/dev/null
    cmake --build "$2" -j "$jobs"
    ;;
  run)
    build=$2 module=$3 seconds=$4
    shift 4
    mkdir -p "$build/work/$module" "$build/artifacts/$module"
    corpora=("$build/work/$module")
    [ -d "$root/fuzz/corpus/$module" ] && corpora+=("$root/fuzz/corpus/$module")
    fuzzer_of "$build" "$module"
    exec "${fuzzer[@]}" -max_total_time="$seconds" -timeout=$timeout \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$module/" "$@" "${corpora[@]}"
    ;;
  seeds)
    build=$2 fuzz_build=$3
    raw=$(mktemp -d)
    trap 'rm -rf "$raw"' EXIT
    ZELGAN_RECORD_SEEDS=$raw ctest --test-dir "$build" -R '^own\.' -j "$jobs" >/dev/null
    for calls in "$raw"/*/; do
      module=$(basename "$calls")
      [ -x "$fuzz_build/fuzzers/$module" ] || continue
      seeds=$root/fuzz/corpus/$module
      mkdir -p "$seeds"
      find "$seeds" -type f ! -name 'regression-*' -delete
      fuzzer_of "$fuzz_build" "$module"
      "${fuzzer[@]}" -merge=1 -timeout=$timeout "$seeds" "$calls" 2>/dev/null
      echo "$module: $(ls "$seeds" | wc -l) seeds from $(ls "$calls" | wc -l) calls"
    done
    ;;
  *)
    sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'
    [ -z "$cmd" ] || exit 2
    ;;
esac
