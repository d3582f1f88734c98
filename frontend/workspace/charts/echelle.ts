/**
 * The scale of a chart's value axis: from 0 to a round maximum at or above the largest value,
 * in four or five round steps (1, 2, 2.5 or 5 times a power of ten), so the grid lines fall on
 * figures a reader can say aloud.
 */
export interface Echelle {
  max: number;
  pas: number;
  graduations: number[];
}

const MULTIPLES = [1, 2, 2.5, 5, 10];

export function echelle(plusGrand: number, pasVises = 4): Echelle {
  const haut = Number.isFinite(plusGrand) && plusGrand > 0 ? plusGrand : 0;
  // Nothing to draw: a unit scale keeps the axis and the bars (all of width 0) well defined.
  if (haut === 0) return { max: 1, pas: 1, graduations: [0, 1] };
  const brut = haut / pasVises;
  const puissance = 10 ** Math.floor(Math.log10(brut));
  const multiple = MULTIPLES.find((m) => m * puissance >= brut) ?? 10;
  const pas = multiple * puissance;
  const max = Math.ceil(haut / pas - 1e-9) * pas;
  const graduations: number[] = [];
  for (let i = 0; i * pas <= max + pas / 1e6; i += 1) graduations.push(Number((i * pas).toPrecision(12)));
  return { max, pas, graduations };
}

/** A short axis label: "0", "750", "2,5 k", "7,5 M", "1,2 Md" (French decimal comma). */
export function nombreCompact(valeur: number): string {
  const absolu = Math.abs(valeur);
  const [diviseur, suffixe] = absolu >= 1e9 ? [1e9, ' Md'] : absolu >= 1e6 ? [1e6, ' M'] : absolu >= 1e3 ? [1e3, ' k'] : [1, ''];
  const arrondi = Math.round((valeur / diviseur) * 10) / 10;
  return `${String(arrondi).replace('.', ',')}${suffixe}`;
}
