/**
 * The code as an SVG data URL an image element shows directly: a white background and one path
 * with a unit square per dark module, inside a 4-module quiet zone.
 */

export const ZONE_CALME = 4;
export const COULEUR_CLAIRE = '#FFFFFF';
export const COULEUR_SOMBRE = '#111318';
export const PREFIXE_DATA_URL_SVG = 'data:image/svg+xml;charset=utf-8,';

export function imageSvg(modules: readonly (readonly boolean[])[], taillePx: number): string {
  const cote = modules.length + 2 * ZONE_CALME;
  let trace = '';
  modules.forEach((ligne, r) => {
    ligne.forEach((sombre, c) => {
      if (sombre) trace += `M${c + ZONE_CALME},${r + ZONE_CALME}h1v1h-1z`;
    });
  });
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" width="${taillePx}" height="${taillePx}" viewBox="0 0 ${cote} ${cote}">` +
    `<rect width="100%" height="100%" fill="${COULEUR_CLAIRE}"/>` +
    `<path d="${trace}" fill="${COULEUR_SOMBRE}"/>` +
    `</svg>`
  );
}

export function dataUrlSvg(svg: string): string {
  return PREFIXE_DATA_URL_SVG + encodeURIComponent(svg);
}
