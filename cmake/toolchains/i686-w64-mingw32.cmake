# 32-bit Windows with Debian's mingw-w64 cross compiler:
#
#   apt-get install g++-mingw-w64-i686   (binutils-mingw-w64-i686 comes along)
#   cmake -S . -B build-win32 \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i686-w64-mingw32.cmake
#
# scripts/check-windows-build.sh runs exactly this.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(REELHAVEN_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_C_COMPILER ${REELHAVEN_MINGW_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${REELHAVEN_MINGW_TRIPLET}-g++)
set(CMAKE_RC_COMPILER ${REELHAVEN_MINGW_TRIPLET}-windres)

# Headers and libraries come from the cross sysroot only; build tools from
# the host.
set(CMAKE_FIND_ROOT_PATH /usr/${REELHAVEN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
