// Real PDFs from the real engine, read back by poppler's pdfinfo and pdftotext.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { STRUCTURE_DEFAUT, type Structure } from '../identity/Structure';
import { alignementVide } from '../identity/alignementCellule';
import type { Orientation } from '../identity/lireOrientation';
import { INVITES, PRESTATAIRES } from '../../model/catalogue/catalogue';
import { evaluerChampsCalcules } from '../../model/evaluerChampsCalcules';
import type { Valeurs } from '../../model/types';
import { dateDuJour } from '../../model/validerDate';
import { construireEtat } from '../model/construireEtat';
import { construireFiche } from '../model/construireFiche';
import { construireFicheVierge } from '../model/construireFicheVierge';
import type { DescriptionDocument } from '../model/DescriptionDocument';
import { fairePdf } from './fairePdf';

const dossier = mkdtempSync(join(tmpdir(), 'pdf-test-'));
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

function crc32(octets: Buffer): number {
  let crc = ~0;
  for (const octet of octets) {
    crc ^= octet;
    for (let k = 0; k < 8; k++) crc = crc & 1 ? (crc >>> 1) ^ 0xedb88320 : crc >>> 1;
  }
  return ~crc >>> 0;
}

/** A small RGBA PNG drawn by `couleur(x, y)` ([r, g, b, a]), as a data URL. */
export function pngDataUrl(largeur: number, hauteur: number, couleur: (x: number, y: number) => number[]): string {
  const bloc = (type: string, donnees: Buffer) => {
    const corps = Buffer.concat([Buffer.from(type, 'ascii'), donnees]);
    const longueur = Buffer.alloc(4);
    longueur.writeUInt32BE(donnees.length);
    const controle = Buffer.alloc(4);
    controle.writeUInt32BE(crc32(corps));
    return Buffer.concat([longueur, corps, controle]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(largeur, 0);
  ihdr.writeUInt32BE(hauteur, 4);
  ihdr.set([8, 6, 0, 0, 0], 8);
  const brut = Buffer.alloc(hauteur * (1 + 4 * largeur));
  for (let y = 0; y < hauteur; y++) {
    for (let x = 0; x < largeur; x++) brut.set(couleur(x, y), y * (1 + 4 * largeur) + 1 + 4 * x);
  }
  const png = Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    bloc('IHDR', ihdr),
    bloc('IDAT', deflateSync(brut)),
    bloc('IEND', Buffer.alloc(0)),
  ]);
  return `data:image/png;base64,${png.toString('base64')}`;
}

// A blue ring (logo), a dark stroke (signature), a red disc (seal), transparent elsewhere.
const LOGO = pngDataUrl(120, 60, (x, y) => {
  const d = Math.hypot(x - 60, y - 30);
  return d > 18 && d < 28 ? [29, 63, 145, 255] : [0, 0, 0, 0];
});
const SIGNATURE = pngDataUrl(160, 80, (x, y) =>
  Math.abs(y - 40 - 22 * Math.sin(x / 14)) < 2.5 && x > 8 && x < 152 ? [20, 24, 40, 255] : [0, 0, 0, 0],
);
const CACHET = pngDataUrl(90, 90, (x, y) => {
  const d = Math.hypot(x - 45, y - 45);
  return d < 42 && (d > 36 || d < 20) ? [190, 30, 40, 220] : [0, 0, 0, 0];
});

const STRUCTURE: Structure = {
  ...STRUCTURE_DEFAUT,
  nomOrganisme: 'Comité Mariage Mbemba',
  niveaux: ['Famille Mbemba-Loubaki'],
  mentionsDroite: 'République du Congo\nDevise : FCFA (XAF)',
  signataireNom: 'Aurore Mbemba',
  signataireFonction: 'La Présidente du comité',
  afficherLogo: true,
  logoDataUrl: LOGO,
  apposerSignature: true,
  signatureDataUrl: SIGNATURE,
  apposerCachet: true,
  cachetDataUrl: CACHET,
};

