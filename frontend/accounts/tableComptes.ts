/**
 * Reading and writing the `comptes` store. Accounts come back in creation order, so the
 * owner account (always the first created) leads every list and is "the first account".
 */
import type { Table } from 'dexie';
import { base } from '../store/base';
import type { Compte } from './Compte';

export function tableComptes(): Table<Compte, string> {
  return base.table('comptes') as Table<Compte, string>;
}

function ordreCreation(a: Compte, b: Compte): number {
  const cle = (c: Compte) => String(c.cree_le ?? '');
  return cle(a) < cle(b) ? -1 : cle(a) > cle(b) ? 1 : a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

/** Every account of the device, oldest first. */
export async function lireComptes(): Promise<Compte[]> {
  const comptes = await tableComptes().toArray();
  return comptes.sort(ordreCreation);
}

/** Stores an account whole, over any copy with the same `id`. */
export async function ecrireCompte(compte: Compte): Promise<void> {
  await tableComptes().put(compte);
}
