import { beforeEach, describe, expect, it } from 'vitest';
import { base } from '../../store/base';
import { baseVide } from '../../testing/baseVide';
import { journaliser } from '../../store/journaliser';
import { journalEnEchec } from '../../testing/journalEnEchec';
import { invitationExemple } from '../../testing/comptesExemples';
import { CLE_INVITATIONS, type Invitation } from './Invitation';
import { lireInvitations } from './listeInvitations';
import { MESSAGES_VALIDATION_CODE, validerCodeInvitation, validerCodeProprietaire } from './validerCodeProprietaire';
import { RAISONS_INVITATION } from './verifierInvitation';

const MAINTENANT = Date.parse('2026-06-01T14:00:00.000Z');

function invitation(code: string, identifiant: string, champs: Partial<Invitation> = {}): Invitation {
  return invitationExemple(code, {
    collaborateur_id: `id-${identifiant}`,
    identifiant,
    nom_complet: `Nom ${identifiant}`,
    ...champs,
  });
}

beforeEach(baseVide);

describe("owner's code check", () => {
  const liste = [
    invitation('000042', 'awa'),
    invitation('123456', 'ben', { statut: 'consommee' }),
    invitation('000042', 'awa', { cree_le: '2026-06-01T13:40:00.000Z' }),
    invitation('777777', 'eve', { expire_le: '2026-06-01T13:59:59.999Z' }),
  ];

  it.each([
    ['', MESSAGES_VALIDATION_CODE.format],
    ['42', MESSAGES_VALIDATION_CODE.format],
    ['00004a', MESSAGES_VALIDATION_CODE.format],
    ['999999', MESSAGES_VALIDATION_CODE.introuvable],
    ['123456', RAISONS_INVITATION.consommee],
    ['777777', RAISONS_INVITATION.expiree],
  ])('refuses %j', (code, message) => {
    expect(validerCodeProprietaire(code, liste, MAINTENANT)).toEqual({ ok: false, message });
  });

  it('marks every invitation with the code as used, stores the list and journals it', async () => {
    const resultat = await validerCodeInvitation(' 000042 ', liste, MAINTENANT);
    expect(resultat).toMatchObject({
      ok: true,
      message: 'Invitation 000042 vérifiée et validée pour Nom awa (awa). Ce collaborateur peut se connecter.',
    });
    const stockee = await lireInvitations();
    expect(stockee.map((i) => i.statut)).toEqual(['consommee', 'consommee', 'consommee', 'active']);
    expect(await base.journal.toArray()).toMatchObject([
      { utilisateur: 'awa', action: 'INVITATION_VALIDEE', cible: '000042', details: '15min_ok' },
    ]);
    // The same code a second time is refused as used.
    expect(validerCodeProprietaire('000042', stockee, MAINTENANT)).toEqual({ ok: false, message: RAISONS_INVITATION.consommee });
  });

  it('leaves the list unstored when the journal entry cannot be written', async () => {
    await journaliser('proprietaire', 'TEST', 'x', '');
    await journalEnEchec(() => validerCodeInvitation('000042', liste, MAINTENANT));
    expect(await base.meta.get(CLE_INVITATIONS)).toBeUndefined();
  });

  it('stores and journals nothing for a refused code', async () => {
    await validerCodeInvitation('123456', liste, MAINTENANT);
    expect(await base.meta.count()).toBe(0);
    expect(await base.journal.count()).toBe(0);
  });
});
