import { describe, expect, it } from 'vitest';
import type { Invitation } from '../../accounts/invitations/Invitation';
import { invitationsFusionnees } from './fusionnerTirage';

const invitation = (code: string, statut: string) => ({ code, statut }) as Invitation;

describe('the invitation statuses taken from a pull', () => {
  it.each<[string, string, string | undefined, string]>([
    ['a join reserves an active code', 'active', 'reservee', 'reservee'],
    ['a sign-in consumes a reserved code', 'reservee', 'consommee', 'consommee'],
    ['a late join expires it', 'active', 'expiree', 'expiree'],
    ['an older copy never makes a used code usable again', 'consommee', 'reservee', 'consommee'],
    ['a cancelled code stays cancelled', 'annulee', 'consommee', 'annulee'],
    ['the server cannot make a code active', 'expiree', 'active', 'expiree'],
    ['a status the server never writes is ignored', 'active', 'annulee', 'active'],
    ['a code the server does not hold keeps its status', 'active', undefined, 'active'],
  ])('%s', (_cas, local, serveur, attendu) => {
    const duServeur = serveur === undefined ? [] : [invitation('111111', serveur)];
    expect(invitationsFusionnees([invitation('111111', local)], duServeur)[0]!.statut).toBe(attendu);
  });

  it('keeps the local order and entries, ignores malformed and unknown server entries', () => {
    const locales = [invitation('3', 'active'), invitation('2', 'active'), invitation('1', 'active')];
    const duServeur = [null, 'x', { code: 7 }, invitation('9', 'consommee'), invitation('1', 'consommee')];
    expect(invitationsFusionnees(locales, duServeur).map((i) => `${i.code}:${i.statut}`)).toEqual([
      '3:active',
      '2:active',
      '1:consommee',
    ]);
  });
});
