/**
 * A 6-digit PIN has only a million values: without a brake, someone at the unlocked-looking
 * machine could try them all. After five wrong PINs in a row an account waits 30 seconds
 * before its next try, and the wait doubles with each further wrong PIN up to 15 minutes.
 * A correct PIN clears the count. The counts are kept in local storage so that reloading the page or
 * restarting the application does not reset them.
 */
import { identifiantNormalise } from './Compte';

export const ECHECS_SANS_ATTENTE = 5;
export const ATTENTE_INITIALE_MS = 30_000;
export const ATTENTE_MAXIMALE_MS = 15 * 60_000;
export const CLE_ECHECS_DEVERROUILLAGE = 'vontar-deverrouillage-echecs';

interface EtatEchecs {
  echecs: number;
  bloqueJusqua: number;
}

type StockageCles = Pick<Storage, 'getItem' | 'setItem'>;

/** The wait imposed after the `echecs`-th consecutive wrong PIN. */
export function attenteApresEchecs(echecs: number): number {
  if (echecs < ECHECS_SANS_ATTENTE) return 0;
  const doublements = Math.min(echecs - ECHECS_SANS_ATTENTE, 20);
  return Math.min(ATTENTE_INITIALE_MS * 2 ** doublements, ATTENTE_MAXIMALE_MS);
}

/** "45 s", "2 min", "2 min 30 s": a wait rounded up to the second. */
export function dureeLisible(ms: number): string {
  const secondes = Math.max(1, Math.ceil(ms / 1000));
  const minutes = Math.floor(secondes / 60);
  const reste = secondes % 60;
  if (minutes === 0) return `${reste} s`;
  return reste === 0 ? `${minutes} min` : `${minutes} min ${reste} s`;
}

function stockageLocal(): StockageCles | null {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null;
  }
}

export class LimiteurDeverrouillage {
  private readonly etats = new Map<string, EtatEchecs>();

  constructor(private readonly stockage: StockageCles | null = stockageLocal()) {
    this.charger();
  }

  /** Milliseconds still to wait before this account may try a PIN; 0 when it may. */
  attenteRestante(identifiant: string, maintenant: number): number {
    const etat = this.etats.get(identifiantNormalise(identifiant));
    return etat ? Math.max(0, etat.bloqueJusqua - maintenant) : 0;
  }

  noterEchec(identifiant: string, maintenant: number): void {
    const cle = identifiantNormalise(identifiant);
    const echecs = (this.etats.get(cle)?.echecs ?? 0) + 1;
    this.etats.set(cle, { echecs, bloqueJusqua: maintenant + attenteApresEchecs(echecs) });
    this.enregistrer();
  }

  noterReussite(identifiant: string): void {
    if (this.etats.delete(identifiantNormalise(identifiant))) this.enregistrer();
  }

  private charger(): void {
    try {
      const texte = this.stockage?.getItem(CLE_ECHECS_DEVERROUILLAGE);
      const lu: unknown = texte ? JSON.parse(texte) : null;
      if (!lu || typeof lu !== 'object') return;
      for (const [cle, valeur] of Object.entries(lu as Record<string, unknown>)) {
        const { echecs, bloqueJusqua } = (valeur ?? {}) as Partial<EtatEchecs>;
        if (Number.isFinite(echecs) && Number.isFinite(bloqueJusqua)) {
          this.etats.set(cle, { echecs: echecs as number, bloqueJusqua: bloqueJusqua as number });
        }
      }
    } catch {
      // An unreadable record starts from zero rather than blocking every account.
    }
  }

  private enregistrer(): void {
    try {
      this.stockage?.setItem(CLE_ECHECS_DEVERROUILLAGE, JSON.stringify(Object.fromEntries(this.etats)));
    } catch {
      // Storage refused: the counts still hold for the life of the page.
    }
  }
}
