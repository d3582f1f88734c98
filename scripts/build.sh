#!/usr/bin/env bash
# Builds the front end (dist/) and the host (build/). Both tools skip work that is up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
npx vite build --logLevel warn
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j 2
