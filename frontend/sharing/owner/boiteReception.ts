/**
 * The owner's inbox of collaborator changes. The sharing server hands pulled mutations over only
 * once, so each pulled batch is kept in the owner's database before anything is applied: if the
 * page closes or a write fails halfway, the rest waits here for the next run instead of being lost.
 *
 * One `meta` row per mutation, key `boite_wifi:` + pull time in ms (15 digits) + ":" + position
 * in the batch (6 digits), so key order is pull order. The rows stay out of backups, which copy
 * only the identity and the module stores.
 */
import { base, type LigneCle } from '../../store/base';

export const PREFIXE_BOITE = 'boite_wifi:';

const FIN_BOITE = `${PREFIXE_BOITE}\uffff`;

const cleBoite = (instantMs: number, position: number): string =>
  `${PREFIXE_BOITE}${String(instantMs).padStart(15, '0')}:${String(position).padStart(6, '0')}`;

/** The pull time written in a row's key. */
const instantDe = (cle: string): number => Number(cle.slice(PREFIXE_BOITE.length).split(':')[0]);

const rangee = () => base.meta.where('cle').between(PREFIXE_BOITE, FIN_BOITE);

export const boiteReception = {
  /**
   * Keeps a pulled batch, in one transaction. A batch never shares a pull time with rows already
   * waiting (same millisecond, or a clock set back): it takes the next millisecond after them so
   * it neither overwrites nor overtakes an older batch.
   */
  async deposer(mutations: readonly unknown[], instantMs: number = Date.now()): Promise<void> {
    if (mutations.length === 0) return;
    await base.transaction('rw', base.meta, async () => {
      const derniere = await rangee().last();
      const instant = derniere ? Math.max(instantMs, instantDe(derniere.cle) + 1) : instantMs;
      await base.meta.bulkPut(mutations.map((valeur, position) => ({ cle: cleBoite(instant, position), valeur })));
    });
  },

  /** Every waiting row, oldest first. */
  lire(): Promise<LigneCle[]> {
    return rangee().toArray();
  },

  retirer(cle: string): Promise<void> {
    return base.meta.delete(cle);
  },
};
