/**
 * The countries an organisation may be based in. The order is the order of every country
 * drop-down; the currency label shown on screen comes from `deviseAffichee`.
 */

export interface Pays {
  nom: string;
  code: string;
  indicatif: string;
  devise: string;
  deviseAffichee: string;
}

export const PAYS: readonly Pays[] = [
  { nom: 'Cameroun', code: 'CM', indicatif: '+237', devise: 'XAF', deviseAffichee: 'FCFA' },
  { nom: 'République centrafricaine', code: 'CF', indicatif: '+236', devise: 'XAF', deviseAffichee: 'FCFA' },
  { nom: 'République du Congo', code: 'CG', indicatif: '+242', devise: 'XAF', deviseAffichee: 'FCFA' },
  { nom: 'Gabon', code: 'GA', indicatif: '+241', devise: 'XAF', deviseAffichee: 'FCFA' },
  { nom: 'Tchad', code: 'TD', indicatif: '+235', devise: 'XAF', deviseAffichee: 'FCFA' },
  { nom: 'Bénin', code: 'BJ', indicatif: '+229', devise: 'XOF', deviseAffichee: 'FCFA' },
  { nom: 'Burkina Faso', code: 'BF', indicatif: '+226', devise: 'XOF', deviseAffichee: 'FCFA' },
  { nom: "Côte d'Ivoire", code: 'CI', indicatif: '+225', devise: 'XOF', deviseAffichee: 'FCFA' },
  { nom: 'Mali', code: 'ML', indicatif: '+223', devise: 'XOF', deviseAffichee: 'FCFA' },
  { nom: 'Niger', code: 'NE', indicatif: '+227', devise: 'XOF', deviseAffichee: 'FCFA' },
  { nom: 'Sénégal', code: 'SN', indicatif: '+221', devise: 'XOF', deviseAffichee: 'FCFA' },
  { nom: 'Togo', code: 'TG', indicatif: '+228', devise: 'XOF', deviseAffichee: 'FCFA' },
  { nom: 'République démocratique du Congo', code: 'CD', indicatif: '+243', devise: 'CDF', deviseAffichee: 'CDF' },
];

/** The Republic of the Congo stands in for any unknown code. */
const PAYS_PAR_DEFAUT = PAYS[2] as Pays;

export function paysParCode(code: string | null | undefined): Pays {
  return PAYS.find((pays) => pays.code === code) ?? PAYS_PAR_DEFAUT;
}

/** Drop-down label: "République du Congo (+242 — FCFA)". */
export function libelleOptionPays(pays: Pays): string {
  return `${pays.nom} (${pays.indicatif} — ${pays.deviseAffichee})`;
}

/** Right-hand header mentions of documents: the country, then its currency. */
export function mentionsDroitePays(pays: Pays): string {
  return `${pays.nom}\nDevise : ${pays.deviseAffichee} (${pays.devise})`;
}

/** What choosing a country writes into the organisation identity. */
export function reglagesPays(pays: Pays): { paysCode: string; devise: string; mentionsDroite: string } {
  return { paysCode: pays.code, devise: pays.deviseAffichee, mentionsDroite: mentionsDroitePays(pays) };
}

/** Pre-fill of telephone inputs: the dialling prefix and one space ("+242 "). */
export function prefixeTelephone(code: string | null | undefined): string {
  return `${paysParCode(code).indicatif} `;
}
