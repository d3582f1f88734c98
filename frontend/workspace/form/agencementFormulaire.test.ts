import { describe, expect, it } from 'vitest';
import { BUDGET, CATALOGUE, CEREMONIES, DOT_LOGISTIQUE, INVITES, PRESTATAIRES } from '../../model/catalogue/catalogue';
import type { DefinitionChamp, DefinitionModule } from '../../model/types';
import { infosLibelle } from '../display/infosLibelle';
import {
  agencementAdaptatif,
  agencementFormulaire,
  POIDS_BASE,
  profilLargeur,
  repartirPourcentages,
  type ProfilLargeur,
} from './agencementFormulaire';

/** Rows of "short label pourcentage" entries, the way the form shows them. */
function lignes(definition: DefinitionModule): string[][] {
  const resultat: string[][] = [];
  for (const entree of agencementAdaptatif(definition.champs)) {
    const champ = definition.champs.find((c) => c.cle === entree.cle)!;
    (resultat[entree.ligneIndex] ??= []).push(`${infosLibelle(champ, 'FCFA').label} ${entree.pourcentage}`);
  }
  return resultat;
}

describe('layout of the wedding forms (FCFA)', () => {
  it.each<[DefinitionModule, string[][]]>([
    [
      CEREMONIES,
      [
        ['Code étape 25', 'Intitulé cérémonie 50', 'Type cérémonie 25'],
        ['Lieu / Paroisse / 33', 'Date prévue 22', 'Responsable comité 45'],
        ['Budget prévu (FCFA) 25', 'Déjà financé (FCFA) 25', 'Reste à couvrir (FCFA) 25', 'Statut étape 25'],
        ['Programme et protocole 100'],
      ],
    ],
    [
      INVITES,
      [
        ['N° carton 22', 'Code étape 22', 'Nom invité / Couple 34', 'Téléphone 22'],
        ['Côté / Groupe 29', 'Table assignée 29', 'Date confirmation 28', 'Nombre places 14'],
        ['Coût couvert (FCFA) 34', 'Budget couverts (FCFA) 33', 'Confirmation 33'],
        ['Placement 100'],
      ],
    ],
    [
      PRESTATAIRES,
      [
        ['Réf. contrat 22', 'Échéance solde 22', 'Code étape 22', 'Prestation 34'],
        ['Nom prestataire 38', 'Téléphone 25', 'Forfaits / Unités 12', 'Tarif unitaire (FCFA) 25'],
        ['Montant contrat (FCFA) 25', 'Acomptes versés (FCFA) 25', 'Solde à régler (FCFA) 25', 'Statut contrat 25'],
        ['Clauses et horaires 100'],
      ],
    ],
    [
      DOT_LOGISTIQUE,
      [
        ['Réf. article 22', 'Date achat 22', 'Code étape 22', 'Rubrique 34'],
        ['Article précis 45', 'Chargé achat 44', 'Quantité 11'],
        ['Prix unitaire (FCFA) 34', 'Total coût 33', 'Statut achat 33'],
        ['Stockage et détails 100'],
      ],
    ],
    [
      BUDGET,
      [
        ['Réf. pièce 25', 'Date opération 25', 'Code étape 25', 'Sens flux 25'],
        ['Poste / Source 33', 'Libellé / Contributeur 45', 'Mode règlement 22'],
        ['Montant (FCFA) 50', 'Statut 50'],
        ['Reçu et trésorier 100'],
      ],
    ],
  ])('module %#', (definition, attendues) => {
    expect(lignes(definition)).toEqual(attendues);
  });

  it.each(CATALOGUE.map((definition) => [definition.id, definition] as const))(
    '%s: every field once, in definition order, rows numbered from 0 and each row adding up to 100',
    (_id, definition) => {
      const entrees = agencementAdaptatif(definition.champs);
      expect(entrees.map((e) => e.cle)).toEqual(definition.champs.map((c) => c.cle));
      const totaux = new Map<number, number>();
      for (const entree of entrees) {
        expect(entree.poidsBase).toBe(POIDS_BASE[entree.profil]);
        totaux.set(entree.ligneIndex, (totaux.get(entree.ligneIndex) ?? 0) + entree.pourcentage);
      }
      expect([...totaux.keys()]).toEqual([...Array(totaux.size).keys()]);
      expect([...totaux.values()].every((total) => total === 100)).toBe(true);
    },
  );
});

