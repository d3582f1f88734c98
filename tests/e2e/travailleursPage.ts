import type { Page } from '@playwright/test';

/**
 * The workers a page starts, by script path, and those that ended: a worker that fails is ended
 * by the page, which then does the work itself, so a worker that ran and stayed is the proof the
 * work was done in it.
 */
export function suivreTravailleurs(page: Page): { demarres: string[]; termines: string[] } {
  const suivi = { demarres: [] as string[], termines: [] as string[] };
  page.on('worker', (travailleur) => {
    const chemin = new URL(travailleur.url()).pathname;
    suivi.demarres.push(chemin);
    travailleur.on('close', () => suivi.termines.push(chemin));
  });
  return suivi;
}
