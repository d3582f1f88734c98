import { describe, expect, it } from 'vitest';
import type { Portee } from '../../host/porteeGlobale';
import { androidDouble, bureauDouble } from '../../testing/hotesDoubles';
import { lienWhatsApp, MESSAGE_WHATSAPP_OUVERT, ouvrirWhatsApp } from './ouvrirWhatsApp';

const SUPPORT = '242064812739';

describe('WhatsApp link', () => {
  it.each([
    ['+242 06 123 45 67', '242061234567'],
    ['(00) 33-6', '00336'],
    ['', SUPPORT],
    ['pas de numéro', SUPPORT],
    [undefined, SUPPORT],
  ])('sends %j to %s', (numero, chiffres) => {
    expect(lienWhatsApp('x', numero)).toBe(`https://wa.me/${chiffres}?text=x`);
  });

  it('carries the whole message in its text parameter', () => {
    const texte = '*Famille — Invité*\n- Montant : 1 500 FCFA & plus?#';
    expect(new URL(lienWhatsApp(texte, '1')).searchParams.get('text')).toBe(texte);
  });
});

describe('WhatsApp opener', () => {
  function fenetre() {
    const ouvertures: unknown[][] = [];
    return { ouvertures, open: (...args: unknown[]) => void ouvertures.push(args) };
  }

  it('asks the desktop host to open the link', async () => {
    const { portee, appels } = bureauDouble();
    const resultat = await ouvrirWhatsApp('Bonjour', '+242 06 000 00 01', portee);
    expect(resultat).toEqual({ ok: true, url: 'https://wa.me/242060000001?text=Bonjour', message: MESSAGE_WHATSAPP_OUVERT });
    expect(appels).toEqual([['ouvrir_url_externe', { url: resultat.url }]]);
  });

  it('asks the Android host otherwise', async () => {
    const { portee, appels } = androidDouble();
    await ouvrirWhatsApp('Bonjour', undefined, portee);
    expect(appels).toEqual([['openWhatsApp', { url: `https://wa.me/${SUPPORT}?text=Bonjour` }]]);
  });

  it('falls through a failing host to a new window without opener or referrer', async () => {
    const f = fenetre();
    const { portee } = bureauDouble({}, { ouvrir_url_externe: 'Lien non autorisé.' });
    const resultat = await ouvrirWhatsApp('Bonjour', '1', { ...portee, open: f.open });
    expect(resultat.ok).toBe(true);
    expect(resultat.message).toBe("WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp.");
    expect(f.ouvertures).toEqual([['https://wa.me/1?text=Bonjour', '_blank', 'noopener,noreferrer']]);
  });

  it('says so when no way of opening the link is left', async () => {
    const portee: Portee = {
      open: () => {
        throw new Error('fenêtres bloquées');
      },
    };
    await expect(ouvrirWhatsApp('Bonjour', '1', portee)).resolves.toEqual({
      ok: false,
      url: 'https://wa.me/1?text=Bonjour',
      message: "Impossible d'ouvrir WhatsApp : fenêtres bloquées",
    });
  });
});
