/** Budget operations: family contributions, receipts and expenses. */

import { texteValeur } from '../texteValeur';
import type { DefinitionModule, Valeurs } from '../types';
import { nombreAvecStatut, sommeHorsAnnulees } from './sommeHorsAnnulees';

/** Anything that is not an inflow counts as an outflow, an empty direction included. */
function estEntree(fiche: Valeurs): boolean {
  return texteValeur(fiche['type_mouvement']).toLowerCase().includes('entr');
}

const totalEntrees = sommeHorsAnnulees('montant_mvt', estEntree);
const totalSorties = sommeHorsAnnulees('montant_mvt', (fiche) => !estEntree(fiche));

export const BUDGET: DefinitionModule = {
  id: 'module5',
  nom: 'Budget, cotisations et dépenses',
  nomCourt: 'Budget',
  icone: 'banque',
  table: 'budget_mariage',
  objetCentral: 'Opération budget mariage',
  champs: [
    {
      cle: 'reference_mvt',
      libelle: 'Réf. pièce',
      type: 'texte',
      obligatoire: true,
      court: true,
      auto: { genre: 'code', prefixe: 'CAI' },
    },
    {
      cle: 'date_mvt',
      libelle: 'Date opération',
      type: 'date',
      obligatoire: true,
      court: true,
      auto: { genre: 'dateDuJour' },
    },
    {
      cle: 'code_ceremonie',
      libelle: 'Code étape',
      type: 'reference',
      obligatoire: true,
      court: true,
      reference: 'ceremonies_mariage',
    },
    {
      cle: 'type_mouvement',
      libelle: 'Sens flux',
      type: 'select',
      obligatoire: true,
      court: true,
      options: ['Entrée', 'Sortie'],
    },
    {
      cle: 'source_poste',
      libelle: 'Poste / Source',
      type: 'select',
      obligatoire: true,
      court: true,
      options: [
        'Épargne des mariés',
        'Cotisation famille',
        'Contribution amis / Comité',
        'Paiement prestataire',
        'Achats dot & boissons',
        'Tenues & Alliances',
        'Imprévus cérémonie',
      ],
    },
    { cle: 'designation', libelle: 'Libellé / Contributeur', type: 'texte', obligatoire: true },
    {
      cle: 'mode_paiement',
      libelle: 'Mode règlement',
      type: 'select',
      obligatoire: true,
      court: true,
      options: ['MTN Mobile Money', 'Airtel Money', 'Espèces', 'Virement bancaire', 'Orange Money', 'Wave'],
    },
    { cle: 'montant_mvt', libelle: 'Montant', type: 'montant', obligatoire: true, court: true },
    {
      cle: 'statut',
      libelle: 'Statut',
      type: 'statut',
      obligatoire: true,
      court: true,
      options: ['Encaissé', 'Payé', 'Promesse', 'Validé'],
    },
    { cle: 'observations', libelle: 'Reçu et trésorier', type: 'textarea' },
  ],
  colonnes: ['reference_mvt', 'date_mvt', 'code_ceremonie', 'type_mouvement', 'source_poste', 'designation'],
  triDefaut: { colonne: 'date_mvt', sens: 'desc' },
  indicateurs: [
    { libelle: 'Total entrées', formule: totalEntrees, estMontant: true },
    { libelle: 'Total sorties', formule: totalSorties, estMontant: true },
    { libelle: 'Solde net', formule: (fiches) => totalEntrees(fiches) - totalSorties(fiches), estMontant: true },
    { libelle: 'Budget (Encaissé)', formule: nombreAvecStatut('Encaissé'), estMontant: false },
  ],
  documents: [
    {
      id: 'bilan-financier-mariage',
      nom: 'Bilan financier complet et cotisations du mariage A4',
      format: 'A4',
      signable: true,
    },
  ],
  parametres: [],
  exemples: [
    {
      reference_mvt: 'FIN-QZV-301',
      date_mvt: '15/11/2026',
      code_ceremonie: 'QZV-2026-003',
      type_mouvement: 'Entrée',
      source_poste: 'Épargne des mariés',
      designation: 'Apport initial cagnotte dédiée des futurs mariés',
      mode_paiement: 'Virement bancaire',
      montant_mvt: 3500000,
      statut: 'Encaissé',
      observations: 'Déposé sur compte trésorerie mariage ; suivi transparent à chaque réunion du comité.',
    },
    {
      reference_mvt: 'FIN-QZV-302',
      date_mvt: '23/11/2026',
      code_ceremonie: 'QZV-2026-001',
      type_mouvement: 'Entrée',
      source_poste: 'Cotisation famille',
      designation: 'Collecte 1re réunion comité familial et parrains',
      mode_paiement: 'MTN Mobile Money',
      montant_mvt: 1450000,
      statut: 'Encaissé',
      observations: 'Reçus numérotés envoyés à chaque contributeur pour transparence absolue.',
    },
    {
      reference_mvt: 'FIN-QZV-303',
      date_mvt: '26/11/2026',
      code_ceremonie: 'QZV-2026-003',
      type_mouvement: 'Sortie',
      source_poste: 'Paiement prestataire',
      designation: 'Acompte 50 % Traiteur Saveurs Royales (250 couverts)',
      mode_paiement: 'Virement bancaire',
      montant_mvt: 1500000,
      statut: 'Payé',
      observations: 'Contrat signé en double exemplaire + reçu de versement archivé.',
    },
  ],
};
