#!/usr/bin/env bash
# Installs what the project needs on a fresh Debian machine: the packages listed in
# scripts/debian-packages.txt and scripts/windows-packages.txt (the cross tools of the Windows
# build) and the npm packages pinned by package-lock.json.
# Idempotent: does nothing when everything is already there.
set -euo pipefail
cd "$(dirname "$0")/.."

# Only installing missing Debian packages needs root; building, testing and running do not.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo > /dev/null; then
    sudo "$@"
  else
    echo "setup: installing these Debian packages needs root, and sudo is not available:" >&2
    echo "  ${manquants[*]}" >&2
    echo "setup: install them as root (apt-get install ${manquants[*]}), then run this command again." >&2
    exit 1
  fi
}

manquants=()
while read -r paquet; do
  paquet="${paquet%%#*}"; paquet="$(echo "$paquet" | xargs)"
  [ -z "$paquet" ] && continue
  if ! dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q 'install ok installed'; then
    manquants+=("$paquet")
  fi
done < <(cat scripts/debian-packages.txt scripts/windows-packages.txt)

if [ "${#manquants[@]}" -gt 0 ]; then
  echo "setup: installing Debian packages: ${manquants[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi

# npm ci only when the lock file changed since the last install.
empreinte="$(sha256sum package-lock.json | cut -d' ' -f1)"
if [ ! -f node_modules/.vontar-lock ] || [ "$(cat node_modules/.vontar-lock)" != "$empreinte" ]; then
  echo "setup: npm ci"
  npm ci --no-audit --no-fund
  echo "$empreinte" > node_modules/.vontar-lock
fi
