/**
 * Taking in another device's sync package: the file is read and every record and deletion
 * marker checked against its module first (a malformed one is left out and counted), then the
 * whole package goes into the store in one transaction (`integrerPaquet`), and the message
 * tells what it did.
 */
import { CATALOGUE } from '../../model/catalogue/catalogue';
import { verifierTombstones } from '../../store/verifierTombstone';
import { verifierFiche } from '../../store/verifierFiche';
import type { Conflit } from '../types';
import { integrerPaquet, type BilanPaquet, type PaquetVerifie } from './integrerPaquet';

export const MESSAGE_PAQUET_INVALIDE = 'Fichier de synchronisation invalide.';

export interface ImportPaquet {
  message: string;
  conflits: Conflit[];
  /** Whether records or deletion markers were written (the shell then recounts and publishes). */
  modifie: boolean;
}

const estObjet = (valeur: unknown): valeur is Record<string, unknown> =>
  typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur);

/** The sentence added when records or markers of a package were refused by the check. */
export const texteIgnores = (nombre: number): string =>
  `${nombre} élément(s) mal formé(s) ignoré(s) : le paquet a peut-être été modifié ou abîmé.`;

/** The sentence added when dated markers were not applied because the record changed since. */
export const textePerimes = (nombre: number): string =>
  `${nombre} suppression(s) reçue(s) ignorée(s) : la fiche a été modifiée ou restaurée ici après cette suppression.`;

/** The sentence added when the package carried more markers than this device takes. */
export const texteHorsLimite = (nombre: number): string =>
  `${nombre} suppression(s) reçue(s) au-delà de la limite ignorée(s) : le paquet en portait plus qu'un appareil n'en garde.`;

/** What the team screen says of an import: the figures, then what was left aside, if anything. */
export function messageImport(bilan: BilanPaquet): string {
  const phrases = [
    `Synchronisation : ${bilan.ajoutes} ajouté(s), ${bilan.remplaces} mis à jour, ${bilan.supprimes} supprimé(s), ${bilan.conflits.length} conflit(s) à arbitrer.`,
  ];
  if (bilan.malFormes > 0) phrases.push(texteIgnores(bilan.malFormes));
  if (bilan.marqueurs.perimes > 0) phrases.push(textePerimes(bilan.marqueurs.perimes));
  if (bilan.marqueurs.horsLimite > 0) phrases.push(texteHorsLimite(bilan.marqueurs.horsLimite));
  return phrases.join(' ');
}

/** The package's records and markers that pass the check; throws when it is not a package at all. */
export function verifierPaquet(paquet: unknown, maintenant: number): PaquetVerifie {
  if (!estObjet(paquet)) throw new Error('pas un objet');
  const recus = Array.isArray(paquet.tombstones) ? (paquet.tombstones as unknown[]) : [];
  const { valides, malformes } = verifierTombstones(recus, maintenant);
  let malFormes = malformes;
  const tables: PaquetVerifie['tables'] = [];
  const contenu = estObjet(paquet.tables) ? paquet.tables : {};
  for (const definition of CATALOGUE) {
    const recues = contenu[definition.table];
    if (!Array.isArray(recues)) continue;
    const fiches = recues.flatMap((fiche: unknown) => {
      const verification = verifierFiche(definition, fiche);
      return verification.ok ? [verification.fiche] : [];
    });
    malFormes += recues.length - fiches.length;
    tables.push({ table: definition.table, fiches });
  }
  return { marqueurs: valides, tables, malFormes };
}

export async function importerPaquet(fichier: Blob, auteur: string | null | undefined): Promise<ImportPaquet> {
  const utilisateur = auteur?.trim() ? auteur : 'proprietaire';
  try {
    const paquet = verifierPaquet(JSON.parse(await fichier.text()), Date.now());
    const bilan = await integrerPaquet(paquet, utilisateur);
    return { message: messageImport(bilan), conflits: bilan.conflits, modifie: bilan.modifie };
  } catch {
    // Unreadable file, not JSON, or a store error: the transaction left the store as it was.
    return { message: MESSAGE_PAQUET_INVALIDE, conflits: [], modifie: false };
  }
}
