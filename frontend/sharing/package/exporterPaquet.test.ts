import { beforeEach, describe, expect, it } from 'vitest';
import { supprimerFiches } from '../../store/enregistrerFiche';
import { baseVide } from '../../testing/baseVide';
import { bureauDouble } from '../../testing/hotesDoubles';
import type { PaquetSync } from '../types';
import { exporterPaquet } from './exporterPaquet';

beforeEach(baseVide);

describe('exporterPaquet', () => {
  it('saves the package as indented JSON under its dated name, without opening it', async () => {
    await supprimerFiches('budget_mariage', ['b1', 'b2'], 'awa');
    const { portee, appels } = bureauDouble({ enregistrer_fichier_local: '/home/awa/Documents/VONTAR Orvanel Pro/sync.json' });
    const avant = Date.now();

    expect(await exporterPaquet(portee)).toBe(
      'Paquet de synchronisation exporté (incluant 2 suppression(s)). Fichier enregistré dans : /home/awa/Documents/VONTAR Orvanel Pro/sync.json',
    );
    const [[commande, args]] = appels as [[string, { nomFichier: string; contenuBase64: string; ouvrirApres: boolean }]];
    expect([commande, args.ouvrirApres]).toEqual(['enregistrer_fichier_local', false]);
    const ms = Number(/^sync-qzv-(\d+)\.json$/.exec(args.nomFichier)?.[1]);
    expect(ms).toBeGreaterThanOrEqual(avant);
    const texte = new TextDecoder().decode(Uint8Array.from(atob(args.contenuBase64), (c) => c.charCodeAt(0)));
    const paquet = JSON.parse(texte) as PaquetSync;
    expect(texte).toBe(JSON.stringify(paquet, null, 2));
    expect([paquet.version_format, Date.parse(paquet.genere_le), paquet.tombstones.length]).toEqual([1, ms, 2]);
  });

  it("shows the file saver's message when the save fails", async () => {
    const { portee } = bureauDouble({}, { enregistrer_fichier_local: 'Disque plein.' });
    expect(await exporterPaquet(portee)).toBe("Échec d'enregistrement Windows : Disque plein.");
  });
});
