import { beforeEach, describe, expect, it } from 'vitest';
import { INVITES } from '../../model/catalogue/catalogue';
import { dateDuJour } from '../../model/validerDate';
import type { ValeurChamp, Valeurs } from '../../model/types';
import { enregistrerFiche } from '../../store/enregistrerFiche';
import { lireFiches } from '../../store/lireFiches';
import { baseVide } from '../../testing/baseVide';
import { importerCsv, MESSAGES_IMPORT_CSV, messageImportCsv, messageLigneEchouee } from './importerCsv';

const TABLE = INVITES.table;
/** Ids in the order the import wrote them. */
let ordre: string[] = [];
const ecrireLocal = async (fiche: Valeurs) => {
  ordre.push((await enregistrerFiche(TABLE, fiche, 'awa')).id);
  return true;
};
const fichier = (texte: string | Uint8Array<ArrayBuffer>) => new Blob([texte]);
const importer = (texte: string | Uint8Array<ArrayBuffer>, peutEcrire = true) =>
  importerCsv(INVITES, fichier(texte), { peutEcrire, ecrire: ecrireLocal });

/** The stored records, in the order they were written. */
async function stockees(): Promise<Valeurs[]> {
  const fiches = await lireFiches(TABLE, false);
  return fiches.sort((a, b) => ordre.indexOf(String(a['id'])) - ordre.indexOf(String(b['id'])));
}

/** Expected field values; a pattern for generated codes. */
type Attendue = Record<string, ValeurChamp | RegExp>;

beforeEach(async () => {
  ordre = [];
  await baseVide();
});

