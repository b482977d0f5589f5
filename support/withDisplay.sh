#!/bin/sh
# Runs a command under an X server of its own, so that display tests never
# touch a desktop and can run side by side:
#
#   withDisplay.sh COMMAND ARGS...          a fresh Xvfb with one screen of
#                                           $ZELGAN_SCREEN_SIZE (default 1000x700)
#   withDisplay.sh --dummy COMMAND ARGS...  Xorg with the dummy video driver
#                                           (dummyMonitors.conf); exits 77, the
#                                           skip code, where it cannot run
#
# The server picks a free display number itself (-displayfd) and writes it
# once it accepts connections.  -noreset keeps it from resetting when its last
# client leaves, which would refuse a connection made right after.  DISPLAY is
# set for the command, and the server is stopped when the command ends.
# Listing a test program's tests needs no display.
#
# Leak checking is off under this script: Mesa and the LLVM it renders with
# keep allocations to the end of the process in libraries unloaded by then,
# which the leak checker cannot tell from ours.  The renderer allocates nothing
# but host arrays, which the own host frees and checks itself; address and
# undefined-behaviour checks stay on.
case " $* " in
  *" --gtest_list_tests "*) exec "$@" ;;
esac

here=$(cd "$(dirname "$0")" && pwd)
size=${ZELGAN_SCREEN_SIZE:-1000x700}
dummy=no
if [ "$1" = --dummy ]; then
  dummy=yes
  shift
fi

work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill $server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' INT TERM HUP
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
export ASAN_OPTIONS
if [ $dummy = yes ]; then
  if ! command -v Xorg >/dev/null || [ ! -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]; then
    echo "withDisplay: no Xorg server with the dummy driver; skipped" >&2
    exit 77
  fi
  # on a machine with a console, stay off it: no terminal of its own, no switch
  mkdir "$work/conf.d"
  Xorg -noreset -nolisten tcp -sharevts -novtswitch -keeptty \
    -config "$here/dummyMonitors.conf" -configdir "$work/conf.d" \
    -logfile "$work/Xorg.log" -displayfd 3 3>"$work/display" >"$work/server.out" 2>&1 &
else
  Xvfb -noreset -nolisten tcp -screen 0 "${size}x24" -displayfd 3 3>"$work/display" \
    >"$work/server.out" 2>&1 &
fi
server=$!

# Up to 20 s for the server to take connections (it is slower under load).
tries=0
until grep -q . "$work/display" 2>/dev/null; do
  tries=$((tries + 1))
  if ! kill -0 $server 2>/dev/null || [ $tries -gt 200 ]; then
    echo "withDisplay: the X server did not start:" >&2
    cat "$work/server.out" >&2
    [ $dummy = yes ] && exit 77
    exit 1
  fi
  sleep 0.1
done
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY
ZELGAN_SCREEN_SIZE=$size
export ZELGAN_SCREEN_SIZE

"$@"
