// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { androidDouble, bureauDouble } from '../../testing/hotesDoubles';
import { enregistrerFichier, nomDossierApplication } from './enregistrerFichier';

const PDF = btoa('%PDF-1.7 \u00e9\u0000\u00ff');

// jsdom's Blob has no arrayBuffer(); its FileReader reads it.
function octetsDe(blob: Blob): Promise<Uint8Array> {
  return new Promise((resoudre, rejeter) => {
    const lecteur = new FileReader();
    lecteur.onload = () => resoudre(new Uint8Array(lecteur.result as ArrayBuffer));
    lecteur.onerror = () => rejeter(lecteur.error);
    lecteur.readAsArrayBuffer(blob);
  });
}

describe('folder name', () => {
  it.each([
    ['VONTAR Orvanel Pro', 'VONTAR Orvanel Pro'],
    ['  Événements & Fêtes: 2027/v2 ', 'Evenements  Fetes 2027v2'],
    ['Ma_Boîte-Pro', 'Ma_Boite-Pro'],
    ['«  »/..', 'VONTAR'],
  ])('%s → %s', (titre, nom) => {
    expect(nomDossierApplication(titre)).toBe(nom);
  });
});

describe('file saver on the desktop host', () => {
  it('writes through the host into the application folder and reports the path', async () => {
    const { portee, appels } = bureauDouble({ enregistrer_fichier_local: '/home/u/Documents/VONTAR Orvanel Pro/a.pdf' });
    await expect(enregistrerFichier('a.pdf', 'application/pdf', PDF, true, portee)).resolves.toEqual({
      ok: true,
      chemin: '/home/u/Documents/VONTAR Orvanel Pro/a.pdf',
      message: 'Fichier enregistré dans : /home/u/Documents/VONTAR Orvanel Pro/a.pdf',
    });
    expect(appels).toEqual([
      [
        'enregistrer_fichier_local',
        { dossierApp: 'VONTAR Orvanel Pro', nomFichier: 'a.pdf', contenuBase64: PDF, ouvrirApres: true },
      ],
    ]);
  });

  it('passes the host’s refusal on', async () => {
    const { portee } = bureauDouble({}, { enregistrer_fichier_local: 'Caractère base64 invalide' });
    await expect(enregistrerFichier('a.pdf', 'application/pdf', '!!', false, portee)).resolves.toEqual({
      ok: false,
      chemin: '',
      message: "Échec d'enregistrement Windows : Caractère base64 invalide",
    });
  });
});

describe('file saver on the Android host', () => {
  it('saves through the plugin', async () => {
    const { portee, appels } = androidDouble({ saveFile: { path: '/storage/Documents/a.csv' } });
    await expect(enregistrerFichier('a.csv', 'text/csv', PDF, false, portee)).resolves.toEqual({
      ok: true,
      chemin: '/storage/Documents/a.csv',
      message: 'Fichier enregistré dans : /storage/Documents/a.csv',
    });
    expect(appels).toEqual([
      ['saveFile', { filename: 'a.csv', mimeType: 'text/csv', base64: PDF, folder: 'VONTAR Orvanel Pro', openAfter: false }],
    ]);
  });

  it('reports the plugin’s error', async () => {
    const { portee } = androidDouble({}, { saveFile: 'stockage plein' });
    expect((await enregistrerFichier('a.pdf', 'application/pdf', PDF, false, portee)).message).toBe(
      "Échec d'enregistrement Android : stockage plein",
    );
  });
});

describe('file saver in a plain browser', () => {
  afterEach(() => {
    vi.useRealTimers();
    document.body.replaceChildren();
  });

  function navigateur() {
    const blobs = new Map<string, Blob>();
    const liberees: string[] = [];
    const clics: { download: string; href: string; attache: boolean }[] = [];
    document.addEventListener('click', (evenement) => {
      const lien = evenement.target as HTMLAnchorElement;
      clics.push({ download: lien.download, href: lien.getAttribute('href') ?? '', attache: lien.isConnected });
      evenement.preventDefault();
    });
    const URLDouble = {
      createObjectURL: (blob: Blob) => {
        const adresse = `blob:vontar/${blobs.size + 1}`;
        blobs.set(adresse, blob);
        return adresse;
      },
      revokeObjectURL: (adresse: string) => void liberees.push(adresse),
    };
    return { portee: { document, URL: URLDouble }, blobs, liberees, clics };
  }

  it('downloads the bytes under the file name, removes the link and releases the URL later', async () => {
    vi.useFakeTimers();
    const n = navigateur();
    await expect(enregistrerFichier('etat.pdf', 'application/pdf', PDF, false, n.portee)).resolves.toEqual({
      ok: true,
      chemin: 'etat.pdf',
      message: 'Fichier « etat.pdf » téléchargé.',
    });
    expect(n.clics).toEqual([{ download: 'etat.pdf', href: 'blob:vontar/1', attache: true }]);
    expect(document.querySelector('a')).toBeNull();
    expect(n.liberees).toEqual([]);
    vi.advanceTimersByTime(1500);
    expect(n.liberees).toEqual(['blob:vontar/1']);

    vi.useRealTimers();
    const blob = n.blobs.get('blob:vontar/1')!;
    expect(blob.type).toBe('application/pdf');
    expect(await octetsDe(blob)).toEqual(Uint8Array.from(atob(PDF), (c) => c.charCodeAt(0)));
  });

  it('reports content that is not base64 instead of downloading it', async () => {
    const n = navigateur();
    const resultat = await enregistrerFichier('a.pdf', 'application/pdf', 'pas du base64 !', false, n.portee);
    expect(resultat.ok).toBe(false);
    expect(resultat.message).toMatch(/^Échec du téléchargement : ./);
    expect(n.clics).toEqual([]);
  });
});
