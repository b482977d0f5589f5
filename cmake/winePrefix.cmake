# Makes the Wine prefix named by WINEPREFIX in the environment, unless an
# earlier run made it, and waits until Wine has finished setting it up.
#   cmake -DWINE=<wine> -DWINESERVER=<wineserver> -P winePrefix.cmake
if(EXISTS $ENV{WINEPREFIX}/system.reg)
  return()
endif()
execute_process(COMMAND ${WINE} wineboot --init RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "wineboot could not make the prefix $ENV{WINEPREFIX}")
endif()
execute_process(COMMAND ${WINESERVER} -w)
