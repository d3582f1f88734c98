/**
 * The workspace's document requests: which records, under which title, as which kind and in
 * which orientation a preview, a PDF or a print is made, and the messages their outcomes give.
 * Statements and selections are `liste` documents in the list orientation; a single record is
 * a `fiche` in the record orientation.
 */
import { LIBELLES_ORIENTATION, type Orientation } from '../../documents/identity/lireOrientation';
import type { DefinitionModule, Valeurs } from '../../model/types';

export type TypeDemande = 'liste' | 'fiche';

export interface DemandeDocument {
  titre: string;
  cibles: readonly Valeurs[];
  typeDocument: TypeDemande;
  orientation: Orientation;
}

/** The "Aperçu" tool: the visible list as a statement. */
export function demandeEtat(config: DefinitionModule, visibles: readonly Valeurs[], orientation: Orientation): DemandeDocument {
  return { titre: `État — ${config.nom}`, cibles: visibles, typeDocument: 'liste', orientation };
}

/** "Exporter PDF sélection": the selected records, in the order the list shows them. */
export function demandeSelection(
  config: DefinitionModule,
  visibles: readonly Valeurs[],
  selection: ReadonlySet<string>,
  orientation: Orientation,
): DemandeDocument {
  const cibles = visibles.filter((fiche) => selection.has(String(fiche['id'])));
  return { titre: `${config.nom} — Sélection`, cibles, typeDocument: 'liste', orientation };
}

/** One record's sheet, from the detail view or the row action sheet. */
export function demandeFiche(config: DefinitionModule, fiche: Valeurs, orientation: Orientation): DemandeDocument {
  return { titre: config.objetCentral, cibles: [fiche], typeDocument: 'fiche', orientation };
}

/** A PDF saved from the workspace: the time keeps successive exports apart. */
export function nomFichierExport(moduleId: string, orientation: Orientation, maintenantMs: number): string {
  return `${moduleId}-${orientation}-${maintenantMs}.pdf`;
}

/** The name the preview shares its PDF under. */
export function nomFichierApercu(moduleId: string, orientation: Orientation): string {
  return `${moduleId}-${orientation}.pdf`;
}

export interface IssueDocument {
  texte: string;
  ok: boolean;
}

interface ResultatSortie {
  ok: boolean;
  message?: string;
}

const TEXTES = {
  export: { succes: 'Export PDF terminé', echec: "Échec de l'export PDF.", erreur: 'Erreur export PDF : ' },
  impression: { succes: 'Impression prête', echec: 'Impression impossible.', erreur: 'Erreur impression : ' },
  vierge: { succes: 'Fiche vierge PDF générée', echec: 'Échec fiche vierge.', erreur: '' },
} as const;

export type GenreSortie = keyof typeof TEXTES;

/**
 * The status message of an export, a print or a blank sheet: the output's own message with the
 * orientation label, else the default text of the outcome. An exception is a failure with its text
 * (a blank sheet that throws was not saved, so it reads as its plain failure).
 */
export function messageSortie(
  genre: GenreSortie,
  orientation: Orientation,
  issue: { resultat: ResultatSortie } | { erreur: unknown },
): IssueDocument {
  const textes = TEXTES[genre];
  const libelle = LIBELLES_ORIENTATION[orientation].long;
  if ('erreur' in issue) {
    if (!textes.erreur) return { texte: textes.echec, ok: false };
    return { texte: textes.erreur + texteErreur(issue.erreur), ok: false };
  }
  const { ok, message } = issue.resultat;
  if (message) return { texte: `${message} (${libelle})`, ok };
  return { texte: ok ? `${textes.succes} (${libelle}).` : textes.echec, ok };
}

function texteErreur(erreur: unknown): string {
  return erreur instanceof Error ? erreur.message : String(erreur);
}

/**
 * Blank sheets follow the list orientation once the user picked it during this visit, else the
 * orientation remembered for blank sheets.
 */
export function orientationVierge(orientationListe: Orientation, listeChoisie: boolean, memorisee: Orientation): Orientation {
  return listeChoisie ? orientationListe : memorisee;
}

export const MESSAGE_WHATSAPP = 'WhatsApp ouvert avec le récapitulatif de la fiche.';
