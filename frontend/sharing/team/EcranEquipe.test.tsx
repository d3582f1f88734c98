// @vitest-environment jsdom
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Compte } from '../../accounts/Compte';
import type { Invitation } from '../../accounts/invitations/Invitation';
import { heureLocale } from '../../accounts/invitations/heureLocale';
import { lireInvitations } from '../../accounts/invitations/listeInvitations';
import { lireComptes, tableComptes } from '../../accounts/tableComptes';
import { STRUCTURE_DEFAUT } from '../../documents/identity/Structure';
import { statutParDefaut, type StatutServeur } from '../../host/StatutServeur';
import { base } from '../../store/base';
import { baseVide } from '../../testing/baseVide';
import { attendreRendu, choisirFichiers, cliquer, monter, saisir, type Montage } from '../../testing/monter';
import type { SessionWifi } from '../types';
import { MESSAGE_COPIE_IMPOSSIBLE } from './CarteInvitation';
import { EcranEquipe, MESSAGES_EQUIPE, type ProprietesEcranEquipe } from './EcranEquipe';
import { PROPRIETAIRE_EXEMPLE as PROPRIETAIRE } from '../../testing/comptesExemples';

const BEN: Compte = {
  ...PROPRIETAIRE,
  id: 'id-ben',
  identifiant: 'ben',
  nom_affiche: 'ben',
  nom_complet: 'Ben Loemba',
  role: 'lecteur',
  premier_acces: false,
  telephone_whatsapp: '',
  cree_le: '2026-01-02T00:00:00.000Z',
};

let montage: Montage | undefined;
afterEach(async () => {
  await montage?.demonter();
  montage = undefined;
  vi.unstubAllGlobals();
});
beforeEach(async () => {
  await baseVide();
  await tableComptes().bulkAdd([PROPRIETAIRE, BEN]);
});

/** Holds what the shell holds (accounts, invitations, current invitation) and records what the screen asks of it. */
function Coquille({ appels, ...extra }: { appels: string[] } & Partial<ProprietesEcranEquipe>) {
  const [comptes, setComptes] = useState<Compte[]>([PROPRIETAIRE, BEN]);
  const [invitations, setInvitations] = useState<Invitation[]>([]);
  const [courante, setCourante] = useState<Invitation | null>(null);
  return (
    <EcranEquipe
      compte={PROPRIETAIRE}
      comptes={comptes}
      onComptesModifies={async () => setComptes(await lireComptes())}
      structure={STRUCTURE_DEFAUT}
      prefixeTelephone="+242 "
      invitations={invitations}
      onInvitations={setInvitations}
      invitationCourante={courante}
      onInvitationCourante={setCourante}
      statutServeur={statutParDefaut()}
      basculerPartage={async () => 'Partage basculé.'}
      revoquerAppareil={async () => 'Appareil révoqué.'}
      apresChangementEquipe={(genre) => appels.push(genre)}
      exporterPaquet={async () => 'Paquet exporté.'}
      importerPaquet={async (fichier) => `Importé : ${fichier.name}`}
      {...extra}
    />
  );
}

const texte = (testId: string) => montage!.par(testId).textContent;
const champ = (testId: string) => montage!.par<HTMLInputElement>(testId);

