/**
 * The words of a title, shared by the on-screen preview and the PDF so that both say the same:
 * its heading, the statement sentence and the rows of its summary table.
 */
import { APPLICATION, EDITEUR } from '../model/application';
import type { DemandeTitre } from './demandeTitre';
import { SEUIL_REUSSITE } from './ProgressionFormation';

export const MARQUE = 'VONTAR';
export const LIEU_DELIVRANCE = 'Brazzaville';
export const EDITEUR_TITRE = {
  slogan: EDITEUR.slogan,
  whatsApp: APPLICATION.assistanceWhatsApp,
  titreSignataire: EDITEUR.titreSignataire,
  nomSignataire: EDITEUR.nomSignataire,
} as const;

const produit = (): string => `${APPLICATION.titre} (v${APPLICATION.version})`;

export function intituleTitre(demande: DemandeTitre): string {
  return demande.typeTitre === 'diplome'
    ? 'DIPLÔME OFFICIEL VONTAR DE FIN DE FORMATION'
    : 'CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE';
}

export function attestationTitre(demande: DemandeTitre): string {
  if (demande.typeTitre === 'diplome') {
    return `${MARQUE} certifie que ${demande.apprenant} a complété et réussi avec succès l'ensemble des 5 modules de la formation officielle à l'utilisation de l'application métier ${produit()}.`;
  }
  return `${MARQUE} certifie que ${demande.apprenant} a réussi avec succès le module « ${demande.moduleNom ?? ''} » de la formation officielle à l'utilisation de ${APPLICATION.titre}, avec la note vérifiée de ${demande.note ?? 0}/20 (seuil requis : ${SEUIL_REUSSITE}/20).`;
}

export function lignesTitre(demande: DemandeTitre): [string, string][] {
  return [
    ['Application métier', produit()],
    demande.typeTitre === 'diplome'
      ? ['Parcours validé', 'Intégralité des 5 modules métier']
      : ['Module validé', `${demande.moduleNom ?? ''} — Note ${demande.note ?? 0}/20`],
    ['Date de réussite / Date de délivrance', `${demande.dateReussite} / ${demande.dateDelivrance}`],
  ];
}

export const faitA = (demande: DemandeTitre): string => `Fait à ${LIEU_DELIVRANCE}, le ${demande.dateDelivrance}`;

/** The shorter sentence of the on-screen preview. */
export function attestationApercu(demande: DemandeTitre): string {
  return demande.typeTitre === 'diplome'
    ? `${MARQUE} certifie que ${demande.apprenant} a réussi l'intégralité des 5 modules de formation à l'utilisation de ${APPLICATION.titre}.`
    : `${MARQUE} certifie que ${demande.apprenant} a réussi le module « ${demande.moduleNom ?? ''} » de ${APPLICATION.titre} avec la note vérifiée de ${demande.note ?? 0}/20.`;
}
