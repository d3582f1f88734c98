#!/usr/bin/env bash
# The Windows program's figures under Wine (not a pass/fail test; build first with
# scripts/build.sh && scripts/build-windows.sh): installer size, installed size, start to first
# answer of the host in browser mode, and the sharing snapshot route's rate of the Windows build
# under Wine next to the Linux build on the same machine. Wine translates every system call, so
# its figures carry Wine's overhead, not Windows's; there is no target on them.
#   bench/windows.sh [runs=5] [seconds=10] [records=2000]
set -euo pipefail
source "$(dirname "$0")/../tests/windows/wine_env.sh"
vontar_wine_namespace "$@"
runs="${1:-5}"; seconds="${2:-10}"; records="${3:-2000}"
cd "$racine"
vontar_wine_start
travail="$(mktemp -d)"
serveur=""
fin() {
  [ -n "$serveur" ] && kill "$serveur" 2> /dev/null
  rm -rf "$travail"
  wineserver --kill 2> /dev/null || true
}
trap fin EXIT
now_ns() { date +%s%N; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

installateur="$(ls build-windows/VONTAR-Orvanel-Pro-*-setup.exe)"
echo "installer: $(stat -c %s "$installateur") bytes ($installateur)"
wine "$installateur" /S
programme_dir="$(vontar_wine_user_folder)/AppData/Local/Programs/VONTAR Orvanel Pro"
echo "installed: $(du -sb "$programme_dir" | cut -f1) bytes ($(stat -c %s "$programme_dir/vontar-orvanel.exe") of them the program)"

temps=()
for _ in $(seq "$runs"); do
  debut=$(now_ns)
  VONTAR_SANS_NAVIGATEUR=1 wine "$programme_dir/vontar-orvanel.exe" --navigateur > /dev/null 2>&1 &
  hote=$!
  until curl -sf -o /dev/null http://127.0.0.1:47819/; do sleep 0.005; done
  temps+=($(( ($(now_ns) - debut) / 1000000 )))
  kill "$hote"
  wait "$hote" 2> /dev/null || true
  sleep 0.5
done
echo "start to first answer under Wine: median $(printf '%s\n' "${temps[@]}" | median) ms over $runs runs (${temps[*]})"
wine "$programme_dir/uninstall.exe" /S

# GET /api/wifi/snapshot with the same data set, one server at a time.
debit() {
  local nom="$1"; shift
  "$@" 47900 "$records" "$travail/etat-$nom" > "$travail/statut-$nom.json" 2> /dev/null &
  serveur=$!
  for _ in $(seq 300); do [ -s "$travail/statut-$nom.json" ] && break; sleep 0.1; done
  local port
  port="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["port"])' "$travail/statut-$nom.json")"
  local jeton
  jeton="$(curl -s -X POST "http://127.0.0.1:$port/api/wifi/login" -H 'Content-Type: application/json' \
    -d "{\"identifiant\":\"bench\",\"pin_hash_hex\":\"$(printf '1%.0s' $(seq 64))\"}" |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["token"])')"
  local rate
  rate="$(wrk -t2 -c16 -d"${seconds}s" -H "Authorization: Bearer $jeton" "http://127.0.0.1:$port/api/wifi/snapshot" |
    awk '/Requests\/sec/ {print $2}')"
  echo "snapshot route, $nom: $rate requests/s ($records records, 16 connections, ${seconds} s)"
  kill "$serveur"
  wait "$serveur" 2> /dev/null || true
  serveur=""
}
debit "Linux build" build/src/sharing/sharing_bench_server
debit "Windows build under Wine" wine build-windows/src/sharing/sharing_bench_server.exe
