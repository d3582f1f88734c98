#!/usr/bin/env bash
# The real window under a virtual display: starts the host with the self-test hook, then
# checks what the page reported (storage, crypto, the bridge in both forms), the window's
# size and minimum size, the file the bridge wrote, and that a screenshot was taken.
#   window_under_xvfb.sh <host executable> <work folder>   (the screenshot stays there)
set -euo pipefail
hote="$1"
travail="$2"
ici="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$travail"
mkdir -p "$travail/profil" "$travail/donnees"

sortie="$(
  env -u WAYLAND_DISPLAY USERPROFILE="$travail/profil" LOCALAPPDATA="$travail/donnees" \
    VONTAR_AUTOTEST_SCRIPT="$ici/window_selftest.js" VONTAR_AUTOTEST_CAPTURE="$travail/fenetre.png" \
    timeout 90 xvfb-run -a -s "-screen 0 1600x1000x24" "$hote" 2>"$travail/erreurs.txt"
)" || { echo "host failed"; echo "$sortie"; cat "$travail/erreurs.txt"; exit 1; }
echo "$sortie"

SORTIE="$sortie" TRAVAIL="$travail" node --input-type=module - <<'JS'
import { readFileSync } from 'node:fs';
const lignes = process.env.SORTIE.split('\n');
const valeur = (cle) => lignes.find((l) => l.startsWith(cle + ' '))?.slice(cle.length + 1);
const r = JSON.parse(valeur('AUTOTEST_RESULTAT'));
const echecs = [];
const attendu = (nom, obtenu, voulu) => {
  if (JSON.stringify(obtenu) !== JSON.stringify(voulu)) echecs.push(`${nom}: ${JSON.stringify(obtenu)} au lieu de ${JSON.stringify(voulu)}`);
};
for (const nom of ['indexedDB', 'localStorage', 'sessionStorage', 'cryptoSubtle', 'randomUUID', 'contexteSecurise']) attendu(nom, r[nom], true);
const fichier = `${process.env.TRAVAIL}/profil/Documents/VONTAR Orvanel Pro/essai-fen_tre.txt`;
attendu('cheminEnregistre', r.cheminEnregistre, fichier);
let contenu = null;
try { contenu = readFileSync(fichier, 'utf8'); } catch {}
attendu('contenu du fichier', contenu, 'ABC');
attendu('refusLien', r.refusLien, "Seule l'ouverture volontaire de WhatsApp est autorisée.");
attendu('refusArgument', r.refusArgument, "L'argument « url » de la commande « ouvrir_url_externe » manque ou n'est pas un texte.");
attendu('pdfTravailleur', r.pdfTravailleur, true);
attendu('applicationPrete', r.applicationPrete?.includes('VONTAR Orvanel Pro'), true);
attendu('titre', r.titre, 'VONTAR Orvanel Pro');
attendu('taille', r.taille, [1200, 800]);
attendu('adresse', r.adresse, 'vontar://orvanel/index.html');
const [l, h] = valeur('AUTOTEST_TAILLE_APRES_REDUCTION').split(' ').map(Number);
attendu('taille minimale respectée', l >= 360 && h >= 560 && (l < 1200 || h < 800), true);
attendu('capture', valeur('AUTOTEST_CAPTURE'), 'ecrite');
const png = readFileSync(`${process.env.TRAVAIL}/fenetre.png`);
attendu('capture en 1200 × 800', [png.readUInt32BE(16), png.readUInt32BE(20)], [1200, 800]);
if (echecs.length) { console.error('ÉCHECS :\n' + echecs.join('\n')); process.exit(1); }
console.log('fenêtre vérifiée ; capture :', `${process.env.TRAVAIL}/fenetre.png`);
JS
