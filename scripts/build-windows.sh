#!/usr/bin/env bash
# Cross-compiles the Windows program, its tests and its installer into build-windows/, after the
# Linux build (scripts/build.sh), whose dist/ and asset_generator it reuses:
#   build-windows/vontar-orvanel.exe
#   build-windows/VONTAR-Orvanel-Pro-<version>-setup.exe
# Both tools skip work that is up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v x86_64-w64-mingw32-g++-posix > /dev/null; then
  echo "build-windows: MinGW-w64 is missing; scripts/setup.sh installs it." >&2
  exit 1
fi
if [ ! -x build/asset_generator ]; then
  echo "build-windows: build/asset_generator is missing; run scripts/build.sh first." >&2
  exit 1
fi
cmake -S . -B build-windows -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/windows-x86_64.cmake \
  -DVONTAR_ASSET_GENERATOR="$PWD/build/asset_generator" > /dev/null
cmake --build build-windows -j 2
