// @vitest-environment jsdom
import { useEffect } from 'react';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { attendreRendu, cliquer, monter, type Montage } from '../../testing/monter';
import { serveurHttpDeTest, type ServeurDeTest } from '../../testing/serveurHttpDeTest';
import { stockageMemoire } from '../../testing/stockageMemoire';
import { BanniereCollaborateur } from './BanniereCollaborateur';
import type { OptionsClientCollaborateur } from './creerClientCollaborateur';
import { CLE_FILE_HORS_LIGNE } from './fileHorsLigne';
import { CLE_JETON_COLLABORATEUR } from './jetonCollaborateur';
import { useCollaborateur, type SessionCollaborateur } from './useCollaborateur';

let serveur: ServeurDeTest;
let montage: Montage | undefined;
beforeAll(async () => {
  serveur = await serveurHttpDeTest();
});
afterAll(() => serveur.fermer());
afterEach(async () => {
  await montage?.demonter();
  montage = undefined;
});

/** The shell's use of the hook, reduced to the banner and a line of state. */
function Essai({ options, surSession }: { options: OptionsClientCollaborateur; surSession?: (s: SessionCollaborateur) => void }) {
  const session = useCollaborateur(true, { estSecondaire: true, inviteParam: '' }, options);
  useEffect(() => surSession?.(session));
  if (!session.pret) return <p data-testid="chargement">…</p>;
  if (!session.compte) return <p data-testid="rejoindre">{session.messageRejoindre}</p>;
  return (
    <BanniereCollaborateur
      enLigne={session.enLigne}
      compte={session.compte}
      enAttente={session.enAttente}
      autresEnAttente={session.autresEnAttente}
      onSynchroniser={() => void session.synchroniser()}
      onDeconnecter={() => void session.deconnecter("Vous avez été déconnecté de l'équipe.")}
    />
  );
}

describe('the collaborator session in the shell', () => {
  it('resumes a stored session, shows a write made offline, delivers it on "Synchroniser", and signs out', async () => {
    let reseau = true;
    serveur.repondre((r) => {
      if (!reseau) return 'couper';
      if (r.chemin === '/api/wifi/snapshot')
        return {
          corps: {
            ok: true,
            compte: { id: 'c1', identifiant: 'awa', nom_complet: 'Awa Mbemba', role: 'operateur' },
            tables: { ceremonies_mariage: [{ id: 'srv' }] },
          },
        };
      return { corps: { ok: true } };
    });
    const sortie: { session?: SessionCollaborateur } = {};
    const surSession = (session: SessionCollaborateur) => {
      sortie.session = session;
    };
    const options: OptionsClientCollaborateur = {
      fetch: (url, init) => fetch(url, { ...init, signal: undefined }),
      base: serveur.base,
      stockageLocal: stockageMemoire(),
      stockageSession: stockageMemoire({ [CLE_JETON_COLLABORATEUR]: 'jeton-1' }),
    };
    montage = await monter(<Essai options={options} surSession={surSession} />);
    const m = montage;
    await attendreRendu(() => expect(m.peutEtre('banniere-wifi-secondaire')).not.toBeNull());
    const banniere = m.par('banniere-wifi-secondaire');
    expect(banniere.textContent).toContain('Connecté au Wi-Fi équipe · Awa Mbemba (Opérateur)');
    expect(banniere.style.background).toBe('rgb(29, 63, 145)');
    expect(m.peutEtre('compteur-brouillons-wifi')).toBeNull();

    reseau = false;
    const resultat = await sortie.session!.muter({
      type: 'upsert',
      table: 'ceremonies_mariage',
      record: { id: 'neuf', op_uuid: 'op-n' },
    });
    expect(resultat).toMatchObject({ ok: true, horsLigne: true });
    await attendreRendu(() => expect(m.par('compteur-brouillons-wifi').textContent).toBe(' · 1 opération(s) en attente'));
    expect(m.par('banniere-wifi-secondaire').style.background).toBe('rgb(180, 83, 9)');
    // The session reaches the test through an effect, which may run a moment after the banner shows.
    await attendreRendu(() => expect(sortie.session!.tables['ceremonies_mariage']!.map((f) => f['id'])).toEqual(['neuf', 'srv']));

    reseau = true;
    serveur.requetes.length = 0;
    await cliquer(m.par('btn-sync-wifi-maintenant'));
    await attendreRendu(() => expect(serveur.requetes.map((r) => r.chemin)).toEqual(['/api/wifi/mutate', '/api/wifi/snapshot']));
    await attendreRendu(() => expect(m.peutEtre('compteur-brouillons-wifi')).toBeNull());
    expect(options.stockageLocal!.getItem(CLE_FILE_HORS_LIGNE)).toBe('[]');

    await cliquer(m.par('btn-deconnexion-wifi'));
    await attendreRendu(() => expect(m.par('rejoindre').textContent).toBe("Vous avez été déconnecté de l'équipe."));
    expect(options.stockageSession!.getItem(CLE_JETON_COLLABORATEUR)).toBeNull();
  });

  it('opens the join screen with the reason when the stored token is refused', async () => {
    serveur.repondre(() => ({ statut: 401, corps: { ok: false, erreur: 'Session expirée.' } }));
    const options: OptionsClientCollaborateur = {
      fetch: (url, init) => fetch(url, { ...init, signal: undefined }),
      base: serveur.base,
      stockageLocal: stockageMemoire(),
      stockageSession: stockageMemoire({ [CLE_JETON_COLLABORATEUR]: 'vieux' }),
    };
    montage = await monter(<Essai options={options} />);
    const m = montage;
    await attendreRendu(() => expect(m.par('rejoindre').textContent).toBe('Session expirée.'));
    expect(options.stockageSession!.getItem(CLE_JETON_COLLABORATEUR)).toBeNull();
  });

  it("says that another account's changes wait on this phone, and does not count them as this account's", async () => {
    serveur.repondre(() => ({
      corps: { ok: true, compte: { id: 'c1', identifiant: 'awa', nom_complet: 'Awa', role: 'operateur' }, tables: {} },
    }));
    const enFile = { op_uuid: 'op-b', type: 'delete', table: 'ceremonies_mariage', id: 'x', cree_le: 'x', compte_id: 'c2' };
    const options: OptionsClientCollaborateur = {
      fetch: (url, init) => fetch(url, { ...init, signal: undefined }),
      base: serveur.base,
      stockageLocal: stockageMemoire({ [CLE_FILE_HORS_LIGNE]: JSON.stringify([enFile]) }),
      stockageSession: stockageMemoire({ [CLE_JETON_COLLABORATEUR]: 'jeton-1' }),
    };
    montage = await monter(<Essai options={options} />);
    const m = montage;
    await attendreRendu(() =>
      expect(m.par('compteur-brouillons-autre-compte').textContent).toContain("1 opération(s) d'un autre compte en attente"),
    );
    expect(m.peutEtre('compteur-brouillons-wifi')).toBeNull();
  });
});
