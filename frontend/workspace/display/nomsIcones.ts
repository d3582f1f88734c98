/**
 * Names of the icons the screens use (icon renderer). Each is a file
 * `assets/icones/<nom>.svg`, shown by `frontend/shell/ui/Icone.tsx`; the module icons of the
 * catalogue are among them.
 */

export const NOMS_ICONES = [
  'accueil', 'aide', 'ajouter', 'alerte', 'annuler', 'apercu', 'archive', 'balance', 'banque',
  'billet', 'bouton-plus', 'cadenas', 'calendrier', 'camion', 'carte', 'categorie', 'certificat',
  'check', 'chevron-bas', 'chevron-droite', 'chevron-gauche', 'cle', 'client', 'cloche',
  'code-qr', 'colis', 'compte', 'copier', 'corbeille', 'crayon', 'dashboard', 'deconnexion',
  'diplome', 'document', 'dossier', 'entrepot', 'equipe', 'exporter', 'facture', 'fermer',
  'filtre', 'formation', 'horloge', 'importer', 'imprimer', 'info', 'inventaire', 'journal',
  'liste', 'menu', 'mode-clair', 'mode-sombre', 'paiement', 'parametres', 'partage', 'recherche',
] as const;

export type NomIcone = (typeof NOMS_ICONES)[number];
