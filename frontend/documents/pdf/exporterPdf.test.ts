import { afterEach, describe, expect, it, vi } from 'vitest';
import { bureauDouble } from '../../testing/hotesDoubles';
import { STRUCTURE_DEFAUT } from '../identity/Structure';
import type { DescriptionDocument } from '../model/DescriptionDocument';
import { exporterPdf } from './exporterPdf';

const DESCRIPTION: DescriptionDocument = {
  typeDocument: 'liste',
  titre: 'État — Invités',
  dateDocument: '13/12/2026',
  structure: STRUCTURE_DEFAUT,
  entetes: ['Nom'],
  lignes: [['Awa']],
  alignements: ['left'],
  signable: false,
  orientation: 'landscape',
};

afterEach(() => {
  delete (globalThis as Record<string, unknown>).__VONTAR_PONT__;
});

describe('exporterPdf', { timeout: 60_000 }, () => {
  it.each([
    ['module2-landscape-1', 'module2-landscape-1.pdf'],
    ['etat.pdf', 'etat.pdf'],
    ['ETAT.PDF', 'ETAT.PDF'],
  ])('saves %s as %s through the desktop host, a PDF of the description', async (nom, attendu) => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const { portee, appels } = bureauDouble({ enregistrer_fichier_local: `/home/u/Documents/VONTAR Orvanel Pro/${attendu}` });
    Object.assign(globalThis, portee);

    const resultat = await exporterPdf(DESCRIPTION, nom, true);

    expect(resultat).toMatchObject({
      ok: true,
      chemin: `/home/u/Documents/VONTAR Orvanel Pro/${attendu}`,
      message: `Fichier enregistré dans : /home/u/Documents/VONTAR Orvanel Pro/${attendu}`,
    });
    expect(resultat.definition.pageOrientation).toBe('landscape');
    const [[commande, args]] = appels as [[string, { nomFichier: string; contenuBase64: string; ouvrirApres: boolean }]];
    expect(commande).toBe('enregistrer_fichier_local');
    expect(args).toMatchObject({ nomFichier: attendu, ouvrirApres: true });
    expect(Buffer.from(args.contenuBase64, 'base64').subarray(0, 5).toString('latin1')).toBe('%PDF-');
  });

  it('reports the saver’s failure', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const { portee } = bureauDouble({}, { enregistrer_fichier_local: 'Disque plein' });
    Object.assign(globalThis, portee);
    await expect(exporterPdf(DESCRIPTION, 'etat')).resolves.toMatchObject({
      ok: false,
      message: "Échec d'enregistrement Windows : Disque plein",
    });
  });
});
