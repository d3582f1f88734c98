import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { serveurHttpDeTest, type Reponse, type ServeurDeTest } from '../../testing/serveurHttpDeTest';
import { detecterCollaborateur, type DetectionCollaborateur } from './detecterCollaborateur';

let serveur: ServeurDeTest;
beforeAll(async () => {
  serveur = await serveurHttpDeTest();
});
afterAll(() => serveur.fermer());

const INFO: Reponse = {
  corps: { mode_principal: true, app_nom: 'VONTAR Orvanel Pro', app_version: '1.0.1', structure_nom: 'Famille Awa', revision: 7 },
};
const complet: DetectionCollaborateur = {
  estSecondaire: true,
  app_nom: 'VONTAR Orvanel Pro',
  app_version: '1.0.1',
  structure_nom: 'Famille Awa',
  revision: 7,
  inviteParam: '',
};

interface Cas {
  cas: string;
  chemin?: string;
  recherche?: string;
  marqueur?: boolean;
  hote?: boolean;
  reponse?: Reponse;
  attendu: DetectionCollaborateur;
  /** Whether the information route is asked. */
  demande: boolean;
}

const CAS: Cas[] = [
  {
    cas: 'the owner window, marker or not',
    marqueur: true,
    hote: true,
    reponse: INFO,
    attendu: { estSecondaire: false, inviteParam: '' },
    demande: false,
  },
  {
    cas: 'a plain page without marker or link',
    reponse: INFO,
    attendu: { estSecondaire: false, inviteParam: '' },
    demande: false,
  },
  { cas: 'the served page whose server answers', marqueur: true, reponse: INFO, attendu: complet, demande: true },
  {
    cas: 'the served page whose info route fails',
    marqueur: true,
    reponse: { statut: 500 },
    attendu: { estSecondaire: false, inviteParam: '' },
    demande: true,
  },
  {
    cas: 'a join link whose info route fails',
    chemin: '/rejoindre-equipe',
    recherche: '?invite=%20004217%20',
    reponse: { statut: 503 },
    attendu: { estSecondaire: true, inviteParam: '004217' },
    demande: true,
  },
  {
    cas: 'a join link in the owner window',
    recherche: '?invite=12ab34',
    hote: true,
    reponse: INFO,
    attendu: { ...complet, inviteParam: '12ab34' },
    demande: true,
  },
  {
    cas: 'an answer that is not JSON, even through a join link',
    chemin: '/rejoindre-equipe',
    reponse: { corps: '<html></html>', type: 'text/html' },
    attendu: { estSecondaire: false, inviteParam: '' },
    demande: true,
  },
  {
    cas: 'an answer without mode_principal through a join link',
    chemin: '/rejoindre-equipe',
    reponse: { corps: { ok: true } },
    attendu: { estSecondaire: true, inviteParam: '' },
    demande: true,
  },
  {
    cas: 'an unreachable server through a join link',
    chemin: '/x/rejoindre-equipe',
    reponse: 'couper',
    attendu: { estSecondaire: true, inviteParam: '' },
    demande: true,
  },
  {
    cas: 'an unreachable server with the marker only',
    marqueur: true,
    reponse: 'couper',
    attendu: { estSecondaire: false, inviteParam: '' },
    demande: true,
  },
];

describe('collaborator detection', () => {
  it.each(CAS)('$cas', async ({ chemin = '/', recherche = '', marqueur = false, hote = false, reponse, attendu, demande }) => {
    serveur.requetes.length = 0;
    serveur.repondre(() => reponse ?? { statut: 404 });
    const document = { querySelector: (s: string) => (marqueur && s.includes('vontar-wifi-host') ? ({} as Element) : null) };
    const resultat = await detecterCollaborateur({
      location: { pathname: chemin, search: recherche },
      document,
      hotePresent: hote,
      fetch: (url, init) => fetch(`${serveur.base}${String(url)}`, init),
    });
    expect(resultat).toEqual(attendu);
    expect(serveur.requetes.map((r) => [r.chemin, r.entetes.accept])).toEqual(
      demande ? [['/api/wifi/info', 'application/json']] : [],
    );
  });
});
