import { beforeEach, describe, expect, it } from 'vitest';
import { formaterMontant } from '../model/formaterMontant';
import { CATALOGUE, moduleParId } from '../model/catalogue/catalogue';
import { baseVide } from '../testing/baseVide';
import { base } from './base';
import { enregistrerFiche } from './enregistrerFiche';
import { effacerExemples, genererExemples } from './genererExemples';
import { lireTombstones } from './appliquerTombstones';
import { CLE_EXEMPLES_LOCAUX } from './exemplesLocaux';

const journal = () => base.journal.orderBy('horodatage').toArray();

beforeEach(baseVide);

describe('genererExemples', () => {
  it('writes the 15 samples once, with their computed fields and envelope', async () => {
    expect(await genererExemples('awa')).toBe(15);
    expect(await genererExemples('awa')).toBe(0);
    expect((await journal()).map((e) => [e.utilisateur, e.action, e.cible, e.details])).toEqual([
      ['awa', 'GENERATION_EXEMPLES', 'tous_modules', 'nb=15'],
      ['awa', 'GENERATION_EXEMPLES', 'tous_modules', 'nb=0'],
    ]);
    const premiere = await base.fiches('ceremonies_mariage').get('ex-module1-1');
    expect(premiere).toMatchObject({
      code_ceremonie: 'QZV-2026-001',
      reste_a_payer: 850000,
      op_uuid: 'op-ex-module1-1',
      version_enregistrement: 1,
      est_exemple: true,
      est_formation: false,
    });
    expect(premiere!.cree_le).toBe(premiere!.modifie_le);
    expect(await base.fiches('prestataires_mariage').get('ex-module3-3')).toMatchObject({
      montant_total: 700000,
      reste_a_payer: 400000,
    });
  });

  it('never overwrites a stored sample', async () => {
    await base.fiches('budget_mariage').put({ id: 'ex-module5-2', designation: 'Déjà là' });
    expect(await genererExemples('awa')).toBe(14);
    expect((await base.fiches('budget_mariage').get('ex-module5-2'))!.designation).toBe('Déjà là');
  });
});

describe('indicators over the stored samples alone', () => {
  it.each([
    ['module1', ['6 700 000 FCFA', '4 550 000 FCFA', '1', '3']],
    ['module2', ['314 000 FCFA', '2', '3']],
    ['module3', ['5 500 000 FCFA', '2 800 000 FCFA', '2', '3']],
    ['module4', ['1 882 500 FCFA', '0', '1', '3']],
    ['module5', ['4 950 000 FCFA', '1 500 000 FCFA', '3 450 000 FCFA', '2']],
  ])('%s reads %j', async (moduleId, attendus) => {
    await genererExemples('awa');
    const definition = moduleParId(moduleId)!;
    const fiches = await base.fiches(definition.table).toArray();
    const lus = definition.indicateurs.map((indicateur) => {
      const valeur = indicateur.formule(fiches);
      return indicateur.estMontant ? formaterMontant(valeur) : String(valeur);
    });
    expect(lus).toEqual(attendus);
  });
});

describe('effacerExemples', () => {
  it('removes the samples still flagged, keeps an edited one and real records, leaves no markers', async () => {
    await genererExemples('awa');
    await enregistrerFiche('invites_tables', { id: 'ex-module2-2', est_exemple: false, plan_table: 'Table 03' }, 'awa');
    await enregistrerFiche('invites_tables', { nom_invite: 'Vrai invité' }, 'awa');

    expect(await effacerExemples('awa')).toBe(14);
    expect((await base.fiches('invites_tables').toArray()).map((f) => f.id).sort()).toHaveLength(2);
    expect(await base.fiches('invites_tables').get('ex-module2-2')).toMatchObject({ plan_table: 'Table 03' });
    for (const definition of CATALOGUE.filter((d) => d.id !== 'module2')) {
      expect(await base.fiches(definition.table).count()).toBe(0);
    }
    expect(await lireTombstones()).toEqual([]);
    const derniere = (await journal()).at(-1)!;
    expect([derniere.action, derniere.cible, derniere.details]).toEqual(['EFFACEMENT_EXEMPLES', 'tous_modules', 'nb=14']);
    expect(await effacerExemples('awa')).toBe(0);
  });

  it('keeps records flagged as samples that this device did not write as samples', async () => {
    // Flags set elsewhere: a real record marked by a collaborator, and a record under a sample's
    // id brought by another device after this device's samples were removed.
    await base.fiches('invites_tables').put({ id: 'reel', nom_invite: 'Famille Loemba', est_exemple: true });
    await genererExemples('awa');
    expect(await effacerExemples('awa')).toBe(15);
    await base.fiches('budget_mariage').put({ id: 'ex-module5-1', designation: 'Apport réel', est_exemple: true });

    expect(await effacerExemples('awa')).toBe(0);
    expect((await base.fiches('invites_tables').toArray()).map((f) => f.id)).toEqual(['reel']);
    expect(await base.fiches('budget_mariage').get('ex-module5-1')).toMatchObject({ designation: 'Apport réel' });
    expect((await base.meta.get(CLE_EXEMPLES_LOCAUX))?.valeur).toEqual(Object.fromEntries(CATALOGUE.map((d) => [d.table, []])));
  });

  it('on a database from before the list existed, removes the samples under their catalogue ids only', async () => {
    await genererExemples('awa');
    await base.meta.delete(CLE_EXEMPLES_LOCAUX);
    await base.fiches('invites_tables').put({ id: 'reel', nom_invite: 'Famille Loemba', est_exemple: true });
    expect(await effacerExemples('awa')).toBe(15);
    expect((await base.fiches('invites_tables').toArray()).map((f) => f.id)).toEqual(['reel']);
  });
});
