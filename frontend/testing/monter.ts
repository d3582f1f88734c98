/**
 * Test helpers for React components: mount a tree in the jsdom page and drive its controls the
 * way a browser does, so React's own change handling runs (no shallow rendering, no mocked React).
 */
import { vi } from 'vitest';
import { act, type ReactElement } from 'react';
import { createRoot, type Root } from 'react-dom/client';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

export interface Montage {
  conteneur: HTMLElement;
  racine: Root;
  par: <T extends HTMLElement = HTMLElement>(testId: string) => T;
  peutEtre: (testId: string) => HTMLElement | null;
  /** Renders the tree again with new properties, as a parent re-rendering does. */
  rendre: (element: ReactElement) => Promise<void>;
  demonter: () => Promise<void>;
}

export async function monter(element: ReactElement): Promise<Montage> {
  const conteneur = document.createElement('div');
  document.body.appendChild(conteneur);
  const racine = createRoot(conteneur);
  await act(async () => racine.render(element));
  const peutEtre = (testId: string) => conteneur.querySelector<HTMLElement>(`[data-testid="${testId}"]`);
  return {
    conteneur,
    racine,
    peutEtre,
    par: <T extends HTMLElement = HTMLElement>(testId: string) => {
      const trouve = peutEtre(testId);
      if (!trouve) throw new Error(`Aucun élément data-testid="${testId}"`);
      return trouve as T;
    },
    rendre: async (nouveau: ReactElement) => {
      await act(async () => racine.render(nouveau));
    },
    demonter: async () => {
      await act(async () => racine.unmount());
      conteneur.remove();
    },
  };
}

/** Sets a value through the native setter, as typing does, then fires the event React listens to. */
export async function saisir(champ: HTMLInputElement | HTMLTextAreaElement | HTMLSelectElement, valeur: string): Promise<void> {
  const prototype = Object.getPrototypeOf(champ) as object;
  const setter = Object.getOwnPropertyDescriptor(prototype, 'value')?.set;
  await act(async () => {
    setter?.call(champ, valeur);
    champ.dispatchEvent(new Event(champ instanceof HTMLSelectElement ? 'change' : 'input', { bubbles: true }));
  });
}

export async function cliquer(element: HTMLElement): Promise<void> {
  await act(async () => {
    element.click();
  });
}

/** Chooses files in a file input and fires its change event. */
export async function choisirFichiers(champ: HTMLInputElement, fichiers: File[]): Promise<void> {
  const liste = Object.assign([...fichiers], { item: (i: number) => fichiers[i] ?? null }) as unknown as FileList;
  Object.defineProperty(champ, 'files', { configurable: true, get: () => liste });
  await act(async () => {
    champ.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

/** Lets pending promise callbacks (file reading, awaited saves) run inside act. */
export async function laisserFinir(): Promise<void> {
  for (let i = 0; i < 5; i++) {
    await act(async () => {
      await new Promise((resolve) => setTimeout(resolve, 0));
    });
  }
}

/**
 * Waits until `condition` stops throwing while React renders on its own (a real PIN hash or a
 * real server answer finishes outside any act scope).
 */
export async function attendreRendu(condition: () => void, delaiMs = 5000): Promise<void> {
  const environnement = globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean };
  environnement.IS_REACT_ACT_ENVIRONMENT = false;
  try {
    await vi.waitFor(condition, { timeout: delaiMs });
  } finally {
    environnement.IS_REACT_ACT_ENVIRONMENT = true;
  }
}
