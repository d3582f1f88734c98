import { formaterMontant } from '../../model/formaterMontant';
import { texteValeur } from '../../model/texteValeur';
import { estMontantAffiche } from '../../model/estMontantAffiche';
import type { DefinitionChamp, ValeurChamp } from '../../model/types';
import { classeBadgeStatut } from '../display/couleurStatut';

export { texteValeur };

/** A value as the desktop table and the detail view show it: status badge, amount, or text. */
export function ValeurAffichee({
  champ,
  valeur,
  devise,
  vide = '',
}: {
  champ: DefinitionChamp | undefined;
  valeur: ValeurChamp;
  devise: string;
  vide?: string;
}) {
  if (champ?.type === 'statut') {
    const texte = texteValeur(valeur);
    return texte ? <span className={classeBadgeStatut(texte)}>{texte}</span> : <>{vide}</>;
  }
  if (champ && estMontantAffiche(champ)) return <>{formaterMontant(valeur, devise)}</>;
  const texte = texteValeur(valeur);
  return <>{texte === '' ? vide : texte}</>;
}
