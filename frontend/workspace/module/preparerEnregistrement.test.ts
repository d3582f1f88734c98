import { describe, expect, it } from 'vitest';
import { permissionsDe } from '../../accounts/permissionsDe';
import { CEREMONIES } from '../../model/catalogue/ceremonies';
import { fichesExemples } from '../../testing/fichesExemples';
import { valeursEdition } from '../form/valeursNouvelleFiche';
import {
  MESSAGES_ESPACE,
  messageEnregistrement,
  preparerEnregistrement,
  refusEcriture,
  versionDeBase,
  type ActionEcriture,
} from './preparerEnregistrement';

describe('who may write', () => {
  const actions: ActionEcriture[] = ['creation', 'modification', 'enregistrement', 'suppression'];
  it.each<[string | undefined, (string | null)[]]>([
    ['proprietaire', [null, null, null, null]],
    ['gestionnaire', [null, null, null, null]],
    ['operateur', [null, null, null, MESSAGES_ESPACE.refusSuppression]],
    [
      'lecteur',
      [
        MESSAGES_ESPACE.refusCreation,
        MESSAGES_ESPACE.refusModification,
        MESSAGES_ESPACE.refusEnregistrement,
        MESSAGES_ESPACE.refusSuppression,
      ],
    ],
    [
      'Gestionnaire',
      [
        MESSAGES_ESPACE.refusCreation,
        MESSAGES_ESPACE.refusModification,
        MESSAGES_ESPACE.refusEnregistrement,
        MESSAGES_ESPACE.refusSuppression,
      ],
    ],
    [
      undefined,
      [
        MESSAGES_ESPACE.refusCreation,
        MESSAGES_ESPACE.refusModification,
        MESSAGES_ESPACE.refusEnregistrement,
        MESSAGES_ESPACE.refusSuppression,
      ],
    ],
  ])('role %j', (role, attendus) => {
    expect(actions.map((action) => refusEcriture(action, permissionsDe(role)))).toEqual(attendus);
  });
});

describe('the record a save writes', () => {
  const exemple = fichesExemples(CEREMONIES)[0]!;
  const proprietaire = permissionsDe('proprietaire');

  it('an edited example becomes an ordinary record with its id and recomputed fields', () => {
    const valeurs = { ...valeursEdition(CEREMONIES, exemple), montant_verse: 100000 };
    const preparation = preparerEnregistrement(CEREMONIES, valeurs, String(exemple['id']), proprietaire);
    expect(preparation.genre).toBe('pret');
    if (preparation.genre !== 'pret') return;
    expect(preparation.fiche).toMatchObject({ id: exemple['id'], est_exemple: false, montant_verse: 100000 });
    expect(preparation.fiche['reste_a_payer']).toBe(Number(exemple['montant_attendu']) - 100000);
  });

  it('a new record leaves its id to the store, even when the form values carry one', () => {
    const valeurs = { ...valeursEdition(CEREMONIES, exemple), id: 'injecte' };
    const preparation = preparerEnregistrement(CEREMONIES, valeurs, null, proprietaire);
    expect(preparation.genre).toBe('pret');
    expect(preparation.genre === 'pret' ? Object.keys(preparation.fiche) : ['id']).not.toContain('id');
  });

  it('stops at the field checks, and before them for a reader', () => {
    const vide = preparerEnregistrement(CEREMONIES, {}, null, proprietaire);
    expect(vide.genre === 'erreurs' && Object.keys(vide.erreurs)).toContain('intitule_etape');
    expect(preparerEnregistrement(CEREMONIES, {}, null, permissionsDe('lecteur'))).toEqual({
      genre: 'refus',
      message: MESSAGES_ESPACE.refusEnregistrement,
    });
  });
});

describe('messages and versions', () => {
  it.each<[boolean, boolean, string | undefined, string]>([
    [false, true, undefined, MESSAGES_ESPACE.ficheCreee],
    [true, true, undefined, MESSAGES_ESPACE.modificationsEnregistrees],
    [true, false, undefined, MESSAGES_ESPACE.echecEnregistrement],
    [true, false, 'Refusé par le maître.', 'Refusé par le maître.'],
  ])('edit %j, ok %j, writer message %j', (edition, ok, message, attendu) => {
    expect(messageEnregistrement(edition, ok, message)).toBe(attendu);
  });

  it.each<[unknown, number]>([
    [3, 3],
    ['4', 4],
    [undefined, 1],
    [0, 1],
    ['abc', 1],
    [2.5, 1],
  ])('base version of %j is %j', (version, attendu) => {
    expect(versionDeBase({ version_enregistrement: version as number })).toBe(attendu);
  });
});
