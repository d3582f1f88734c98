// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';
import type { Structure } from '../../documents/identity/Structure';
import { CLE_BROUILLON_ASSISTANT, ecrireBrouillonAssistant } from './lireBrouillonAssistant';
import { ERREUR_IDENTIFIANT_VIDE, ERREUR_PIN, ETAT_INITIAL_ASSISTANT, type EtatAssistant } from './EtatAssistant';
import { MESSAGE_ECHEC_CREATION, soumettreAssistant, type ResultatTerminer } from './soumettreAssistant';

beforeEach(() => localStorage.clear());

/** Records what the shell receives and answers as told. */
function shell(reponse: ResultatTerminer | Error) {
  const appels: [string, string, Structure][] = [];
  const onTerminer = async (identifiant: string, pin: string, structure: Structure) => {
    appels.push([identifiant, pin, structure]);
    if (reponse instanceof Error) throw reponse;
    return reponse;
  };
  return { appels, onTerminer };
}

const etat = (modification: Partial<EtatAssistant> = {}): EtatAssistant => ({ ...ETAT_INITIAL_ASSISTANT, ...modification });

describe('soumettreAssistant', () => {
  it('hands over the trimmed identifier with its case, the PIN and the identity, then clears the draft', async () => {
    const s = etat({ identifiant: '  Mireille.N ', pin: '048213', etape: 2, paysCode: 'CD', signataireFonction: '' });
    ecrireBrouillonAssistant(s);
    const { appels, onTerminer } = shell({ ok: true });
    expect(await soumettreAssistant(s, onTerminer)).toBe('');
    expect(appels).toHaveLength(1);
    const [identifiant, pin, structure] = appels[0]!;
    expect([identifiant, pin]).toEqual(['Mireille.N', '048213']);
    expect(structure).toMatchObject({ paysCode: 'CD', devise: 'CDF', signataireFonction: 'Le Responsable' });
    expect(localStorage.getItem(CLE_BROUILLON_ASSISTANT)).toBeNull();
  });

  it('submits from step 1 with the step 2 values as they stand', async () => {
    const { appels, onTerminer } = shell({ ok: true });
    await soumettreAssistant(etat({ pin: '111111' }), onTerminer);
    expect(appels[0]![2]).toMatchObject({
      nomOrganisme: 'Mon Entreprise',
      villeSignature: 'Brazzaville',
      signataireFonction: 'Le Directeur',
    });
  });

  it.each<[string, Partial<EtatAssistant>, string]>([
    ['an empty identifier', { identifiant: ' ', pin: '048213' }, ERREUR_IDENTIFIANT_VIDE],
    ['a five-digit PIN', { pin: '12345' }, ERREUR_PIN],
    ['an empty PIN', { pin: '' }, ERREUR_PIN],
  ])('refuses %s without calling the shell, keeping the draft', async (_cas, modification, message) => {
    const s = etat(modification);
    ecrireBrouillonAssistant(s);
    const { appels, onTerminer } = shell({ ok: true });
    expect(await soumettreAssistant(s, onTerminer)).toBe(message);
    expect(appels).toHaveLength(0);
    expect(localStorage.getItem(CLE_BROUILLON_ASSISTANT)).not.toBeNull();
  });

  it.each<[string, ResultatTerminer | Error, string]>([
    [
      'a refusal with its message',
      { ok: false, message: 'Un compte existe déjà sur cet appareil.' },
      'Un compte existe déjà sur cet appareil.',
    ],
    ['a refusal without message', { ok: false }, MESSAGE_ECHEC_CREATION],
    ['a thrown error', new Error('QuotaExceededError'), MESSAGE_ECHEC_CREATION],
  ])('shows %s and keeps the draft', async (_cas, reponse, message) => {
    const s = etat({ pin: '048213', etape: 2, nomOrganisme: 'Famille Ngoma' });
    ecrireBrouillonAssistant(s);
    expect(await soumettreAssistant(s, shell(reponse).onTerminer)).toBe(message);
    expect(JSON.parse(localStorage.getItem(CLE_BROUILLON_ASSISTANT) ?? '{}')).toMatchObject({
      nomOrganisme: 'Famille Ngoma',
      etape: 2,
    });
  });
});
