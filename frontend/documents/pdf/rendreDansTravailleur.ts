/**
 * Renders a document in the PDF worker, started on the first request and kept for the page.
 * Answers null whenever the worker cannot do it (no workers here, a worker script the web view
 * refuses to start, a description that cannot be copied to it, an engine failure inside it): the
 * caller then renders on the page's thread as before, so a PDF is never lost to the worker.
 */
import type { DescriptionDocument } from '../model/DescriptionDocument';
import type { FamillePolice } from './chargerMoteurPdf';
import type { DemandePdf, ReponsePdf } from './messagesTravailleurPdf';

type Resultat = { base64: string; famille: FamillePolice } | null;

let travailleur: Worker | null | undefined;
let prochainId = 1;
const enAttente = new Map<number, (resultat: Resultat) => void>();

function abandonner(): void {
  travailleur?.terminate();
  // Not tried again for this page: a worker that failed to start would fail the same way.
  travailleur = null;
  for (const repondre of enAttente.values()) repondre(null);
  enAttente.clear();
}

function demarrer(): Worker | null {
  if (travailleur !== undefined) return travailleur;
  if (typeof Worker === 'undefined') return (travailleur = null);
  try {
    const nouveau = new Worker(new URL('./travailleurPdf.ts', import.meta.url), { type: 'module' });
    nouveau.onmessage = ({ data }: MessageEvent<ReponsePdf>) => {
      const repondre = enAttente.get(data.id);
      enAttente.delete(data.id);
      repondre?.(data.ok ? { base64: data.base64, famille: data.famille } : null);
    };
    nouveau.onerror = abandonner;
    nouveau.onmessageerror = abandonner;
    travailleur = nouveau;
  } catch {
    travailleur = null;
  }
  return travailleur;
}

export function rendreDansTravailleur(description: DescriptionDocument): Promise<Resultat> {
  const cible = demarrer();
  if (!cible) return Promise.resolve(null);
  return new Promise<Resultat>((repondre) => {
    const id = prochainId++;
    enAttente.set(id, repondre);
    try {
      cible.postMessage({ id, description } satisfies DemandePdf);
    } catch {
      // A member the structured clone cannot copy: this document is made on the page.
      enAttente.delete(id);
      repondre(null);
    }
  });
}