const DATE = dateDuJour();

/** Providers with a contract amount of 100,000 × (i + 1) and a 50,000 deposit each. */
function prestataires(nombre: number): Valeurs[] {
  return Array.from({ length: nombre }, (_, i) =>
    evaluerChampsCalcules(PRESTATAIRES, {
      id: `prs-${i + 1}`,
      reference_prest: `PRS-${String(i + 1).padStart(3, '0')}`,
      date_echeance: '05/06/2027',
      code_ceremonie: 'QZV-2026-003',
      categorie_prest: 'Traiteur',
      prestataire_nom: i === 0 ? 'Traiteur Saveurs du Pool' : `Prestataire ${i + 1}`,
      telephone: '+242 06 804 55 19',
      quantite: i + 1,
      prix_unitaire: 100000,
      montant_verse: 50000,
      statut: 'Acompte payé',
    }),
  );
}

const etat = (nombre: number, orientation: Orientation) =>
  construireEtat({
    definition: PRESTATAIRES,
    fiches: prestataires(nombre),
    titre: 'État — Prestataires',
    orientation,
    structure: STRUCTURE,
    devise: 'FCFA',
    alignement: alignementVide(),
  });

const fiche = (orientation: Orientation) =>
  construireFiche({
    definition: PRESTATAIRES,
    fiche: prestataires(1)[0] as Valeurs,
    titre: 'Prestataire',
    orientation,
    structure: STRUCTURE,
    devise: 'FCFA',
  });

async function ecrirePdf(nom: string, description: DescriptionDocument): Promise<string> {
  const { base64 } = await fairePdf(description);
  const chemin = join(dossier, `${nom}.pdf`);
  writeFileSync(chemin, Buffer.from(base64, 'base64'));
  if (process.env.PDF_APERCU) writeFileSync(join(process.env.PDF_APERCU, `${nom}.pdf`), Buffer.from(base64, 'base64'));
  return chemin;
}

function outil(commande: string, args: string[]): string {
  try {
    return execFileSync(commande, args, { encoding: 'utf8' });
  } catch (erreur) {
    if ((erreur as NodeJS.ErrnoException).code === 'ENOENT') {
      throw new Error(`${commande} est introuvable : installez le paquet Debian poppler-utils (scripts/debian-packages.txt).`);
    }
    throw erreur;
  }
}

function infos(chemin: string): { pages: number; largeur: number; hauteur: number } {
  const sortie = outil('pdfinfo', [chemin]);
  const pages = /^Pages:\s+(\d+)/m.exec(sortie);
  const taille = /^Page size:\s+([\d.]+) x ([\d.]+) pts/m.exec(sortie);
  if (!pages || !taille) throw new Error(`pdfinfo illisible : ${sortie}`);
  return { pages: Number(pages[1]), largeur: Number(taille[1]), hauteur: Number(taille[2]) };
}

/** The text of one page (or all), with runs of spaces collapsed. */
function texte(chemin: string, page?: number): string {
  const plage = page ? ['-f', String(page), '-l', String(page)] : [];
  return outil('pdftotext', ['-layout', ...plage, chemin, '-']).replace(/[ \t]+/g, ' ');
}

