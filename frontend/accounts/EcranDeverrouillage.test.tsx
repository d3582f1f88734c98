// @vitest-environment jsdom
import { pbkdf2Sync } from 'node:crypto';
import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { attendreRendu } from '../testing/monter';
import type { Compte } from './Compte';
import { EcranDeverrouillage } from './EcranDeverrouillage';

/** Only accounts that the test unlocks get a real PIN hash. */
function compte(identifiant: string, pin: string | null, actif = true): Compte {
  const sel = '5a'.repeat(16);
  return {
    id: `id-${identifiant}`,
    identifiant,
    nom_affiche: identifiant,
    nom_complet: `Famille ${identifiant}`,
    role: 'proprietaire',
    sel_hex: sel,
    pin_hash_hex: pin ? pbkdf2Sync(pin, Buffer.from(sel, 'hex'), 600000, 32, 'sha256').toString('hex') : '0'.repeat(64),
    actif,
    cree_le: '2025-01-01T00:00:00.000Z',
  };
}

const admin = compte('Admin', '246802');

let conteneur: HTMLDivElement;
let racine: Root;

beforeEach(() => {
  localStorage.clear();
  conteneur = document.createElement('div');
  document.body.append(conteneur);
  racine = createRoot(conteneur);
});
afterEach(() => {
  act(() => racine.unmount());
  conteneur.remove();
});

const par = <T extends HTMLElement>(testId: string) => conteneur.querySelector<T>(`[data-testid="${testId}"]`);
const pointsPleins = () => conteneur.querySelectorAll('.vontar-deverrouillage-point-plein').length;

function afficher(comptes: Compte[], raisonVerrouillage = '', onConnecte = vi.fn()) {
  act(() =>
    racine.render(<EcranDeverrouillage comptes={comptes} raisonVerrouillage={raisonVerrouillage} onConnecte={onConnecte} />),
  );
  return onConnecte;
}

/** Types into a controlled field the way a browser does. */
function saisir(champ: HTMLInputElement | HTMLSelectElement | null, valeur: string) {
  if (!champ) throw new Error('champ absent');
  const proto = champ instanceof HTMLSelectElement ? HTMLSelectElement.prototype : HTMLInputElement.prototype;
  act(() => {
    Object.getOwnPropertyDescriptor(proto, 'value')!.set!.call(champ, valeur);
    champ.dispatchEvent(new Event(champ instanceof HTMLSelectElement ? 'change' : 'input', { bubbles: true }));
  });
}

function soumettre() {
  act(() => par<HTMLButtonElement>('bouton-deverrouiller')!.click());
}

describe('local unlock screen', () => {
  it.each([
    ['', 'Session verrouillée — Déverrouillage local par PIN'],
    ['Session verrouillée manuellement.', 'Session verrouillée manuellement.'],
  ])('shows the lock reason %j', (raison, texte) => {
    afficher([admin], raison);
    expect(par('raison-verrouillage')!.textContent).toBe(texte);
    expect(conteneur.querySelector('h1.vontar-deverrouillage-titre')!.textContent).toBe('VONTAR Orvanel Pro');
  });

  it('offers a text field on the only active account, and a list of active accounts when there are several', () => {
    afficher([compte('paul', null, false), admin]);
    const champ = par<HTMLInputElement>('login-identifiant')!;
    expect([champ.tagName, champ.value]).toEqual(['INPUT', 'Admin']);

    afficher([admin, compte('paul', null, false), compte('marie', null)]);
    const liste = par<HTMLSelectElement>('login-identifiant')!;
    expect(liste.tagName).toBe('SELECT');
    expect(Array.from(liste.options, (o) => [o.value, o.textContent])).toEqual([
      ['Admin', 'Famille Admin (Admin)'],
      ['marie', 'Famille marie (marie)'],
    ]);
  });

  it('fills one dot per digit and keeps digits only', () => {
    afficher([admin]);
    const pin = par<HTMLInputElement>('login-pin')!;
    expect([pin.type, pin.inputMode, pin.placeholder]).toEqual(['password', 'numeric', '••••••']);
    expect(par('progression-pin')!.textContent).toBe('Saisissez vos 6 chiffres');
    saisir(pin, '2a4 6');
    expect([pin.value, pointsPleins(), par('progression-pin')!.textContent]).toEqual(['246', 3, '3 / 6 chiffres saisis']);
    saisir(pin, '24680299');
    expect([pin.value, pointsPleins(), par('progression-pin')!.textContent]).toEqual([
      '246802',
      6,
      'PIN complet — prêt à déverrouiller',
    ]);
  });

  it('keeps the PIN after a refusal that did not check it', async () => {
    afficher([admin]);
    saisir(par('login-identifiant'), 'inconnu');
    saisir(par('login-pin'), '246802');
    soumettre();
    await attendreRendu(() =>
      expect(par('erreur-deverrouillage')?.textContent).toBe('Identifiant introuvable sur cet appareil.'),
    );
    expect(par<HTMLInputElement>('login-pin')!.value).toBe('246802');
    saisir(par('login-identifiant'), 'admin');
    expect(par('erreur-deverrouillage')).toBeNull();
  });

  it('empties the PIN after a wrong one, then unlocks with the right one typed in lower case', async () => {
    const onConnecte = afficher([admin]);
    saisir(par('login-identifiant'), 'admin');
    saisir(par('login-pin'), '135791');
    soumettre();
    expect(par<HTMLButtonElement>('bouton-deverrouiller')!.disabled).toBe(true);
    expect(par('bouton-deverrouiller')!.textContent).toBe('Vérification...');
    await attendreRendu(() => expect(par('erreur-deverrouillage')?.textContent).toBe('Code PIN incorrect. Veuillez réessayer.'));
    expect([par<HTMLInputElement>('login-pin')!.value, pointsPleins()]).toEqual(['', 0]);
    expect(par('bouton-deverrouiller')!.textContent).toBe("Déverrouiller l'application");

    saisir(par('login-pin'), '246802');
    expect(par('erreur-deverrouillage')).toBeNull();
    soumettre();
    await attendreRendu(() => expect(onConnecte).toHaveBeenCalledWith(admin));
    expect(onConnecte).toHaveBeenCalledTimes(1);
  });
});
