/**
 * Quick creation of a referenced record from a reference field of the form (the "+" button):
 * which module it creates, which fields the dialog shows, the checks run when it is submitted
 * and the texts that follow. The write itself goes through the workspace's write path.
 *
 * The dialog shows the first six fields that are neither computed nor long texts, but the
 * record must pass the same checks as the full form. A required field beyond those six whose
 * default is empty (the ceremony's "Budget prévu" and "Déjà financé") could never be filled
 * and every quick creation would be refused, so such fields are shown after the six.
 */

import { CATALOGUE } from '../../model/catalogue/catalogue';
import type { ResultatEcriture } from '../module/ecrivainLocal';
import { validerDate } from '../../model/validerDate';
import { valeursParDefaut } from '../../model/valeursParDefaut';
import type { DefinitionChamp, DefinitionModule, Valeurs } from '../../model/types';
import { cleAffichageModule } from '../module/cleAffichage';
import { champsVisibles, valeursCourantes } from './valeursCourantes';
import { messageNegatif, messageObligatoire, valeurNegative, valeurVide } from './verifierEnregistrement';

export const NOMBRE_CHAMPS_CREATION_RAPIDE = 6;
export const MESSAGE_ROLE_LECTEUR = 'Rôle Lecteur : création refusée.';
export const MESSAGE_CREATION_REFUSEE = 'Création rapide refusée.';

/**
 * The module the "+" of a reference field creates, or undefined when there is no button: the
 * field points to no module of the catalogue, or the account may not write.
 */
export function moduleCreationRapide(
  champ: DefinitionChamp,
  peutEcrire: boolean,
  catalogue: readonly DefinitionModule[] = CATALOGUE,
): DefinitionModule | undefined {
  if (!peutEcrire || !champ.reference) return undefined;
  return catalogue.find((definition) => definition.table === champ.reference);
}

export interface TextesCreationRapide {
  /** Title of the "+" button. */
  titreBouton: string;
  /** Accessible name of the dialog. */
  nomDialogue: string;
  /** Heading of the dialog. */
  titre: string;
}

export function textesCreationRapide(cible: DefinitionModule): TextesCreationRapide {
  return {
    titreBouton: `Créer rapidement : ${cible.objetCentral}`,
    nomDialogue: `Création rapide : ${cible.objetCentral}`,
    titre: `Création rapide — ${cible.objetCentral}`,
  };
}

/** The dialog's own values when it opens: the target module's defaults. */
export function valeursCreationRapide(cible: DefinitionModule, maintenant: Date = new Date()): Valeurs {
  return valeursParDefaut(cible, maintenant);
}

/** The dialog's fields, in definition order: the first six eligible ones, then the required fields it would otherwise hide. */
export function champsCreationRapide(cible: DefinitionModule): DefinitionChamp[] {
  const defauts = valeursParDefaut(cible);
  const eligibles = cible.champs.filter((champ) => champ.type !== 'calcule' && champ.type !== 'textarea');
  const premiers = new Set(eligibles.slice(0, NOMBRE_CHAMPS_CREATION_RAPIDE));
  return cible.champs.filter(
    (champ) => premiers.has(champ) || (champ.type !== 'calcule' && champ.obligatoire === true && valeurVide(defauts[champ.cle])),
  );
}

export type PreparationCreationRapide = { ok: true; fiche: Valeurs } | { ok: false; erreur: string };

/**
 * The record to write, or the dialog's error. Fields are checked in definition order (shown in
 * the dialog or not, but not when their condition hides them, as in the full form) and the
 * first failure stops: the dialog has one error line, so a date message names its field.
 */
export function preparerCreationRapide(
  cible: DefinitionModule,
  valeurs: Valeurs,
  peutEcrire: boolean,
): PreparationCreationRapide {
  if (!peutEcrire) return { ok: false, erreur: MESSAGE_ROLE_LECTEUR };
  const courantes = valeursCourantes(cible, valeurs);
  for (const champ of champsVisibles(cible, courantes)) {
    const valeur = courantes[champ.cle];
    if (champ.obligatoire && valeurVide(valeur)) return { ok: false, erreur: messageObligatoire(champ) };
    if (champ.type === 'date' && !valeurVide(valeur)) {
      const date = validerDate(String(valeur));
      if (!date.valide) return { ok: false, erreur: `${champ.libelle} : ${date.erreur ?? ''}` };
    }
    if ((champ.type === 'entier' || champ.type === 'montant') && valeurNegative(valeur)) {
      return { ok: false, erreur: messageNegatif(champ) };
    }
  }
  return { ok: true, fiche: { ...courantes, est_exemple: false } };
}

/** The dialog's error after a refused write; the dialog stays open. */
export function messageEchecCreationRapide(resultat: ResultatEcriture): string {
  return resultat.message || MESSAGE_CREATION_REFUSEE;
}

export interface IssueCreationRapide {
  /** The display key the form's reference field receives. */
  cle: string;
  /** The workspace's message. */
  message: string;
}

export function issueCreationRapide(
  cible: DefinitionModule,
  ficheEnvoyee: Valeurs,
  resultat: ResultatEcriture,
): IssueCreationRapide {
  const cle = cleAffichageModule(resultat.fiche ?? ficheEnvoyee, cible);
  return { cle, message: resultat.message || `${cible.objetCentral} « ${cle} » créé et sélectionné.` };
}
