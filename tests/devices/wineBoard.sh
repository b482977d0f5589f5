#!/bin/sh
# The Windows build's serial code end to end, under Wine: the board's
# firmware in its simulator behind a pseudo-terminal, the Wine prefix's COM7
# mapped onto it, and the Windows test program's board test on COM7.
#   wineBoard.sh WINE SIMULATOR FIRMWARE PROGRAM
# WINEPREFIX names the prefix, made before the Windows tests.
wine=$1
simulator=$2
firmware=$3
program=$4
said=$(mktemp)
com="$WINEPREFIX/dosdevices/com7"
"$simulator" "$firmware" 60 >"$said" 2>&1 &
sim=$!
trap 'kill $sim 2>/dev/null; rm -f "$said" "$com"' EXIT
port=
for _ in $(seq 100); do
  port=$(grep -o '/dev/[^ ]*' "$said")
  [ -n "$port" ] && break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "wineBoard.sh: the simulator gave no port: $(cat "$said")" >&2
  exit 1
fi
ln -sfn "$port" "$com" || exit 1
ZELGAN_BOARD_PORT=COM7 "$wine" "$program" --gtest_filter=Board.AGivenBoardAnswersAPulse
