# The code for macOS alone, which no machine here builds: every display
# source compiles as for Apple, without a warning, against stand-in
# declarations of the Apple headers it uses (appleHeaders/: only what the
# modules call, as Apple documents it; nothing is linked or run).
# The usage headers (moduleUsage.h) are the build's, in USAGE_DIR/<module>/.
#   cmake -DCOMPILER=c++ -DSOURCE_DIR=<project> -DUSAGE_DIR=<build>/callForms
#         [-DDEFINES=ZELGAN_MAIN_QUEUE] -P appleSyntax.cmake
file(GLOB sources ${SOURCE_DIR}/display/*.cpp)
set(flags -std=c++17 -fsyntax-only -Wall -Wextra -Werror -D__APPLE__)
foreach(definition IN LISTS DEFINES)
  list(APPEND flags -D${definition})
endforeach()
foreach(source IN LISTS sources)
  get_filename_component(stem ${source} NAME_WE)
  string(REGEX REPLACE "_.*" "" module ${stem}) # <module> of <module>_*.cpp
  execute_process(COMMAND ${COMPILER} ${flags} -isystem ${SOURCE_DIR}/tests/build/appleHeaders
                          -I${SOURCE_DIR}/host -I${SOURCE_DIR}/host/own -I${SOURCE_DIR}/display
                          -I${USAGE_DIR}/${module} ${source}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${source} does not compile as for macOS")
  endif()
endforeach()
