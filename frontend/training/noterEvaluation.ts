/**
 * Marks one evaluation and gives the progress row to store. The stored mark is the best one so
 * far; the message speaks of this attempt, so a lower second attempt is told its own mark while
 * the module stays passed.
 */
import type { DefinitionModule } from '../model/types';
import {
  idProgression,
  POINTS_PAR_BONNE_REPONSE,
  referenceCertificat,
  SEUIL_REUSSITE,
  type LigneFormation,
  type ResultatModule,
} from './ProgressionFormation';
import { NOMBRE_QUESTIONS, questionsModule } from './questionsModule';

export const MESSAGE_EVALUATION_INCOMPLETE = "Répondez à l'ensemble des 5 questions avant de valider votre évaluation.";

export type Notation =
  | { ok: false; message: string }
  | { ok: true; note: number; bonnes: number; ligne: LigneFormation; resultat: ResultatModule; message: string };

export function noterEvaluation(p: {
  module: DefinitionModule;
  apprenant: string;
  /** Chosen option position per question id. */
  reponses: Readonly<Record<string, number>>;
  precedent: ResultatModule | undefined;
  /** Today, JJ/MM/AAAA. */
  aujourdhui: string;
  horlogeMs: number;
}): Notation {
  const questions = questionsModule(p.module);
  const repondues = questions.filter((q) => Number.isInteger(p.reponses[q.id]));
  if (repondues.length < NOMBRE_QUESTIONS) return { ok: false, message: MESSAGE_EVALUATION_INCOMPLETE };

  const bonnes = questions.filter((q) => p.reponses[q.id] === q.bonneIndex).length;
  const note = POINTS_PAR_BONNE_REPONSE * bonnes;
  const precedent = p.precedent ?? {};
  const meilleure = Math.max(precedent.note ?? 0, note);
  const reussi = meilleure >= SEUIL_REUSSITE;
  const resultat: ResultatModule = {
    note: meilleure,
    dateReussite: reussi ? (precedent.dateReussite ?? p.aujourdhui) : precedent.dateReussite,
    dateDelivrance: reussi ? (precedent.dateDelivrance ?? p.aujourdhui) : precedent.dateDelivrance,
    reference: precedent.reference ?? referenceCertificat(p.module.id, p.horlogeMs),
  };
  const ligne: LigneFormation = {
    id: idProgression(p.apprenant, p.module.id),
    apprenant_id: p.apprenant,
    module_id: p.module.id,
    etat: reussi ? 'reussi' : 'en_cours',
    note: meilleure,
    ...(resultat.dateReussite !== undefined ? { date_reussite: resultat.dateReussite } : {}),
    ...(resultat.dateDelivrance !== undefined ? { date_delivrance: resultat.dateDelivrance } : {}),
    reference: resultat.reference!,
  };
  const message =
    note >= SEUIL_REUSSITE
      ? `Évaluation réussie pour « ${p.module.nom} » : ${note}/20 (${bonnes}/5 bonnes réponses). Certificat officiel débloqué !`
      : `Note obtenue : ${note}/20 (${bonnes}/5). Le seuil requis est de 14/20 — relisez le guide et réessayez.`;
  return { ok: true, note, bonnes, ligne, resultat, message };
}
