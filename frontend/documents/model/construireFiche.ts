/**
 * The record sheet: every field of one record as a label and value pair. Portrait gives one pair
 * per row; landscape puts the first half of the pairs on the left and the second half on the
 * right, so that reading down the left column then the right one keeps the definition order.
 */
import type { Orientation } from '../identity/lireOrientation';
import type { Structure } from '../identity/Structure';
import { estMontantAffiche } from '../../model/estMontantAffiche';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { dateDuJour } from '../../model/validerDate';
import type { DescriptionDocument } from './DescriptionDocument';
import { referenceFiche } from './referenceFiche';
import { texteCellule } from './texteCellule';

export function construireFiche(p: {
  definition: DefinitionModule;
  fiche: Valeurs;
  titre: string;
  orientation: Orientation;
  structure: Structure;
  devise: string;
}): DescriptionDocument {
  const paires = p.definition.champs.map((champ) => {
    const texte = texteCellule(champ, p.fiche[champ.cle], p.devise);
    // Money always prints (zero included); an empty text field shows a dash so the row is not blank.
    return [champ.libelle, estMontantAffiche(champ) ? texte : texte.trim() || '—'];
  });

  const commun = {
    typeDocument: 'fiche' as const,
    titre: p.titre,
    reference: referenceFiche(p.fiche, p.definition.colonnes[0]),
    dateDocument: dateDuJour(),
    structure: p.structure,
    signable: true,
    orientation: p.orientation,
  };

  if (p.orientation === 'portrait') {
    return {
      ...commun,
      entetes: ['Rubrique', 'Information enregistrée'],
      lignes: paires,
      alignements: ['left', 'left'],
      largeursColonnes: ['34%', '66%'],
    };
  }

  const moitie = Math.ceil(paires.length / 2);
  const lignes = paires.slice(0, moitie).map((gauche, i) => [...gauche, ...(paires[i + moitie] ?? ['', ''])]);
  return {
    ...commun,
    entetes: ['Rubrique', 'Information', 'Rubrique', 'Information'],
    lignes,
    alignements: ['left', 'left', 'left', 'left'],
    largeursColonnes: ['19%', '31%', '19%', '31%'],
  };
}
