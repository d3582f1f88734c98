import { describe, expect, it } from 'vitest';
import { CATALOGUE } from '../model/catalogue/catalogue';
import type { DefinitionModule, TypeChamp } from '../model/types';
import { verifierFiche } from './verifierFiche';

/** What each field type takes, and values it must refuse. */
const ADMIS: Record<'texte' | 'nombre' | 'booleen', { bons: unknown[]; mauvais: unknown[] }> = {
  texte: { bons: ['', 'Salle Prestige', null], mauvais: [{ toString: 0 }, ['a'], 12, true] },
  nombre: { bons: [0, 2800000, 12.5, '', '-1 500', null], mauvais: [{ toString: 0 }, [1], true] },
  booleen: { bons: [true, false, null], mauvais: [{ toString: 0 }, [], 'oui', 1] },
};

const GENRE: Record<TypeChamp, keyof typeof ADMIS> = {
  texte: 'texte',
  textarea: 'texte',
  select: 'texte',
  statut: 'texte',
  date: 'texte',
  reference: 'texte',
  montant: 'nombre',
  entier: 'nombre',
  decimal: 'nombre',
  calcule: 'nombre',
  booleen: 'booleen',
};

const base = { id: 'f-1', op_uuid: 'op-1', version_enregistrement: 3, cree_le: 'x', modifie_le: 'y', est_exemple: false };

/** Every field of the five modules, with one field of each type that no module uses. */
const cas = CATALOGUE.flatMap((definition) =>
  definition.champs.map((champ) => [definition.id, champ.cle, champ.type ?? 'texte', definition] as const),
);
const SYNTHETIQUE: DefinitionModule = {
  ...CATALOGUE[0]!,
  champs: (['decimal', 'booleen'] as const).map((type) => ({ cle: `champ_${type}`, libelle: type, type })),
};
const casSynthetiques = SYNTHETIQUE.champs.map((champ) => ['synthétique', champ.cle, champ.type!, SYNTHETIQUE] as const);

describe('verifierFiche', () => {
  it.each([...cas, ...casSynthetiques])(
    '%s.%s (%s) takes its kind of value and refuses the others',
    (_m, cle, type, definition) => {
      const { bons, mauvais } = ADMIS[GENRE[type]];
      for (const valeur of bons) {
        const resultat = verifierFiche(definition, { ...base, [cle]: valeur });
        expect(resultat, JSON.stringify(valeur)).toEqual({ ok: true, fiche: { ...base, [cle]: valeur }, retires: [] });
      }
      for (const valeur of mauvais) {
        const resultat = verifierFiche(definition, { ...base, [cle]: valeur });
        expect(resultat.ok, JSON.stringify(valeur)).toBe(false);
        if (!resultat.ok) expect(resultat.raisons.join(' ')).toContain(cle);
      }
    },
  );

  it('covers every field type the catalogue uses', () => {
    const types = new Set(cas.map(([, , type]) => type));
    for (const type of types) expect(Object.keys(GENRE)).toContain(type);
    expect(types.size).toBeGreaterThanOrEqual(9);
  });

  it.each([
    ['id missing', { nom_invite: 'A' }],
    ['id empty', { id: '' }],
    ['id a number', { id: 7 }],
    ['id an object', { id: { toString: 0 } }],
    ['op_uuid an object', { ...base, op_uuid: { toString: 0 } }],
    ['version a text', { ...base, version_enregistrement: '3' }],
    ['version negative', { ...base, version_enregistrement: -1 }],
    ['version fractional', { ...base, version_enregistrement: 1.5 }],
    ['cree_le a number', { ...base, cree_le: 0 }],
    ['modifie_le a list', { ...base, modifie_le: [] }],
    ['est_exemple a text', { ...base, est_exemple: 'true' }],
    ['est_formation null', { ...base, est_formation: null }],
  ])('refuses an envelope field of the wrong type: %s', (_cas, fiche) => {
    expect(verifierFiche(CATALOGUE[1]!, fiche).ok).toBe(false);
  });

  it.each([null, 'texte', 3, [], [{ id: 'a' }]])('refuses a record that is not an object: %j', (fiche) => {
    expect(verifierFiche(CATALOGUE[1]!, fiche).ok).toBe(false);
  });

  it('keeps unknown plain members, leaves out unknown objects and lists, and gives every reason', () => {
    const fiche = JSON.parse(
      '{"id":"f-2","note":"libre","rang":2,"vip":true,"rien":null,"meta":{"a":1},"liste":[1],"__proto__":"x"}',
    ) as Record<string, unknown>;
    const resultat = verifierFiche(CATALOGUE[1]!, fiche);
    expect(resultat.ok).toBe(true);
    if (!resultat.ok) return;
    expect(resultat.retires).toEqual(['meta', 'liste']);
    expect(Object.keys(resultat.fiche)).toEqual(['id', 'note', 'rang', 'vip', 'rien', '__proto__']);
    expect(Object.getPrototypeOf(resultat.fiche)).toBe(Object.prototype);

    const refus = verifierFiche(CATALOGUE[1]!, { id: 'f-3', nom_invite: { toString: 0 }, quantite: [2] });
    expect(refus).toEqual({ ok: false, raisons: [expect.stringContaining('nom_invite'), expect.stringContaining('quantite')] });
  });
});
