# Toolchain for 32-bit Windows (cmake/mingw-w64.cmake); built, not run.
set(ZELGAN_MINGW_TARGET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
