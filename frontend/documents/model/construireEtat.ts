/**
 * The statement (état) of a list of records: one row per record in the order given, the
 * module's alignment preferences resolved per cell, and a totals row when there is something
 * to add up.
 */
import { LIGNE_ENTETE, type AlignementModule } from '../identity/alignementCellule';
import type { Orientation } from '../identity/lireOrientation';
import type { Structure } from '../identity/Structure';
import { estMontantAffiche } from '../../model/estMontantAffiche';
import { formaterMontant } from '../../model/formaterMontant';
import { lireNombre } from '../../model/lireNombre';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { dateDuJour } from '../../model/validerDate';
import { colonnesEtat } from './colonnesEtat';
import type { DescriptionDocument } from './DescriptionDocument';
import { referenceFiche } from './referenceFiche';
import { resoudreAlignement } from './resoudreAlignement';
import { texteCellule } from './texteCellule';

export function construireEtat(p: {
  definition: DefinitionModule;
  fiches: readonly Valeurs[];
  titre: string;
  orientation: Orientation;
  structure: Structure;
  devise: string;
  alignement: AlignementModule;
}): DescriptionDocument {
  const colonnes = colonnesEtat(p.definition, p.orientation).map((cle) => ({
    cle,
    champ: p.definition.champs.find((champ) => champ.cle === cle),
  }));
  const estMontant = colonnes.map(({ champ }) => champ !== undefined && estMontantAffiche(champ));

  const alignementsEntetes = colonnes.map(({ cle, champ }) => resoudreAlignement(p.alignement, LIGNE_ENTETE, cle, champ?.type));
  const lignes = p.fiches.map((fiche) => colonnes.map(({ cle, champ }) => texteCellule(champ, fiche[cle], p.devise)));
  const alignementsCellules = p.fiches.map((fiche) => {
    const ligneId = fiche['id'] === undefined || fiche['id'] === null ? '' : String(fiche['id']);
    return colonnes.map(({ cle, champ }) => resoudreAlignement(p.alignement, ligneId, cle, champ?.type));
  });

  let ligneTotaux: string[] | undefined;
  if (p.fiches.length >= 2 && estMontant.some(Boolean)) {
    ligneTotaux = colonnes.map(({ cle }, j) => {
      if (j === 0) return `TOTAL (${p.fiches.length})`;
      if (!estMontant[j]) return '';
      return formaterMontant(
        p.fiches.reduce((somme, fiche) => somme + lireNombre(fiche[cle]), 0),
        p.devise,
      );
    });
  }

  const premiere = p.fiches.length === 1 ? p.fiches[0] : undefined;
  return {
    typeDocument: 'liste',
    titre: p.titre,
    ...(premiere ? { reference: referenceFiche(premiere, colonnes[0]?.cle) } : {}),
    dateDocument: dateDuJour(),
    structure: p.structure,
    entetes: colonnes.map(({ cle, champ }) => champ?.libelle ?? cle),
    lignes,
    ...(ligneTotaux ? { ligneTotaux } : {}),
    alignements: alignementsEntetes.map((entree) => entree.h),
    alignementsEntetes,
    alignementsCellules,
    densiteTableau: p.alignement.densiteGlobale,
    signable: true,
    orientation: p.orientation,
  };
}
