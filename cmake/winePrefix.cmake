# Makes the Wine prefix named by WINEPREFIX in the environment, unless an
# earlier run made it, waits until Wine has finished setting it up, and starts
# the Wine server the tests share: it stays 30 s after its last program, so
# that programs started together or one after another find it running rather
# than race to start it (one may reach a server that is shutting down).
#   cmake -DWINE=<wine> -DWINESERVER=<wineserver> -P winePrefix.cmake
if(NOT EXISTS $ENV{WINEPREFIX}/system.reg)
  execute_process(COMMAND ${WINE} wineboot --init RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "wineboot could not make the prefix $ENV{WINEPREFIX}")
  endif()
  execute_process(COMMAND ${WINESERVER} -w)
endif()
# the server leaves for the background; its output goes nowhere, so that this
# script does not wait for it
execute_process(COMMAND sh -c "'${WINESERVER}' -p30 </dev/null >/dev/null 2>&1")
