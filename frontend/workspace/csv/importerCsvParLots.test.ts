import { beforeEach, describe, expect, it } from 'vitest';
import { INVITES } from '../../model/catalogue/catalogue';
import type { Valeurs } from '../../model/types';
import { base } from '../../store/base';
import { enregistrerFiche } from '../../store/enregistrerFiche';
import { enregistrerLot } from '../../store/enregistrerLot';
import { verifierJournal } from '../../store/journaliser';
import { lireFiches } from '../../store/lireFiches';
import { baseVide } from '../../testing/baseVide';
import { importerCsv, messageImportCsv, messageLigneEchouee, TAILLE_LOT_CSV, type OptionsImportCsv } from './importerCsv';

const TABLE = INVITES.table;
const parLigne = async (fiche: Valeurs) => Boolean(await enregistrerFiche(TABLE, fiche, 'awa'));
const parLot = async (fiches: Valeurs[]) => (await enregistrerLot(TABLE, fiches, 'awa')).length;
const csv = (noms: string[]) =>
  new Blob([['Nom invité / Couple;Nombre places;Coût couvert', ...noms.map((n, i) => `${n};${i % 3};1 500`)].join('\n')]);

/** What an import leaves: records without their generated envelope, journal entries without ids and times. */
async function resultat() {
  const fiches = (await lireFiches(TABLE, false)).map(
    ({ id: _i, op_uuid: _o, cree_le: _c, modifie_le: _m, reference_invite: _r, ...reste }) => reste,
  );
  const entrees = (await base.journal.orderBy('horodatage').toArray()).map((e) => `${e.utilisateur} ${e.action} ${e.details}`);
  return { fiches: fiches.sort((a, b) => String(a['nom_invite']).localeCompare(String(b['nom_invite']))), entrees };
}

const noms = (n: number) => Array.from({ length: n }, (_, i) => `Invité ${String(i).padStart(4, '0')}`);

beforeEach(baseVide);

describe('the import in batches', () => {
  it('writes the same records and journal entries as the line-by-line import, with its progress per batch', async () => {
    const lignes = noms(2 * TAILLE_LOT_CSV + 50);
    await importerCsv(INVITES, csv(lignes), { peutEcrire: true, ecrire: parLigne, ceder: async () => undefined });
    const ligneParLigne = await resultat();

    await baseVide();
    const progression: number[] = [];
    const lots: number[] = [];
    const options: OptionsImportCsv = {
      peutEcrire: true,
      ecrire: parLigne,
      ecrireLot: async (fiches) => {
        lots.push(fiches.length);
        return parLot(fiches);
      },
      onProgression: (faites) => progression.push(faites),
      ceder: async () => undefined,
    };
    expect(await importerCsv(INVITES, csv(lignes), options)).toEqual({
      texte: messageImportCsv(lignes.length),
      genre: 'succes',
      ecrites: lignes.length,
    });
    expect(lots).toEqual([TAILLE_LOT_CSV, TAILLE_LOT_CSV, 50]);
    expect(progression).toEqual([0, TAILLE_LOT_CSV, 2 * TAILLE_LOT_CSV]);
    expect(await resultat()).toEqual(ligneParLigne);
    expect(ligneParLigne.entrees).toHaveLength(lignes.length);
    expect(await verifierJournal()).toMatchObject({ intact: true });
  });

  it('keeps the lines before a failing one and names that line', async () => {
    const lignes = noms(TAILLE_LOT_CSV + 10);
    lignes[TAILLE_LOT_CSV + 3] = 'Panne';
    // The store refuses the record named "Panne", whether alone or in its batch.
    const refuse = (fiche: Valeurs) => {
      if (fiche['nom_invite'] === 'Panne') throw new Error('écriture impossible');
    };
    const resultatImport = await importerCsv(INVITES, csv(lignes), {
      peutEcrire: true,
      ecrire: async (fiche) => (refuse(fiche), parLigne(fiche)),
      ecrireLot: async (fiches) => (fiches.forEach(refuse), parLot(fiches)),
      ceder: async () => undefined,
    });
    expect(resultatImport).toEqual({
      texte: messageLigneEchouee(TAILLE_LOT_CSV + 4, TAILLE_LOT_CSV + 3),
      genre: 'erreur',
      ecrites: TAILLE_LOT_CSV + 3,
    });
    expect(await base.fiches(TABLE).count()).toBe(TAILLE_LOT_CSV + 3);
  });
});
