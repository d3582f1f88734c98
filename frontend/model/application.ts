import { version } from '../../package.json';

/** The product constant: title, front-end version and the prefix used in file names and references. */
export const APPLICATION = {
  titre: 'VONTAR Orvanel Pro',
  /** Written once, in package.json: the host and the Debian package read the same value. */
  version,
  prefixe: 'QZV',
  identifiantPaquet: 'com.vontar.orvanel',
  finalite:
    "VONTAR Orvanel Pro : Préparation complète et 100 % hors ligne d'un mariage (coutumier et dot, civil, religieux et réception) — cérémonies et rétroplanning, gestion des invités, tables et confirmations, prestataires et acomptes, liste de dot et logistique, contributions familiales et budget global.",
  /** WhatsApp number of the maker's support line, shown by the help and about screens. */
  assistanceWhatsApp: '+242 06 481 27 39',
  siteEditeur: 'https://www.vontar.example/',
} as const;

/** The maker as the about screen's publisher card presents it. */
export const EDITEUR = {
  slogan: 'Des outils sûrs pour les grands jours, même sans réseau.',
  titreSignataire: 'Le Directeur général',
  nomSignataire: 'Arsène Mouanda',
} as const;
