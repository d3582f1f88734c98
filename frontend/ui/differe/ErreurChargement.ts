/**
 * A piece of the interface whose file could not be fetched: the owner device out of reach from a
 * phone, or a file missing from the build. Kept apart from errors thrown while drawing, which
 * still reach the application's last barrier.
 */
export class ErreurChargement extends Error {
  constructor(
    readonly titre: string,
    options?: { cause?: unknown },
  ) {
    super(`Le chargement de « ${titre} » a échoué.`, options);
    this.name = 'ErreurChargement';
  }
}
