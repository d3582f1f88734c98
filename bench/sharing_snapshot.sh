#!/usr/bin/env bash
# Benchmark of the sharing server (not a test): GET /api/wifi/snapshot with a 2,000-record
# dataset against nginx serving the same bytes as a static file, both on loopback in this run,
# then the rate of accepted mutations. Prints the request rates and their ratio.
#   bench/sharing_snapshot.sh [records=2000] [seconds=10] [connections=16]
set -euo pipefail
cd "$(dirname "$0")/.."
records="${1:-2000}"; seconds="${2:-10}"; connections="${3:-16}"
threads=2

cmake --build build --target sharing_bench_server -j2 > /dev/null
work="$(mktemp -d)"
server_pid=""; nginx_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

build/src/sharing/sharing_bench_server 47900 "$records" "$work/state" > "$work/status.json" &
server_pid=$!
for _ in $(seq 50); do [ -s "$work/status.json" ] && break; sleep 0.1; done
port="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["port"])' "$work/status.json")"
base="http://127.0.0.1:$port"

token="$(curl -s -X POST "$base/api/wifi/login" -H 'Content-Type: application/json' \
  -d "{\"identifiant\":\"bench\",\"pin_hash_hex\":\"$(printf '1%.0s' $(seq 64))\"}" |
  python3 -c 'import json,sys; print(json.load(sys.stdin)["token"])')"

# nginx serves the exact bytes of the server's answer under the same path.
mkdir -p "$work/www/api/wifi" "$work/nginx"
curl -s -H "Authorization: Bearer $token" "$base/api/wifi/snapshot" > "$work/www/api/wifi/snapshot"
chmod a+rx "$work" && chmod -R a+rX "$work/www"   # nginx workers may run as another user
nginx_port=$((port + 100))
cat > "$work/nginx.conf" <<CONF
worker_processes 2;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 1024; }
http {
  access_log off;
  sendfile on;
  client_body_temp_path $work/nginx; proxy_temp_path $work/nginx; fastcgi_temp_path $work/nginx;
  uwsgi_temp_path $work/nginx; scgi_temp_path $work/nginx;
  server {
    listen 127.0.0.1:$nginx_port;
    root $work/www;
    default_type "application/json; charset=utf-8";
    add_header Cache-Control no-store;
  }
}
CONF
nginx -c "$work/nginx.conf" -p "$work" -g 'daemon off;' 2> /dev/null &
nginx_pid=$!
sleep 0.5

rate() { sed -n 's/^Requests\/sec: *//p'; }
echo "snapshot answer: $(stat -c %s "$work/www/api/wifi/snapshot") bytes, $records records; wrk -t$threads -c$connections -d${seconds}s"

wrk -t$threads -c"$connections" -d"${seconds}s" -H "Authorization: Bearer $token" "$base/api/wifi/snapshot" > "$work/ours.txt"
wrk -t$threads -c"$connections" -d"${seconds}s" "http://127.0.0.1:$nginx_port/api/wifi/snapshot" > "$work/nginx.txt"
wrk -t$threads -c"$connections" -d"${seconds}s" -H 'Connection: close' "http://127.0.0.1:$nginx_port/api/wifi/snapshot" > "$work/nginx-close.txt"
ours="$(rate < "$work/ours.txt")"; reference="$(rate < "$work/nginx.txt")"; reference_close="$(rate < "$work/nginx-close.txt")"
for f in ours nginx nginx-close; do grep -E "Non-2xx|Socket errors|Transfer/sec" "$work/$f.txt" | sed "s/^/  $f: /"; done

echo "sharing server         : $ours requests/s"
echo "nginx (keep-alive)     : $reference requests/s"
echo "nginx (Connection: close, one request per connection like the sharing server): $reference_close requests/s"
python3 -c "import sys; o,r,c=map(float,sys.argv[1:]); print(f'ratio sharing/nginx keep-alive: {o/r:.2f}  (target >= 0.50)'); print(f'ratio sharing/nginx close     : {o/c:.2f}')" "$ours" "$reference" "$reference_close"

VONTAR_TOKEN="$token" wrk -t$threads -c"$connections" -d"${seconds}s" -s bench/sharing_mutate.lua "$base/" > "$work/mutate.txt"
grep -E "answers other than 200|Socket errors" "$work/mutate.txt" || true
echo "accepted mutations     : $(rate < "$work/mutate.txt") requests/s"
