import { lazy, Suspense, useState, type ComponentType, type JSX } from 'react';
import { BarriereChargement } from './BarriereChargement';
import { ErreurChargement } from './ErreurChargement';

/** A component whose code arrives in a file of its own the first time it is drawn. */
export interface ComposantDiffere<P> {
  (props: P): JSX.Element;
  /** Fetches the file ahead of use; a failure is kept quiet and fetched again when drawn. */
  precharger(): Promise<void>;
}

/**
 * Wraps the import of a screen that not every visit needs, so that its code stays out of the
 * start-up script. While the file arrives a short line says what is loading; when it cannot be
 * fetched, the place says so with a retry, which fetches it again.
 * `titre` is the piece's name as the user knows it.
 */
export function differer<P extends object>(charger: () => Promise<ComponentType<P>>, titre: string): ComposantDiffere<P> {
  // One fetch shared by every use and by `precharger`; forgotten after a failure so that the
  // next try asks the server again.
  let chargement: Promise<{ default: ComponentType<P> }> | null = null;
  const lancer = () =>
    (chargement ??= charger().then(
      (composant) => ({ default: composant }),
      (cause: unknown) => {
        chargement = null;
        throw new ErreurChargement(titre, { cause });
      },
    ));
  // React keeps a failed lazy component failed: a retry needs a new one.
  let Paresseux = lazy(lancer);

  function Differe(props: P) {
    const [essai, setEssai] = useState(0);
    const reessayer = () => {
      Paresseux = lazy(lancer);
      setEssai((n) => n + 1);
    };
    return (
      <BarriereChargement key={essai} onReessayer={reessayer}>
        <Suspense
          fallback={
            <p className="vontar-chargement" role="status" data-testid="chargement-differe">
              Chargement de « {titre} »…
            </p>
          }
        >
          <Paresseux {...props} />
        </Suspense>
      </BarriereChargement>
    );
  }
  Differe.precharger = () =>
    lancer().then(
      () => undefined,
      () => undefined,
    );
  return Differe;
}
