# Toolchain for 64-bit Windows (cmake/mingw-w64.cmake); its programs run under
# Wine, whose loader Debian keeps off the PATH.
set(ZELGAN_MINGW_TARGET x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
find_program(ZELGAN_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(ZELGAN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZELGAN_WINE})
endif()
