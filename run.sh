#!/usr/bin/env bash
# Sets up, builds and starts VONTAR Orvanel Pro: its window when a display exists, otherwise
# browser mode, which prints the address to open (add --navigateur to choose it anyway).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
exec build/vontar-orvanel "$@"
