// Where the browser-mode host started by playwright.config.ts left its address and profile.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';

export const DOSSIER_E2E = resolve(import.meta.dirname, '../../build/e2e');
export const DOCUMENTS = resolve(DOSSIER_E2E, 'profil/Documents');

/**
 * A path the host reported, as this machine sees it. The Windows host under Wine reports its
 * Documents folder as C:\users\<name>\Documents, a link to DOCUMENTS (tests/e2e/hote-navigateur.sh).
 */
export function cheminLocal(chemin: string): string {
  const windows = /^[A-Za-z]:\\users\\[^\\]+\\Documents\\(.*)$/i.exec(chemin);
  return windows ? resolve(DOCUMENTS, ...windows[1]!.split('\\')) : chemin;
}

/** The launch key printed by the host, read from its output. */
export function cleDuLancement(): string {
  const sortie = readFileSync(resolve(DOSSIER_E2E, 'adresse.txt'), 'utf8');
  const trouve = /http:\/\/127\.0\.0\.1:47819\/#cle=([0-9a-f]{64})/.exec(sortie);
  if (!trouve) throw new Error(`adresse introuvable dans la sortie de l'hôte : ${sortie}`);
  return trouve[1]!;
}
