import { describe, expect, it } from 'vitest';
import type { Invitation } from './Invitation';
import { RAISONS_INVITATION, verifierInvitation } from './verifierInvitation';

const EXPIRE = '2026-06-01T14:05:00.000Z';
const MS = Date.parse(EXPIRE);

function invitation(champs: Partial<Invitation> = {}): Invitation {
  return {
    code: '000042',
    collaborateur_id: 'c-1',
    identifiant: 'awa',
    nom_complet: 'Awa',
    telephone_whatsapp: '',
    lien_local: 'http://h/rejoindre-equipe?invite=000042',
    cree_le: '2026-06-01T13:50:00.000Z',
    expire_le: EXPIRE,
    statut: 'active',
    ...champs,
  };
}

describe('invitation check', () => {
  it.each([
    ['a matching code before expiry', {}, '000042', MS - 60000, null],
    ['exactly at expiry', {}, '000042', MS, null],
    ['a code typed with spaces around it', {}, ' 000042 ', MS, null],
    ['a reserved invitation', { statut: 'reservee' }, '000042', MS, null],
    ['one millisecond after expiry', {}, '000042', MS + 1, RAISONS_INVITATION.expiree],
    ['a wrong code', {}, '000043', MS, RAISONS_INVITATION.codeIncorrect],
    ['the code without its leading zeros', {}, '42', MS, RAISONS_INVITATION.codeIncorrect],
    ['a cancelled one, before anything else', { statut: 'annulee' }, '999999', MS + 1, RAISONS_INVITATION.annulee],
    ['a used one, before expiry and code', { statut: 'consommee' }, '999999', MS + 1, RAISONS_INVITATION.consommee],
    ['an expired one, before the code', {}, '999999', MS + 1, RAISONS_INVITATION.expiree],
    ['an unreadable expiry', { expire_le: 'bientôt' }, '000042', MS, RAISONS_INVITATION.expiree],
  ] as const)('%s', (_cas, champs, code, maintenant, raison) => {
    expect(verifierInvitation(invitation(champs), code, maintenant)).toEqual(
      raison === null ? { valide: true } : { valide: false, raison },
    );
  });
});
