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

echo
if [ "${#echecs[@]}" -gt 0 ]; then
  echo "FAILED: ${echecs[*]}"
  exit 1
fi
echo "All test suites passed."