describe('phone columns of the wedding forms', () => {
  function demiColonnes(definition: DefinitionModule): string[] {
    return agencementFormulaire(definition.champs, 'FCFA')
      .filter((e) => e.colonneTelephone === 'half')
      .map((e) => e.cle);
  }

  it.each<[DefinitionModule, string[]]>([
    [CEREMONIES, []],
    [INVITES, ['telephone', 'cote_famille']],
    [BUDGET, ['reference_mvt', 'date_mvt', 'mode_paiement', 'montant_mvt']],
  ])('module %# pairs %j', (definition, attendues) => {
    expect(demiColonnes(definition)).toEqual(attendues);
  });

  it.each(CATALOGUE.map((definition) => [definition.id, definition] as const))(
    '%s: half boxes come in adjacent pairs',
    (_id, definition) => {
      const entrees = agencementFormulaire(definition.champs, 'FCFA');
      let i = 0;
      while (i < entrees.length) {
        if (entrees[i]!.colonneTelephone === 'half') {
          expect(entrees[i + 1]?.colonneTelephone).toBe('half');
          i += 2;
        } else {
          i += 1;
        }
      }
    },
  );
});

describe('width profile of a field', () => {
  it.each<[string, DefinitionChamp, ProfilLargeur]>([
    ['a text area', { cle: 'details', libelle: 'Détails', type: 'textarea' }, 'pleine_largeur'],
    ['a key naming a comment', { cle: 'commentaire_jury', libelle: 'Avis', type: 'texte', court: true }, 'pleine_largeur'],
    ['a key holding "protocole"', { cle: 'protocole_accueil', libelle: 'Accueil', type: 'select' }, 'pleine_largeur'],
    ['a listed small-number key', { cle: 'quantite', libelle: 'Quantité', type: 'montant' }, 'compact'],
    ['a listed key in capitals', { cle: 'Taux', libelle: 'Taux', type: 'texte' }, 'compact'],
    ['nb_ followed by letters', { cle: 'nb_enfants', libelle: 'Enfants', type: 'texte' }, 'compact'],
    ['nombre_ followed by digits', { cle: 'nombre_2', libelle: 'Deux', type: 'date' }, 'compact'],
    ['nb_ alone is not a count', { cle: 'nb_', libelle: 'X', type: 'texte' }, 'genereux'],
    ['a label with the word âge', { cle: 'x', libelle: 'Âge du marié', type: 'date' }, 'compact'],
    ['a label with the word age', { cle: 'x', libelle: 'Tranche age', type: 'texte' }, 'compact'],
    ['"age" inside a word does not count', { cle: 'x', libelle: 'Stockage', type: 'texte' }, 'genereux'],
    ['"âge" after a letter does not count', { cle: 'x', libelle: 'Mâge', type: 'texte' }, 'genereux'],
    ['a whole number', { cle: 'invites_presents', libelle: 'Présents', type: 'entier' }, 'compact'],
    ['a decimal', { cle: 'poids', libelle: 'Poids', type: 'decimal' }, 'compact'],
    ['a whole number that is money', { cle: 'prix_vente', libelle: 'Prix', type: 'entier' }, 'genereux'],
    ['a decimal surface', { cle: 'surface_m2', libelle: 'Surface', type: 'decimal' }, 'modere'],
    ['a date', { cle: 'jour', libelle: 'Jour', type: 'date' }, 'modere'],
    ['an amount', { cle: 'adresse_montant', libelle: 'Montant', type: 'montant' }, 'modere'],
    ['a computed field', { cle: 'designation_calc', libelle: 'Calcul', type: 'calcule' }, 'modere'],
    ['a status', { cle: 'etat', libelle: 'État', type: 'statut' }, 'modere'],
    ['a boolean', { cle: 'actif', libelle: 'Actif', type: 'booleen' }, 'modere'],
    ['a reference key beats a place word', { cle: 'ref_lieu', libelle: 'Lieu', type: 'select' }, 'modere'],
    ['a number key beats a place word', { cle: 'numero_rue', libelle: 'Rue', type: 'texte' }, 'modere'],
    ['a key that only starts with "code"', { cle: 'codex_lieu', libelle: 'Lieu', type: 'texte' }, 'genereux'],
    ['a reference type', { cle: 'designation_liee', libelle: 'Lien', type: 'reference' }, 'modere'],
    ['a select with short options', { cle: 'choix', libelle: 'Choix', type: 'select', options: ['x'.repeat(24)] }, 'modere'],
    [
      'a select with a long option',
      { cle: 'choix', libelle: 'Choix', type: 'select', options: ['x', 'x'.repeat(25)] },
      'genereux',
    ],
    ['a select whose key names a place', { cle: 'categorie', libelle: 'Choix', type: 'select', options: ['a'] }, 'genereux'],
    ['a name', { cle: 'nom_complet', libelle: 'Nom', type: 'texte', court: true }, 'etendu'],
    ['a label "nom complet"', { cle: 'x', libelle: 'Nom complet du parrain', type: 'texte' }, 'etendu'],
    ['a place key', { cle: 'hotel_invites', libelle: 'Hébergement', type: 'texte', court: true }, 'genereux'],
    ['a label with the word adresse', { cle: 'x', libelle: 'Adresse postale', type: 'texte', court: true }, 'genereux'],
    ['a town key', { cle: 'ville_depart', libelle: 'Départ', type: 'texte' }, 'modere'],
    ['a label with localité', { cle: 'x', libelle: 'Localité', type: 'texte' }, 'modere'],
    ['a label with télephone spelt loosely', { cle: 'x', libelle: 'Numéro de télephone', type: 'texte' }, 'modere'],
    ['a short text', { cle: 'x', libelle: 'Divers', type: 'texte', court: true }, 'modere'],
    ['anything else', { cle: 'x', libelle: 'Divers' }, 'genereux'],
  ])('%s', (_cas, champ, attendu) => {
    expect(profilLargeur(champ)).toBe(attendu);
  });
});

