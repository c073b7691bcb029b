# Cross-builds for 64-bit ARM against the sysroot that scripts/test-arm64 unpacks. The programs run under qemu, which
# also serves CTest and the test discovery.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(VANTRO_SYSROOT "$ENV{VANTRO_SYSROOT}" CACHE PATH "Unpacked arm64 packages")
if(NOT IS_DIRECTORY "${VANTRO_SYSROOT}/usr/lib/aarch64-linux-gnu")
    message(FATAL_ERROR "VANTRO_SYSROOT (${VANTRO_SYSROOT}) holds no arm64 libraries; scripts/test-arm64 makes one")
endif()
set(CMAKE_SYSROOT "${VANTRO_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH "${VANTRO_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_SYSROOT_DIR} "${VANTRO_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${VANTRO_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${VANTRO_SYSROOT}/usr/share/pkgconfig")

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L "${VANTRO_SYSROOT}")
