#!/usr/bin/env bash
# Bytes of the first page load over http, with and without gzip (not a pass/fail test).
#   bench/asset_bytes.sh [host binary] [its dist folder]   (build/vontar-orvanel and dist/; build first)
# The first page load is the page ("/") and the script and style sheet it references, fetched
# with curl once as a client that sends no Accept-Encoding and once as a browser does
# ("gzip, deflate, br"), from browser mode and from the sharing server (started through the
# bridge). Prints body bytes and bytes on the wire (headers included) for each. The reference is
# `gzip -9` of the same files, which is what a static server with precompressed files would send.
# Runs in a private network namespace of its own (unshare, as root), so the fixed port 47819 of
# browser mode never meets another host on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${VONTAR_BENCH_NAMESPACE:-}" ]]; then
  exec unshare -n env VONTAR_BENCH_NAMESPACE=1 bash -c 'ip link set lo up && exec "$0" "$@"' "$0" "$@"
fi

hote="${1:-build/vontar-orvanel}"
dist="${2:-dist}"
travail="$(mktemp -d)"
pid=
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$travail"' EXIT
mkdir -p "$travail/profil" "$travail/donnees"

USERPROFILE="$travail/profil" LOCALAPPDATA="$travail/donnees" VONTAR_SANS_NAVIGATEUR=1 \
  "$hote" --navigateur > "$travail/sortie" &
pid=$!
for _ in $(seq 500); do
  grep -q '#cle=' "$travail/sortie" 2> /dev/null && break
  kill -0 "$pid" 2> /dev/null || { cat "$travail/sortie" >&2; exit 1; }
  sleep 0.02
done
cle="$(sed -n 's/.*#cle=\([0-9a-f]*\).*/\1/p' "$travail/sortie")"
navigateur=http://127.0.0.1:47819

# The sharing server, started as the front end starts it: a bridge call with a snapshot.
snapshot='{\"app_nom\":\"VONTAR Orvanel Pro\",\"comptes\":[],\"invitations\":[],\"tables\":{},\"tombstones\":[]}'
appel='{"commande":"demarrer_serveur_wifi","arguments":{"port":47820,"snapshotJson":"'"$snapshot"'"}}'
reponse="$(curl -sf -X POST "$navigateur/vontar-pont/invoquer" -H "Origin: $navigateur" \
  -H "X-Vontar-Cle: $cle" -H 'Content-Type: application/json' --data "$appel")"
# The answer's value is the server status as JSON text: {\"port\":47820,...}.
port_partage="$(grep -o 'port\\*":[0-9]*' <<< "$reponse" | grep -o '[0-9]*$' | head -1)"
[[ -n "$port_partage" ]] || { echo "the sharing server did not start: $reponse" >&2; exit 1; }
partage="http://127.0.0.1:$port_partage"

# The page's script and style sheet, as the page names them.
page="$(curl -sf "$navigateur/")"
script="$(grep -o '<script[^>]* src="[^"]*"' <<< "$page" | sed 's/.*src="\([^"]*\)"/\1/' | head -1)"
style="$(grep -o '<link rel="stylesheet"[^>]* href="[^"]*"' <<< "$page" | sed 's/.*href="\([^"]*\)"/\1/' | head -1)"
chemins=(/ "$script" "$style")

# Body bytes and wire bytes (body and header block) of the first load from $1; $2: Accept-Encoding.
charge() {
  local corps=0 fil=0 mesure
  for chemin in "${chemins[@]}"; do
    mesure="$(curl -sf -o /dev/null -w '%{size_download} %{size_header}' ${2:+-H "Accept-Encoding: $2"} "$1$chemin")"
    corps=$((corps + ${mesure% *}))
    fil=$((fil + ${mesure% *} + ${mesure#* }))
  done
  echo "$corps $fil"
}
ligne() {  # label, plain "body wire", gzip "body wire"
  local p=($2) g=($3)
  printf '  %-16s plain %8d B body (%8d on the wire)   gzip %8d B body (%8d on the wire)   ratio %.3f\n' \
    "$1" "${p[0]}" "${p[1]}" "${g[0]}" "${g[1]}" "$(awk -v a="${g[1]}" -v b="${p[1]}" 'BEGIN{print a/b}')"
}

echo "first page load: / + $script + $style"
ligne "browser mode" "$(charge "$navigateur")" "$(charge "$navigateur" 'gzip, deflate, br')"
ligne "sharing server" "$(charge "$partage")" "$(charge "$partage" 'gzip, deflate, br')"
reference=0
for fichier in "$dist/index.html" "$dist$script" "$dist$style"; do
  reference=$((reference + $(gzip -9 -n -c "$fichier" | wc -c)))
done
brut=$(cat "$dist/index.html" "$dist$script" "$dist$style" | wc -c)
printf '  %-16s plain %8d B body                      gzip -9 %5d B body\n' "files in dist/" "$brut" "$reference"
