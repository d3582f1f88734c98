/**
 * A learner's progress in the training course: one row of the `formation` store per learner and
 * module, holding the best mark (out of 20, the stored mark only rises), the day the module was
 * first passed, the day its certificate was first issued and the certificate reference, drawn at
 * the first evaluation and never changed afterwards.
 */
import { APPLICATION } from '../model/application';

/** Pass mark, out of 20. */
export const SEUIL_REUSSITE = 14;
export const POINTS_PAR_BONNE_REPONSE = 4;

export type EtatFormation = 'reussi' | 'en_cours';

/** One stored row of `formation`. Dates are JJ/MM/AAAA. */
export interface LigneFormation {
  id: string;
  apprenant_id: string;
  module_id: string;
  etat: EtatFormation;
  note: number;
  date_reussite?: string;
  date_delivrance?: string;
  reference: string;
}

/** What the training screen knows of one module for the learner. */
export interface ResultatModule {
  note?: number;
  dateReussite?: string;
  dateDelivrance?: string;
  reference?: string;
}

export const idProgression = (apprenant: string, moduleId: string): string => `${apprenant}::${moduleId}`;

export const estReussi = (resultat: ResultatModule | undefined): boolean =>
  resultat?.note !== undefined && resultat.note >= SEUIL_REUSSITE;

/** The last four digits of the millisecond clock, as the references print them. */
export const quatreChiffres = (horlogeMs: number): string => String(Math.floor(horlogeMs)).padStart(4, '0').slice(-4);

export const referenceCertificat = (moduleId: string, horlogeMs: number): string =>
  `CERT-${APPLICATION.prefixe}-${moduleId.toUpperCase()}-${quatreChiffres(horlogeMs)}`;

export const referenceDiplome = (horlogeMs: number): string => `DIPL-${APPLICATION.prefixe}-${quatreChiffres(horlogeMs)}`;
