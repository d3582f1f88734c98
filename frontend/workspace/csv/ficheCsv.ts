/**
 * One CSV line turned into a new record of the module: header cells name fields by key or by
 * label, numbers are read the way French spreadsheets write them, and the record gets its
 * computed values and, where a cell left a field empty, its automatic values (codes, today).
 */
import { genererValeur } from '../../model/valeursParDefaut';
import type { DefinitionChamp, DefinitionModule, Valeurs } from '../../model/types';

const TYPES_NUMERIQUES = new Set(['entier', 'decimal', 'montant']);

/**
 * The field each header cell names: the first one, in definition order, whose key or label
 * equals it without regard to case (accents count). A cell naming nothing gives undefined and
 * its column is ignored.
 */
export function colonnesCsv(config: DefinitionModule, entete: readonly string[]): (DefinitionChamp | undefined)[] {
  return entete.map((cellule) => {
    const nom = cellule.toLowerCase();
    return config.champs.find((champ) => champ.cle.toLowerCase() === nom || champ.libelle.toLowerCase() === nom);
  });
}

/**
 * A numeric cell: "1 250 000" with ordinary, no-break or narrow no-break spaces, and "12,5",
 * are read; anything else that is not a finite number, the empty cell included, gives 0.
 */
export function nombreCsv(cellule: string): number {
  const nombre = Number(cellule.replace(/\s/g, '').replace(',', '.'));
  return Number.isFinite(nombre) ? nombre : 0;
}

/** The record of one line; cells beyond the header and columns naming no field are ignored. */
export function ficheCsv(
  config: DefinitionModule,
  colonnes: readonly (DefinitionChamp | undefined)[],
  cellules: readonly string[],
  maintenant: Date = new Date(),
): Valeurs {
  const fiche: Valeurs = { est_exemple: false };
  colonnes.forEach((champ, index) => {
    const cellule = cellules[index];
    if (!champ || cellule === undefined) return;
    fiche[champ.cle] = champ.type && TYPES_NUMERIQUES.has(champ.type) ? nombreCsv(cellule) : cellule;
  });
  // One pass in definition order: a formula sees the automatic values of the fields before it.
  for (const champ of config.champs) {
    if (champ.type === 'calcule') {
      if (champ.calcule) fiche[champ.cle] = champ.calcule(fiche);
    } else if (champ.auto && (fiche[champ.cle] === undefined || fiche[champ.cle] === null || fiche[champ.cle] === '')) {
      fiche[champ.cle] = genererValeur(champ.auto, maintenant);
    }
  }
  return fiche;
}
