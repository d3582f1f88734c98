import { describe, expect, it } from 'vitest';
import { androidDouble, bureauDouble } from '../../testing/hotesDoubles';
import { partagerFichier } from './partagerFichier';

describe('file sharer', () => {
  it('opens the Android share sheet, titled with the file name when no title is given', async () => {
    const { portee, appels } = androidDouble();
    await expect(partagerFichier('module1-portrait.pdf', 'application/pdf', 'QUJD', '', portee)).resolves.toEqual({
      ok: true,
      message: 'Fenêtre de partage Android ouverte.',
    });
    expect(appels).toEqual([
      [
        'shareFile',
        {
          filename: 'module1-portrait.pdf',
          mimeType: 'application/pdf',
          base64: 'QUJD',
          title: 'module1-portrait.pdf',
          folder: 'VONTAR Orvanel Pro',
        },
      ],
    ]);
  });

  it('reports a failed share sheet', async () => {
    const { portee } = androidDouble({}, { shareFile: 'aucune application' });
    await expect(partagerFichier('a.pdf', 'application/pdf', 'QUJD', 'Titre', portee)).resolves.toEqual({
      ok: false,
      message: 'Partage Android impossible : aucune application',
    });
  });

  it('saves the file elsewhere and says where it is', async () => {
    const { portee, appels } = bureauDouble({ enregistrer_fichier_local: '/docs/VONTAR Orvanel Pro/a.pdf' });
    await expect(partagerFichier('a.pdf', 'application/pdf', 'QUJD', 'Titre', portee)).resolves.toEqual({
      ok: true,
      message: 'Fichier prêt à partager : /docs/VONTAR Orvanel Pro/a.pdf',
    });
    expect(appels[0]![0]).toBe('enregistrer_fichier_local');

    const refus = bureauDouble({}, { enregistrer_fichier_local: 'Écriture fichier impossible : disque plein' });
    await expect(partagerFichier('a.pdf', 'application/pdf', 'QUJD', '', refus.portee)).resolves.toEqual({
      ok: false,
      message: "Échec d'enregistrement Windows : Écriture fichier impossible : disque plein",
    });
  });

  it('saves through the plugin on an Android host without a share sheet', async () => {
    const { portee, appels } = androidDouble({ saveFile: { path: '/sdcard/a.pdf' } }, {}, ['shareFile']);
    expect((await partagerFichier('a.pdf', 'application/pdf', 'QUJD', '', portee)).message).toBe(
      'Fichier prêt à partager : /sdcard/a.pdf',
    );
    expect(appels.map(([nom]) => nom)).toEqual(['saveFile']);
  });
});
