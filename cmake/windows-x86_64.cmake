# Cross-compiling the Windows program on Debian with MinGW-w64 (the posix thread model, which
# std::thread and std::mutex need). Used by scripts/build-windows.sh:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/windows-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VONTAR_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VONTAR_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VONTAR_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VONTAR_MINGW_PREFIX}-windres)

# Libraries (zlib) come from the MinGW sysroot only, never from the build machine's /usr.
set(CMAKE_FIND_ROOT_PATH /usr/${VONTAR_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One .exe with nothing beside it: the C and C++ runtimes and winpthreads linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs run through Wine (ctest and gtest_discover_tests both use this).
find_program(VONTAR_WINE NAMES wine wine64)
if(VONTAR_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VONTAR_WINE})
endif()
