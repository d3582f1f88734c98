import { describe, expect, it } from 'vitest';
import { heureLocale } from './heureLocale';
import type { Invitation } from './Invitation';
import { messageInvitation } from './messageInvitation';

// Built from local wall-clock parts, so the expected hours hold in any time zone.
const EXPIRATION = new Date(2026, 5, 1, 9, 5, 7);

const invitation: Invitation = {
  code: '000042',
  collaborateur_id: 'c-1',
  identifiant: 'awa',
  nom_complet: 'Awa Mabiala',
  telephone_whatsapp: '',
  lien_local: 'http://192.168.1.20:47820/rejoindre-equipe?invite=000042',
  cree_le: new Date(EXPIRATION.getTime() - 900000).toISOString(),
  expire_le: EXPIRATION.toISOString(),
  statut: 'active',
};

describe('invitation message', () => {
  it('is the 18 lines of the invitation, with the expiry in local time', () => {
    const texte = messageInvitation('VONTAR Orvanel Pro', invitation, 'Salle Mabiala 5G', 'Grâce Ngoma');
    expect(texte.split('\n')).toEqual([
      "*VONTAR | Invitation à rejoindre l'équipe*",
      '',
      'Bonjour *Awa Mabiala*,',
      '',
      'Votre accès collaborateur à *VONTAR Orvanel Pro* est prêt.',
      '',
      "*1. Rejoignez le Wi-Fi de l'équipe*",
      "Connectez votre appareil à Salle Mabiala 5G. L'appareil maître doit être allumé et le partage local actif.",
      '',
      '*2. Ouvrez votre invitation*',
      'http://192.168.1.20:47820/rejoindre-equipe?invite=000042',
      "Code d'invitation : *000042*",
      "Valable jusqu'à *09:05*, soit 15 minutes après sa génération.",
      '',
      '*3. Connectez-vous à votre compte*',
      "Sur « Rejoindre l'équipe », saisissez le code d'invitation. Sur « Connexion collaborateur », utilisez votre identifiant *awa*, votre mot de passe et votre PIN personnel à six chiffres.",
      '',
      'Si votre invitation a expiré, demandez-en une nouvelle à Grâce Ngoma.',
    ]);
  });

  it.each(['', '   '])('names the team network when the Wi-Fi name is %j', (nomWifi) => {
    expect(messageInvitation('T', invitation, nomWifi, 'P').split('\n')[7]).toBe(
      "Connectez votre appareil à le réseau Wi-Fi de l'équipe. L'appareil maître doit être allumé et le partage local actif.",
    );
  });
});

describe('local time', () => {
  it.each([
    [false, '09:05'],
    [true, '09:05:07'],
  ])('with seconds %s', (avecSecondes, texte) => {
    expect(heureLocale(EXPIRATION, avecSecondes)).toBe(texte);
    expect(heureLocale(EXPIRATION.getTime(), avecSecondes)).toBe(texte);
  });
});