beforeAll(() => {
  // The engine warns that no local file policy is set when it runs under Node; the browser has no files.
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

// The first render loads the engine; a busy machine can take several seconds.
describe('PDFs rendered by the engine', { timeout: 60_000 }, () => {
  it('a 3-page statement: A4 portrait, title, totals, amounts, header and numbered footers', async () => {
    const chemin = await ecrirePdf('etat-3-pages', etat(80, 'portrait'));
    expect(infos(chemin)).toEqual({ pages: 3, largeur: 595.28, hauteur: 841.89 });

    const premiere = texte(chemin, 1);
    expect(premiere).toContain('ÉTAT — PRESTATAIRES');
    expect(premiere).toContain('Comité Mariage Mbemba');
    expect(premiere).toContain('Famille Mbemba-Loubaki');
    expect(premiere).toContain('République du Congo');
    expect(premiere).toContain('Devise : FCFA (XAF)');
    expect(premiere).toContain(`Date : ${DATE}`);
    expect(premiere).toMatch(/PRS-002 .* 200 000 FCFA/);
    for (const page of [1, 2, 3]) {
      // The header row is repeated on every page.
      expect(texte(chemin, page)).toContain('Réf. contrat Échéance solde Code étape Prestation Nom prestataire Montant contrat');
      expect(texte(chemin, page)).toContain(`A4 Portrait · Page ${page} sur 3`);
    }
    const derniere = texte(chemin, 3);
    // 100,000 × (1 + 2 + … + 80)
    expect(derniere).toMatch(/TOTAL \(80\) 324 000 000 FCFA/);
    expect(derniere).toContain(`Fait à Brazzaville, le ${DATE}`);
    expect(derniere).toContain('La Présidente du comité');
    expect(derniere).toContain('Signature importée');
    expect(derniere).toContain('Aurore Mbemba');
    // Every row is printed once: none lost or doubled across the page breaks.
    expect(texte(chemin).match(/PRS-\d{3}/g)).toHaveLength(80);
  });

  it.each<[Orientation, number, number, string]>([
    ['portrait', 595.28, 841.89, 'A4 Portrait · Page 1 sur 1'],
    ['landscape', 841.89, 595.28, 'A4 Paysage · Page 1 sur 1'],
  ])('a one-record sheet in %s', async (orientation, largeur, hauteur, pied) => {
    const chemin = await ecrirePdf(`fiche-${orientation}`, fiche(orientation));
    expect(infos(chemin)).toEqual({ pages: 1, largeur, hauteur });
    const contenu = texte(chemin);
    expect(contenu).toContain('PRESTATAIRE');
    expect(contenu).toContain('Réf. : PRS-001');
    expect(contenu).toMatch(/Montant contrat 100 000 FCFA/);
    expect(contenu).toMatch(/Acomptes versés 50 000 FCFA/);
    expect(contenu).toContain('Traiteur Saveurs du Pool');
    expect(contenu).toContain(pied);
    expect(contenu).not.toContain('TOTAL');
  });

  it('a blank sheet in landscape: ten numbered rows, tick boxes, no signature block', async () => {
    const chemin = await ecrirePdf(
      'fiche-vierge',
      construireFicheVierge({ definition: INVITES, structure: STRUCTURE, orientation: 'landscape' }),
    );
    expect(infos(chemin)).toEqual({ pages: 1, largeur: 841.89, hauteur: 595.28 });
    const contenu = texte(chemin);
    expect(contenu).toContain('FICHE DE SAISIE VIERGE — INVITÉS');
    expect(contenu).toMatch(/Repère N° carton .* Reporté Réf\. app/);
    // pdftotext closes up the narrow space of "[ ]".
    expect(contenu.match(/\[ ?\]/g)).toHaveLength(10);
    expect(contenu).not.toContain('Fait à');
    expect(contenu).toContain('A4 Paysage · Page 1 sur 1');
  });

  it('a WebP image is left out instead of failing the whole document', async () => {
    const webp = 'data:image/webp;base64,UklGRhoAAABXRUJQVlA4TA0AAAAvAAAAEAcQERGIiP4HAA==';
    const structure = { ...STRUCTURE, logoDataUrl: webp, signatureDataUrl: webp, cachetDataUrl: webp };
    const chemin = await ecrirePdf('fiche-webp', { ...fiche('portrait'), structure });
    const contenu = texte(chemin);
    expect(contenu).toContain('Signature et cachet');
    expect(contenu).not.toContain('Signature importée');
  });
});
