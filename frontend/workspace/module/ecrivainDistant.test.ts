import { describe, expect, it } from 'vitest';
import type { OperationDistante, ResultatEcritureDistante } from '../../sharing/types';
import { completerFiche, ecrivainDistant, MESSAGES_ECRITURE_DISTANTE } from './ecrivainDistant';

const T = 'ceremonies_mariage';

/** The owner device as the shell hands it over: answers in turn, every operation recorded. */
function appareilMaitre(...reponses: (ResultatEcritureDistante | Error)[]) {
  const recues: OperationDistante[] = [];
  const mutation = async (operation: OperationDistante) => {
    recues.push(operation);
    const reponse = reponses.shift() ?? { ok: true };
    if (reponse instanceof Error) throw reponse;
    return reponse;
  };
  return { recues, ecrivain: ecrivainDistant(mutation) };
}

describe('completing a record before it leaves', () => {
  it('keeps what the record has, fills the rest, and raises the version from the base', () => {
    const gardee = completerFiche(
      { id: 'r1', op_uuid: 'op', cree_le: '2026-01-01', est_formation: true, nom: 'x' },
      3,
      'maintenant',
    );
    expect(gardee).toEqual({
      id: 'r1',
      op_uuid: 'op',
      cree_le: '2026-01-01',
      modifie_le: 'maintenant',
      version_enregistrement: 4,
      est_formation: false,
      nom: 'x',
    });
    const neuve = completerFiche({ id: '', nom: 'y' }, 0, 'maintenant');
    expect(neuve).toMatchObject({
      cree_le: 'maintenant',
      modifie_le: 'maintenant',
      version_enregistrement: 1,
      est_formation: false,
    });
    expect(neuve['id']).toMatch(/^[0-9a-f-]{36}$/);
    expect(neuve['op_uuid']).toMatch(/^[0-9a-f-]{36}$/);
    expect(neuve['op_uuid']).not.toBe(neuve['id']);
  });
});

describe('saving through the owner device', () => {
  const stockee = { id: 'r1', version_enregistrement: 8 };
  it.each<[string, ResultatEcritureDistante | Error, object]>([
    ['accepted', { ok: true, record: stockee }, { ok: true, fiche: stockee }],
    ['accepted without record', { ok: true }, { ok: true, fiche: { id: 'r1', version_enregistrement: 3 } }],
    [
      'offline',
      { ok: true, horsLigne: true },
      { ok: true, fiche: { id: 'r1', version_enregistrement: 3 }, message: MESSAGES_ECRITURE_DISTANTE.horsLigne },
    ],
    ['offline with its text', { ok: true, horsLigne: true, message: 'Brouillon' }, { ok: true, message: 'Brouillon' }],
    ['a conflict', { ok: false, conflit: true }, { ok: false, conflit: true, message: MESSAGES_ECRITURE_DISTANTE.conflit }],
    ['refused with its text', { ok: false, message: 'Rôle Lecteur' }, { ok: false, message: 'Rôle Lecteur' }],
    ['refused without text', { ok: false }, { ok: false, message: MESSAGES_ECRITURE_DISTANTE.refusEnregistrement }],
    ['a failing sender', new Error('panne'), { ok: false, message: MESSAGES_ECRITURE_DISTANTE.refusEnregistrement }],
  ])('%s', async (_cas, reponse, attendu) => {
    const { recues, ecrivain } = appareilMaitre(reponse);
    expect(await ecrivain.enregistrer(T, { id: 'r1', nom: 'x' }, 2)).toMatchObject(attendu);
    expect(recues).toMatchObject([
      { type: 'upsert', table: T, base_version: 2, record: { id: 'r1', nom: 'x', version_enregistrement: 3 } },
    ]);
  });

  it('sends no base version for a new record', async () => {
    const { recues, ecrivain } = appareilMaitre();
    await ecrivain.enregistrer(T, { nom: 'x' }, 0);
    expect(recues[0]).not.toHaveProperty('base_version');
  });
});

describe('deleting through the owner device', () => {
  it.each<[string, (ResultatEcritureDistante | Error)[], object, string[]]>([
    [
      'every id accepted or queued, one by one, in order',
      [{ ok: true }, { ok: true, horsLigne: true }, { ok: true }],
      { ok: true, supprimes: ['a', 'b', 'c'] },
      ['a', 'b', 'c'],
    ],
    [
      'stops at the first refusal, with its text',
      [{ ok: true }, { ok: false, message: 'Rôle Opérateur' }],
      { ok: false, message: 'Rôle Opérateur', supprimes: ['a'] },
      ['a', 'b'],
    ],
    [
      'stops at a refusal without text',
      [{ ok: false }],
      { ok: false, message: MESSAGES_ECRITURE_DISTANTE.refusSuppression, supprimes: [] },
      ['a'],
    ],
  ])('%s', async (_cas, reponses, attendu, envoyes) => {
    const { recues, ecrivain } = appareilMaitre(...reponses);
    expect(await ecrivain.supprimer(T, ['a', 'b', 'c'])).toEqual(attendu);
    expect(recues).toEqual(envoyes.map((id) => ({ type: 'delete', table: T, id })));
  });
});
