/**
 * The adaptive layout of a form: each field gets a width profile from its nature (long texts
 * alone on their row, names wide, small numbers narrow), fields fill rows of at most 100 weight
 * units and 4 fields, a light field left alone on its row joins the row above or takes company
 * from it, and each row's weights become whole percentages adding up to 100. On phone
 * screens, half-column compatible neighbours pair up instead.
 */

import type { DefinitionChamp } from '../../model/types';
import { DEVISE_PAR_DEFAUT } from '../display/infosLibelle';
import { colonnesTelephone, type ColonneTelephone } from '../display/colonnesTelephone';

export type ProfilLargeur = 'pleine_largeur' | 'etendu' | 'genereux' | 'modere' | 'compact';

export const POIDS_BASE: Readonly<Record<ProfilLargeur, number>> = {
  pleine_largeur: 100,
  etendu: 40,
  genereux: 30,
  modere: 20,
  compact: 10,
};

export interface EntreeAgencement {
  cle: string;
  profil: ProfilLargeur;
  poidsBase: number;
  /** Share of the row's width on wide screens, 10 to 100. */
  pourcentage: number;
  /** Row of the form, from 0. */
  ligneIndex: number;
}

export interface EntreeAgencementFormulaire extends EntreeAgencement {
  colonneTelephone: ColonneTelephone;
}

const MOTS_PLEINE_LARGEUR = [
  'observation',
  'observations',
  'commentaire',
  'commentaires',
  'remarque',
  'remarques',
  'note_long',
  'notelong',
  'notes_long',
  'noteslong',
  'description_long',
  'descriptionlong',
  'protocole',
  'programme_detail',
  'programmedetail',
  'consignes',
  'bibliographie',
];

const CLES_COMPACTES = new Set([
  'age',
  'coefficient',
  'coef',
  'credit',
  'credits',
  'credit_ects',
  'credits_ects',
  'credit_valides',
  'credits_valides',
  'seuil',
  'seuil_alerte',
  'seuil_mini',
  'quantite',
  'quantite_stock',
  'qte',
  'effectif',
  'effectif_presents',
  'nouveaux_visiteurs',
  'taille_foyer',
  'duree',
  'duree_jours',
  'duree_minutes',
  'heures',
  'heures_prevues',
  'temps_compose',
  'note',
  'note_obtenue',
  'note_visee',
  'taux',
  'pourcent',
  'pourcentage',
  'rang',
  'etage',
  'places',
  'chambres',
  'pax',
  'score',
  'code_postal',
  'cp',
]);

/** Keys of whole and decimal numbers that are not small counts. */
const MOTS_GRANDS_NOMBRES = [
  'kilometr',
  'compteur',
  'annee',
  'surface',
  'superficie',
  'montant',
  'prix',
  'cout',
  'valeur',
  'budget',
  'solde',
  'reste',
  'verse',
  'attendu',
  'salaire',
  'loyer',
  'taxe',
];

const MOTS_ETENDUS = [
  'nom_complet',
  'nom_prenom',
  'client_nom',
  'patient_nom',
  'conducteur_nom',
  'nom_patient',
  'nom_client',
  'nom_fidele',
  'nom_organisme',
  'nom_structure',
  'signataire_nom',
  'chauffeur',
  'beneficiaire',
  'employe',
  'salarie',
  'fidele',
  'responsable',
  'prescripteur',
  'enseignant',
  'designation',
  'intitule',
  'libelle',
  'motif',
  'sujet',
  'theme',
  'objet',
  'formation',
  'matiere',
  'medicament',
  'article',
  'prestation',
  'evenement',
  'email',
  'courriel',
];

const MOTS_LIEUX = [
  'adresse',
  'rue',
  'avenue',
  'boulevard',
  'voie',
  'lieu',
  'emplacement',
  'etablissement',
  'universite',
  'centre',
  'organisme',
  'prestataire',
  'fournisseur',
  'grossiste',
  'bailleur',
  'compagnie',
  'hotel',
  'destination',
  'consulat',
  'departement',
  'ministere',
  'classe_therapeutique',
  'categorie',
  'rubrique',
  'poste',
  'volet',
  'bloc',
  'service',
  'guichet',
  'chapitre',
  'procedure',
  'itineraire',
  'trajet',
  'bien',
  'logement',
  'immeuble',
  'fonction',
  'signataire_fonction',
  'mutuelle',
  'entite',
];

