import { describe, expect, it } from 'vitest';
import { BUDGET, CATALOGUE, CEREMONIES, INVITES, PRESTATAIRES } from '../../model/catalogue/catalogue';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { verifierEnregistrement } from './verifierEnregistrement';

/** A ceremony that passes every check. */
const CEREMONIE_VALIDE: Valeurs = { ...CEREMONIES.exemples[0]! };

function erreursCeremonie(changes: Valeurs): Record<string, string> {
  return verifierEnregistrement(CEREMONIES, { ...CEREMONIE_VALIDE, ...changes });
}

describe('save checks on the ceremony form', () => {
  it.each<[string, Valeurs, Record<string, string>]>([
    ['a complete record passes', {}, {}],
    ['the number 0 counts as filled', { montant_attendu: 0, montant_verse: 0 }, {}],
    ['an empty optional text area passes', { observations: '' }, {}],
    ['empty budget', { montant_attendu: '' }, { montant_attendu: 'Le champ « Budget prévu » est obligatoire.' }],
    ['missing budget', { montant_attendu: undefined }, { montant_attendu: 'Le champ « Budget prévu » est obligatoire.' }],
    ['null budget', { montant_attendu: null }, { montant_attendu: 'Le champ « Budget prévu » est obligatoire.' }],
    ['blanks only', { intitule_etape: '   ' }, { intitule_etape: 'Le champ « Intitulé cérémonie » est obligatoire.' }],
    ['a required select left empty', { type_ceremonie: '' }, { type_ceremonie: 'Le champ « Type cérémonie » est obligatoire.' }],
    ['negative financed', { montant_verse: -5 }, { montant_verse: 'Le champ « Déjà financé » ne peut pas être négatif.' }],
    [
      'negative as typed text',
      { montant_verse: '-1 500' },
      { montant_verse: 'Le champ « Déjà financé » ne peut pas être négatif.' },
    ],
    [
      'a date that does not exist',
      { date_evenement: '31/02/2027' },
      { date_evenement: "La date 31/02/2027 n'existe pas dans le calendrier." },
    ],
    [
      'a date in the wrong format',
      { date_evenement: '1/2/2027' },
      { date_evenement: 'Format attendu : JJ/MM/AAAA (ex. 20/11/2026).' },
    ],
    [
      'a date month out of range',
      { date_evenement: '01/13/2027' },
      { date_evenement: 'Le mois doit être compris entre 01 et 12.' },
    ],
    [
      'a date year out of range',
      { date_evenement: '01/01/2101' },
      { date_evenement: "L'année doit être comprise entre 1900 et 2100." },
    ],
    ['a date with blanks around it', { date_evenement: ' 29/02/2028 ' }, {}],
    [
      'an empty required date gives the required message',
      { date_evenement: ' ' },
      { date_evenement: 'Le champ « Date prévue » est obligatoire.' },
    ],
    [
      'every field in one pass',
      { code_ceremonie: '', montant_attendu: '', montant_verse: -1, date_evenement: '00/01/2027' },
      {
        code_ceremonie: 'Le champ « Code étape » est obligatoire.',
        date_evenement: "La date 00/01/2027 n'existe pas dans le calendrier.",
        montant_attendu: 'Le champ « Budget prévu » est obligatoire.',
        montant_verse: 'Le champ « Déjà financé » ne peut pas être négatif.',
      },
    ],
  ])('%s', (_cas, changes, attendues) => {
    expect(erreursCeremonie(changes)).toEqual(attendues);
  });

  it('the computed balance is never checked, even when a stale value is negative', () => {
    expect(erreursCeremonie({ reste_a_payer: -10 })).toEqual({});
  });
});

describe('save checks on the other modules', () => {
  it.each(CATALOGUE.map((definition) => [definition.id, definition] as const))('%s: its samples pass', (_id, definition) => {
    for (const exemple of definition.exemples) expect(verifierEnregistrement(definition, exemple)).toEqual({});
  });

  it.each<[DefinitionModule, Valeurs, Record<string, string>]>([
    [INVITES, { quantite: -2 }, { quantite: 'Le champ « Nombre places » ne peut pas être négatif.' }],
    [INVITES, { code_ceremonie: '' }, { code_ceremonie: 'Le champ « Code étape » est obligatoire.' }],
    [PRESTATAIRES, { date_echeance: '29/02/2027' }, { date_echeance: "La date 29/02/2027 n'existe pas dans le calendrier." }],
    [PRESTATAIRES, { montant_verse: 99999999 }, {}],
    [BUDGET, { montant_mvt: -3500000 }, { montant_mvt: 'Le champ « Montant » ne peut pas être négatif.' }],
    [BUDGET, { observations: '   ' }, {}],
  ])('%#', (definition, changes, attendues) => {
    expect(verifierEnregistrement(definition, { ...definition.exemples[0]!, ...changes })).toEqual(attendues);
  });
});

describe('field types and conditions', () => {
  const MODULE: DefinitionModule = {
    ...CEREMONIES,
    champs: [
      { cle: 'ecart', libelle: 'Écart', type: 'decimal', obligatoire: true },
      { cle: 'nombre', libelle: 'Nombre', type: 'entier' },
      { cle: 'motif', libelle: 'Motif du report', type: 'texte', obligatoire: true, afficheSi: (v) => v['nombre'] === 1 },
      { cle: 'date_report', libelle: 'Date report', type: 'date', afficheSi: (v) => v['nombre'] === 1 },
      { cle: 'actif', libelle: 'Actif', type: 'booleen', obligatoire: true },
    ],
  };

  it.each<[string, Valeurs, Record<string, string>]>([
    ['a negative decimal is allowed', { ecart: -2.5, actif: true }, {}],
    ['false is a value', { ecart: 1, actif: false }, {}],
    ['an empty optional whole number is not negative', { ecart: 1, nombre: '', actif: true }, {}],
    ['hidden fields are not checked', { ecart: 1, nombre: 2, motif: '', date_report: '99/99/9999', actif: true }, {}],
    [
      'shown again, they are',
      { ecart: 1, nombre: 1, motif: '', date_report: '99/99/2026', actif: true },
      {
        motif: 'Le champ « Motif du report » est obligatoire.',
        date_report: 'Le mois doit être compris entre 01 et 12.',
      },
    ],
    ['a missing boolean', { ecart: 0 }, { actif: 'Le champ « Actif » est obligatoire.' }],
  ])('%s', (_cas, valeurs, attendues) => {
    expect(verifierEnregistrement(MODULE, valeurs)).toEqual(attendues);
  });
});
