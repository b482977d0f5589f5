#!/usr/bin/env bash
# Builds and runs the fuzzers (one libFuzzer program per module, clang, ASan
# and UBSan) and makes their seed corpora.
#
#   fuzz.sh build <fuzz build dir> [clang++]
#       configure the fuzz configuration of the project and build every fuzzer
#   fuzz.sh run <fuzz build dir> <module> <seconds> [libFuzzer option ...]
#       fuzz one module for that long, from its seeds in fuzz/corpus/<module>/;
#       what it finds is kept in <fuzz build dir>/work/<module>/, a failing
#       input in <fuzz build dir>/artifacts/<module>/
#   fuzz.sh seeds <build dir> <fuzz build dir>
#       fuzz/corpus/ again from the calls of the unit tests of <build dir>
#       (both configurations built), cut down to the calls that add coverage
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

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
    exec "$build/fuzzers/$module" -max_total_time="$seconds" -timeout=2 -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$module/" "$@" "${corpora[@]}"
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
      rm -rf "$seeds"
      mkdir -p "$seeds"
      "$fuzz_build/fuzzers/$module" -merge=1 "$seeds" "$calls" 2>/dev/null
      echo "$module: $(ls "$seeds" | wc -l) seeds from $(ls "$calls" | wc -l) calls"
    done
    ;;
  *)
    sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'
    [ -z "$cmd" ] || exit 2
    ;;
esac
