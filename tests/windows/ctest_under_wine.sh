#!/usr/bin/env bash
# The host tests cross-compiled for Windows, run by ctest through Wine (the build's
# CMAKE_CROSSCOMPILING_EMULATOR), in a private network namespace with its own wineserver.
#   tests/windows/ctest_under_wine.sh [more ctest arguments]
set -euo pipefail
source "$(dirname "$0")/wine_env.sh"
vontar_wine_namespace "$@"
vontar_wine_start
ctest --test-dir "$construction" --output-on-failure --timeout 120 -j 2 "$@"
