import { describe, expect, it } from 'vitest';
import { BUDGET, CATALOGUE, CEREMONIES, DOT_LOGISTIQUE, INVITES, PRESTATAIRES } from '../../model/catalogue/catalogue';
import type { DefinitionModule } from '../../model/types';
import {
  cleBrouillon,
  ecrireBrouillon,
  lireBrouillon,
  supprimerBrouillon,
  valeursEdition,
  valeursNouvelleFiche,
} from './valeursNouvelleFiche';
import { stockageEnPanne, stockageMemoire } from '../../testing/stockageMemoire';

// 20 November 2026, 09:30:00.123 local time.
const MAINTENANT = new Date(2026, 10, 20, 9, 30, 0, 123);
const QUATRE_CHIFFRES = String(MAINTENANT.getTime() % 10000).padStart(4, '0');
const AUJOURDHUI = '20/11/2026';

describe('draft key', () => {
  it.each([
    ['module1', false, 'vontar-draft-module1-op'],
    ['module1', true, 'vontar-draft-module1-form'],
    ['module5', false, 'vontar-draft-module5-op'],
    ['module5', true, 'vontar-draft-module5-form'],
  ])('%s, training %s → %s', (moduleId, formation, attendu) => {
    expect(cleBrouillon(moduleId, formation)).toBe(attendu);
  });
});

describe('new record without a draft', () => {
  it.each<[DefinitionModule, Record<string, unknown>]>([
    [
      CEREMONIES,
      {
        code_ceremonie: `CER-2026-${QUATRE_CHIFFRES}`,
        intitule_etape: '',
        type_ceremonie: 'Mariage coutumier / Dot',
        date_evenement: AUJOURDHUI,
        montant_attendu: '',
        montant_verse: '',
        statut: 'Confirmé',
        observations: '',
      },
    ],
    [
      INVITES,
      {
        reference_invite: `INV-2026-${QUATRE_CHIFFRES}`,
        code_ceremonie: '',
        cote_famille: 'Famille Mariée',
        date_rsvp: AUJOURDHUI,
        quantite: '',
        statut: 'Confirmé',
      },
    ],
    [
      PRESTATAIRES,
      {
        reference_prest: `PRE-2026-${QUATRE_CHIFFRES}`,
        date_echeance: AUJOURDHUI,
        categorie_prest: 'Salle de réception',
        statut: 'Acompte payé',
      },
    ],
    [
      DOT_LOGISTIQUE,
      {
        reference_art: `DOT-2026-${QUATRE_CHIFFRES}`,
        date_achat: AUJOURDHUI,
        categorie_art: 'Liste dot / Coutume',
        statut: 'Acheté & stocké',
      },
    ],
    [
      BUDGET,
      {
        reference_mvt: `CAI-2026-${QUATRE_CHIFFRES}`,
        date_mvt: AUJOURDHUI,
        type_mouvement: 'Entrée',
        source_poste: 'Épargne des mariés',
        mode_paiement: 'MTN Mobile Money',
        montant_mvt: '',
        statut: 'Encaissé',
      },
    ],
  ])('module %#: its defaults', (definition, attendus) => {
    const valeurs = valeursNouvelleFiche(definition, {
      modeFormation: false,
      stockage: stockageMemoire(),
      maintenant: MAINTENANT,
    });
    expect(valeurs).toMatchObject(attendus);
    // Every non-computed field has a value, computed ones are left to the form.
    for (const champ of definition.champs) {
      expect(Object.prototype.hasOwnProperty.call(valeurs, champ.cle)).toBe(champ.type !== 'calcule');
    }
  });

  it('works with no storage at all', () => {
    const valeurs = valeursNouvelleFiche(CEREMONIES, { modeFormation: false, stockage: null, maintenant: MAINTENANT });
    expect(valeurs['code_ceremonie']).toBe(`CER-2026-${QUATRE_CHIFFRES}`);
  });
});

