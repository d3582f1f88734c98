#!/usr/bin/env bash
# Benchmark of the sharing server under slow and idle clients (not a test): a normal client on
# 127.0.0.1 asks GET /api/wifi/info with wrk, first alone, then while bench/slow_clients.py keeps
# 200 connections sending one byte every 3 seconds and 200 sending nothing, from one device
# (127.0.0.2) and then spread over 25 devices (127.0.0.2 to 127.0.0.26, 16 each: every one of
# them under the cap per address). Prints the request rate, p99 latency and errors of each run.
#   bench/sharing_slow_clients.sh [seconds=15] [connections=4] [server binary]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-15}"; connections="${2:-4}"
server="${3:-build/src/sharing/sharing_bench_server}"
[ -n "${3:-}" ] || cmake --build build --target sharing_bench_server -j2 > /dev/null

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

"$server" 47950 200 "$work/state" > "$work/status.json" &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/status.json" ] && break; sleep 0.1; done
port="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["port"])' "$work/status.json")"
url="http://127.0.0.1:$port/api/wifi/info"

measure() {
  local label="$1"
  wrk -t2 -c"$connections" -d"${seconds}s" --timeout 20s --latency "$url" > "$work/wrk.txt" 2>&1 || true
  local rate p99 errors
  rate="$(sed -n 's/^Requests\/sec: *//p' "$work/wrk.txt")"
  p99="$(awk '$1 == "99%" {print $2}' "$work/wrk.txt")"
  errors="$(grep -E 'Socket errors|Non-2xx' "$work/wrk.txt" | tr -s ' ' | paste -sd';' || true)"
  printf '%-44s %10s req/s   p99 %-9s %s\n' "$label" "$rate" "$p99" "${errors:-no errors}"
}

measure "alone"
python3 bench/slow_clients.py "$port" 200 200 1 3 > "$work/load1.txt" &
load=$!; pids+=($load)
sleep 4
measure "400 slow+idle from one device"
tail -1 "$work/load1.txt" | sed 's/^/  load: /'
kill "$load"; sleep 1
python3 bench/slow_clients.py "$port" 200 200 25 3 > "$work/load2.txt" &
load=$!; pids+=($load)
sleep 4
measure "400 slow+idle over 25 devices (16 each)"
tail -1 "$work/load2.txt" | sed 's/^/  load: /'
