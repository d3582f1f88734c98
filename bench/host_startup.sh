#!/usr/bin/env bash
# Start-up time and idle memory of the desktop host in browser mode (not a pass/fail test).
#   bench/host_startup.sh [runs] [host binary]   (default 10 runs, build/vontar-orvanel; build first)
# Start-up: from exec until the first page load is answered (GET / returns the start page).
# Memory: resident set (VmRSS), its private anonymous part (RssAnon) and its peak (VmHWM) of
# the host process alone, idle after that first load. The references are two static file servers
# serving the same index.html the same way, in the same script, so the ratios are stable across
# machines: nginx (a compiled server, the fair comparison) and python3 http.server (whose
# interpreter start dominates). Also prints how many shared libraries the host maps.
# Runs in a private network namespace of its own (unshare, as root), so the fixed port 47819 of
# browser mode never meets another host on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${VONTAR_BENCH_NAMESPACE:-}" ]]; then
  exec unshare -n env VONTAR_BENCH_NAMESPACE=1 bash -c 'ip link set lo up && exec "$0" "$@"' "$0" "$@"
fi
runs="${1:-10}"
hote="${2:-build/vontar-orvanel}"
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
mkdir -p "$travail/profil" "$travail/donnees" "$travail/statique" "$travail/nginx"
cp dist/index.html "$travail/statique/"
# One nginx process (no workers to hand over to), quiet, serving the folder on 47818.
cat > "$travail/nginx/nginx.conf" <<CONF
daemon off;
master_process off;
pid $travail/nginx/nginx.pid;
error_log $travail/nginx/error.log;
events {}
http {
  access_log off;
  server { listen 127.0.0.1:47818; root $travail/statique; }
}
CONF

now_ns() { date +%s%N; }
# Waits until GET / answers 200; prints the elapsed milliseconds since $1.
wait_first_load() {
  local debut="$1" port="$2"
  until curl -sf -o /dev/null "http://127.0.0.1:$port/"; do sleep 0.002; done
  echo $(( ($(now_ns) - debut) / 1000000 ))
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

hote_ms=(); rss=(); anon=(); hwm=(); libs=(); ref_ms=(); ref_rss=(); nginx_ms=()
for _ in $(seq "$runs"); do
  debut=$(now_ns)
  USERPROFILE="$travail/profil" LOCALAPPDATA="$travail/donnees" VONTAR_SANS_NAVIGATEUR=1 \
    "$hote" --navigateur > /dev/null &
  pid=$!
  hote_ms+=("$(wait_first_load "$debut" 47819)")
  sleep 0.5
  rss+=("$(awk '/VmRSS/ {print $2}' /proc/$pid/status)")
  anon+=("$(awk '/RssAnon/ {print $2}' /proc/$pid/status)")
  hwm+=("$(awk '/VmHWM/ {print $2}' /proc/$pid/status)")
  libs+=("$(awk '$6 ~ /\.so/ {print $6}' /proc/$pid/maps | sort -u | wc -l)")
  kill "$pid"; wait "$pid" 2>/dev/null || true

  debut=$(now_ns)
  nginx -p "$travail/nginx" -c "$travail/nginx/nginx.conf" 2> /dev/null &
  pid=$!
  nginx_ms+=("$(wait_first_load "$debut" 47818)")
  kill "$pid"; wait "$pid" 2>/dev/null || true

  debut=$(now_ns)
  python3 -m http.server 47818 --bind 127.0.0.1 --directory "$travail/statique" > /dev/null 2>&1 &
  pid=$!
  ref_ms+=("$(wait_first_load "$debut" 47818)")
  sleep 0.5
  ref_rss+=("$(awk '/VmRSS/ {print $2}' /proc/$pid/status)")
  kill "$pid"; wait "$pid" 2>/dev/null || true
done

m_hote=$(printf '%s\n' "${hote_ms[@]}" | median)
m_ref=$(printf '%s\n' "${ref_ms[@]}" | median)
m_nginx=$(printf '%s\n' "${nginx_ms[@]}" | median)
m_libs=$(printf '%s\n' "${libs[@]}" | median)
m_rss=$(printf '%s\n' "${rss[@]}" | median)
m_hwm=$(printf '%s\n' "${hwm[@]}" | median)
m_anon=$(printf '%s\n' "${anon[@]}" | median)
m_ref_rss=$(printf '%s\n' "${ref_rss[@]}" | median)
echo "host browser mode, $runs runs (medians)"
echo "  start-up to first page load : ${m_hote} ms   (nginx: ${m_nginx} ms, ratio $(awk -v a="$m_hote" -v b="$m_nginx" 'BEGIN{printf "%.2f", a/b}'); python3 http.server: ${m_ref} ms, ratio $(awk -v a="$m_hote" -v b="$m_ref" 'BEGIN{printf "%.2f", a/b}'))"
echo "  shared libraries mapped     : ${m_libs}"
echo "  resident memory, idle        : ${m_rss} KiB  (peak ${m_hwm} KiB; python3 http.server: ${m_ref_rss} KiB)"
echo "    of which private anonymous : ${m_anon} KiB  (the rest: pages of the shared libraries it maps)"
