import { describe, expect, it } from 'vitest';
import type { Valeurs } from '../../model/types';
import { comparerPaquet } from './comparerPaquet';

const locale: Valeurs = {
  id: 'g1',
  nom_invite: 'Awa',
  nb_personnes: 2,
  version_enregistrement: 4,
  op_uuid: 'op-a',
  modifie_le: '2026-11-20T09:15:02.123Z',
};

describe('comparerPaquet', () => {
  const cas: [string, Valeurs, 'ajoutes' | 'remplaces' | 'conflits' | 'ignore'][] = [
    ['an unknown id is added', { ...locale, id: 'g2' }, 'ajoutes'],
    ['a higher version replaces', { ...locale, version_enregistrement: 5, nom_invite: 'Awa N.' }, 'remplaces'],
    ['a lower version is ignored, even with other values', { ...locale, version_enregistrement: 3, nom_invite: 'X' }, 'ignore'],
    [
      'the same version differing only in modifie_le and op_uuid is ignored',
      { ...locale, op_uuid: 'op-b', modifie_le: '2027-01-01T00:00:00.000Z' },
      'ignore',
    ],
    ['the same version with another field value is a conflict', { ...locale, nb_personnes: 3 }, 'conflits'],
    ['the same version with an extra field is a conflict', { ...locale, table_numero: 'T4' }, 'conflits'],
    ['the same members in another order are a conflict', { nom_invite: 'Awa', ...locale }, 'conflits'],
    ['a missing version counts as 1 against a stored 4', { ...locale, version_enregistrement: undefined }, 'ignore'],
  ];
  it.each(cas)('%s', (_nom, recue, attendu) => {
    const resultat = comparerPaquet([locale], [recue], 'invites_tables');
    const ou = (['ajoutes', 'remplaces', 'conflits'] as const).filter((liste) => resultat[liste].length > 0);
    expect(ou).toEqual(attendu === 'ignore' ? [] : [attendu]);
    if (attendu === 'conflits')
      expect(resultat.conflits[0]).toEqual({
        id: 'g1',
        table: 'invites_tables',
        local: locale,
        distant: recue,
        source: 'paquet',
      });
  });

  it('leaves out entries that are not records with a text id', () => {
    const resultat = comparerPaquet([], [null, 7, [], { nom_invite: 'sans id' }, { id: 12 }, { id: '' }, { id: 'ok' }], 't');
    expect(resultat.ajoutes).toEqual([{ id: 'ok' }]);
  });
});