describe('new record with a draft', () => {
  const DRAFT = {
    code_ceremonie: 'CER-2025-0042',
    intitule_etape: 'Dot chez les Mabiala',
    date_evenement: '01/02/2027',
    montant_attendu: 500000,
    montant_verse: '',
    statut: '',
  };

  it('values in the draft win, empty ones take the default, including the old code and date', () => {
    const stockage = stockageMemoire({ 'vontar-draft-module1-op': JSON.stringify(DRAFT) });
    const valeurs = valeursNouvelleFiche(CEREMONIES, { modeFormation: false, stockage, maintenant: MAINTENANT });
    expect(valeurs).toMatchObject({
      code_ceremonie: 'CER-2025-0042',
      intitule_etape: 'Dot chez les Mabiala',
      type_ceremonie: 'Mariage coutumier / Dot',
      date_evenement: '01/02/2027',
      montant_attendu: 500000,
      montant_verse: '',
      statut: 'Confirmé',
    });
  });

  it.each([
    ['normal mode does not read the training draft', false, { 'vontar-draft-module1-form': JSON.stringify(DRAFT) }, ''],
    ['training mode reads only its own draft', true, { 'vontar-draft-module1-op': JSON.stringify(DRAFT) }, ''],
    ['training mode reads its draft', true, { 'vontar-draft-module1-form': JSON.stringify(DRAFT) }, 'Dot chez les Mabiala'],
    ['another module’s draft is not read', false, { 'vontar-draft-module2-op': JSON.stringify(DRAFT) }, ''],
  ])('%s', (_cas, formation, donnees, intitule) => {
    const valeurs = valeursNouvelleFiche(CEREMONIES, {
      modeFormation: formation,
      stockage: stockageMemoire(donnees),
      maintenant: MAINTENANT,
    });
    expect(valeurs['intitule_etape']).toBe(intitule);
  });

  it.each([
    ['unreadable JSON', '{"intitule_etape": "Dot'],
    ['a JSON array', '["Dot"]'],
    ['a JSON number', '42'],
    ['JSON null', 'null'],
    ['a JSON text', '"Dot"'],
  ])('%s is ignored', (_cas, texte) => {
    const stockage = stockageMemoire({ 'vontar-draft-module1-op': texte });
    const valeurs = valeursNouvelleFiche(CEREMONIES, { modeFormation: false, stockage, maintenant: MAINTENANT });
    expect(valeurs).toEqual(valeursNouvelleFiche(CEREMONIES, { modeFormation: false, stockage: null, maintenant: MAINTENANT }));
  });

  it('a failing storage gives the defaults', () => {
    const valeurs = valeursNouvelleFiche(CEREMONIES, {
      modeFormation: false,
      stockage: stockageEnPanne,
      maintenant: MAINTENANT,
    });
    expect(valeurs['code_ceremonie']).toBe(`CER-2026-${QUATRE_CHIFFRES}`);
    expect(valeurs['intitule_etape']).toBe('');
  });

  it('keys that are not fields, and values the form cannot hold, are dropped', () => {
    const stockage = stockageMemoire({
      'vontar-draft-module1-op': JSON.stringify({
        id: 'id-of-an-existing-record',
        version_enregistrement: 7,
        intitule_etape: { texte: 'objet' },
        lieu_salle: ['liste'],
        responsable_comite: 'Oncle Albert',
      }),
    });
    const brouillon = lireBrouillon(CEREMONIES, false, stockage);
    expect(brouillon).toEqual({ responsable_comite: 'Oncle Albert' });
    const valeurs = valeursNouvelleFiche(CEREMONIES, { modeFormation: false, stockage, maintenant: MAINTENANT });
    expect(valeurs['id']).toBeUndefined();
    expect(valeurs['intitule_etape']).toBe('');
  });
});

describe('writing and removing the draft', () => {
  it('a written draft is what the next new form starts from', () => {
    const stockage = stockageMemoire();
    const tapees = { ...valeursNouvelleFiche(INVITES, { modeFormation: false, stockage, maintenant: MAINTENANT }) };
    tapees['nom_invite'] = 'Famille Moukoko';
    tapees['quantite'] = 6;
    ecrireBrouillon(INVITES.id, false, tapees, stockage);
    expect(JSON.parse(stockage.donnees.get('vontar-draft-module2-op') ?? 'null')).toEqual(tapees);

    const plusTard = new Date(2026, 11, 1, 8, 0, 0, 777);
    expect(valeursNouvelleFiche(INVITES, { modeFormation: false, stockage, maintenant: plusTard })).toEqual(tapees);
  });

  it('removing forgets only the draft of that module and mode', () => {
    const stockage = stockageMemoire({
      'vontar-draft-module2-op': '{}',
      'vontar-draft-module2-form': '{}',
      'vontar-draft-module1-op': '{}',
    });
    supprimerBrouillon('module2', false, stockage);
    expect([...stockage.donnees.keys()].sort()).toEqual(['vontar-draft-module1-op', 'vontar-draft-module2-form']);
  });

  it('storage failures do not throw', () => {
    expect(() => ecrireBrouillon('module1', false, { a: 1 }, stockageEnPanne)).not.toThrow();
    expect(() => supprimerBrouillon('module1', false, stockageEnPanne)).not.toThrow();
    expect(() => ecrireBrouillon('module1', false, { a: 1 }, null)).not.toThrow();
  });
});

describe('edited record', () => {
  it.each(CATALOGUE.map((definition) => [definition.id, definition] as const))(
    '%s: every field from the record, an empty text where it has none, and its id',
    (_id, definition) => {
      const exemple = definition.exemples[0]!;
      const fiche = { ...exemple, id: 'fiche-1', version_enregistrement: 3, est_exemple: true, observations: null };
      const valeurs = valeursEdition(definition, fiche);
      expect(Object.keys(valeurs).sort()).toEqual([...definition.champs.map((c) => c.cle), 'id'].sort());
      expect(valeurs['id']).toBe('fiche-1');
      expect(valeurs['observations']).toBe('');
      for (const champ of definition.champs) {
        if (champ.cle !== 'observations') expect(valeurs[champ.cle]).toBe(exemple[champ.cle] ?? '');
      }
    },
  );
});
