import { beforeEach, describe, expect, it } from 'vitest';
import { base } from '../../store/base';
import { baseVide } from '../../testing/baseVide';
import { invitationExemple as invitation } from '../../testing/comptesExemples';
import { CLE_INVITATIONS, type Invitation } from './Invitation';
import { ajouterInvitation, avecExpirationMs, ecrireInvitations, lireInvitations } from './listeInvitations';

beforeEach(baseVide);

describe('stored invitation list', () => {
  it('reads back what was written, in order', async () => {
    const liste = [invitation('000002'), invitation('000001')];
    await ecrireInvitations(liste);
    expect(await lireInvitations()).toEqual(liste);
  });

  it.each([
    ['no row', undefined],
    ['an object', { code: '000001' }],
    ['a text', '[]'],
    ['null', null],
  ])('reads %s as an empty list', async (_cas, valeur) => {
    if (valeur !== undefined) await base.meta.put({ cle: CLE_INVITATIONS, valeur });
    expect(await lireInvitations()).toEqual([]);
  });

  it('drops entries that are not invitations', async () => {
    await base.meta.put({ cle: CLE_INVITATIONS, valeur: [null, 7, invitation('000001'), { code: 12 }] });
    expect(await lireInvitations()).toEqual([invitation('000001')]);
  });
});

describe('adding an invitation', () => {
  it('puts it in front and keeps the 30 newest: the 31st pushes the oldest out', () => {
    let liste: Invitation[] = [];
    for (let i = 1; i <= 31; i++) liste = ajouterInvitation(liste, invitation(String(i).padStart(6, '0')));
    expect(liste).toHaveLength(30);
    expect(liste[0]?.code).toBe('000031');
    expect(liste.at(-1)?.code).toBe('000002');
  });
});

describe('expiry in milliseconds for the server', () => {
  it.each([
    ['missing', {}, Date.parse('2026-06-01T14:05:00.000Z')],
    ['already there', { expire_le_ms: 123 }, 123],
    ['not a number', { expire_le_ms: Number.NaN }, Date.parse('2026-06-01T14:05:00.000Z')],
    ['missing with an unreadable date (long past, never "no expiry")', { expire_le: '??' }, 1],
  ])('%s', (_cas, champs, attendu) => {
    const [entree] = avecExpirationMs([invitation('000001', champs)]);
    expect(entree?.expire_le_ms).toBe(attendu);
  });
});
