#!/usr/bin/env bash
# The installer in a Wine prefix: a silent per-user install (/S) puts the program, its Start-menu
# and desktop shortcuts and its "Apps and features" entry in place; the installed program starts
# and serves the first-start assistant to Chromium; the uninstaller removes the program, its
# shortcuts and its entry, and leaves the user's data folders unchanged, file by file.
#   tests/windows/installer_test.sh build-windows/VONTAR-Orvanel-Pro-<version>-setup.exe [capture.png]
set -euo pipefail
source "$(dirname "$0")/wine_env.sh"
vontar_wine_namespace "$@"
installateur="$(realpath "$1")"
capture="${2:-}"
vontar_wine_start

utilisateur="$(vontar_wine_user_folder)"
programme_dir="$utilisateur/AppData/Local/Programs/VONTAR Orvanel Pro"
menu="$utilisateur/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/VONTAR Orvanel Pro.lnk"
bureau="$utilisateur/Desktop/VONTAR Orvanel Pro.lnk"
cle='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\com.vontar.orvanel'
donnees=("$utilisateur/AppData/Local/com.vontar.orvanel" "$utilisateur/AppData/Local/VONTAR" "$utilisateur/Documents/VONTAR Orvanel Pro")
travail="$(mktemp -d)"
hote=""
fin() {
  [ -n "$hote" ] && kill "$hote" 2> /dev/null
  rm -rf "$travail"
  wineserver --kill 2> /dev/null || true
}
trap fin EXIT
echoue() { echo "FAILED: $*" >&2; exit 1; }

# A previous run's installation must not make this one pass.
rm -rf "$programme_dir" "$menu" "$bureau" "${donnees[@]}"
wine reg delete "$cle" /f > /dev/null 2>&1 || true

echo "--- silent install"
wine "$installateur" /S
[ -f "$programme_dir/vontar-orvanel.exe" ] || echoue "the program is not installed"
[ -f "$programme_dir/uninstall.exe" ] || echoue "the uninstaller is not installed"
[ -f "$menu" ] || echoue "no Start-menu shortcut"
[ -f "$bureau" ] || echoue "no desktop shortcut"
entree="$(wine reg query "$cle" 2>&1 | tr -d '\r')"
version="$(node -p "require('$racine/package.json').version")"
grep -q "DisplayName.*VONTAR Orvanel Pro" <<< "$entree" || echoue "no Apps and features entry: $entree"
grep -q "DisplayVersion.*$version" <<< "$entree" || echoue "the entry does not give version $version: $entree"
grep -q "UninstallString.*uninstall.exe" <<< "$entree" || echoue "the entry has no uninstaller: $entree"

echo "--- the installed program serves the first-start assistant"
VONTAR_SANS_NAVIGATEUR=1 wine "$programme_dir/vontar-orvanel.exe" --navigateur > "$travail/sortie.txt" 2>&1 &
hote=$!
adresse=""
for _ in $(seq 1 150); do
  adresse="$(grep -ao 'http://127.0.0.1:47819/#cle=[0-9a-f]\{64\}' "$travail/sortie.txt" || true)"
  [ -n "$adresse" ] && break
  kill -0 "$hote" 2> /dev/null || break
  sleep 0.2
done
[ -n "$adresse" ] || echoue "the installed program printed no address: $(cat "$travail/sortie.txt")"
node "$racine/tests/windows/first_start.mjs" "$adresse" $capture || echoue "the first-start assistant is not shown"
[ -z "$capture" ] || echo "screenshot: $capture"
# A document saved through the bridge, as the page saves one, lands in Documents.
reponse="$(curl -s -H "X-Vontar-Cle: ${adresse##*#cle=}" -H 'Origin: http://127.0.0.1:47819' \
  -H 'Content-Type: application/json' --data \
  '{"commande":"enregistrer_fichier_local","arguments":{"dossierApp":"VONTAR Orvanel Pro","nomFichier":"essai.pdf","contenuBase64":"JVBERi0=","ouvrirApres":false}}' \
  http://127.0.0.1:47819/vontar-pont/invoquer)"
echo "bridge: $reponse"
[ "$(cat "$utilisateur/Documents/VONTAR Orvanel Pro/essai.pdf" 2> /dev/null)" = "%PDF-" ] || echoue "the document was not saved into Documents"
kill "$hote"
wait "$hote" 2> /dev/null || true
hote=""

# The family's data as the application leaves it: the saved document above, and what the
# window's browser profile and the sharing server keep under the local data folder.
mkdir -p "${donnees[0]}/navigateur/Default/IndexedDB" "${donnees[1]}/com.vontar.orvanel"
head -c 4096 /dev/urandom > "${donnees[0]}/navigateur/Default/IndexedDB/000003.log"
echo '{"applied_op_uuids":[],"revision":3,"sessions":[]}' > "${donnees[1]}/com.vontar.orvanel/wifi_state.json"
empreintes() { (cd "$utilisateur" && find "${donnees[@]#"$utilisateur/"}" -type f -print0 | sort -z | xargs -0 sha256sum); }
empreintes > "$travail/avant.txt"
[ "$(wc -l < "$travail/avant.txt")" -ge 3 ] || echoue "the data files to keep are missing"

echo "--- uninstall"
wine "$programme_dir/uninstall.exe" /S
# The uninstaller runs again from a temporary copy, so that it can remove its own folder.
for _ in $(seq 1 150); do
  [ -e "$programme_dir" ] || break
  sleep 0.2
done
[ ! -e "$programme_dir" ] || echoue "the program folder is still there: $(ls "$programme_dir")"
[ ! -e "$menu" ] || echoue "the Start-menu shortcut is still there"
[ ! -e "$bureau" ] || echoue "the desktop shortcut is still there"
if wine reg query "$cle" > /dev/null 2>&1; then echoue "the Apps and features entry is still there"; fi
empreintes > "$travail/apres.txt"
diff "$travail/avant.txt" "$travail/apres.txt" || echoue "the uninstaller changed the user's data"
echo "data kept, file by file:"
sed 's/^/  /' "$travail/apres.txt"
echo "installer test passed"
