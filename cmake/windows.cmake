# The Windows builds: this project once more, configured by this
# configuration with a MinGW-w64 toolchain file and built with it, in
# build/cross/<name>/; the modules land in build/windows/ (64-bit, tested under
# Wine with the tests of this build) and build/windows32/ (32-bit, built only).
option(ZELGAN_WINDOWS "also build every module for Windows (MinGW-w64) and test it under Wine" ON)
if(NOT ZELGAN_WINDOWS)
  return()
endif()
include(ExternalProject)

set(cross ${CMAKE_BINARY_DIR}/cross)
set(launchers)
foreach(language C CXX)
  if(CMAKE_${language}_COMPILER_LAUNCHER)
    list(APPEND launchers -DCMAKE_${language}_COMPILER_LAUNCHER=${CMAKE_${language}_COMPILER_LAUNCHER})
  endif()
endforeach()

# zelgan_windows_build(<name> <target> <toolchain file> <variant> <suffix> [cache entry ...])
# The build <name> with the MinGW-w64 compilers for <target>, and the test
# <variant>.exports: its modules, build/<variant>/*<suffix>, export
# mexFunction alone and need no MinGW DLL.
function(zelgan_windows_build name target toolchain variant suffix)
  find_program(ZELGAN_${name}_CXX ${target}-g++-posix)
  if(NOT ZELGAN_${name}_CXX)
    message(STATUS "${target}-g++-posix not found: the ${name} build is left out")
    return()
  endif()
  ExternalProject_Add(${name} SOURCE_DIR ${PROJECT_SOURCE_DIR} PREFIX ${cross}
                      BINARY_DIR ${cross}/${name}
                      CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/${toolchain}
                                 -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
                                 -DZELGAN_MODULE_ROOT=${CMAKE_BINARY_DIR} ${launchers} ${ARGN}
                      INSTALL_COMMAND "" BUILD_ALWAYS ON
                      # in files of their own (build/cross/src/<name>-stamp/), printed on failure
                      LOG_CONFIGURE ON LOG_BUILD ON LOG_OUTPUT_ON_FAILURE ON)
  set(ZELGAN_${name}_BUILT ON PARENT_SCOPE)

  find_program(ZELGAN_${name}_OBJDUMP ${target}-objdump REQUIRED)
  add_test(NAME ${variant}.exports
           COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${ZELGAN_${name}_OBJDUMP}
                   -DMODULES=${CMAKE_BINARY_DIR}/${variant} -DSUFFIX=${suffix}
                   -P ${PROJECT_SOURCE_DIR}/cmake/checkWindowsModules.cmake)
  set_tests_properties(${variant}.exports PROPERTIES LABELS windows)
endfunction()

zelgan_windows_build(mingw64 x86_64-w64-mingw32 mingw-w64-x86_64.cmake windows .mexw64)
zelgan_windows_build(mingw32 i686-w64-mingw32 mingw-w64-i686.cmake windows32 .mexw32
                     -DZELGAN_TESTS=OFF)

# The 64-bit build's tests (label windows) run with this build's.
if(ZELGAN_mingw64_BUILT)
  file(WRITE ${cross}/tests.cmake "subdirs(\"${cross}/mingw64\")\n")
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${cross}/tests.cmake)
endif()