describe('importerCsv', () => {
  const CODE = /^INV-\d{4}-\d{4}$/;
  it.each<[string, string, Attendue[]]>([
    [
      'amounts with ordinary, no-break and narrow no-break spaces; 12,5; 12,5,3; empty',
      'Nombre places;Coût couvert\n2;1 250 000\n1;1\u00A0250\u202F000\n12,5;12,5,3\n;',
      [
        { quantite: 2, prix_unitaire: 1250000, montant_total: 2500000 },
        { quantite: 1, prix_unitaire: 1250000, montant_total: 1250000 },
        { quantite: 12.5, prix_unitaire: 0, montant_total: 0 },
        { quantite: 0, prix_unitaire: 0, montant_total: 0 },
      ],
    ],
    [
      'quoted semicolons and doubled quotes; a semicolon in a quoted header title',
      'N° carton;"Nom invité / Couple";Placement et préférences\r\nINV-1;"Mbemba; Nkounkou ""Jr""";près de l\'estrade',
      [{ reference_invite: 'INV-1', nom_invite: 'Mbemba; Nkounkou "Jr"', observations: "près de l'estrade" }],
    ],
    [
      'a comma-separated file, headers by key in any case, unknown and unaccented headers ignored',
      'NOM_INVITE,quantite,nom invite,inconnue\nAwa , 3 ,X,Y',
      [{ nom_invite: 'Awa', quantite: 3 }],
    ],
    [
      'fewer cells than headers: automatic values fill the missing fields; extra cells are ignored',
      'Nom invité / Couple;N° carton;Date confirmation\nAwa\nBen;;2027-06-12;de trop',
      [
        { nom_invite: 'Awa', reference_invite: CODE, date_rsvp: dateDuJour() },
        { nom_invite: 'Ben', reference_invite: CODE, date_rsvp: '2027-06-12' },
      ],
    ],
    [
      'byte order mark, CR LF, blank lines anywhere',
      '\uFEFF\r\n  \r\nnom_invite\r\nA\r\n\r\n \t\r\nB\r\n',
      [{ nom_invite: 'A' }, { nom_invite: 'B' }],
    ],
    [
      'a quoted cell holding a line break stays one record; an unclosed quote is read line by line',
      'nom_invite;observations\nA;"ligne 1\r\nligne 2"\nB;"5 écran\nC;x',
      [
        { nom_invite: 'A', observations: 'ligne 1\r\nligne 2' },
        { nom_invite: 'B', observations: '5 écran' },
        { nom_invite: 'C', observations: 'x' },
      ],
    ],
    [
      'stray quotes inside unquoted cells: five lines, five records',
      'nom_invite;observations\nA;TV 55"\nB;rien\nC;écran 43"\nD;x\nE;y',
      [
        { nom_invite: 'A', observations: 'TV 55"' },
        { nom_invite: 'B', observations: 'rien' },
        { nom_invite: 'C', observations: 'écran 43"' },
        { nom_invite: 'D', observations: 'x' },
        { nom_invite: 'E', observations: 'y' },
      ],
    ],
  ])('%s', async (_cas, texte, attendues) => {
    const resultat = await importer(texte);
    expect(resultat).toEqual({ texte: messageImportCsv(attendues.length), genre: 'succes', ecrites: attendues.length });
    const fiches = await stockees();
    const motifs = attendues.map((attendue) =>
      Object.fromEntries(
        Object.entries(attendue).map(([cle, valeur]) => [cle, valeur instanceof RegExp ? expect.stringMatching(valeur) : valeur]),
      ),
    );
    expect(fiches).toMatchObject(motifs.map((motif) => ({ ...motif, est_exemple: false, est_formation: false })));
  });

  it.each([
    ['a header line only', 'Nom invité / Couple;Téléphone\r\n'],
    ['an empty file', ''],
    ['blank lines only', '\uFEFF\r\n   \r\n'],
  ])('%s imports nothing', async (_cas, texte) => {
    expect(await importer(texte)).toEqual({ texte: MESSAGES_IMPORT_CSV.vide, genre: 'info', ecrites: 0 });
    expect(await stockees()).toEqual([]);
  });

  it('refuses a role that may not write, before reading anything', async () => {
    expect(await importer('nom_invite\nA', false)).toMatchObject({ texte: MESSAGES_IMPORT_CSV.refus, ecrites: 0 });
    expect(await stockees()).toEqual([]);
  });

  it('reads Windows-1252 bytes as UTF-8: the accented header no longer matches', async () => {
    const octets = Uint8Array.from(
      [...'Nom invit', 0xe9, ...' / Couple;nom_invite\nA;B'].map((c) => (typeof c === 'number' ? c : c.charCodeAt(0))),
    );
    expect(await importer(octets)).toMatchObject({ ecrites: 1 });
    expect((await stockees())[0]).toMatchObject({ nom_invite: 'B' });
  });

  it('skips a refused line, and stops on a failing write keeping the lines written before', async () => {
    const refus = await importerCsv(INVITES, fichier('nom_invite\nA\nB\nC'), {
      peutEcrire: true,
      ecrire: async (fiche) => fiche['nom_invite'] !== 'B' && ecrireLocal(fiche),
    });
    expect(refus).toEqual({ texte: messageImportCsv(2), genre: 'succes', ecrites: 2 });

    await baseVide();
    const panne = await importerCsv(INVITES, fichier('nom_invite\nA\nB\nC'), {
      peutEcrire: true,
      ecrire: async (fiche) => {
        if (fiche['nom_invite'] === 'B') throw new Error('base fermée');
        return ecrireLocal(fiche);
      },
    });
    expect(panne).toEqual({ texte: messageLigneEchouee(2, 1), genre: 'erreur', ecrites: 1 });
    expect((await stockees()).map((f) => f['nom_invite'])).toEqual(['A']);
  });

  it('returns to the event loop between slices and reports progress there', async () => {
    let temps = 0;
    const progression: [number, number][] = [];
    let cessions = 0;
    const lignes = Array.from({ length: 10 }, (_, i) => `N${i}`).join('\n');
    const resultat = await importerCsv(INVITES, fichier(`nom_invite\n${lignes}`), {
      peutEcrire: true,
      ecrire: async () => true,
      // Ten milliseconds pass between two readings of the clock: a slice holds three lines.
      horloge: () => (temps += 10),
      ceder: async () => void (cessions += 1),
      onProgression: (faites, total) => progression.push([faites, total]),
    });
    expect(resultat.ecrites).toBe(10);
    expect(cessions).toBe(3);
    expect(progression).toEqual([
      [0, 10],
      [3, 10],
      [6, 10],
      [9, 10],
    ]);
  });
});
