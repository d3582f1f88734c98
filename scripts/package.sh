#!/usr/bin/env bash
# Builds the Debian package of VONTAR Orvanel Pro (build/vontar-orvanel-pro_<version>_<arch>.deb)
# and prints its path. Install it with: sudo apt-get install ./build/vontar-orvanel-pro_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
command -v rsvg-convert > /dev/null || { echo "package: rsvg-convert is missing (Debian package librsvg2-bin)" >&2; exit 1; }
cd build
rm -f vontar-orvanel-pro_*.deb
cpack -G DEB > cpack.log || { cat cpack.log >&2; exit 1; }
ls "$PWD"/vontar-orvanel-pro_*.deb
