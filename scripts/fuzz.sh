#!/usr/bin/env bash
# Fuzzes the sharing server's request parsing and route handling with libFuzzer, built by clang
# with AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz/.
#   scripts/fuzz.sh --short          about 20 seconds (what ./test.sh runs)
#   scripts/fuzz.sh [libFuzzer args] until stopped, e.g. -max_total_time=3600 -jobs=2
# New inputs go to build-fuzz/sharing-corpus; the seeds stay in tests/host/sharing/fuzz_corpus.
# A crash leaves its input in build-fuzz/ (crash-*) and makes this script fail.
set -euo pipefail
cd "$(dirname "$0")/.."

options=()
if [ "${1:-}" = "--short" ]; then
  options+=(-max_total_time=20)
  shift
fi

cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVONTAR_SHARING_FUZZ=ON > /dev/null
cmake --build build-fuzz --target sharing_request_fuzzer -j2

corpus=build-fuzz/sharing-corpus
mkdir -p "$corpus"
build-fuzz/src/sharing/sharing_request_fuzzer "${options[@]}" -max_len=16384 -timeout=10 \
  -artifact_prefix=build-fuzz/ -print_final_stats=1 "$@" "$corpus" tests/host/sharing/fuzz_corpus
