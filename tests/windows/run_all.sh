#!/usr/bin/env bash
# Everything about the Windows program, as ./test.sh runs it once the cross tools are installed:
# builds it and its installer (after the Linux build), checks its headers, runs the host tests
# and the installer test under Wine, then the chosen Playwright specs against it.
#   tests/windows/run_all.sh [screenshot.png]
set -uo pipefail
cd "$(dirname "$0")/../.."
capture="${1:-}"
scripts/build-windows.sh || exit 1
echecs=()
partie() {
  local nom="$1"; shift
  echo "--- $nom"
  if ! "$@"; then echecs+=("$nom"); fi
}
partie "headers (PE32+ GUI, system DLLs only)" tests/windows/check_program.sh build-windows/vontar-orvanel.exe
partie "host tests under Wine" tests/windows/ctest_under_wine.sh
partie "installer under Wine" tests/windows/installer_test.sh build-windows/VONTAR-Orvanel-Pro-*-setup.exe $capture
partie "Playwright against the Windows host" tests/windows/playwright_under_wine.sh
if [ "${#echecs[@]}" -gt 0 ]; then
  echo "Windows FAILED: ${echecs[*]}"
  exit 1
fi
echo "Windows: all passed."
