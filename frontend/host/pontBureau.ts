/**
 * The desktop host's command bridge as the page finds it: first its public form
 * (`window.vontarHote.core.invoke`), then its internal form (`window.__VONTAR_PONT__.invoke`).
 * invoke(name, arguments) resolves with the command's value (a text, or null) and rejects with
 * the host's French error text. Absent in any browser that is not our host's.
 */
import { porteeGlobale, type Portee } from './porteeGlobale';

export type Invoquer = (commande: string, args?: Record<string, unknown>) => Promise<unknown>;

export interface PontHote {
  invoke: Invoquer;
}

export const NOM_PONT_PUBLIC = 'vontarHote';
export const NOM_PONT_INTERNE = '__VONTAR_PONT__';

const estFonction = (v: unknown): v is Invoquer => typeof v === 'function';

export function pontBureau(portee: Portee = porteeGlobale()): PontHote | null {
  const publique = portee[NOM_PONT_PUBLIC] as { core?: { invoke?: unknown } } | undefined;
  const invokePublic = publique?.core?.invoke;
  if (estFonction(invokePublic)) return { invoke: (c, a) => invokePublic.call(publique!.core, c, a) };
  const interne = portee[NOM_PONT_INTERNE] as { invoke?: unknown } | undefined;
  const invokeInterne = interne?.invoke;
  if (estFonction(invokeInterne)) return { invoke: (c, a) => invokeInterne.call(interne, c, a) };
  return null;
}

/** The French text of a failed command, whatever form the rejection took. */
export function texteErreur(erreur: unknown): string {
  if (typeof erreur === 'string') return erreur;
  if (erreur instanceof Error) return erreur.message;
  return String(erreur);
}
