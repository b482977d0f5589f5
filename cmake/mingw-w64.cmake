# Cross-compiling for Windows with MinGW-w64, included by the toolchain files
# of the two targets, which set ZELGAN_MINGW_TARGET and CMAKE_SYSTEM_PROCESSOR.
#
# The posix threads variant of the compilers, for std::thread.  libgcc,
# libstdc++ and winpthread are linked into every program and DLL, so that a
# module needs no MinGW DLL when it is loaded.  MinGW's own C99 printf
# (__USE_MINGW_ANSI_STDIO) formats %zu, %lld and %g as on other systems,
# where the C runtime's may not.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${ZELGAN_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELGAN_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELGAN_MINGW_TARGET}-windres)
set(CMAKE_DLLTOOL ${ZELGAN_MINGW_TARGET}-dlltool)

set(CMAKE_FIND_ROOT_PATH /usr/${ZELGAN_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_C_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")
set(CMAKE_CXX_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-static")
endforeach()
