#!/usr/bin/env bash
# The Debian package as a family meets it: installs it (apt-get -f install resolves what dpkg
# lacks), validates the menu entry and the AppStream metadata, starts the installed program as an
# ordinary user from the menu entry's Exec line under a virtual display, checks that the window
# shows the first-start assistant (the screenshot stays in the work folder), then removes the
# package and checks that the user's data folder is still there, unchanged.
#   install_package.sh <package.deb> <work folder>      (needs root: dpkg and a test user)
set -euo pipefail
paquet="$(realpath "$1")"
travail="$2"
ici="$(cd "$(dirname "$0")" && pwd)"
nom=vontar-orvanel-pro
entree=/usr/share/applications/com.vontar.orvanel.desktop
meta=/usr/share/metainfo/com.vontar.orvanel.metainfo.xml
utilisateur=vontar-essai
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || echec "installer un paquet demande les droits root"
rm -rf "$travail"
mkdir -p "$travail"

echo "--- installation de $(basename "$paquet")"
dpkg-deb --field "$paquet" Depends
export DEBIAN_FRONTEND=noninteractive
dpkg -i "$paquet" > "$travail/dpkg.log" 2>&1 || apt-get -f install -y -qq > "$travail/apt.log" 2>&1 \
  || { cat "$travail/dpkg.log" "$travail/apt.log"; echec "installation"; }
dpkg-query -W -f='${Status}\n' "$nom" | grep -q 'install ok installed' || echec "paquet non installé"
programme="$(command -v vontar-orvanel)" || echec "vontar-orvanel absent du PATH"
[ "$programme" = /usr/bin/vontar-orvanel ] || echec "programme installé en $programme"

echo "--- menu, métadonnées, icônes"
desktop-file-validate "$entree"
appstreamcli validate --no-net --pedantic "$meta"
for taille in 48 128 256; do
  png="/usr/share/icons/hicolor/${taille}x${taille}/apps/com.vontar.orvanel.png"
  [ -f "$png" ] || echec "icône $taille px absente"
  dims="$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | xargs)"
  attendu="0 0 0 $taille 0 0 0 $taille"
  [ "$taille" -gt 255 ] && attendu="0 0 1 $((taille - 256)) 0 0 1 $((taille - 256))"
  [ "$dims" = "$attendu" ] || echec "icône $taille px : dimensions $dims"
done
[ -f /usr/share/icons/hicolor/scalable/apps/com.vontar.orvanel.svg ] || echec "icône SVG absente"

echo "--- premier démarrage par un utilisateur ordinaire, depuis la ligne Exec du menu"
id -u "$utilisateur" > /dev/null 2>&1 || useradd --create-home --shell /bin/bash "$utilisateur"
maison="$(getent passwd "$utilisateur" | cut -d: -f6)"
donnees="$maison/.local/share/com.vontar.orvanel"
rm -rf "$donnees" "$maison/.cache/com.vontar.orvanel" "$maison/Documents"
commande="$(sed -n 's/^Exec=//p' "$entree" | sed 's/ *%[fFuUdDnNickvm]//g')"
[ -n "$commande" ] || echec "ligne Exec vide"
cp "$ici/first_start.js" "$travail/"
chown -R "$utilisateur" "$travail"
sortie="$(
  runuser -u "$utilisateur" -- env -i HOME="$maison" USER="$utilisateur" PATH=/usr/bin:/bin \
    VONTAR_AUTOTEST_SCRIPT="$travail/first_start.js" VONTAR_AUTOTEST_CAPTURE="$travail/premier-demarrage.png" \
    timeout 90 xvfb-run -a -s "-screen 0 1600x1000x24" sh -c "$commande" 2> "$travail/erreurs.txt"
)" || { echo "$sortie"; cat "$travail/erreurs.txt"; echec "le programme installé n'a pas démarré"; }
resultat="$(echo "$sortie" | sed -n 's/^AUTOTEST_RESULTAT //p')"
echo "$resultat"
echo "$resultat" | grep -q '"assistant":true' || echec "l'assistant de premier démarrage n'est pas affiché"
echo "$resultat" | grep -q '"titre":"VONTAR Orvanel Pro"' || echec "titre de la fenêtre"
echo "$sortie" | grep -q '^AUTOTEST_CAPTURE ecrite' || echec "capture absente"
[ -d "$donnees" ] || echec "aucun dossier de données utilisateur après le premier démarrage"
avant="$(cd "$donnees" && find . -type f -printf '%p %s\n' | sort)"
[ -n "$avant" ] || echec "dossier de données vide"
[ -z "$(find "$donnees" -not -user "$utilisateur")" ] || echec "des fichiers de l'utilisateur appartiennent à un autre compte"

echo "--- désinstallation"
dpkg -r "$nom" > "$travail/retrait.log" 2>&1 || { cat "$travail/retrait.log"; echec "dpkg -r"; }
[ ! -e /usr/bin/vontar-orvanel ] || echec "programme encore présent"
[ ! -e "$entree" ] || echec "entrée de menu encore présente"
apres="$(cd "$donnees" && find . -type f -printf '%p %s\n' | sort)"
[ "$avant" = "$apres" ] || echec "les données de l'utilisateur ont changé au retrait du paquet"
echo "paquet vérifié ; capture : $travail/premier-demarrage.png"
