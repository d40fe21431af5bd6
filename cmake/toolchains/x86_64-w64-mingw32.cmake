# 64-bit Windows with Debian's mingw-w64 cross compiler. The client's target
# is 32-bit Windows (i686-w64-mingw32.cmake); this toolchain builds the
# Windows units and their tests for x86-64 so that wine64 can run them on a
# machine whose kernel runs no 32-bit code:
#
#   apt-get install g++-mingw-w64-x86-64-posix wine64 googletest
#   cmake -S . -B build-win64 -DREELHAVEN_BUILD_TESTS=ON \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake
#
# scripts/check-windows-run.sh runs exactly this, then the tests under Wine.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(REELHAVEN_MINGW_TRIPLET x86_64-w64-mingw32)
# The POSIX thread model: GoogleTest needs std::mutex, which GCC 12's win32
# thread model lacks. The units under test start no threads either way.
set(CMAKE_C_COMPILER ${REELHAVEN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${REELHAVEN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${REELHAVEN_MINGW_TRIPLET}-windres)

# Headers and libraries come from the cross sysroot only; build tools from
# the host.
set(CMAKE_FIND_ROOT_PATH /usr/${REELHAVEN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