describe('team screen', () => {
  it('creates a collaborator, shows the invitation with its QR Code, and validates the code', async () => {
    const appels: string[] = [];
    montage = await monter(<Coquille appels={appels} />);
    expect(champ('collab-whatsapp').value).toBe('+242 ');
    expect(champ('collab-wifi').value).toBe('Wi-Fi Équipe');
    expect(montage.par<HTMLSelectElement>('collab-role').value).toBe('operateur');
    expect(montage.peutEtre('bloc-invitation')).toBeNull();

    await saisir(champ('collab-nom'), 'Awa Mabiala');
    await saisir(champ('collab-id'), 'BEN');
    await saisir(champ('collab-mdp'), 'secret1');
    await saisir(champ('collab-pin'), '13a5790');
    expect(champ('collab-pin').value).toBe('135790');
    await cliquer(montage.par('btn-creer-collab'));
    await attendreRendu(() => expect(texte('message-equipe')).toBe('Cet identifiant existe déjà sur cet appareil.'));
    expect(champ('collab-nom').value).toBe('Awa Mabiala');
    expect(champ('collab-mdp').value).toBe('secret1');

    await saisir(champ('collab-id'), 'awa');
    await saisir(champ('collab-whatsapp'), '+242 06 123 45 67');
    await saisir(champ('collab-wifi'), 'Salle Mabiala');
    await cliquer(montage.par('btn-creer-collab'));
    await attendreRendu(() => expect(montage!.peutEtre('bloc-invitation')).not.toBeNull());

    const [invitation] = await lireInvitations();
    if (!invitation) throw new Error('aucune invitation stockée');
    expect(texte('message-equipe')).toBe(
      `Collaborateur créé (premier accès protégé). Invitation ${invitation.code} valable 15 minutes prête.`,
    );
    expect(appels).toEqual(['publier']);
    expect(texte('code-invitation-genere')).toBe(invitation.code);
    // Sharing is off: the link carries the owner page's own origin.
    expect(texte('lien-invitation-genere')).toBe(`${window.location.origin}/rejoindre-equipe?invite=${invitation.code}`);
    expect(texte('message-invitation')).toContain('Connectez votre appareil à Salle Mabiala.');
    expect(texte('message-invitation')).toContain('demandez-en une nouvelle à Grâce Ngoma.');
    const qr = montage.par<HTMLImageElement>('qr-invitation-wifi');
    expect(qr.alt).toBe(`QR Code invitation ${invitation.code}`);
    expect(qr.getAttribute('src')).toMatch(/^data:image\/svg\+xml/);
    expect(qr.closest('figure')?.textContent).toContain('Scanner pour rejoindre');

    // Secrets and names are emptied; role, number and Wi-Fi name stay for the next one.
    expect([champ('collab-nom').value, champ('collab-id').value, champ('collab-mdp').value, champ('collab-pin').value]).toEqual([
      '',
      '',
      '',
      '',
    ]);
    expect(champ('collab-whatsapp').value).toBe('+242 06 123 45 67');
    expect(montage.par('ligne-compte-awa').textContent).toContain('À personnaliser');

    await saisir(champ('input-rejoindre-code'), `${invitation.code.slice(0, 2)}ab${invitation.code.slice(2)}9`);
    expect(champ('input-rejoindre-code').value).toBe(invitation.code);
    await cliquer(montage.par('btn-valider-code'));
    await attendreRendu(() =>
      expect(texte('message-equipe')).toBe(
        `Invitation ${invitation.code} vérifiée et validée pour Awa Mabiala (awa). Ce collaborateur peut se connecter.`,
      ),
    );
    expect(champ('input-rejoindre-code').value).toBe('');
    expect((await lireInvitations())[0]?.statut).toBe('consommee');
  });

  it('lists accounts with their badges, revokes and reactivates a collaborator, renews an invitation', async () => {
    const appels: string[] = [];
    montage = await monter(<Coquille appels={appels} />);
    const owner = montage.par('ligne-compte-Admin');
    expect([...owner.querySelectorAll('td')].map((td) => td.textContent)).toEqual([
      'Admin',
      'Grâce Ngoma',
      'Propriétaire',
      '—',
      'Actif',
      'Maître',
    ]);
    expect(montage.par('ligne-compte-ben').textContent).toContain('Personnalisé');

    await cliquer(montage.par('btn-basculer-ben'));
    await attendreRendu(() => expect(texte('message-equipe')).toBe('Accès de ben révoqué immédiatement.'));
    expect((await tableComptes().get('id-ben'))?.actif).toBe(false);
    expect(montage.par('ligne-compte-ben').textContent).toContain('Révoqué');
    expect(montage.peutEtre('btn-inviter-ben')).toBeNull();
    expect(montage.par('btn-basculer-ben').textContent).toBe('Réactiver');

    await cliquer(montage.par('btn-basculer-ben'));
    await attendreRendu(() => expect(texte('message-equipe')).toBe('Compte ben réactivé.'));
    expect(appels).toEqual(['publierEtTirer', 'publierEtTirer']);

    await cliquer(montage.par('btn-inviter-ben'));
    await attendreRendu(() => expect(montage!.peutEtre('code-invitation-genere')).not.toBeNull());
    expect(texte('message-equipe')).toBe(
      `Nouvelle invitation 15 minutes générée pour Ben Loemba : code ${texte('code-invitation-genere')}.`,
    );
    expect(appels.at(-1)).toBe('publier');
    expect(await base.journal.count()).toBe(2);
  });

  it('shows the running server with its devices and removes a revoked device from the table', async () => {
    const activite = new Date(2026, 5, 1, 9, 5, 7).getTime();
    const session = (token: string, identifiant: string): SessionWifi => ({
      token,
      compte_id: `id-${identifiant}`,
      identifiant,
      nom_complet: `Nom ${identifiant}`,
      role: 'operateur',
      device_label: 'Téléphone / Tablette Android',
      cree_le_ms: 0,
      expire_le_ms: 0,
      derniere_activite_ms: activite,
      revoquee: false,
    });
    const statut: StatutServeur = {
      ...statutParDefaut(),
      actif: true,
      url_base: 'http://192.168.1.20:47820',
      sessions: [session('t1', 'awa'), session('t2', 'eve'), 'pas une session'],
    };
    const revoquees: string[] = [];
    montage = await monter(
      <Coquille
        appels={[]}
        statutServeur={statut}
        revoquerAppareil={async (s) => {
          revoquees.push(s.token);
          return 'Appareil « awa (Téléphone / Tablette Android) » déconnecté et révoqué immédiatement.';
        }}
      />,
    );
    expect(texte('badge-serveur-wifi')).toBe('Actif · http://192.168.1.20:47820');
    expect(texte('btn-toggle-wifi')).toBe('Arrêter le partage Wi-Fi');
    const lignes = () => [...montage!.conteneur.querySelectorAll('[data-testid="ligne-appareil-wifi"]')];
    expect(lignes().map((l) => [...l.querySelectorAll('td')].slice(0, 4).map((td) => td.textContent))).toEqual([
      ['Nom awa (awa)', 'Opérateur', 'Téléphone / Tablette Android', heureLocale(activite, true)],
      ['Nom eve (eve)', 'Opérateur', 'Téléphone / Tablette Android', heureLocale(activite, true)],
    ]);
    expect(texte('appareils-connectes')).toContain('Appareils secondaires connectés (2)');

    await cliquer(lignes()[0]!.querySelector('button')!);
    await attendreRendu(() => expect(lignes()).toHaveLength(1));
    expect(revoquees).toEqual(['t1']);
    expect(lignes()[0]?.textContent).toContain('eve');
    expect(texte('message-equipe')).toBe('Appareil « awa (Téléphone / Tablette Android) » déconnecté et révoqué immédiatement.');

    // A fresh status from the server is the truth again.
    await montage.rendre(<Coquille appels={[]} statutServeur={{ ...statut, sessions: [] }} />);
    expect(texte('appareils-connectes')).toContain('Aucun collaborateur connecté pour le moment.');
  });

  it('shows a stopped server, and a failed device revocation keeps the row and says so', async () => {
    montage = await monter(<Coquille appels={[]} />);
    expect(texte('badge-serveur-wifi')).toBe('Serveur Wi-Fi arrêté');
    expect(texte('btn-toggle-wifi')).toBe('Activer le partage Wi-Fi local');
    expect(montage.peutEtre('appareils-connectes')).toBeNull();
    expect(montage.peutEtre('message-equipe')).toBeNull();
    await cliquer(montage.par('btn-toggle-wifi'));
    await attendreRendu(() => expect(texte('message-equipe')).toBe('Partage basculé.'));

    const statut = { ...statutParDefaut(), actif: true, sessions: [{ token: 't1', identifiant: 'awa', nom_complet: 'Awa' }] };
    const refus = async (): Promise<string> => {
      throw new Error('hôte injoignable');
    };
    await montage.rendre(<Coquille appels={[]} statutServeur={statut} revoquerAppareil={refus} />);
    await cliquer(montage.par('btn-revoquer-appareil'));
    await attendreRendu(() => expect(texte('message-equipe')).toBe(MESSAGES_EQUIPE.echecRevocationAppareil));
    expect(montage.peutEtre('btn-revoquer-appareil')).not.toBeNull();
  });

  it('reports copies, and says so when the clipboard refuses', async () => {
    const copies: string[] = [];
    montage = await monter(<Coquille appels={[]} />);
    await cliquer(montage.par('btn-inviter-ben'));
    await attendreRendu(() => expect(montage!.peutEtre('bloc-invitation')).not.toBeNull());

    vi.stubGlobal('navigator', { clipboard: { writeText: async (t: string) => void copies.push(t) } });
    await cliquer(montage.par('btn-copier-lien-invitation'));
    await attendreRendu(() => expect(texte('message-equipe')).toBe("Lien d'invitation exact copié dans le presse-papiers."));
    await cliquer(montage.par('btn-copier-invitation'));
    await attendreRendu(() => expect(texte('message-equipe')).toBe("Message d'invitation copié dans le presse-papiers."));
    expect(copies).toEqual([texte('lien-invitation-genere'), texte('message-invitation')]);

    vi.stubGlobal('navigator', {
      clipboard: {
        writeText: async () => {
          throw new DOMException('Refusé', 'NotAllowedError');
        },
      },
    });
    await cliquer(montage.par('btn-copier-lien-invitation'));
    await attendreRendu(() => expect(texte('message-equipe')).toBe(MESSAGE_COPIE_IMPOSSIBLE));
  });

  it('hands a chosen package file to the import and empties the input for the same file again', async () => {
    montage = await monter(<Coquille appels={[]} />);
    const entree = champ('input-importer-paquet-sync');
    expect(entree.accept).toBe('application/json');
    await choisirFichiers(entree, [new File(['{}'], 'sync-qzv-1.json', { type: 'application/json' })]);
    await attendreRendu(() => expect(texte('message-equipe')).toBe('Importé : sync-qzv-1.json'));
    expect(entree.value).toBe('');
    await cliquer(montage.par('btn-exporter-paquet-sync'));
    await attendreRendu(() => expect(texte('message-equipe')).toBe('Paquet exporté.'));
  });
});
