/** Service providers, their contracts and deposits. */

import { lireNombre } from '../lireNombre';
import type { DefinitionModule, Valeurs } from '../types';
import { nombreAvecStatut, nombreDeFiches, sommeHorsAnnulees } from './sommeHorsAnnulees';

function montantContrat(v: Valeurs): number {
  return Math.max(0, lireNombre(v['quantite']) * lireNombre(v['prix_unitaire']));
}

export const PRESTATAIRES: DefinitionModule = {
  id: 'module3',
  nom: 'Prestataires, contrats et acomptes',
  nomCourt: 'Prestataires',
  icone: 'dossier',
  table: 'prestataires_mariage',
  objetCentral: 'Contrat prestataire',
  champs: [
    {
      cle: 'reference_prest',
      libelle: 'Réf. contrat',
      type: 'texte',
      obligatoire: true,
      court: true,
      auto: { genre: 'code', prefixe: 'PRE' },
    },
    {
      cle: 'date_echeance',
      libelle: 'Échéance solde',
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
      cle: 'categorie_prest',
      libelle: 'Prestation',
      type: 'select',
      obligatoire: true,
      court: true,
      options: [
        'Salle de réception',
        'Traiteur & Buffet',
        'Décoration & Fleurs',
        'Photo & Vidéo',
        'DJ / Orchestre / Sono',
        'Tenues & Maquillage',
        'Cortège & Voitures',
        'Gâteau nuptial',
      ],
    },
    { cle: 'prestataire_nom', libelle: 'Nom prestataire', type: 'texte', obligatoire: true },
    { cle: 'telephone', libelle: 'Téléphone', type: 'texte', obligatoire: true, court: true },
    { cle: 'quantite', libelle: 'Forfaits / Unités', type: 'entier', obligatoire: true, court: true },
    { cle: 'prix_unitaire', libelle: 'Tarif unitaire', type: 'montant', obligatoire: true, court: true },
    { cle: 'montant_total', libelle: 'Montant contrat', type: 'calcule', court: true, calcule: montantContrat },
    { cle: 'montant_verse', libelle: 'Acomptes versés', type: 'montant', obligatoire: true, court: true },
    {
      cle: 'reste_a_payer',
      libelle: 'Solde à régler',
      type: 'calcule',
      court: true,
      // From the inputs rather than the stored montant_total, which may be stale on an imported row.
      calcule: (v) => Math.max(0, montantContrat(v) - lireNombre(v['montant_verse'])),
    },
    {
      cle: 'statut',
      libelle: 'Statut contrat',
      type: 'statut',
      obligatoire: true,
      court: true,
      options: ['Acompte payé', 'Soldé', 'Réservé', 'À confirmer'],
    },
    { cle: 'observations', libelle: 'Clauses et horaires', type: 'textarea' },
  ],
  colonnes: ['reference_prest', 'date_echeance', 'code_ceremonie', 'categorie_prest', 'prestataire_nom', 'montant_total'],
  triDefaut: { colonne: 'date_echeance', sens: 'asc' },
  indicateurs: [
    { libelle: 'Total montant contrat', formule: sommeHorsAnnulees('montant_total'), estMontant: true },
    { libelle: 'Reste à recouvrer', formule: sommeHorsAnnulees('reste_a_payer'), estMontant: true },
    { libelle: 'Prestataires (Acompte payé)', formule: nombreAvecStatut('Acompte payé'), estMontant: false },
    { libelle: 'Total prestataires', formule: nombreDeFiches, estMontant: false },
  ],
  documents: [
    {
      id: 'recap-prestataires-a4',
      nom: 'Tableau de bord contrats et acomptes prestataires A4',
      format: 'A4',
      signable: true,
    },
  ],
  parametres: [],
  exemples: [
    {
      reference_prest: 'PRS-QZV-101',
      date_echeance: '05/06/2027',
      code_ceremonie: 'QZV-2026-003',
      categorie_prest: 'Salle de réception',
      prestataire_nom: 'Espace Prestige Corniche (climatisé + parking)',
      telephone: '+242 06 804 55 19',
      quantite: 1,
      prix_unitaire: 1800000,
      montant_verse: 900000,
      statut: 'Acompte payé',
      observations: 'Mise à disposition veille 14h pour montage décoration ; groupe électrogène secours inclus.',
    },
    {
      reference_prest: 'PRS-QZV-102',
      date_echeance: '10/06/2027',
      code_ceremonie: 'QZV-2026-003',
      categorie_prest: 'Traiteur & Buffet',
      prestataire_nom: 'Saveurs Royales Traiteur (250 couverts)',
      telephone: '+242 05 726 48 03',
      quantite: 250,
      prix_unitaire: 12000,
      montant_verse: 1500000,
      statut: 'Acompte payé',
      observations: 'Menu dégustation validé : entrées froides, poulet DG, poisson braisé, grillades et 14 serveurs.',
    },
    {
      reference_prest: 'PRS-QZV-103',
      date_echeance: '15/06/2027',
      code_ceremonie: 'QZV-2026-002',
      categorie_prest: 'Photo & Vidéo',
      prestataire_nom: 'Studio Lumière 4K (Photo + Drone + Album)',
      telephone: '+242 06 359 71 28',
      quantite: 2,
      prix_unitaire: 350000,
      montant_verse: 300000,
      statut: 'Réservé',
      observations: 'Couverture complète dot (12/06) + civil/religieux/soirée (19/06) avec livraison album sous 3 semaines.',
    },
  ],
};