const MOTS_MODERES = [
  'ville',
  'commune',
  'localite',
  'quartier',
  'cellule',
  'pays',
  'zone',
  'telephone',
  'tel',
  'whatsapp',
  'date',
  'statut',
  'etat',
  'mode_',
  'sens',
  'type_',
  'session',
  'serie',
  'niveau',
  'salle',
  'amphi',
  'rayon',
  'creneau',
  'plaque',
  'immatriculation',
  'lot',
  'code',
  'ref',
  'reference',
  'numero',
  'num',
  'matricule',
  'civilite',
  'sexe',
  'genre',
  'pin',
  'identifiant',
  'kilometr',
  'surface',
  'superficie',
];

const LONGUEUR_MAX_OPTION_MODEREE = 24;

function contientUn(cle: string, mots: readonly string[]): boolean {
  return mots.some((mot) => cle.includes(mot));
}

/**
 * Whole-word test on a lower-cased label. Only ASCII letters, digits and "_" are word
 * characters, so an accented letter ends a word ("âge" is found in "âge moyen"). `motif` is a
 * regular-expression source in lower case.
 */
function contientMot(libelle: string, motif: string): boolean {
  return new RegExp(`(?<![a-z0-9_])(?:${motif})(?![a-z0-9_])`, 'u').test(libelle);
}

function longueurOptionMax(champ: DefinitionChamp): number {
  return (champ.options ?? []).reduce((max, option) => Math.max(max, option.length), 0);
}

export function profilLargeur(champ: DefinitionChamp): ProfilLargeur {
  const cle = champ.cle.trim().toLowerCase();
  const libelle = (champ.libelle ?? '').trim().toLowerCase();
  const type = champ.type ?? 'texte';

  if (type === 'textarea' || contientUn(cle, MOTS_PLEINE_LARGEUR)) return 'pleine_largeur';
  if (CLES_COMPACTES.has(cle) || /^(?:nb_|nombre_)[a-z0-9_]+$/.test(cle) || contientMot(libelle, '[aâ]ge')) {
    return 'compact';
  }
  if ((type === 'entier' || type === 'decimal') && !contientUn(cle, MOTS_GRANDS_NOMBRES)) return 'compact';
  if (type === 'date' || type === 'montant' || type === 'calcule' || type === 'statut' || type === 'booleen') {
    return 'modere';
  }
  if (/^(?:code|ref|reference|numero|num|matricule)(?:_|$)/.test(cle) || type === 'reference') return 'modere';
  if (type === 'select') {
    return longueurOptionMax(champ) > LONGUEUR_MAX_OPTION_MODEREE || contientUn(cle, MOTS_LIEUX) ? 'genereux' : 'modere';
  }
  if (contientUn(cle, MOTS_ETENDUS) || contientMot(libelle, 'nom\\s+complet')) return 'etendu';
  if (contientUn(cle, MOTS_LIEUX) || contientMot(libelle, 'adresse')) return 'genereux';
  if (contientUn(cle, MOTS_MODERES) || contientMot(libelle, 'ville|commune|localit[eé]|t[eé]l[eé]phone')) {
    return 'modere';
  }
  if (champ.court) return 'modere';
  return 'genereux';
}

const POIDS_MAX_LIGNE = 100;
const CHAMPS_MAX_LIGNE = 4;
/** A lone field this light may join the row above it... */
const POIDS_MAX_ISOLE = 30;
/** ...when that row stays within this much. */
const POIDS_MAX_LIGNE_REEQUILIBREE = 115;
const POURCENTAGE_MIN = 10;

interface Place {
  cle: string;
  profil: ProfilLargeur;
  poids: number;
}

function somme(poids: readonly number[]): number {
  return poids.reduce((total, p) => total + p, 0);
}

function poidsLigne(ligne: readonly Place[]): number {
  return somme(ligne.map((place) => place.poids));
}

function remplirLignes(places: readonly Place[]): Place[][] {
  const lignes: Place[][] = [];
  let ligne: Place[] = [];
  let total = 0;
  const fermer = (): void => {
    if (ligne.length > 0) lignes.push(ligne);
    ligne = [];
    total = 0;
  };
  for (const place of places) {
    if (place.profil === 'pleine_largeur') {
      fermer();
      lignes.push([place]);
      continue;
    }
    if (ligne.length > 0 && (total + place.poids > POIDS_MAX_LIGNE || ligne.length >= CHAMPS_MAX_LIGNE)) fermer();
    ligne.push(place);
    total += place.poids;
  }
  fermer();
  return lignes;
}

