import { beforeEach, describe, expect, it } from 'vitest';
import type { Invitation } from '../../accounts/invitations/Invitation';
import { statutParDefaut } from '../../host/StatutServeur';
import { base } from '../../store/base';
import { baseVide } from '../../testing/baseVide';
import { bureauDouble } from '../../testing/hotesDoubles';
import { basculerPartage, MESSAGE_ARRET, MESSAGE_SANS_HOTE } from './basculerPartage';

const actif = { actif: true, ip: '192.168.1.20', port: 47820, url_base: 'http://192.168.1.20:47820/', sessions: [], revision: 1 };
const invitation = { code: '012345', lien_local: 'http://127.0.0.1:47820/rejoindre-equipe?invite=012345' } as Invitation;
const journal = async () =>
  (await base.journal.orderBy('horodatage').toArray()).map((e) => [e.utilisateur, e.action, e.cible, e.details]);

beforeEach(baseVide);

describe('basculerPartage', () => {
  it('starts the server with a fresh snapshot, rebuilds the shown link on its address and journals it', async () => {
    const { portee, appels } = bureauDouble({ demarrer_serveur_wifi: JSON.stringify(actif) });
    const bascule = await basculerPartage({
      statut: statutParDefaut(),
      auteur: 'awa',
      invitationCourante: invitation,
      construire: async () => '{"instantane":1}',
      portee,
    });
    expect(appels).toEqual([['demarrer_serveur_wifi', { port: 47820, snapshotJson: '{"instantane":1}' }]]);
    expect(bascule.statut).toEqual(actif);
    expect(bascule.invitationCourante?.lien_local).toBe('http://192.168.1.20:47820/rejoindre-equipe?invite=012345');
    expect(bascule.message).toBe(
      "Partage Wi-Fi local actif sur http://192.168.1.20:47820/. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation.",
    );
    expect(await journal()).toEqual([['awa', 'DEMARRAGE_WIFI_LOCAL', 'http://192.168.1.20:47820/', 'actif']]);
  });

  it('stops a running server and comes back to the default status', async () => {
    const { portee } = bureauDouble();
    const bascule = await basculerPartage({
      statut: actif,
      auteur: '',
      invitationCourante: null,
      construire: async () => '',
      portee,
    });
    expect([bascule.statut, bascule.message]).toEqual([statutParDefaut(), MESSAGE_ARRET]);
    expect(await journal()).toEqual([['proprietaire', 'ARRET_WIFI_LOCAL', 'serveur_lan', 'arrete']]);
  });

  const echecs: [string, typeof actif][] = [
    ['demarrer_serveur_wifi', statutParDefaut() as typeof actif],
    ['arreter_serveur_wifi', actif],
  ];
  it.each(echecs)('keeps the status and journals nothing when %s fails', async (commande, statut) => {
    const { portee } = bureauDouble({}, { [commande]: 'Port 47820 déjà utilisé.' });
    const bascule = await basculerPartage({
      statut,
      auteur: 'awa',
      invitationCourante: invitation,
      construire: async () => '{}',
      portee,
    });
    expect(bascule).toEqual({
      statut,
      message: 'Impossible de basculer le serveur Wi-Fi local : Port 47820 déjà utilisé.',
      invitationCourante: invitation,
    });
    expect(await journal()).toEqual([]);
  });

  it('starts nothing in a plain browser', async () => {
    let construit = false;
    const construire = async () => ((construit = true), '{}');
    const bascule = await basculerPartage({
      statut: statutParDefaut(),
      auteur: 'awa',
      invitationCourante: null,
      construire,
      portee: {},
    });
    expect([bascule.message, construit]).toEqual([MESSAGE_SANS_HOTE, false]);
  });
});
