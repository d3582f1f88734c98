import { describe, expect, it } from 'vitest';
import { CATALOGUE } from '../../model/catalogue/catalogue';
import type { DefinitionChamp } from '../../model/types';
import { infosLibelle } from './infosLibelle';
import { largeurEmEstimee } from './largeurEmEstimee';
import { colonnesTelephone } from './colonnesTelephone';
import { libelleCourt } from './libelleCourt';

const CHAMPS = CATALOGUE.flatMap((module) => module.champs.map((champ) => ({ module: module.id, champ })));

function champ(moduleId: string, cle: string): DefinitionChamp {
  const trouve = CHAMPS.find((c) => c.module === moduleId && c.champ.cle === cle);
  if (!trouve) throw new Error(`champ ${moduleId}.${cle} absent du catalogue`);
  return trouve.champ;
}

function champParLibelle(libelle: string): DefinitionChamp {
  const trouve = CHAMPS.find((c) => c.champ.libelle === libelle);
  if (!trouve) throw new Error(`libellé ${libelle} absent du catalogue`);
  return trouve.champ;
}

describe('infosLibelle on the wedding catalogue (FCFA)', () => {
  it.each([
    ['Budget prévu', 'Budget prévu (FCFA)'],
    ['Reste à couvrir', 'Reste à couvrir (FCFA)'],
    ['Budget couverts', 'Budget couverts (FCFA)'],
    ['Montant', 'Montant (FCFA)'],
    ['Montant contrat', 'Montant contrat (FCFA)'],
    ['Solde à régler', 'Solde à régler (FCFA)'],
    ['Total coût', 'Total coût'],
    ['Lieu / Paroisse / Salle', 'Lieu / Paroisse /'],
    ['Placement et préférences', 'Placement'],
    ['Code étape', 'Code étape'],
    ['Nom invité / Couple', 'Nom invité / Couple'],
    ['Libellé / Contributeur', 'Libellé / Contributeur'],
  ])('%s shows as %s', (libelle, attendu) => {
    expect(infosLibelle(champParLibelle(libelle), 'FCFA').label).toBe(attendu);
  });

  it('keeps the full label in the tooltip', () => {
    const infos = infosLibelle(champParLibelle('Lieu / Paroisse / Salle'));
    expect(infos.labelComplet).toBe('Lieu / Paroisse / Salle');
    expect(infos.tooltip).toBe('Lieu / Paroisse / Salle — Renseigner : lieu / paroisse /');
    expect(infosLibelle(champParLibelle('Placement et préférences')).tooltip).toBe(
      'Placement et préférences — Notes facultatives',
    );
  });

  it.each<[string, DefinitionChamp, string, string]>([
    ['a stored amount', champParLibelle('Budget prévu'), 'FCFA', 'Budget prévu (FCFA) — Chiffres uniquement (espaces auto)'],
    [
      'a computed amount',
      champParLibelle('Reste à couvrir'),
      'FCFA',
      'Reste à couvrir (FCFA) — Calcul automatique en temps réel',
    ],
    ['another currency', champParLibelle('Montant'), 'CDF', 'Montant (CDF) — Chiffres uniquement (espaces auto)'],
    [
      'a label that already names it',
      { cle: 'prix', libelle: 'Prix (FCFA)', type: 'montant' },
      'FCFA',
      'Prix (FCFA) — Chiffres uniquement (espaces auto)',
    ],
    ['not an amount label', champParLibelle('Total coût'), 'FCFA', 'Total coût — Calcul automatique en temps réel'],
  ])('the tooltip of %s names the currency as the label does', (_cas, definition, devise, tooltip) => {
    expect(infosLibelle(definition, devise).tooltip).toBe(tooltip);
  });

  it.each([
    ['Budget prévu', 'Chiffres uniquement (espaces auto)', 'Ex. 25 000'],
    ['Reste à couvrir', 'Calcul automatique en temps réel', 'Saisir reste à couvrir'],
    ['Code étape', 'Renseigner : code étape', 'Saisir code étape'],
    ['Statut étape', 'Choisir une option', 'Saisir statut étape'],
    ['Type cérémonie', 'Choisir une option', 'Saisir type cérémonie'],
    ['Programme et protocole', 'Notes facultatives', 'Précisions ou notes (facultatif)'],
    ['Nombre places', 'Renseigner : nombre places', 'Ex. 1'],
    ['Téléphone', 'Renseigner : téléphone', 'Ex. +242 06 612 34 56'],
  ])('%s: hint %s, placeholder %s', (libelle, hint, placeholder) => {
    const infos = infosLibelle(champParLibelle(libelle));
    expect(infos.hint).toBe(hint);
    expect(infos.placeholder).toBe(placeholder);
  });

  it.each([
    ['module1', 'date_evenement', 6.64, true],
    ['module3', 'date_echeance', undefined, true],
    ['module4', 'date_achat', undefined, true],
    ['module5', 'date_mvt', undefined, true],
    ['module2', 'date_rsvp', 9.46, false],
    ['module5', 'montant_mvt', 8.56, true],
    ['module1', 'montant_attendu', 10.88, false],
    ['module2', 'code_ceremonie', undefined, false],
    ['module3', 'code_ceremonie', undefined, false],
    ['module1', 'observations', undefined, false],
  ])('%s.%s: width %s em, half column %s', (moduleId, cle, largeur, compatible) => {
    const infos = infosLibelle(champ(moduleId, cle), 'FCFA');
    if (largeur !== undefined) expect(infos.largeurEmEstimee).toBe(largeur);
    expect(infos.compatibleDemiColonne).toBe(compatible);
  });

  it('never lets a reference field take half a line', () => {
    for (const { champ: c } of CHAMPS.filter((x) => x.champ.type === 'reference')) {
      expect(infosLibelle(c).compatibleDemiColonne).toBe(false);
    }
  });

  it('drops the currency suffix when no currency label is given', () => {
    expect(infosLibelle(champParLibelle('Budget prévu'), '').label).toBe('Budget prévu');
    expect(infosLibelle(champParLibelle('Budget prévu'), 'XAF').label).toBe('Budget prévu (XAF)');
  });
});

