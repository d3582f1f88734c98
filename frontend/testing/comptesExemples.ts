/** An owner account and invitations as the unit tests of accounts and the team screen store them. */
import type { Compte } from '../accounts/Compte';
import type { Invitation } from '../accounts/invitations/Invitation';

export const PROPRIETAIRE_EXEMPLE: Compte = {
  id: 'id-admin',
  identifiant: 'Admin',
  nom_affiche: 'Admin',
  nom_complet: 'Grâce Ngoma',
  role: 'proprietaire',
  sel_hex: '5a'.repeat(16),
  pin_hash_hex: '0'.repeat(64),
  actif: true,
  cree_le: '2026-01-01T00:00:00.000Z',
};

/** An active invitation for "awa", created at 13:50 and expiring at 14:05 on 2026-06-01. */
export function invitationExemple(code: string, champs: Partial<Invitation> = {}): Invitation {
  return {
    code,
    collaborateur_id: 'c',
    identifiant: 'awa',
    nom_complet: 'Awa',
    telephone_whatsapp: '',
    lien_local: '',
    cree_le: '2026-06-01T13:50:00.000Z',
    expire_le: '2026-06-01T14:05:00.000Z',
    statut: 'active',
    ...champs,
  };
}
