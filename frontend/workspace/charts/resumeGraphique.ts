/**
 * The sentence that stands for a chart when it cannot be seen: what it counts and its totals,
 * in the product's formats ("Budget prévu : 11 250 000 FCFA ; …").
 */
import { formaterMontant } from '../../model/formaterMontant';
import type { Chronologie } from './chronologieCeremonies';
import type { DonneesBarres } from './donneesBarres';

export function texteValeur(valeur: number, montant: boolean, devise: string): string {
  return montant ? formaterMontant(valeur, devise) : String(Math.round(valeur)).replace(/\B(?=(\d{3})+(?!\d))/g, ' ');
}

/** `unite`: what one group is, singular then plural ("cérémonie", "cérémonies"). */
export function resumeBarres(donnees: DonneesBarres, devise: string, unite: readonly [string, string]): string {
  const n = donnees.groupes.length;
  if (n === 0) return 'Aucune donnée à afficher.';
  const totaux = donnees.series.map((serie, s) => {
    const total = donnees.groupes.reduce((somme, g) => somme + (g.valeurs[s] ?? 0), 0);
    return `${serie.libelle} : ${texteValeur(total, donnees.montants, devise)}`;
  });
  return `${totaux.join(' ; ')} (${n} ${n > 1 ? unite[1] : unite[0]}).`;
}

export function resumeChronologie(chrono: Chronologie): string {
  const n = chrono.etapes.length + chrono.cachees;
  if (n === 0 && chrono.sansDate === 0) return 'Aucune cérémonie enregistrée.';
  const parties = [`${n} ${n > 1 ? 'cérémonies datées' : 'cérémonie datée'}`];
  if (chrono.etapes.length > 0) parties.push(`de ${chrono.etapes[0]!.date} à ${chrono.etapes.at(-1)!.date}`);
  parties.push(chrono.enRetard > 0 ? `${chrono.enRetard} en retard` : 'aucune en retard');
  if (chrono.sansDate > 0) parties.push(`${chrono.sansDate} sans date valide`);
  return `${parties.join(', ')}.`;
}
