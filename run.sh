#!/usr/bin/env bash
# Sets up, builds and starts VONTAR Orvanel Pro.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
echo "VONTAR Orvanel Pro : http://127.0.0.1:47819/"
exec npx vite preview --port 47819 --strictPort --host 127.0.0.1
