import { beforeEach, describe, expect, it } from 'vitest';
import { CATALOGUE } from '../../model/catalogue/catalogue';
import { baseVide } from '../../testing/baseVide';
import { base } from '../base';
import { enregistrerFiche, supprimerFiches } from '../enregistrerFiche';
import { lireTombstones } from '../appliquerTombstones';
import { CLE_RESTAURATIONS, lireRestaurations } from '../restaurationsModules';
import { effacerExemples, genererExemples } from '../genererExemples';
import { CLE_EXEMPLES_LOCAUX } from '../exemplesLocaux';
import { compterFiches } from '../compterFiches';
import { verifierJournal } from '../journaliser';
import { CLE_COMPTES } from '../compterFiches';
import { lireFiches } from '../lireFiches';
import { contenuSauvegarde } from './contenuSauvegarde';
import { restaurerSauvegarde } from './restaurerSauvegarde';

const TABLES = CATALOGUE.map((d) => d.table);
const [CEREMONIES, INVITES] = TABLES as [string, string];

/** Every row of every store, the journal and `meta` included. */
async function dump(): Promise<Record<string, unknown[]>> {
  const resultat: Record<string, unknown[]> = {};
  for (const table of base.tables) resultat[table.name] = await table.toArray();
  return resultat;
}

async function remplir(): Promise<void> {
  await genererExemples('awa');
  await enregistrerFiche(INVITES, { id: 'reel-1', nom_complet: 'Jean Malonga' }, 'awa');
  await enregistrerFiche(INVITES, { id: 'formation-1', nom_complet: 'Essai' }, 'awa', true);
  await base.table('comptes').put({ id: 'c1', identifiant: 'awa', role: 'proprietaire', actif: true });
  await base.parametres.put({ cle: 'structure', valeur: { nomOrganisme: 'Famille Loemba' } });
}

beforeEach(async () => {
  await baseVide();
  await remplir();
});

