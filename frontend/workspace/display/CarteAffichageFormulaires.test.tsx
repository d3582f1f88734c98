// @vitest-environment jsdom
import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CarteAffichageFormulaires } from './CarteAffichageFormulaires';
import type { PreferencesFormulaire } from './lirePreferencesFormulaire';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const PREFS: PreferencesFormulaire = {
  hauteurChampPx: 48,
  espacementLibellePx: 6,
  personnaliseParUtilisateur: false,
  versionSchema: 2,
};

let conteneur: HTMLDivElement;
let racine: Root;

beforeEach(() => {
  conteneur = document.createElement('div');
  document.body.append(conteneur);
  racine = createRoot(conteneur);
});

afterEach(() => {
  act(() => racine.unmount());
  conteneur.remove();
});

function afficher(telephone: boolean, onChange = vi.fn()) {
  act(() =>
    racine.render(
      <CarteAffichageFormulaires preferences={PREFS} telephone={telephone} onChange={onChange}>
        <button type="button" data-testid="btn-enfant">
          Sauvegarder
        </button>
      </CarteAffichageFormulaires>,
    ),
  );
  return onChange;
}

const parTestId = (id: string) => conteneur.querySelector(`[data-testid="${id}"]`) as HTMLElement;

/** Sets a range input's value the way React sees a user change. */
function glisser(curseur: HTMLInputElement, valeur: number) {
  const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')?.set;
  act(() => {
    setter?.call(curseur, String(valeur));
    curseur.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

describe('CarteAffichageFormulaires', () => {
  it.each([
    [
      false,
      'Hauteur (48 px)',
      'Écart libellé (6 px)',
      'Saisie confortable 16 px — hauteur et espacement appliqués',
      'Rétablir les valeurs par défaut',
    ],
    [
      true,
      'Hauteur (48 dp)',
      'Écart libellé (6 dp)',
      'Saisie 40 dp / 2 dp — compacte et confortable',
      'Rétablir par défaut (40 dp / 2 dp)',
    ],
  ])('phone %s: shows its texts', (telephone, hauteur, ecart, exemple, reset) => {
    afficher(telephone);
    expect(conteneur.querySelector('h2')?.textContent).toBe('Affichage des formulaires, sauvegardes chiffrées et exemples');
    const libelles = [...conteneur.querySelectorAll('label')].map((l) => l.textContent);
    expect(libelles).toEqual([hauteur, ecart, 'Exemple de libellé']);
    const apercu = parTestId('apercu-reglages-form');
    expect(apercu.textContent).toContain('Aperçu immédiat (mémorisé pour votre compte)');
    const saisie = apercu.querySelector('input') as HTMLInputElement;
    expect(saisie.readOnly).toBe(true);
    expect(saisie.value).toBe(exemple);
    expect(parTestId('btn-reset-reglages-form').textContent).toBe(reset);
    expect(parTestId('btn-enfant')).not.toBeNull();
  });

  it('gives the slider ranges', () => {
    afficher(false);
    const hauteur = parTestId('slider-hauteur-champs') as HTMLInputElement;
    const ecart = parTestId('slider-espacement-libelle') as HTMLInputElement;
    expect([hauteur.min, hauteur.max, hauteur.value]).toEqual(['40', '56', '48']);
    expect([ecart.min, ecart.max, ecart.value]).toEqual(['2', '16', '6']);
  });

  it('reports each slider change at once', () => {
    const onChange = afficher(false);
    glisser(parTestId('slider-hauteur-champs') as HTMLInputElement, 52);
    expect(onChange).toHaveBeenLastCalledWith({ ...PREFS, hauteurChampPx: 52 });
    glisser(parTestId('slider-espacement-libelle') as HTMLInputElement, 12);
    expect(onChange).toHaveBeenLastCalledWith({ ...PREFS, espacementLibellePx: 12 });
  });

  it.each([
    [false, 44, 8],
    [true, 40, 2],
  ])('phone %s: the reset gives %s/%s', (telephone, h, e) => {
    const onChange = afficher(telephone);
    act(() => parTestId('btn-reset-reglages-form').click());
    expect(onChange).toHaveBeenLastCalledWith({
      hauteurChampPx: h,
      espacementLibellePx: e,
      personnaliseParUtilisateur: false,
      versionSchema: 2,
    });
  });
});