/** A light field left alone on its row joins the row above, or takes that row's last field as company. */
function reequilibrer(lignes: Place[][]): void {
  let i = 1;
  while (i < lignes.length) {
    const ligne = lignes[i]!;
    const precedente = lignes[i - 1]!;
    const seul = ligne[0];
    if (
      ligne.length === 1 &&
      seul !== undefined &&
      seul.poids <= POIDS_MAX_ISOLE &&
      precedente.length > 0 &&
      precedente[0]!.profil !== 'pleine_largeur'
    ) {
      if (precedente.length < CHAMPS_MAX_LIGNE && poidsLigne(precedente) + seul.poids <= POIDS_MAX_LIGNE_REEQUILIBREE) {
        precedente.push(seul);
        lignes.splice(i, 1);
        continue;
      }
      if (precedente.length >= 2) ligne.unshift(precedente.pop()!);
    }
    i += 1;
  }
}

/**
 * Whole percentages of one row from its weights: they add up to 100 and each is at least 10
 * where the row allows it.
 */
export function repartirPourcentages(poids: readonly number[]): number[] {
  const n = poids.length;
  if (n === 0) return [];
  if (n === 1) return [100];
  const total = somme(poids);
  if (total <= 0) {
    const part = Math.floor(100 / n);
    return poids.map((_, index) => (index === 0 ? part + (100 - part * n) : part));
  }
  if (total === 100) return [...poids];

  // p * 100 / total rather than p / total * 100: a share that is a whole number stays exact
  // (0.58 * 100 would give 57.99999999999999 and lose a point).
  const exactes = poids.map((p) => (p * 100) / total);
  const parts = exactes.map((exacte) => Math.max(POURCENTAGE_MIN, Math.floor(exacte)));
  let ecart = 100 - somme(parts);

  if (ecart > 0) {
    const ordre = exactes
      .map((exacte, index) => ({ index, fraction: exacte - Math.floor(exacte), poids: poids[index]! }))
      .sort((a, b) => b.fraction - a.fraction || b.poids - a.poids || a.index - b.index)
      .map((entree) => entree.index);
    for (let pas = 0; pas < ecart; pas += 1) {
      const index = ordre[pas % n]!;
      parts[index] = parts[index]! + 1;
    }
  } else if (ecart < 0) {
    const ordre = parts
      .map((part, index) => ({ index, part }))
      .sort((a, b) => b.part - a.part || a.index - b.index)
      .map((entree) => entree.index);
    for (let pas = 0; pas < 4 * n && ecart < 0; pas += 1) {
      const index = ordre[pas % n]!;
      if (parts[index]! > POURCENTAGE_MIN) {
        parts[index] = parts[index]! - 1;
        ecart += 1;
      }
    }
  }
  return parts;
}

/** The layout of the visible fields, in form order. */
export function agencementAdaptatif(champs: readonly DefinitionChamp[]): EntreeAgencement[] {
  const places = champs.map((champ): Place => {
    const profil = profilLargeur(champ);
    return { cle: champ.cle, profil, poids: POIDS_BASE[profil] };
  });
  const lignes = remplirLignes(places);
  reequilibrer(lignes);
  return lignes.flatMap((ligne, ligneIndex) => {
    const pourcentages = repartirPourcentages(ligne.map((place) => place.poids));
    return ligne.map((place, position) => ({
      cle: place.cle,
      profil: place.profil,
      poidsBase: place.poids,
      pourcentage: pourcentages[position]!,
      ligneIndex,
    }));
  });
}

/** The layout with each field's phone column ("half" boxes only come in adjacent pairs). */
export function agencementFormulaire(
  champs: readonly DefinitionChamp[],
  devise: string = DEVISE_PAR_DEFAUT,
): EntreeAgencementFormulaire[] {
  const colonnes = colonnesTelephone(champs, devise);
  return agencementAdaptatif(champs).map((entree) => ({
    ...entree,
    colonneTelephone: colonnes[entree.cle] ?? 'full',
  }));
}
