/** The product constant: title, front-end version and the prefix used in file names and references. */
export const APPLICATION = {
  titre: 'VONTAR Orvanel Pro',
  version: '1.0.1',
  prefixe: 'QZV',
  identifiantPaquet: 'com.vontar.orvanel',
} as const;
