import { describe, expect, it } from 'vitest';
import { libelleRole, permissionsDe, type PermissionsRole } from './permissionsDe';

// Columns: peutEcrire, peutSupprimer, peutGererEquipe, peutGererParametres, peutVoirAudit.
const oui = true;
const non = false;
const TABLE: [string | null | undefined, string, boolean[]][] = [
  ['proprietaire', 'Propriétaire', [oui, oui, oui, oui, oui]],
  ['gestionnaire', 'Gestionnaire', [oui, oui, non, non, oui]],
  ['operateur', 'Opérateur', [oui, non, non, non, non]],
  ['lecteur', 'Lecteur', [non, non, non, non, non]],
  ['', 'Lecteur', [non, non, non, non, non]],
  ['Proprietaire', 'Lecteur', [non, non, non, non, non]],
  ['admin', 'Lecteur', [non, non, non, non, non]],
  ['toString', 'Lecteur', [non, non, non, non, non]],
  ['__proto__', 'Lecteur', [non, non, non, non, non]],
  [null, 'Lecteur', [non, non, non, non, non]],
  [undefined, 'Lecteur', [non, non, non, non, non]],
];

describe('role permissions and labels', () => {
  it.each(TABLE)('role %j is labelled %j with its permissions', (role, libelle, attendu) => {
    const p: PermissionsRole = permissionsDe(role);
    expect([p.peutEcrire, p.peutSupprimer, p.peutGererEquipe, p.peutGererParametres, p.peutVoirAudit]).toEqual(attendu);
    expect(libelleRole(role)).toBe(libelle);
  });

  it('hands out copies, so a caller cannot widen another role', () => {
    const lecteur = permissionsDe('lecteur');
    lecteur.peutSupprimer = true;
    expect(permissionsDe('lecteur').peutSupprimer).toBe(false);
    expect(permissionsDe('inconnu').peutSupprimer).toBe(false);
  });
});
