import { describe, expect, it } from 'vitest';
import { CATALOGUE, CEREMONIES, INVITES, PRESTATAIRES } from '../../model/catalogue/catalogue';
import type { DefinitionChamp, DefinitionModule, Valeurs } from '../../model/types';
import { cleAffichage } from '../module/cleAffichage';
import { verifierEnregistrement } from './verifierEnregistrement';
import {
  champsCreationRapide,
  issueCreationRapide,
  messageEchecCreationRapide,
  moduleCreationRapide,
  preparerCreationRapide,
  textesCreationRapide,
  valeursCreationRapide,
} from './preparerCreationRapide';

const MAINTENANT = new Date(2026, 10, 20, 9, 30);
const CODE_ETAPE = INVITES.champs.find((c) => c.cle === 'code_ceremonie')!;

describe('which module the "+" creates', () => {
  it.each<[string, DefinitionChamp, boolean, string | undefined]>([
    ['a writer on the ceremony code', CODE_ETAPE, true, 'module1'],
    ['a reader gets no button', CODE_ETAPE, false, undefined],
    ['a field without reference', INVITES.champs[0]!, true, undefined],
    ['a store outside the catalogue', { ...CODE_ETAPE, reference: 'comptes' }, true, undefined],
  ])('%s', (_cas, champ, peutEcrire, attendu) => {
    expect(moduleCreationRapide(champ, peutEcrire)?.id).toBe(attendu);
  });

  it('texts name the target', () => {
    expect(textesCreationRapide(CEREMONIES)).toEqual({
      titreBouton: 'Créer rapidement : Cérémonie mariage',
      nomDialogue: 'Création rapide : Cérémonie mariage',
      titre: 'Création rapide — Cérémonie mariage',
    });
  });
});

describe('fields of the dialog', () => {
  it.each<[DefinitionModule, string[]]>([
    // The six first, then the two required amounts that have no default.
    [
      CEREMONIES,
      [
        'code_ceremonie',
        'intitule_etape',
        'type_ceremonie',
        'lieu_salle',
        'date_evenement',
        'responsable_comite',
        'montant_attendu',
        'montant_verse',
      ],
    ],
    [
      PRESTATAIRES,
      [
        'reference_prest',
        'date_echeance',
        'code_ceremonie',
        'categorie_prest',
        'prestataire_nom',
        'telephone',
        'quantite',
        'prix_unitaire',
        'montant_verse',
      ],
    ],
  ])('module %#', (definition, attendus) => {
    expect(champsCreationRapide(definition).map((c) => c.cle)).toEqual(attendus);
  });

  it.each(CATALOGUE.map((definition) => [definition.id, definition] as const))(
    '%s: no computed field or text area among the six, and every required field without a default is reachable',
    (_id, definition) => {
      const champs = champsCreationRapide(definition);
      expect(champs.slice(0, 6).every((c) => c.type !== 'calcule' && c.type !== 'textarea')).toBe(true);
      const defauts = valeursCreationRapide(definition, MAINTENANT);
      for (const champ of definition.champs) {
        if (champ.obligatoire && defauts[champ.cle] === '') expect(champs).toContain(champ);
      }
    },
  );
});

