#!/usr/bin/env bash
# The Debian package and the installed program: package size, installed size, then, for
# `runs` starts of the program in its window under Xvfb with a fresh profile (the first-start
# assistant), the time from the start (xvfb-run included) to the first frame painted after the
# page loaded, and the memory once idle (proportional set size): the host process alone, and with
# the web view's own processes.
#   bench/installed_package.sh [package.deb] [program, default /usr/bin/vontar-orvanel] [runs, default 5]
set -euo pipefail
cd "$(dirname "$0")/.."
paquet="${1:-$(ls build/vontar-orvanel-pro_*.deb 2>/dev/null | head -1)}"
programme="${2:-/usr/bin/vontar-orvanel}"
essais="${3:-5}"
[ -f "$paquet" ] || { echo "no package: run scripts/package.sh first" >&2; exit 1; }
[ -x "$programme" ] || { echo "no program at $programme (install the package first)" >&2; exit 1; }
echo "package $(basename "$paquet"): $(stat -c %s "$paquet") bytes; installed size $(dpkg-deb -f "$paquet" Installed-Size) KiB"

travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
# Proportional set size: shared pages (WebKitGTK's libraries above all) are split between the
# processes that map them, so the sum over the processes is the memory they take together.
rss_kib() { awk '/^Pss:/ {print $2}' "/proc/$1/smaps_rollup" 2>/dev/null || echo 0; }
for i in $(seq "$essais"); do
  rm -rf "$travail/donnees" "$travail/profil"; mkdir -p "$travail/donnees" "$travail/profil"
  debut="$(date +%s%3N)"
  env -u WAYLAND_DISPLAY USERPROFILE="$travail/profil" LOCALAPPDATA="$travail/donnees" \
    VONTAR_AUTOTEST_SCRIPT="$PWD/bench/idle_window.js" VONTAR_AUTOTEST_CAPTURE="$travail/c.png" \
    xvfb-run -a -s "-screen 0 1600x1000x24" "$programme" > "$travail/sortie" 2>/dev/null &
  lanceur=$!
  # Samples every half second; the one taken 2 s before the end falls in the script's idle wait.
  echantillons=()
  while kill -0 "$lanceur" 2> /dev/null; do
    hote="$(pgrep -n -f "^$programme" || true)"
    if [ -n "$hote" ]; then
      seul="$(rss_kib "$hote")"
      web=0
      # The web view's own processes (web content, network) are the host's children.
      for p in $(pgrep -P "$hote" || true); do web=$((web + $(rss_kib "$p"))); done
      echantillons+=("$seul $web")
    fi
    sleep 0.5
  done
  n="${#echantillons[@]}"
  read -r seul web <<< "${echantillons[$((n > 4 ? n - 5 : 0))]:-0 0}"
  resultat="$(sed -n 's/^AUTOTEST_RESULTAT //p' "$travail/sortie")"
  RES="$resultat" DEBUT="$debut" SEUL="$seul" WEB="$web" node -e '
    const r = JSON.parse(process.env.RES);
    console.log(`run: start to the first frame painted after the page loaded ${r.peinte - Number(process.env.DEBUT)} ms; idle PSS host ${(process.env.SEUL / 1024).toFixed(1)} MB, with web view processes ${((Number(process.env.SEUL) + Number(process.env.WEB)) / 1024).toFixed(1)} MB`);'
done
