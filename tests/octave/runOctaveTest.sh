#!/bin/sh
# Runs one Octave test script against the built modules, in a fresh folder.
#   runOctaveTest.sh OCTAVE_CLI MODULE_DIR SCRIPT
# The script fails by raising an error; octave-cli's exit status is the verdict.
octave=$1
modules=$2
script=$3
helpers=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$helpers/../.." && pwd)
# Octave's run() works in the script's folder: files a test makes go to
# ZELGAN_TEST_WORK, which is removed afterwards.
work=$(mktemp -d)
export ZELGAN_TEST_WORK="$work"
cd "$work" || exit 1
"$octave" --no-gui --norc --no-history --no-window-system --quiet --eval "
  addpath('$modules'); addpath('$helpers'); addpath('$(dirname "$script")');
  addpath('$root/toolbox'); addpath('$root/examples');
  try
    run('$script');
  catch err
    fprintf(2, '%s: %s\n', err.identifier, err.message);
    for s = err.stack', fprintf(2, '  at %s line %d\n', s.name, s.line); end
    exit(1);
  end
  exit(0);"
status=$?
cd / && rm -rf "$work"
exit $status
