// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { Component, type ReactNode } from 'react';
import { cliquer, laisserFinir, monter, type Montage } from '../../testing/monter';
import { differer } from './differer';

let montage: Montage | undefined;
afterEach(async () => {
  await montage?.demonter();
  montage = undefined;
  vi.restoreAllMocks();
});

function Salut({ nom }: { nom: string }) {
  return <p data-testid="salut">Bonjour {nom}</p>;
}

/** A promise settled by the test, as a file arriving over the network is. */
function attente<T>() {
  let tenir!: (valeur: T) => void;
  let rompre!: (raison: unknown) => void;
  const promesse = new Promise<T>((ok, ko) => {
    tenir = ok;
    rompre = ko;
  });
  return { promesse, tenir, rompre };
}

class Barriere extends Component<{ children: ReactNode }, { texte: string | null }> {
  override state = { texte: null as string | null };
  static getDerivedStateFromError(erreur: unknown) {
    return { texte: String(erreur) };
  }
  override render() {
    return this.state.texte ? <p data-testid="barriere-du-dessus">{this.state.texte}</p> : this.props.children;
  }
}

describe('a screen loaded on first use', () => {
  it('says what is loading, then draws the screen with its properties', async () => {
    const fichier = attente<typeof Salut>();
    const Differe = differer(() => fichier.promesse, 'Équipe & Wi-Fi local');
    montage = await monter(<Differe nom="Aline" />);
    expect(montage.par('chargement-differe').textContent).toBe('Chargement de « Équipe & Wi-Fi local »…');
    fichier.tenir(Salut);
    await laisserFinir();
    expect(montage.par('salut').textContent).toBe('Bonjour Aline');
    expect(montage.peutEtre('chargement-differe')).toBeNull();
  });

  it('says plainly that the file could not be fetched, and fetches it again on retry', async () => {
    const essais = [attente<typeof Salut>(), attente<typeof Salut>()];
    const charger = vi.fn(() => essais[charger.mock.calls.length - 1]!.promesse);
    const Differe = differer(charger, 'Paramètres');
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    montage = await monter(<Differe nom="Aline" />);
    essais[0]!.rompre(new TypeError('Failed to fetch dynamically imported module'));
    await laisserFinir();
    expect(montage.par('erreur-chargement').textContent).toContain(
      'Le chargement de « Paramètres » a échoué. Vérifiez la connexion, puis réessayez.',
    );
    expect(charger).toHaveBeenCalledTimes(1);

    await cliquer(montage.par('reessayer-chargement'));
    expect(charger).toHaveBeenCalledTimes(2);
    expect(montage.peutEtre('erreur-chargement')).toBeNull();
    essais[1]!.tenir(Salut);
    await laisserFinir();
    expect(montage.par('salut').textContent).toBe('Bonjour Aline');
  });

  it('fetches once for every use and for the early fetch, and again only after a failure', async () => {
    const charger = vi.fn<() => Promise<typeof Salut>>().mockRejectedValueOnce(new Error('hors ligne')).mockResolvedValue(Salut);
    const Differe = differer(charger, 'Formation hors ligne');
    await Differe.precharger(); // a failed early fetch stays quiet
    await Differe.precharger();
    expect(charger).toHaveBeenCalledTimes(2);
    montage = await monter(
      <>
        <Differe nom="Aline" />
        <Differe nom="Junior" />
      </>,
    );
    await laisserFinir();
    expect(charger).toHaveBeenCalledTimes(2);
    expect([...montage.conteneur.querySelectorAll('[data-testid="salut"]')].map((p) => p.textContent)).toEqual([
      'Bonjour Aline',
      'Bonjour Junior',
    ]);
  });

  it('leaves an error thrown while drawing the screen to the barriers above', async () => {
    function Casse(): never {
      throw new Error("l'écran a cassé");
    }
    const Differe = differer(() => Promise.resolve(Casse), 'Journal');
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    montage = await monter(
      <Barriere>
        <Differe />
      </Barriere>,
    );
    await laisserFinir();
    expect(montage.par('barriere-du-dessus').textContent).toBe("Error: l'écran a cassé");
    expect(montage.peutEtre('erreur-chargement')).toBeNull();
  });
});