describe('colonnesTelephone', () => {
  it('lays every ceremony field on its own line (no two adjacent compatible fields)', () => {
    const ceremonies = CATALOGUE.find((m) => m.id === 'module1');
    const colonnes = colonnesTelephone(ceremonies?.champs ?? [], 'FCFA');
    expect(new Set(Object.values(colonnes))).toEqual(new Set(['full']));
  });

  it('pairs adjacent compatible fields and leaves a lone one full', () => {
    const champs: DefinitionChamp[] = [
      { cle: 'a', libelle: 'Date', type: 'date' },
      { cle: 'b', libelle: 'Prix', type: 'montant' },
      { cle: 'c', libelle: 'Quantité', type: 'entier' },
      { cle: 'd', libelle: 'Observations longues', type: 'textarea' },
      { cle: 'e', libelle: 'Nb', type: 'entier' },
    ];
    expect(colonnesTelephone(champs, 'FCFA')).toEqual({ a: 'half', b: 'half', c: 'full', d: 'full', e: 'full' });
  });
});

describe('infosLibelle on generic labels', () => {
  const texte = (libelle: string, extra: Partial<DefinitionChamp> = {}): DefinitionChamp => ({
    cle: 'champ',
    libelle,
    type: 'texte',
    ...extra,
  });

  it.each([
    ['Numéro interne', 'N° interne'],
    ["Numéro d'immatriculation du véhicule", 'Immatriculation'],
    ['Date d’acquisition', 'Date achat'],
    ['Statut du dossier', 'Statut'],
    ['Part propriétaire (%)', 'Propriétaire (%)'],
    ['Kilométrage connu au départ', 'Kilométrage (km)'],
    ['Mot de passe initial (à changer)', 'Mot de passe'],
    ['Phrase secrète (6 caractères minimum)', 'Phrase secrète'],
    ['Nom complet du signataire', 'Signataire'],
    ['  numéro de téléphone  ', 'Téléphone'],
  ])('whole-label pattern: %s → %s', (libelle, attendu) => {
    expect(infosLibelle(texte(libelle), 'FCFA').label).toBe(attendu);
  });

  it.each([
    ['Numéro de la facture fournisseur', 'N° facture fournisseur'],
    ['Date d’expiration du badge', 'Fin badge'],
    ['Montant total facturé', 'Total facturé'],
    ['Montant restant à encaisser', 'Reste à encaisser'],
    ['Montant du loyer', 'Loyer'],
    ['Nombre total de convives', 'Nb convives'],
    ['Référence du bon', 'Réf. bon'],
    ['Coût calculé', 'Coût'],
    ['Remise calculée (FCFA)', 'Remise'],
    ['Lieu (salle ou paroisse)', 'Lieu'],
    ['Adresse, quartier et ville de la famille', 'Adresse'],
    ['Observations du comité sur la journée', 'Observations du comité'],
    ['Responsable de la coordination', 'Responsable de'],
  ])('rewritten: %s → %s', (libelle, attendu) => {
    expect(infosLibelle(texte(libelle), 'FCFA').label).toBe(attendu);
  });

  it('takes the key when the label is empty', () => {
    const infos = infosLibelle({ cle: 'code_interne', libelle: '  ', type: 'texte' });
    expect(infos.labelComplet).toBe('code_interne');
    expect(infos.label).toBe('Code_interne');
  });

  it('uses the bracket text as the hint unless it names a currency or says auto', () => {
    expect(infosLibelle(texte('Durée (en mois)')).hint).toBe('En mois');
    expect(infosLibelle(texte('Durée (en mois)')).tooltip).toBe('Durée (en mois) — En mois');
    expect(infosLibelle(texte('Prix (FCFA)', { type: 'montant' })).hint).toBe('Chiffres uniquement (espaces auto)');
    expect(infosLibelle(texte('Code (auto)')).hint).toBe('Renseigner : code');
  });

  it('removes every currency bracket before adding the current currency', () => {
    expect(infosLibelle(texte('Avance (XAF)', { type: 'montant' }), 'FCFA').label).toBe('Avance (FCFA)');
    expect(infosLibelle(texte('Avance (en FCFA)', { type: 'montant' }), 'FCFA').label).toBe('Avance (FCFA)');
    expect(infosLibelle(texte('Prix (USD)', { type: 'montant' }), 'USD').label).toBe('Prix (USD)');
  });

  it('counts the required mark in the width estimate', () => {
    const libre = infosLibelle(texte('Ville', { court: true }));
    const requis = infosLibelle(texte('Ville', { court: true, obligatoire: true }));
    expect(requis.largeurEmEstimee).toBe(Math.round((libre.largeurEmEstimee + 0.88) * 100) / 100);
  });
});

describe('libelleCourt', () => {
  it('keeps E when the rewrite leaves nothing', () => {
    expect(libelleCourt('(note)')).toBe('(note)');
    expect(libelleCourt('Lieu (FCFA)')).toBe('Lieu');
  });
});

describe('largeurEmEstimee', () => {
  it.each([
    ['', 0],
    ['M', 0.92],
    ['W@#%', 3.68],
    ['A', 0.68],
    ['É', 0.68],
    ['I', 0.68],
    ['i', 0.32],
    ['m', 0.78],
    ["l’'.", 1.28],
    ['frtj-/', 2.52],
    ['a', 0.56],
    ['é', 0.56],
    ['Date prévue *', 6.64],
    ['Date confirmation *', 9.46],
    ['Montant (FCFA) *', 8.56],
    ['Budget prévu (FCFA) *', 10.88],
  ])('%j is %s em', (texteMesure, attendu) => {
    expect(largeurEmEstimee(texteMesure)).toBe(attendu);
  });
});
