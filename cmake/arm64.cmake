# The 64-bit ARM Linux build: this project once more, configured with Debian's
# aarch64 cross compiler (cmake/aarch64-linux-gnu.cmake) in build/cross/arm64/,
# every module but the display's in build/arm64/, and their C++ tests run
# under qemu-user with the tests of this build (label arm64).  It proves the
# arithmetic on a processor with fused multiply-add instructions, which the
# compiler must not use (-ffp-contract=off): the tests compare bit for bit.
option(ZELGAN_ARM64 "also build the modules for 64-bit ARM Linux and test them under qemu-user" ON)
if(NOT ZELGAN_ARM64)
  return()
endif()
find_program(ZELGAN_AARCH64_CXX aarch64-linux-gnu-g++)
find_program(ZELGAN_QEMU_AARCH64 qemu-aarch64)
if(NOT ZELGAN_AARCH64_CXX OR NOT ZELGAN_QEMU_AARCH64)
  message(STATUS "aarch64-linux-gnu-g++ or qemu-aarch64 not found: the arm64 build is left out")
  return()
endif()
include(ExternalProject)

set(cross ${CMAKE_BINARY_DIR}/cross)
ExternalProject_Add(arm64 SOURCE_DIR ${PROJECT_SOURCE_DIR} PREFIX ${cross}
                    BINARY_DIR ${cross}/arm64
                    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/aarch64-linux-gnu.cmake
                               -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
                               -DZELGAN_MODULE_ROOT=${CMAKE_BINARY_DIR} -DZELGAN_DISPLAY=OFF
                    INSTALL_COMMAND "" BUILD_ALWAYS ON
                    LOG_CONFIGURE ON LOG_BUILD ON LOG_OUTPUT_ON_FAILURE ON)
file(WRITE ${cross}/tests-arm64.cmake "subdirs(\"${cross}/arm64\")\n")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
             ${cross}/tests-arm64.cmake)