describe('restaurerSauvegarde', () => {
  it('puts a backup back: records with their envelopes, the identity, counts, one journal entry', async () => {
    const contenu = await contenuSauvegarde({ nomOrganisme: 'Famille Loemba' });
    const avant = await dump();
    // Changes after the backup: a record edited, one added, the identity changed.
    await enregistrerFiche(INVITES, { id: 'reel-1', nom_complet: 'Jean Malonga (modifié)' }, 'awa');
    await enregistrerFiche(CEREMONIES, { id: 'apres', intitule: 'Ajoutée après' }, 'awa');
    await base.parametres.put({ cle: 'structure', valeur: { nomOrganisme: 'Autre' } });
    const journalAvant = await base.journal.count();

    const resultat = await restaurerSauvegarde(JSON.parse(JSON.stringify(contenu)), 'awa');

    const lignes = TABLES.reduce((n, t) => n + (avant[t]?.length ?? 0), 0);
    expect(resultat).toEqual({ tablesRestaurees: 5, lignesRestaurees: lignes, structure: { nomOrganisme: 'Famille Loemba' } });
    const apres = await dump();
    for (const table of TABLES) expect(apres[table], table).toEqual(avant[table]);
    expect(apres['parametres']).toContainEqual({ cle: 'structure', valeur: { nomOrganisme: 'Famille Loemba' } });
    expect(apres['comptes']).toEqual(avant['comptes']);
    expect(await base.journal.count()).toBe(journalAvant + 1);
    const derniere = await base.journal.orderBy('horodatage').last();
    expect(derniere).toMatchObject({
      utilisateur: 'awa',
      action: 'RESTAURATION_SAUVEGARDE',
      cible: 'base_locale',
      details: `tables=5;lignes=${lignes}`,
    });
    expect((await verifierJournal()).intact).toBe(true);
    // The maintained counts follow the replaced stores (training records left out).
    const comptes = await compterFiches(TABLES);
    for (const table of TABLES) {
      const attendus = (avant[table] as Record<string, unknown>[]).filter((f) => f['est_formation'] !== true).length;
      expect(comptes[table], table).toBe(attendus);
    }
  });

  it('reaches the records kept in memory, even on a database whose counts row has no revision yet', async () => {
    const contenu = await contenuSauvegarde(null);
    await enregistrerFiche(INVITES, { id: 'reel-1', nom_complet: 'Jean Malonga (modifié)' }, 'awa');
    await base.meta.delete(CLE_COMPTES);
    const nom = async () => (await lireFiches(INVITES, false)).find((f) => f['id'] === 'reel-1')?.['nom_complet'];
    expect(await nom()).toBe('Jean Malonga (modifié)');
    // Same number of guests, one of them changed back.
    await restaurerSauvegarde(contenu, 'awa');
    expect(await nom()).toBe('Jean Malonga');
  });

  it('leaves a missing module alone, empties a store given an empty list, and keeps the identity without one', async () => {
    const contenu = await contenuSauvegarde(null);
    delete contenu[CEREMONIES];
    contenu[INVITES] = [];
    const ceremoniesAvant = await base.fiches(CEREMONIES).toArray();
    const resultat = await restaurerSauvegarde(contenu, 'awa');
    expect(resultat.tablesRestaurees).toBe(4);
    expect(resultat.structure).toBeUndefined();
    expect(await base.fiches(CEREMONIES).toArray()).toEqual(ceremoniesAvant);
    expect(await base.fiches(INVITES).count()).toBe(0);
    expect(await base.parametres.get('structure')).toEqual({ cle: 'structure', valeur: { nomOrganisme: 'Famille Loemba' } });
  });

  it('refuses a damaged content with every store, the identity and the journal unchanged', async () => {
    const bon = await contenuSauvegarde({ nomOrganisme: 'X' });
    const cas: [string, unknown][] = [
      ['a row without id (in the last module)', { ...bon, [TABLES[4]!]: [{ nom: 'sans id' }] }],
      ['a row whose id is a number', { ...bon, [INVITES]: [{ id: 7 }] }],
      ['a row that is not an object', { ...bon, [INVITES]: ['texte'] }],
      ['two rows with one id', { ...bon, [INVITES]: [{ id: 'a' }, { id: 'a' }] }],
      ['not an object', [bon]],
      ['null', null],
    ];
    const avant = await dump();
    for (const [nom, contenu] of cas) {
      await expect(restaurerSauvegarde(contenu, 'awa'), nom).rejects.toThrow();
      expect(await dump(), nom).toEqual(avant);
    }
  });

  it('leaves out and counts rows holding values no record may hold, and restores the rest', async () => {
    const contenu = await contenuSauvegarde(null);
    const invites = (contenu[INVITES] as Record<string, unknown>[]).filter((f) => f['est_formation'] !== true);
    contenu[INVITES] = [
      ...invites,
      { id: 'objet', nom_invite: { toString: 0 } },
      { id: 'version', version_enregistrement: '2' },
      { id: 'annexe', nom_invite: 'Garde ses champs', annexe: { a: 1 } },
    ];
    const resultat = await restaurerSauvegarde(contenu, 'awa');
    expect(resultat.lignesIgnorees).toBe(2);
    const ids = (await base.fiches(INVITES).toArray()).map((f) => f['id']);
    expect(ids).toEqual(expect.arrayContaining(['annexe', ...invites.map((f) => f['id'])]));
    expect(ids).not.toContain('objet');
    expect(ids).not.toContain('version');
    expect(await base.fiches(INVITES).get('annexe')).toEqual({ id: 'annexe', nom_invite: 'Garde ses champs' });
    expect(resultat.lignesRestaurees).toBe(TABLES.reduce((n, t) => n + (contenu[t] as unknown[]).length, 0) - 2);
  });

  it('lets "Effacer les exemples" remove the restored samples but not a record flagged as one elsewhere', async () => {
    const contenu = await contenuSauvegarde(null);
    (contenu[INVITES] as Record<string, unknown>[]).push({ id: 'reel-marque', nom_invite: 'Famille Loemba', est_exemple: true });
    await base.meta.put({ cle: CLE_EXEMPLES_LOCAUX, valeur: {} });
    await restaurerSauvegarde(contenu, 'awa');
    expect(await effacerExemples('awa')).toBe(15);
    expect(await base.fiches(INVITES).get('reel-marque')).toMatchObject({ est_exemple: true });
  });

  it('clears the deletion markers of the records it brings back, keeps the others, and says so', async () => {
    const contenu = await contenuSauvegarde(null);
    delete contenu[CEREMONIES];
    await supprimerFiches(INVITES, ['reel-1', 'jamais-sauvegarde'], 'awa');
    await supprimerFiches(CEREMONIES, ['ex-module1-1'], 'awa');
    const avant = Date.now();

    const resultat = await restaurerSauvegarde(contenu, 'awa');

    expect(resultat.tombstonesEffaces).toBe(1);
    expect((await lireTombstones()).map((m) => `${m.table}/${m.id}`)).toEqual([
      `${INVITES}/jamais-sauvegarde`,
      `${CEREMONIES}/ex-module1-1`,
    ]);
    expect((await base.journal.orderBy('horodatage').last())?.details).toMatch(/^tables=4;lignes=\d+;tombstones_effaces=1$/);
    // The restore time of each replaced store, which older received markers then give way to.
    const restaurations = lireRestaurations((await base.meta.get(CLE_RESTAURATIONS))?.valeur);
    expect(Object.keys(restaurations)).toEqual(TABLES.filter((t) => t !== CEREMONIES));
    expect(Date.parse(restaurations[INVITES]!)).toBeGreaterThanOrEqual(avant);
  });

  it('writes nothing when a write fails midway', async () => {
    const contenu = await contenuSauvegarde({ nomOrganisme: 'X' });
    // A key IndexedDB cannot store passes the content check but fails inside the transaction.
    contenu[TABLES[4]!] = [{ id: 'ok' }, { id: 'mauvais', valeur: () => 1 }];
    const avant = await dump();
    await expect(restaurerSauvegarde(contenu, 'awa')).rejects.toThrow();
    expect(await dump()).toEqual(avant);
  });
});
