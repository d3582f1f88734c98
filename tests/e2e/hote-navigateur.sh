#!/usr/bin/env bash
# Starts the real host in browser mode for the end-to-end tests, with a throw-away profile
# under build/e2e so that nothing is written into the real home; with VONTAR_HOTE_WINDOWS set,
# the Windows program under Wine instead. The address it prints (with
# this launch's key) goes to build/e2e/adresse.txt, where the tests read it.
set -euo pipefail
cd "$(dirname "$0")/../.."
dossier="$PWD/build/e2e"
rm -rf "$dossier"
mkdir -p "$dossier/profil" "$dossier/donnees"
export USERPROFILE="$dossier/profil" LOCALAPPDATA="$dossier/donnees" VONTAR_SANS_NAVIGATEUR=1
if [ -n "${VONTAR_HOTE_WINDOWS:-}" ]; then
  # The Windows program under Wine (tests/windows/playwright_under_wine.sh). Wine gives the
  # program its own profile's folders whatever the variables say: the prefix's Documents folder
  # becomes a link to the throw-away one, and the host's data there is cleared.
  source tests/windows/wine_env.sh
  utilisateur="$(vontar_wine_user_folder)"
  rm -rf "$utilisateur/Documents" "$utilisateur/AppData/Local/VONTAR" "$utilisateur/AppData/Local/com.vontar.orvanel"
  mkdir -p "$dossier/profil/Documents"
  ln -s "$dossier/profil/Documents" "$utilisateur/Documents"
  exec wine "$construction/vontar-orvanel.exe" --navigateur > "$dossier/adresse.txt"
fi
exec build/vontar-orvanel --navigateur > "$dossier/adresse.txt"
