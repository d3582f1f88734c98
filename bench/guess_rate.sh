#!/usr/bin/env bash
# Invitation codes a guesser gets checked, from one address and from 250 (see bench/guess_rate.cc).
# After: one simulated hour (and ten) through this build's join route and throttle; then the same
# wrong codes over loopback sockets for a few seconds against this build's sharing_bench_server.
# Before: the same socket run against another build's sharing_bench_server (e.g. main's), whose
# hourly figure is its measured rate times 3600 since nothing there slows a guesser down.
# Usage: bench/guess_rate.sh [seconds] [build folder of the "before" program]
# Runs itself in a private network namespace (it uses port 47830 and 127.0.0.0/8 addresses).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${VONTAR_BANC_PRIVE:-}" ]; then
  exec unshare -n env VONTAR_BANC_PRIVE=1 bash -c 'ip link set lo up && exec "$0" "$@"' "$0" "$@"
fi
seconds="${1:-5}"
before="${2:-}"

measure() {  # <label> <sharing_bench_server>: a fresh server (and state file) for each run
  local folder pid port addresses
  echo "$1"
  for addresses in 1 250; do
    folder="$(mktemp -d)"
    "$2" 47830 10 "$folder" > "$folder/status.json" &
    pid=$!
    for _ in $(seq 50); do [ -s "$folder/status.json" ] && break; sleep 0.1; done
    port="$(sed -n 's/.*"port":\([0-9]*\).*/\1/p' "$folder/status.json")"
    build/src/sharing/guess_rate measure "$port" "$seconds" "$addresses"
    kill "$pid"
    wait "$pid" 2> /dev/null || true
    rm -rf "$folder"
  done
}

echo "After, simulated (this build's throttle):"
build/src/sharing/guess_rate simulate
measure "After, over sockets for ${seconds} s (this build):" build/src/sharing/sharing_bench_server
if [ -n "$before" ]; then
  measure "Before, over sockets for ${seconds} s ($before):" "$before/src/sharing/sharing_bench_server"
fi
