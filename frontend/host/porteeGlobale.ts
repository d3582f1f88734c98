/**
 * What the host modules read from the page's global object. Every function takes it as a
 * parameter (default: the real `globalThis`) so tests hand in a page of their own.
 */
export type Portee = Record<string, unknown> & {
  location?: { origin: string; hash: string; pathname: string; search: string; href: string };
  history?: { replaceState(data: unknown, unused: string, url?: string): void; state?: unknown };
  sessionStorage?: Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;
  fetch?: typeof fetch;
};

export const porteeGlobale = (): Portee => globalThis as unknown as Portee;
