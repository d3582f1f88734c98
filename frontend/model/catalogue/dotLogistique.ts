/** Dowry items, outfits and logistics purchases. */

import { lireNombre } from '../lireNombre';
import type { DefinitionModule, Valeurs } from '../types';
import { nombreAvecStatut, nombreDeFiches, sommeHorsAnnulees } from './sommeHorsAnnulees';

/**
 * An article is short when its quantity is at or below its alert threshold, or flagged "Stock
 * bas". No article carries a threshold field, so an empty threshold (0) makes every quantity
 * that is empty, zero or negative count; records from elsewhere may still carry one.
 */
function enAlerteStock(fiche: Valeurs): boolean {
  return fiche['statut'] === 'Stock bas' || lireNombre(fiche['quantite_stock']) <= lireNombre(fiche['seuil_alerte']);
}

export const DOT_LOGISTIQUE: DefinitionModule = {
  id: 'module4',
  nom: 'Dot, tenues et logistique',
  nomCourt: 'Dot & Achats',
  icone: 'inventaire',
  table: 'dot_logistique',
  objetCentral: 'Article dot / logistique',
  champs: [
    {
      cle: 'reference_art',
      libelle: 'Réf. article',
      type: 'texte',
      obligatoire: true,
      court: true,
      auto: { genre: 'code', prefixe: 'DOT' },
    },
    {
      cle: 'date_achat',
      libelle: 'Date achat',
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
      cle: 'categorie_art',
      libelle: 'Rubrique',
      type: 'select',
      obligatoire: true,
      court: true,
      options: [
        'Liste dot / Coutume',
        'Boissons & Champagne',
        'Alliances & Bijoux',
        'Tenues mariés & cortège',
        'Faire-part & Cadeaux',
        'Logistique & Transport',
      ],
    },
    { cle: 'designation_art', libelle: 'Article précis', type: 'texte', obligatoire: true },
    { cle: 'responsable_achat', libelle: 'Chargé achat', type: 'texte', obligatoire: true, court: true },
    { cle: 'quantite_stock', libelle: 'Quantité', type: 'entier', obligatoire: true, court: true },
    { cle: 'prix_unitaire', libelle: 'Prix unitaire', type: 'montant', obligatoire: true, court: true },
    {
      cle: 'valeur_stock',
      libelle: 'Total coût',
      type: 'calcule',
      court: true,
      calcule: (v) => Math.max(0, lireNombre(v['quantite_stock']) * lireNombre(v['prix_unitaire'])),
    },
    {
      cle: 'statut',
      libelle: 'Statut achat',
      type: 'statut',
      obligatoire: true,
      court: true,
      options: ['Acheté & stocké', 'Commandé', 'À acheter', 'Livré jour J'],
    },
    { cle: 'observations', libelle: 'Stockage et détails', type: 'textarea' },
  ],
  colonnes: ['reference_art', 'date_achat', 'code_ceremonie', 'categorie_art', 'designation_art', 'quantite_stock'],
  triDefaut: { colonne: 'date_achat', sens: 'desc' },
  indicateurs: [
    { libelle: 'Valeur totale du stock', formule: sommeHorsAnnulees('valeur_stock'), estMontant: true },
    {
      libelle: 'Articles en alerte stock',
      formule: (fiches) => fiches.filter(enAlerteStock).length,
      estMontant: false,
    },
    { libelle: 'Dot & Achats (Acheté & stocké)', formule: nombreAvecStatut('Acheté & stocké'), estMontant: false },
    { libelle: 'Total dot & achats', formule: nombreDeFiches, estMontant: false },
  ],
  documents: [
    {
      id: 'checklist-dot-achats',
      nom: 'Inventaire complet dot, tenues et boissons A4',
      format: 'A4',
      signable: true,
    },
  ],
  parametres: [],
  exemples: [
    {
      reference_art: 'DOT-QZV-201',
      date_achat: '18/11/2026',
      code_ceremonie: 'QZV-2026-001',
      categorie_art: 'Liste dot / Coutume',
      designation_art: 'Pagnes Super Wax hollandais + valise + liqueurs',
      responsable_achat: 'Tante Henriette & Marié',
      quantite_stock: 6,
      prix_unitaire: 65000,
      statut: 'Acheté & stocké',
      observations: 'Emballés et étiquetés dans la malle coutumière au domicile parental.',
    },
    {
      reference_art: 'TEN-QZV-202',
      date_achat: '24/11/2026',
      code_ceremonie: 'QZV-2026-003',
      categorie_art: 'Tenues mariés & cortège',
      designation_art: 'Robe de mariée sur mesure + Costume 3 pièces + Alliances',
      responsable_achat: 'Les Futurs Mariés',
      quantite_stock: 2,
      prix_unitaire: 420000,
      statut: 'Commandé',
      observations: 'Dernier essayage prévu 3 semaines avant la bénédiction nuptiale.',
    },
    {
      reference_art: 'BOI-QZV-203',
      date_achat: '28/11/2026',
      code_ceremonie: 'QZV-2026-003',
      categorie_art: 'Boissons & Champagne',
      designation_art: 'Casiers boissons, vins, jus naturels et champagnes',
      responsable_achat: 'Commission Boissons',
      quantite_stock: 45,
      prix_unitaire: 14500,
      statut: 'À acheter',
      observations: 'Livraison directe en chambre froide la veille de la réception.',
    },
  ],
};
