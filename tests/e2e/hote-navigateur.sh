#!/usr/bin/env bash
# Starts the real host in browser mode for the end-to-end tests, with a throw-away profile
# under build/e2e so that nothing is written into the real home. The address it prints (with
# this launch's key) goes to build/e2e/adresse.txt, where the tests read it.
set -euo pipefail
cd "$(dirname "$0")/../.."
dossier="$PWD/build/e2e"
rm -rf "$dossier"
mkdir -p "$dossier/profil" "$dossier/donnees"
export USERPROFILE="$dossier/profil" LOCALAPPDATA="$dossier/donnees" VONTAR_SANS_NAVIGATEUR=1
exec build/vontar-orvanel --navigateur > "$dossier/adresse.txt"
