/**
 * Taking in another device's sync package: its deletion markers first, then, module by module,
 * the records it has that this device lacks or holds in an older version. Those are written as
 * they come (same version, no journal entry: they are the other device's writes, not new ones);
 * records changed on both sides at the same version wait as conflicts for a person to settle.
 * Every record is first checked against its module; a malformed one is left out and counted.
 */
import { CATALOGUE } from '../../model/catalogue/catalogue';
import type { Valeurs } from '../../model/types';
import { appliquerTombstones } from '../../store/appliquerTombstones';
import { base } from '../../store/base';
import { cacheFiches } from '../../store/cacheFiches';
import { mettreAJourComptes } from '../../store/compterFiches';
import { estFormation } from '../../store/estFormation';
import type { Tombstone } from '../../store/fusionnerTombstones';
import { estScalaire, verifierFiche } from '../../store/verifierFiche';
import type { Conflit } from '../types';
import { comparerPaquet } from './comparerPaquet';

export const MESSAGE_PAQUET_INVALIDE = 'Fichier de synchronisation invalide.';

export interface ImportPaquet {
  message: string;
  conflits: Conflit[];
  /** Whether records were written or deleted (the shell then recounts). */
  modifie: boolean;
}

const estObjet = (valeur: unknown): valeur is Record<string, unknown> =>
  typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur);

/** Writes the records of one store, keeping the counts row and the records in memory right. */
async function ecrire(table: string, fiches: readonly Valeurs[]): Promise<void> {
  if (fiches.length === 0) return;
  const store = base.fiches(table);
  const revisions = await base.transaction('rw', [store, base.meta], async () => {
    const ids = fiches.map((fiche) => fiche.id as string);
    const avant = new Map<string, Valeurs>();
    for (const fiche of await store.bulkGet(ids)) if (fiche) avant.set(fiche.id as string, fiche);
    // A package may name an id twice; the last copy is the one stored.
    const apres = new Map(fiches.map((fiche) => [fiche.id as string, fiche]));
    let nouvelles = 0;
    let formation = 0;
    for (const [id, fiche] of apres) {
      if (!avant.has(id)) nouvelles++;
      formation += Number(estFormation(fiche)) - Number(estFormation(avant.get(id)));
    }
    await store.bulkPut([...apres.values()]);
    return mettreAJourComptes(table, nouvelles, formation);
  });
  cacheFiches.noterEcriture(table, revisions, [...new Map(fiches.map((fiche) => [fiche.id as string, fiche])).values()]);
}

/** The sentence added when records or markers of a package were refused by the check. */
export const texteIgnores = (nombre: number): string =>
  `${nombre} élément(s) mal formé(s) ignoré(s) : le paquet a peut-être été modifié ou abîmé.`;

const estMarqueurSimple = (marqueur: unknown): boolean => estObjet(marqueur) && Object.values(marqueur).every(estScalaire);

export async function importerPaquet(fichier: Blob, auteur: string | null | undefined): Promise<ImportPaquet> {
  const utilisateur = auteur?.trim() ? auteur : 'proprietaire';
  let modifie = false;
  try {
    const paquet: unknown = JSON.parse(await fichier.text());
    if (!estObjet(paquet)) throw new Error('pas un objet');

    let ignores = 0;
    let supprimes = 0;
    if (Array.isArray(paquet.tombstones) && paquet.tombstones.length > 0) {
      // A marker is kept, like any other, only while it holds plain values; one holding an
      // object would be stored and shipped to every collaborator.
      const marqueurs = paquet.tombstones.filter(estMarqueurSimple);
      ignores += paquet.tombstones.length - marqueurs.length;
      supprimes = marqueurs.length > 0 ? await appliquerTombstones(marqueurs as Tombstone[], utilisateur) : 0;
      modifie ||= supprimes > 0;
    }

    const tables = estObjet(paquet.tables) ? paquet.tables : {};
    let ajoutes = 0;
    let remplaces = 0;
    const conflits: Conflit[] = [];
    for (const definition of CATALOGUE) {
      const { table } = definition;
      const recues = tables[table];
      if (!Array.isArray(recues)) continue;
      const verifiees = recues.map((fiche) => verifierFiche(definition, fiche));
      const saines = verifiees.flatMap((verification) => (verification.ok ? [verification.fiche] : []));
      ignores += recues.length - saines.length;
      const comparaison = comparerPaquet(await cacheFiches.lire(table), saines, table);
      await ecrire(table, [...comparaison.ajoutes, ...comparaison.remplaces]);
      ajoutes += comparaison.ajoutes.length;
      remplaces += comparaison.remplaces.length;
      modifie ||= comparaison.ajoutes.length + comparaison.remplaces.length > 0;
      conflits.push(...comparaison.conflits);
    }
    const bilan = `Synchronisation : ${ajoutes} ajouté(s), ${remplaces} mis à jour, ${supprimes} supprimé(s), ${conflits.length} conflit(s) à arbitrer.`;
    return {
      message: ignores > 0 ? `${bilan} ${texteIgnores(ignores)}` : bilan,
      conflits,
      modifie,
    };
  } catch {
    // Unreadable file, not JSON, or a store error: records already written stay written.
    return { message: MESSAGE_PAQUET_INVALIDE, conflits: [], modifie };
  }
}
