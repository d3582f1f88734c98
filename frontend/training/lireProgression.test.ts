import { beforeEach, describe, expect, it } from 'vitest';
import { CATALOGUE, CEREMONIES, INVITES } from '../model/catalogue/catalogue';
import { base } from '../store/base';
import { enregistrerFiche } from '../store/enregistrerFiche';
import { lireFiches } from '../store/lireFiches';
import { baseVide } from '../testing/baseVide';
import { enregistrerProgression } from './enregistrerProgression';
import { compterFichesFormation, lireResultats } from './lireProgression';
import { noterEvaluation } from './noterEvaluation';
import { questionsModule } from './questionsModule';

beforeEach(baseVide);

const toutJuste = (module = CEREMONIES) => Object.fromEntries(questionsModule(module).map((q) => [q.id, q.bonneIndex]));

describe('progress in the formation store', () => {
  it('a marked evaluation is stored once per learner and module and read back for that learner only', async () => {
    for (const [apprenant, horlogeMs] of [
      ['Awa Mbemba', 1_000_004_821],
      ['Awa Mbemba', 1_000_009_999],
      ['Junior Okemba', 1_000_001_111],
    ] as const) {
      const notation = noterEvaluation({
        module: CEREMONIES,
        apprenant,
        reponses: toutJuste(),
        precedent: (await lireResultats(apprenant))[CEREMONIES.id],
        aujourdhui: '10/03/2027',
        horlogeMs,
      });
      if (!notation.ok) throw new Error(notation.message);
      await enregistrerProgression(notation.ligne);
    }
    expect(await base.table('formation').count()).toBe(2);
    expect(await lireResultats('Awa Mbemba')).toEqual({
      [CEREMONIES.id]: { note: 20, dateReussite: '10/03/2027', dateDelivrance: '10/03/2027', reference: 'CERT-QZV-MODULE1-4821' },
    });
    expect(await lireResultats('Personne')).toEqual({});
  });

  it('reads damaged rows field by field and skips rows without a module', async () => {
    await base.table('formation').bulkPut([
      { id: 'a::module2', apprenant_id: 'a', module_id: 'module2', note: '16', reference: 7, date_reussite: '01/02/2027' },
      { id: 'a::x', apprenant_id: 'a', module_id: 3 },
      { id: '42::module3', apprenant_id: 42, module_id: 'module3', note: 12 },
    ]);
    expect(await lireResultats('a')).toEqual({
      module2: { note: undefined, dateReussite: '01/02/2027', dateDelivrance: undefined, reference: undefined },
    });
    // The learner compared as text.
    expect((await lireResultats('42'))['module3']?.note).toBe(12);
  });
});

describe('training records', () => {
  it('are counted per module on the training screen and stay out of the ordinary list', async () => {
    await enregistrerFiche(INVITES.table, { nom_invite: 'Essai 1' }, 'awa', true);
    await enregistrerFiche(INVITES.table, { nom_invite: 'Essai 2' }, 'awa', true);
    await enregistrerFiche(INVITES.table, { nom_invite: 'Vrai invité' }, 'awa');
    const comptes = await compterFichesFormation(CATALOGUE);
    expect(comptes).toEqual({ module1: 0, module2: 2, module3: 0, module4: 0, module5: 0 });
    expect((await lireFiches(INVITES.table, false)).map((f) => f['nom_invite'])).toEqual(['Vrai invité']);
  });
});
