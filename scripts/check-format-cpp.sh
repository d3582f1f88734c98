#!/usr/bin/env bash
# Checks that every C++ file of the host follows .clang-format (clang-format 14, Debian's
# clang-format package). Prints the lines that differ and fails when any does.
#   scripts/check-format-cpp.sh          check
#   scripts/check-format-cpp.sh --fix    rewrite the files in place
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(find src tests/host -name '*.cc' -o -name '*.h' | sort; ls bench/*.cc 2>/dev/null)
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
else
  clang-format --dry-run --Werror "${files[@]}"
fi
