/**
 * Taking a checked package into the store in one transaction over the module stores, `meta` and
 * the journal: its deletion markers (dated, capped, see `deciderTombstones`), then the records it
 * has that this device lacks or holds in an older version, then one journal entry with the
 * counts. A failure anywhere leaves the store as it was. Records are written as they come (same
 * version, no per-record entry: they are the other device's writes); a record written here is
 * alive again, so a marker this device kept for it goes, as after an upsert. Records changed on
 * both sides at the same version come back as conflicts for a person to settle.
 */
import { CATALOGUE } from '../../model/catalogue/catalogue';
import type { Valeurs } from '../../model/types';
import { idsParTable, lireFichesNommees, supprimerFichesLues } from '../../store/appliquerTombstones';
import { base } from '../../store/base';
import { cacheFiches } from '../../store/cacheFiches';
import { ajusterComptes, CLE_COMPTES, type Revisions } from '../../store/compterFiches';
import { clePaire, deciderTombstones, type BilanTombstones } from '../../store/deciderTombstones';
import { estFormation } from '../../store/estFormation';
import { CLE_TOMBSTONES, listeTombstones, type Tombstone } from '../../store/fusionnerTombstones';
import { derniereEntree, entreeSuivante } from '../../store/journaliser';
import { CLE_RESTAURATIONS, lireRestaurations } from '../../store/restaurationsModules';
import type { Conflit } from '../types';
import { comparerPaquet } from './comparerPaquet';

export interface PaquetVerifie {
  /** Markers that passed the check. */
  marqueurs: Tombstone[];
  /** Per module present in the package, its records that passed the check. */
  tables: { table: string; fiches: Valeurs[] }[];
  /** Records and markers refused by the check. */
  malFormes: number;
}

export interface BilanPaquet {
  ajoutes: number;
  remplaces: number;
  /** Records the same or older than this device's. */
  ignores: number;
  /** Records deleted by the markers. */
  supprimes: number;
  conflits: Conflit[];
  marqueurs: BilanTombstones;
  malFormes: number;
  modifie: boolean;
}

/** The journal's details of an import: every count, key=value. */
export const detailsImport = (b: BilanPaquet): string =>
  [
    `nb=${b.supprimes}`,
    `ajoutes=${b.ajoutes}`,
    `mis_a_jour=${b.remplaces}`,
    `ignores=${b.ignores}`,
    `conflits=${b.conflits.length}`,
    `marqueurs_appliques=${b.marqueurs.appliques}`,
    `marqueurs_ignores=${b.marqueurs.perimes + b.marqueurs.connus + b.marqueurs.horsLimite}`,
    `mal_formes=${b.malFormes}`,
  ].join(';');

export async function integrerPaquet(paquet: PaquetVerifie, utilisateur: string): Promise<BilanPaquet> {
  const stores = CATALOGUE.map(({ table }) => base.fiches(table));
  const { bilan, revisions, ecrites, supprimees } = await base.transaction(
    'rw',
    [...stores, base.meta, base.journal],
    async () => {
      const [tombstones, restaurations, comptesLus] = await Promise.all([
        base.meta.get(CLE_TOMBSTONES),
        base.meta.get(CLE_RESTAURATIONS),
        base.meta.get(CLE_COMPTES),
      ]);
      const ids = idsParTable(paquet.marqueurs);
      for (const { table, fiches } of paquet.tables)
        ids.set(table, [...(ids.get(table) ?? []), ...fiches.map((fiche) => fiche.id as string)]);
      const lues = await lireFichesNommees(ids);

      const decision = deciderTombstones(
        paquet.marqueurs,
        listeTombstones(tombstones?.valeur),
        (table, id) => lues.get(table)?.get(id),
        lireRestaurations(restaurations?.valeur),
      );
      const suppression = await supprimerFichesLues(decision.suppressions, lues, comptesLus?.valeur);
      let comptes = suppression.comptes;
      const revisions = new Map<string, Revisions>(suppression.revisions);

      const bilan: BilanPaquet = {
        ajoutes: 0,
        remplaces: 0,
        ignores: 0,
        supprimes: [...suppression.supprimees.values()].reduce((n, liste) => n + liste.length, 0),
        conflits: [],
        marqueurs: decision.bilan,
        malFormes: paquet.malFormes,
        modifie: false,
      };
      const ecrites = new Map<string, Valeurs[]>();
      for (const { table, fiches } of paquet.tables) {
        const avant = lues.get(table) ?? new Map<string, Valeurs>();
        const comparaison = comparerPaquet([...avant.values()], fiches, table);
        bilan.ajoutes += comparaison.ajoutes.length;
        bilan.remplaces += comparaison.remplaces.length;
        bilan.ignores += fiches.length - comparaison.ajoutes.length - comparaison.remplaces.length - comparaison.conflits.length;
        bilan.conflits.push(...comparaison.conflits);
        // A package may name an id twice; the last copy is the one stored.
        const apres = new Map([...comparaison.ajoutes, ...comparaison.remplaces].map((fiche) => [fiche.id as string, fiche]));
        if (apres.size === 0) continue;
        let nouvelles = 0;
        let formation = 0;
        for (const [id, fiche] of apres) {
          if (!avant.has(id)) nouvelles++;
          formation += Number(estFormation(fiche)) - Number(estFormation(avant.get(id)));
        }
        await base.fiches(table).bulkPut([...apres.values()]);
        const ajuste = ajusterComptes(comptes, table, nouvelles, formation);
        comptes = ajuste.valeur;
        revisions.set(table, { avant: revisions.get(table)?.avant ?? ajuste.revisions.avant, apres: ajuste.revisions.apres });
        ecrites.set(table, [...apres.values()]);
      }

      let liste = decision.liste;
      let listeModifiee = decision.listeModifiee;
      const vivantes = new Set([...ecrites].flatMap(([table, fiches]) => fiches.map((f) => clePaire(table, f.id as string))));
      const restants = liste.filter((m) => !vivantes.has(clePaire(m.table, m.id)));
      if (restants.length !== liste.length) [liste, listeModifiee] = [restants, true];

      if (revisions.size > 0) await base.meta.put({ cle: CLE_COMPTES, valeur: comptes });
      if (listeModifiee) await base.meta.put({ cle: CLE_TOMBSTONES, valeur: liste });
      bilan.modifie = revisions.size > 0 || listeModifiee;
      await base.journal.add(
        entreeSuivante(await derniereEntree(), utilisateur, 'SYNC_TOMBSTONES', 'sync_locale', detailsImport(bilan)),
      );
      return { bilan, revisions, ecrites, supprimees: suppression.supprimees };
    },
  );
  for (const [table, revision] of revisions)
    cacheFiches.noterEcriture(table, revision, ecrites.get(table) ?? [], supprimees.get(table) ?? []);
  return bilan;
}
