import { beforeEach, describe, expect, it } from 'vitest';
import { CEREMONIES } from '../../model/catalogue/ceremonies';
import { base } from '../../store/base';
import { baseVide } from '../../testing/baseVide';
import { ecrivainLocal } from './ecrivainLocal';
import { MESSAGES_ESPACE } from './preparerEnregistrement';

describe('the local writer', () => {
  beforeEach(baseVide);

  it('writes as the account, in the mode it was made for, and deletes', async () => {
    const ecrivain = ecrivainLocal('awa', true);
    const resultat = await ecrivain.enregistrer(CEREMONIES.table, { intitule_etape: 'Dot' }, 0);
    expect(resultat).toMatchObject({
      ok: true,
      fiche: { intitule_etape: 'Dot', est_formation: true, version_enregistrement: 1 },
    });
    const id = String(resultat.fiche?.['id']);
    expect(await ecrivain.supprimer(CEREMONIES.table, [id])).toEqual({ ok: true });
    expect(await base.fiches(CEREMONIES.table).get(id)).toBeUndefined();
    const journal = await base.journal.toArray();
    expect(journal.map((e) => [e.utilisateur, e.action])).toEqual([['awa', 'SUPPRESSION_GROUPEE']]);
  });

  it('reports a failing store as a result, not as an exception', async () => {
    const ecrivain = ecrivainLocal('awa', false);
    expect(await ecrivain.enregistrer('inconnue', { a: 1 }, 0)).toEqual({ ok: false });
    expect(await ecrivain.supprimer('inconnue', ['x'])).toEqual({ ok: false, message: MESSAGES_ESPACE.echecSuppressionLocale });
  });
});
