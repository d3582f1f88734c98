// @vitest-environment jsdom
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { attendreRendu, cliquer, laisserFinir, monter, saisir, type Montage } from '../../testing/monter';
import { serveurHttpDeTest, type ServeurDeTest } from '../../testing/serveurHttpDeTest';
import { stockageMemoire } from '../../testing/stockageMemoire';
import type { ConnexionServeur } from '../collaborator/clientPartage';
import { CLE_JETON_COLLABORATEUR } from '../collaborator/jetonCollaborateur';
import { EcranRejoindre } from './EcranRejoindre';
import { MESSAGES_REJOINDRE } from './saisieRejoindre';

let serveur: ServeurDeTest;
let montage: Montage | undefined;
const session = stockageMemoire();
let connexion: ConnexionServeur;
beforeAll(async () => {
  serveur = await serveurHttpDeTest();
  // jsdom's AbortSignal is not the one Node's fetch accepts; the server answers at once anyway.
  connexion = { fetch: (url, init) => fetch(url, { ...init, signal: undefined }), base: serveur.base, stockageSession: session };
});
afterAll(() => serveur.fermer());
afterEach(async () => {
  await montage?.demonter();
  montage = undefined;
});

describe('the join screen', () => {
  it('takes the code from the link, validates it, then signs in with personal secrets at first access', async () => {
    serveur.repondre((r) => {
      if (r.chemin === '/api/wifi/rejoindre')
        return {
          corps: {
            ok: true,
            identifiant: 'awa',
            nom_complet: 'Awa Mbemba',
            sel_hex: '5a'.repeat(16),
            a_mot_de_passe: true,
            premier_acces: true,
          },
        };
      return { corps: { ok: true, token: 'jeton-neuf', compte: { id: 'c1', identifiant: 'awa' }, structure: {} } };
    });
    const onConnecte = vi.fn();
    montage = await monter(
      <EcranRejoindre
        structureNom="Famille Awa"
        inviteParam="12ab34"
        messageInitial="Votre session a expiré."
        onConnecte={onConnecte}
        connexion={connexion}
      />,
    );
    const m = montage;
    expect(m.par<HTMLInputElement>('wifi-input-code').value).toBe('1234');
    expect(m.par('erreur-rejoindre').textContent).toBe('Votre session a expiré.');
    expect(m.conteneur.textContent).toContain('VONTAR Orvanel Pro · Famille Awa');

    await cliquer(m.par('btn-verifier-invitation-wifi'));
    expect(m.par('erreur-rejoindre').textContent).toBe(MESSAGES_REJOINDRE.codeInvalide);
    expect(serveur.requetes).toHaveLength(0);

    await saisir(m.par<HTMLInputElement>('wifi-input-code'), '004217');
    await cliquer(m.par('btn-verifier-invitation-wifi'));
    await attendreRendu(() => expect(m.peutEtre('form-connexion-collaborateur')).not.toBeNull(), 8000);
    expect(m.par('info-rejoindre').textContent).toContain('Invitation validée pour Awa Mbemba.');
    expect(m.par<HTMLInputElement>('wifi-login-identifiant').readOnly).toBe(true);
    expect(m.par('bloc-personnalisation-premier-acces')).not.toBeNull();

    await saisir(m.par<HTMLInputElement>('wifi-login-mdp'), 'initial1');
    await saisir(m.par<HTMLInputElement>('wifi-login-pin'), '11a1111');
    await saisir(m.par<HTMLInputElement>('wifi-nouveau-mdp'), 'initial1');
    await saisir(m.par<HTMLInputElement>('wifi-confirmation-mdp'), 'initial1');
    await saisir(m.par<HTMLInputElement>('wifi-nouveau-pin'), '222222');
    await saisir(m.par<HTMLInputElement>('wifi-confirmation-pin'), '222222');
    expect(m.par<HTMLInputElement>('wifi-login-pin').value).toBe('111111');
    await cliquer(m.par('btn-connexion-collaborateur-wifi'));
    expect(m.par('erreur-rejoindre').textContent).toBe(MESSAGES_REJOINDRE.mdpIdentique);
    expect(serveur.requetes).toHaveLength(1);

    await saisir(m.par<HTMLInputElement>('wifi-nouveau-mdp'), 'perso12');
    await saisir(m.par<HTMLInputElement>('wifi-confirmation-mdp'), 'perso12');
    await cliquer(m.par('btn-connexion-collaborateur-wifi'));
    await attendreRendu(() => expect(onConnecte).toHaveBeenCalledOnce(), 8000);
    await laisserFinir();
    expect(onConnecte.mock.calls[0]![0]).toMatchObject({ token: 'jeton-neuf', compte: { id: 'c1' } });
    expect(serveur.requetes.at(-1)!.corps).toMatchObject({ identifiant: 'awa', code_invite: '004217' });
    expect(session.donnees.get(CLE_JETON_COLLABORATEUR)).toBe('jeton-neuf');
  });

  it('switches to a direct sign-in that asks the salt again', async () => {
    serveur.requetes.length = 0;
    serveur.repondre(() => ({ statut: 404, corps: { ok: false } }));
    montage = await monter(<EcranRejoindre inviteParam="" messageInitial="" onConnecte={() => {}} connexion={connexion} />);
    const m = montage;
    expect(m.conteneur.textContent).toContain("Réseau Wi-Fi local de l'équipe");
    await cliquer(m.par('onglet-connexion-directe'));
    expect(m.par<HTMLInputElement>('wifi-login-identifiant').readOnly).toBe(false);
    expect(m.peutEtre('wifi-login-mdp')).not.toBeNull();
    await saisir(m.par<HTMLInputElement>('wifi-login-identifiant'), 'Ben');
    await saisir(m.par<HTMLInputElement>('wifi-login-pin'), '123456');
    await cliquer(m.par('btn-connexion-collaborateur-wifi'));
    await attendreRendu(() => expect(m.par('erreur-rejoindre').textContent).toBe(MESSAGES_REJOINDRE.compteIntrouvable), 8000);
    expect(serveur.requetes.map((r) => r.chemin)).toEqual(['/api/wifi/salt?identifiant=ben']);
  });

  it("forgets the invited collaborator's name when switching to a direct sign-in", async () => {
    serveur.repondre(() => ({
      corps: { ok: true, identifiant: 'awa', nom_complet: 'Awa Mbemba', sel_hex: '5a'.repeat(16), a_mot_de_passe: true },
    }));
    montage = await monter(<EcranRejoindre inviteParam="004217" messageInitial="" onConnecte={() => {}} connexion={connexion} />);
    const m = montage;
    await cliquer(m.par('btn-verifier-invitation-wifi'));
    await attendreRendu(() => expect(m.peutEtre('form-connexion-collaborateur')).not.toBeNull(), 8000);
    expect(m.par('form-connexion-collaborateur').textContent).toContain('Collaborateur : Awa Mbemba');

    await cliquer(m.par('onglet-connexion-directe'));
    expect(m.par<HTMLInputElement>('wifi-login-identifiant').readOnly).toBe(false);
    expect(m.par('form-connexion-collaborateur').textContent).not.toContain('Awa Mbemba');
  });
});
