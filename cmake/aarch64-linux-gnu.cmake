# Toolchain for 64-bit ARM Linux with Debian's cross compiler; its programs
# run under qemu-user, with the target's libraries from the cross sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(ZELGAN_SYSROOT /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH ${ZELGAN_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ZELGAN_CROSS_VARIANT arm64)
find_program(ZELGAN_QEMU qemu-aarch64)
if(ZELGAN_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZELGAN_QEMU} -L ${ZELGAN_SYSROOT})
endif()
