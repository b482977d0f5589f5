#!/usr/bin/env bash
# The fuzz driver stops at every rule a call breaks.  Runs the fuzzer built
# from the host probe (support/hostProbe.cpp) on one call per rule and
# expects a crash report naming the fault, and no report for calls that keep
# the rules.
set -uo pipefail
fuzzer=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

# expect <passes|crashes> <nlhs> <what the probe does> [text of the report]
# `what` is the bytes of a double (support/callCodec.cpp): \x05 and a small integer.
expect() {
  # one call: nlhs, one input, a 1 x 1 double holding `what`
  printf "\\x$(printf %02x "$2")\\x01\\x00\\x00\\x01\\x01$3" >"$dir/input"
  "$fuzzer" -timeout=2 "$dir/input" >"$dir/log" 2>&1
  local status=$?
  if [ "$1" = passes ] && [ $status -ne 0 ]; then
    echo "FAIL: probe $3 with $2 outputs should pass, exit $status:"; tail -20 "$dir/log"
    failures=$((failures + 1))
  elif [ "$1" = crashes ] && { [ $status -eq 0 ] || ! grep -q "$4" "$dir/log"; }; then
    echo "FAIL: probe $3 with $2 outputs should be reported with \"$4\", exit $status:"
    tail -20 "$dir/log"
    failures=$((failures + 1))
  else
    echo "ok: probe $3 with $2 outputs $1"
  fi
}

expect passes 2 '\x05\x00'
expect passes 0 '\x05\x03'
expect crashes 1 '\x05\x01' 'raised "hostProbe:asked"'
expect crashes 0 '\x05\x02' 'heap-buffer-overflow'
expect crashes 1 '\x05\x04' 'changed input 1'
expect crashes 1 '\x05\x05' 'stored an output, then raised'
expect crashes 1 '\x05\x06' 'heap-buffer-overflow'
expect crashes 1 '\x05\x07' 'timeout'
expect crashes 1 '\x05\x08' 'misused the host'
# 1e300, which the probe truncates to an int: undefined behaviour
expect crashes 1 '\x08\x09' 'outside the range of representable values'
[ $failures -eq 0 ]