describe('share rule', () => {
  it.each<[number[], number[]]>([
    [[], []],
    [[40], [100]],
    [
      [0, 0, 0],
      [34, 33, 33],
    ],
    [
      [-5, 5],
      [50, 50],
    ],
    [
      [30, 40, 30],
      [30, 40, 30],
    ],
    [
      [20, 20, 20],
      [34, 33, 33],
    ],
    [
      [30, 20, 40],
      [33, 22, 45],
    ],
    [
      [20, 20, 20, 10],
      [29, 29, 28, 14],
    ],
    // Equal fractions: the larger weight first.
    [
      [30, 20, 10, 20],
      [38, 25, 12, 25],
    ],
    [
      [10, 20, 30, 20],
      [12, 25, 38, 25],
    ],
    // Below 10 is raised to 10.
    [
      [40, 40, 20, 10],
      [36, 36, 18, 10],
    ],
    [
      [100, 10],
      [90, 10],
    ],
    // Raising to 10 overshoots; the excess comes off the largest shares in turn.
    [
      [5, 100, 100],
      [10, 45, 45],
    ],
  ])('%j → %j', (poids, attendus) => {
    expect(repartirPourcentages(poids)).toEqual(attendus);
  });
});

describe('rows and rebalancing', () => {
  const etendu = (n: number): DefinitionChamp => ({ cle: `designation_${n}`, libelle: 'Désignation', type: 'texte' });
  const genereux = (n: number): DefinitionChamp => ({ cle: `adresse_${n}`, libelle: 'Adresse', type: 'texte' });
  const modere = (n: number): DefinitionChamp => ({ cle: `date_${n}`, libelle: 'Date', type: 'date' });
  const compact = (n: number): DefinitionChamp => ({ cle: `nb_${n}`, libelle: 'Nombre', type: 'entier' });
  const long = (n: number): DefinitionChamp => ({ cle: `texte_${n}`, libelle: 'Texte', type: 'textarea' });

  function lignesDe(champs: DefinitionChamp[]): string[][] {
    const resultat: string[][] = [];
    for (const entree of agencementAdaptatif(champs)) {
      (resultat[entree.ligneIndex] ??= []).push(`${entree.cle} ${entree.pourcentage}`);
    }
    return resultat;
  }

  it.each<[string, DefinitionChamp[], string[][]]>([
    [
      'a lone light field joins the row above, and later rows are renumbered',
      [etendu(1), etendu(2), genereux(1), long(1)],
      [['designation_1 37', 'designation_2 36', 'adresse_1 27'], ['texte_1 100']],
    ],
    [
      'a full row of four gives its last field to the lone one',
      [modere(1), modere(2), modere(3), modere(4), modere(5)],
      [
        ['date_1 34', 'date_2 33', 'date_3 33'],
        ['date_4 50', 'date_5 50'],
      ],
    ],
    [
      'a row that would pass 115 gives its last field too',
      [etendu(1), etendu(2), modere(1), genereux(1)],
      [
        ['designation_1 50', 'designation_2 50'],
        ['date_1 40', 'adresse_1 60'],
      ],
    ],
    [
      'a lone wide field stays alone',
      [etendu(1), etendu(2), etendu(3)],
      [['designation_1 50', 'designation_2 50'], ['designation_3 100']],
    ],
    ['a lone field after a long text stays alone', [long(1), modere(1)], [['texte_1 100'], ['date_1 100']]],
    ['a long text closes the row before it', [modere(1), long(1), compact(1)], [['date_1 100'], ['texte_1 100'], ['nb_1 100']]],
    [
      'small numbers fill a row of four',
      [compact(1), compact(2), compact(3), compact(4), etendu(1), etendu(2)],
      [
        ['nb_1 25', 'nb_2 25', 'nb_3 25', 'nb_4 25'],
        ['designation_1 50', 'designation_2 50'],
      ],
    ],
    ['no field, no row', [], []],
  ])('%s', (_cas, champs, attendues) => {
    expect(lignesDe(champs)).toEqual(attendues);
  });
});
