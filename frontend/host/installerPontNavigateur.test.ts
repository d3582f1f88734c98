import { describe, expect, it } from 'vitest';
import { pontBureau } from './pontBureau';
import { CLE_STOCKAGE_PONT, capturerCle, installerPontNavigateur } from './installerPontNavigateur';
import type { Portee } from './porteeGlobale';

const CLE = 'a1'.repeat(32);

function page(adresse: string, stockage = new Map<string, string>()) {
  const url = new URL(adresse);
  const remplacements: string[] = [];
  const appels: { url: string; init: RequestInit }[] = [];
  let reponse: () => Promise<Response> = () => Promise.resolve(Response.json({ ok: true, valeur: '/chemin' }));
  const portee: Portee = {
    location: { origin: url.origin, hash: url.hash, pathname: url.pathname, search: url.search, href: url.href },
    history: { state: null, replaceState: (_d, _t, u) => void remplacements.push(String(u)) },
    sessionStorage: {
      getItem: (k) => stockage.get(k) ?? null,
      setItem: (k, v) => void stockage.set(k, v),
      removeItem: (k) => void stockage.delete(k),
    },
    fetch: ((u: string, init: RequestInit) => (appels.push({ url: u, init }), reponse())) as typeof fetch,
  };
  return { portee, stockage, remplacements, appels, repondre: (r: () => Promise<Response>) => (reponse = r) };
}

describe('browser-mode bridge', () => {
  it('moves the key from the address to sessionStorage and strips it from the visible address', () => {
    const p = page(`http://127.0.0.1:47819/?v=1#cle=${CLE}&ecran=accueil`);
    expect(capturerCle(p.portee)).toBe(CLE);
    expect(p.stockage.get(CLE_STOCKAGE_PONT)).toBe(CLE);
    expect(p.remplacements).toEqual(['/?v=1#ecran=accueil']);
  });

  it('keeps working after a reload, when the key is no longer in the address', () => {
    const stockage = new Map([[CLE_STOCKAGE_PONT, CLE]]);
    const p = page('http://127.0.0.1:47819/', stockage);
    expect(installerPontNavigateur(p.portee)).toBe(true);
    expect(p.remplacements).toEqual([]);
    expect(pontBureau(p.portee)).not.toBeNull();
  });

  it.each([
    ['no key at all', 'http://192.168.1.20:47820/'],
    ['a key of the wrong form', 'http://127.0.0.1:47819/#cle=abc'],
    ['an upper-case key', `http://127.0.0.1:47819/#cle=${CLE.toUpperCase()}`],
  ])('installs nothing with %s', (_nom, adresse) => {
    const p = page(adresse);
    expect(installerPontNavigateur(p.portee)).toBe(false);
    expect(pontBureau(p.portee)).toBeNull();
    expect(p.stockage.size).toBe(0);
  });

  it('never replaces a bridge the window already provides', () => {
    const p = page(`http://127.0.0.1:47819/#cle=${CLE}`);
    const fenetre = { invoke: () => Promise.resolve('fenêtre') };
    p.portee.__VONTAR_PONT__ = fenetre;
    expect(installerPontNavigateur(p.portee)).toBe(false);
    expect(p.portee.__VONTAR_PONT__).toBe(fenetre);
  });

  it('sends each call with the key and decodes values and refusals', async () => {
    const p = page(`http://127.0.0.1:47819/#cle=${CLE}`);
    installerPontNavigateur(p.portee);
    const pont = pontBureau(p.portee)!;
    await expect(pont.invoke('enregistrer_fichier_local', { nomFichier: 'a.pdf' })).resolves.toBe('/chemin');
    expect(p.appels[0]!.url).toBe('/vontar-pont/invoquer');
    expect(p.appels[0]!.init.method).toBe('POST');
    expect((p.appels[0]!.init.headers as Record<string, string>)['X-Vontar-Cle']).toBe(CLE);
    expect(JSON.parse(String(p.appels[0]!.init.body))).toEqual({
      commande: 'enregistrer_fichier_local',
      arguments: { nomFichier: 'a.pdf' },
    });

    p.repondre(() => Promise.resolve(Response.json({ ok: true, valeur: null })));
    await expect(pont.invoke('ouvrir_url_externe', { url: 'https://wa.me/1' })).resolves.toBeNull();
    p.repondre(() => Promise.resolve(Response.json({ ok: false, erreur: 'Caractère base64 invalide' })));
    await expect(pont.invoke('enregistrer_fichier_local', {})).rejects.toBe('Caractère base64 invalide');
    p.repondre(() =>
      Promise.resolve(Response.json({ ok: false, erreur: 'Appel refusé : origine non autorisée.' }, { status: 403 })),
    );
    await expect(pont.invoke('x')).rejects.toBe('Appel refusé : origine non autorisée.');
    p.repondre(() => Promise.resolve(new Response('<html>', { status: 502 })));
    await expect(pont.invoke('x')).rejects.toBe("Réponse illisible de l'application VONTAR (statut 502).");
    p.repondre(() => Promise.reject(new TypeError('Failed to fetch')));
    await expect(pont.invoke('x')).rejects.toMatch(/^L'application VONTAR ne répond plus/);
  });
});
