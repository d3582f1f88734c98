import { beforeEach, describe, expect, it } from 'vitest';
import { baseVide } from '../../../testing/baseVide';
import { base } from '../../../store/base';
import { genererExemples } from '../../../store/genererExemples';
import { octetsBase64 } from '../../../documents/output/enregistrerFichier';
import { exporterSauvegarde, messageRestauration, nomFichierSauvegarde, restaurerDepuisFichier } from './operationsSauvegarde';

const ROUNDS = 1000;

async function dump(): Promise<Record<string, unknown[]>> {
  const resultat: Record<string, unknown[]> = {};
  for (const table of base.tables) resultat[table.name] = await table.toArray();
  return resultat;
}

/** Exports through a saver that keeps the file's text, as the host would write it. */
async function fichierExporte(phrase: string): Promise<{ texte: string; nom: string; message: string }> {
  let texte = '';
  let nom = '';
  const { message } = await exporterSauvegarde(
    { nomOrganisme: 'Famille Ibara' },
    phrase,
    async (n, type, b64) => {
      expect(type).toBe('application/json');
      nom = n;
      texte = new TextDecoder().decode(octetsBase64(b64));
      return { ok: true, chemin: `/docs/${n}`, message: `Fichier enregistré dans : /docs/${n}` };
    },
    ROUNDS,
  );
  return { texte, nom, message };
}

beforeEach(async () => {
  await baseVide();
  await genererExemples('awa');
});

describe('backup file', () => {
  it('is named and worded as the settings show it, and restores', async () => {
    expect(nomFichierSauvegarde(1797181318108)).toBe('qzv-sauvegarde-1797181318108.vontar.json');
    const { texte, nom, message } = await fichierExporte('phrase-juste');
    expect(nom).toMatch(/^qzv-sauvegarde-\d+\.vontar\.json$/);
    expect(message).toBe(`Sauvegarde chiffrée AES-256-GCM créée. Fichier enregistré dans : /docs/${nom}`);
    // Two-space indentation: every byte value on its own line.
    expect(texte.split('\n')[1]).toBe('  "version": 1,');
    const resultat = await restaurerDepuisFichier(texte, 'phrase-juste', 'awa');
    expect(messageRestauration(resultat)).toBe('Sauvegarde restaurée : 5 module(s), 15 fiche(s).');
  });

  it('leaves every store, the identity and the journal unchanged when the file cannot be restored', async () => {
    const { texte } = await fichierExporte('phrase-juste');
    const enveloppe = JSON.parse(texte) as { donnees: number[] };
    enveloppe.donnees[10] = (enveloppe.donnees[10]! + 1) % 256;
    const cas: [string, string, string][] = [
      ['wrong passphrase', texte, 'phrase-fausse'],
      ['one altered byte', JSON.stringify(enveloppe, null, 2), 'phrase-juste'],
      ['truncated file', texte.slice(0, Math.floor(texte.length / 2)), 'phrase-juste'],
      ['not JSON', 'ceci n’est pas une sauvegarde', 'phrase-juste'],
    ];
    await base.parametres.put({ cle: 'structure', valeur: { nomOrganisme: 'Actuelle' } });
    const avant = await dump();
    for (const [nom, fichier, phrase] of cas) {
      await expect(restaurerDepuisFichier(fichier, phrase, 'awa'), nom).rejects.toThrow();
      expect(await dump(), nom).toEqual(avant);
    }
  });
});
