// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { cliquer, laisserFinir, monter, saisir, type Montage } from '../../testing/monter';
import type { Structure } from '../../documents/identity/Structure';
import { AssistantDemarrage } from './AssistantDemarrage';
import { CLE_BROUILLON_ASSISTANT } from './lireBrouillonAssistant';
import type { ResultatTerminer } from './soumettreAssistant';

let montage: Montage | undefined;
beforeEach(() => localStorage.clear());
afterEach(async () => {
  await montage?.demonter();
  montage = undefined;
});

/** A shell that answers each call with the next answer of the list. */
function shell(...reponses: ResultatTerminer[]) {
  const appels: [string, string, Structure][] = [];
  const onTerminer = async (identifiant: string, pin: string, structure: Structure) => {
    appels.push([identifiant, pin, structure]);
    return reponses[appels.length - 1] ?? { ok: true };
  };
  return { appels, onTerminer };
}

const champ = (m: Montage, testId: string) => m.par<HTMLInputElement>(testId);
const brouillon = () => JSON.parse(localStorage.getItem(CLE_BROUILLON_ASSISTANT) ?? 'null') as Record<string, unknown> | null;

describe('AssistantDemarrage', () => {
  it('starts on step 1 with the initial values', async () => {
    montage = await monter(<AssistantDemarrage onTerminer={shell().onTerminer} />);
    expect(montage.par('etape-assistant').textContent).toContain('Étape 1 sur 2');
    expect(champ(montage, 'champ-identifiant').value).toBe('proprietaire');
    expect(champ(montage, 'champ-pin').value).toBe('');
    expect(montage.par<HTMLSelectElement>('champ-pays').value).toBe('CG');
    expect(montage.conteneur.querySelectorAll('#init-pays option')).toHaveLength(13);
    expect(montage.peutEtre('bouton-precedent')).toBeNull();
  });

  it('keeps digits only in the PIN and never drafts it', async () => {
    montage = await monter(<AssistantDemarrage onTerminer={shell().onTerminer} />);
    await saisir(champ(montage, 'champ-identifiant'), 'Mireille');
    await saisir(champ(montage, 'champ-pin'), '04a8 21-39');
    expect(champ(montage, 'champ-pin').value).toBe('048213');
    await saisir(montage.par<HTMLSelectElement>('champ-pays'), 'CD');
    expect(localStorage.getItem(CLE_BROUILLON_ASSISTANT)).not.toContain('048213');
    expect(brouillon()).toMatchObject({ identifiant: 'Mireille', paysCode: 'CD', etape: 1 });
  });

  it('comes back to step 2 after a reload, with what was typed and an empty PIN', async () => {
    montage = await monter(<AssistantDemarrage onTerminer={shell().onTerminer} />);
    await saisir(champ(montage, 'champ-identifiant'), 'Mireille');
    await saisir(champ(montage, 'champ-pin'), '048213');
    await saisir(montage.par<HTMLSelectElement>('champ-pays'), 'GA');
    await cliquer(montage.par('bouton-configurer-structure'));
    await saisir(champ(montage, 'champ-nom-organisme'), 'Famille Ngoma');
    await saisir(champ(montage, 'champ-ville-signature'), 'Libreville');
    await saisir(champ(montage, 'champ-signataire-nom'), 'Mireille Ngoma');
    await saisir(champ(montage, 'champ-signataire-fonction'), 'Présidente');
    await montage.demonter();

    montage = await monter(<AssistantDemarrage onTerminer={shell().onTerminer} />);
    expect(montage.par('etape-assistant').textContent).toContain('Étape 2 sur 2');
    expect(champ(montage, 'champ-nom-organisme').value).toBe('Famille Ngoma');
    expect(champ(montage, 'champ-ville-signature').value).toBe('Libreville');
    expect(champ(montage, 'champ-signataire-nom').value).toBe('Mireille Ngoma');
    expect(champ(montage, 'champ-signataire-fonction').value).toBe('Présidente');
    await cliquer(montage.par('bouton-precedent'));
    expect(champ(montage, 'champ-identifiant').value).toBe('Mireille');
    expect(champ(montage, 'champ-pin').value).toBe('');
    expect(montage.par<HTMLSelectElement>('champ-pays').value).toBe('GA');
  });

  it('refuses a PIN error from step 2 and stays there', async () => {
    const { appels, onTerminer } = shell();
    montage = await monter(<AssistantDemarrage onTerminer={onTerminer} />);
    await cliquer(montage.par('bouton-configurer-structure'));
    await cliquer(montage.par('bouton-creer-proprietaire'));
    expect(montage.par('erreur-assistant').textContent).toBe('Le code PIN doit comporter exactement 6 chiffres.');
    expect(montage.par('etape-assistant').textContent).toContain('Étape 2 sur 2');
    expect(appels).toHaveLength(0);
  });

  it('shows the shell refusal, keeps what was typed, and succeeds on the next try', async () => {
    const { appels, onTerminer } = shell({ ok: false, message: 'Enregistrement du compte impossible.' }, { ok: true });
    montage = await monter(<AssistantDemarrage onTerminer={onTerminer} />);
    await saisir(champ(montage, 'champ-identifiant'), '  Mireille ');
    await saisir(champ(montage, 'champ-pin'), '048213');
    await cliquer(montage.par('bouton-creer-proprietaire'));
    await laisserFinir();
    expect(montage.par('erreur-assistant').textContent).toBe('Enregistrement du compte impossible.');
    expect(champ(montage, 'champ-identifiant').value).toBe('  Mireille ');
    expect(champ(montage, 'champ-pin').value).toBe('048213');
    expect(brouillon()).not.toBeNull();

    await cliquer(montage.par('bouton-creer-proprietaire'));
    await laisserFinir();
    expect(montage.peutEtre('erreur-assistant')).toBeNull();
    expect(appels.map(([id, pin]) => [id, pin])).toEqual([
      ['Mireille', '048213'],
      ['Mireille', '048213'],
    ]);
    expect(localStorage.getItem(CLE_BROUILLON_ASSISTANT)).toBeNull();
  });

  it('hands over one account creation however often the button is pressed while it runs', async () => {
    let terminer: (r: ResultatTerminer) => void = () => {};
    let appels = 0;
    const onTerminer = () => {
      appels++;
      return new Promise<ResultatTerminer>((resolve) => (terminer = resolve));
    };
    montage = await monter(<AssistantDemarrage onTerminer={onTerminer} />);
    await saisir(champ(montage, 'champ-pin'), '048213');
    const bouton = montage.par<HTMLButtonElement>('bouton-creer-proprietaire');
    await cliquer(bouton);
    expect(bouton.disabled).toBe(true);
    await cliquer(bouton);
    terminer({ ok: true });
    await laisserFinir();
    expect(appels).toBe(1);
  });
});