describe('submitting', () => {
  function remplir(definition: DefinitionModule, valeurs: Valeurs): Valeurs {
    let rempli = { ...valeurs };
    for (const champ of champsCreationRapide(definition)) {
      if (rempli[champ.cle] !== '') continue;
      rempli = { ...rempli, [champ.cle]: champ.type === 'montant' || champ.type === 'entier' ? 0 : `Valeur ${champ.cle}` };
    }
    return rempli;
  }

  it('a dialog filled in its shown fields creates a ceremony that passes the full form checks', () => {
    const valeurs = remplir(CEREMONIES, valeursCreationRapide(CEREMONIES, MAINTENANT));
    const preparation = preparerCreationRapide(CEREMONIES, valeurs, true);
    expect(preparation.ok).toBe(true);
    if (!preparation.ok) return;
    expect(preparation.fiche['est_exemple']).toBe(false);
    expect(preparation.fiche['reste_a_payer']).toBe(0);
    expect(verifierEnregistrement(CEREMONIES, preparation.fiche)).toEqual({});
  });

  it('the computed fields are evaluated into the record', () => {
    const valeurs = {
      ...remplir(PRESTATAIRES, valeursCreationRapide(PRESTATAIRES, MAINTENANT)),
      quantite: 3,
      prix_unitaire: 1000,
      montant_verse: 500,
    };
    const preparation = preparerCreationRapide(PRESTATAIRES, valeurs, true);
    expect(preparation).toMatchObject({ ok: true, fiche: { montant_total: 3000, reste_a_payer: 2500 } });
  });

  const base = (): Valeurs => remplir(CEREMONIES, valeursCreationRapide(CEREMONIES, MAINTENANT));

  it.each<[string, (v: Valeurs) => Valeurs, boolean, string]>([
    ['a reader', (v) => v, false, 'Rôle Lecteur : création refusée.'],
    [
      'the defaults alone: the first empty required field',
      () => valeursCreationRapide(CEREMONIES, MAINTENANT),
      true,
      'Le champ « Intitulé cérémonie » est obligatoire.',
    ],
    ['empty budget', (v) => ({ ...v, montant_attendu: '' }), true, 'Le champ « Budget prévu » est obligatoire.'],
    ['blanks only', (v) => ({ ...v, lieu_salle: '  ' }), true, 'Le champ « Lieu / Paroisse / Salle » est obligatoire.'],
    [
      'a bad date names its field',
      (v) => ({ ...v, date_evenement: '31/02/2027' }),
      true,
      "Date prévue : La date 31/02/2027 n'existe pas dans le calendrier.",
    ],
    [
      'a date in the wrong format',
      (v) => ({ ...v, date_evenement: '2027-02-01' }),
      true,
      'Date prévue : Format attendu : JJ/MM/AAAA (ex. 20/11/2026).',
    ],
    ['a negative amount', (v) => ({ ...v, montant_verse: -5 }), true, 'Le champ « Déjà financé » ne peut pas être négatif.'],
    [
      'the first failure in field order wins',
      (v) => ({ ...v, montant_verse: -5, intitule_etape: '' }),
      true,
      'Le champ « Intitulé cérémonie » est obligatoire.',
    ],
  ])('%s', (_cas, changer, peutEcrire, erreur) => {
    expect(preparerCreationRapide(CEREMONIES, changer(base()), peutEcrire)).toEqual({ ok: false, erreur });
  });

  it('a field hidden by its condition is not required', () => {
    const module: DefinitionModule = {
      ...CEREMONIES,
      champs: [
        { cle: 'code', libelle: 'Code', type: 'texte', obligatoire: true },
        { cle: 'motif', libelle: 'Motif', type: 'texte', obligatoire: true, afficheSi: (v) => v['code'] === 'X' },
      ],
    };
    expect(preparerCreationRapide(module, { code: 'A', motif: '' }, true).ok).toBe(true);
    expect(preparerCreationRapide(module, { code: 'X', motif: '' }, true)).toEqual({
      ok: false,
      erreur: 'Le champ « Motif » est obligatoire.',
    });
  });

  it('the dialog values are not changed', () => {
    const valeurs = base();
    preparerCreationRapide(CEREMONIES, valeurs, true);
    expect(valeurs).not.toHaveProperty('est_exemple');
    expect(valeurs).not.toHaveProperty('reste_a_payer');
  });
});

describe('after the write', () => {
  const envoyee: Valeurs = { ...CEREMONIES.exemples[0]!, code_ceremonie: 'CER-2026-0042', est_exemple: false };

  it.each([
    [
      'the result message',
      { ok: false, message: 'Enregistrement refusé par l’appareil maître.' },
      'Enregistrement refusé par l’appareil maître.',
    ],
    ['no message', { ok: false }, 'Création rapide refusée.'],
    ['an empty message', { ok: false, message: '' }, 'Création rapide refusée.'],
  ])('failure with %s', (_cas, resultat, attendu) => {
    expect(messageEchecCreationRapide(resultat)).toBe(attendu);
  });

  it.each([
    [
      'no message: the key of the record sent',
      { ok: true },
      'CER-2026-0042',
      'Cérémonie mariage « CER-2026-0042 » créé et sélectionné.',
    ],
    [
      'the stored record names the key',
      { ok: true, fiche: { ...envoyee, code_ceremonie: ' CER-2026-0043 ', id: 'x' } },
      'CER-2026-0043',
      'Cérémonie mariage « CER-2026-0043 » créé et sélectionné.',
    ],
    ['the result message wins', { ok: true, message: 'Hors ligne : en attente.' }, 'CER-2026-0042', 'Hors ligne : en attente.'],
  ])('success, %s', (_cas, resultat, cle, message) => {
    expect(issueCreationRapide(CEREMONIES, envoyee, resultat)).toEqual({ cle, message });
  });

  it('the key is the display key the reference field stores', () => {
    expect(issueCreationRapide(CEREMONIES, envoyee, { ok: true }).cle).toBe(cleAffichage(envoyee));
  });
});
