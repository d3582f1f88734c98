#!/usr/bin/env bash
# Sets up, builds and runs every test suite; exits non-zero when any of them fails.
set -uo pipefail
cd "$(dirname "$0")"
scripts/setup.sh || exit 1
scripts/build.sh || exit 1

echecs=()
etape() {
  local nom="$1"; shift
  echo
  echo "=== $nom ==="
  if ! "$@"; then echecs+=("$nom"); fi
}

etape "Host tests (ctest)" ctest --test-dir build --output-on-failure
etape "Front-end tests (Vitest)" npx vitest run
etape "Type check (tsc)" npx tsc --noEmit -p tsconfig.json
etape "Lint and layers (ESLint)" npm run --silent lint
etape "Front-end format (Prettier)" npm run --silent format:check
etape "End-to-end tests (Playwright)" npx playwright test
etape "Fuzz (request parser, short)" scripts/fuzz.sh --short
etape "C++ format (clang-format)" scripts/check-format-cpp.sh

# The Windows program, cross-compiled, with its installer: host tests, installer and end-to-end
# specs under Wine, when the cross tools of scripts/windows-packages.txt are installed.
if command -v x86_64-w64-mingw32-g++-posix > /dev/null && command -v wine > /dev/null &&
  command -v makensis > /dev/null && command -v unshare > /dev/null; then
  etape "Windows program under Wine (build, host tests, installer, end-to-end)" tests/windows/run_all.sh
else
  echo
  echo "=== Windows program: skipped (the cross tools of scripts/windows-packages.txt are missing) ==="
fi

# The Debian package is installed, started by an ordinary user and removed: this needs root
# and changes the machine's installed packages, so it runs only as root with the tools present.
paquet_verifie() {
  (cd build && rm -f vontar-orvanel-pro_*.deb && cpack -G DEB > cpack.log) || { cat build/cpack.log; return 1; }
  tests/package/install_package.sh build/vontar-orvanel-pro_*.deb build/package-test
}
outils_paquet() {
  local outil
  for outil in cpack dpkg-deb dpkg-shlibdeps rsvg-convert desktop-file-validate appstreamcli xvfb-run runuser useradd; do
    command -v "$outil" > /dev/null || return 1
  done
}
if [ "$(id -u)" -eq 0 ] && outils_paquet; then
  etape "Debian package (install, first start, removal)" paquet_verifie
else
  echo
  echo "=== Debian package: skipped (needs root and the packaging tools of scripts/debian-packages.txt) ==="
fi

echo
if [ "${#echecs[@]}" -gt 0 ]; then
  echo "FAILED: ${echecs[*]}"
  exit 1
fi
echo "All test suites passed."
