import { describe, expect, it } from 'vitest';
import { permissionsDe } from '../../accounts/permissionsDe';
import type { Valeurs } from '../../model/types';
import { INVITES } from '../../model/catalogue/invites';
import { MESSAGES_ESPACE } from '../module/preparerEnregistrement';
import { MESSAGES_PLAN, preparerDeplacement } from './preparerDeplacement';

const fiche: Valeurs = { ...INVITES.exemples[0]!, id: 'ex-module2-1', version_enregistrement: 3, est_exemple: true };

describe('preparerDeplacement', () => {
  it('prepares an ordinary save of the guest with the new table and its version', () => {
    const resultat = preparerDeplacement(INVITES, fiche, '  Table 08 —  Amis ', permissionsDe('operateur'));
    expect(resultat.genre).toBe('pret');
    if (resultat.genre !== 'pret') return;
    expect(resultat.versionBase).toBe(3);
    expect(resultat.fiche).toMatchObject({ id: 'ex-module2-1', plan_table: 'Table 08 — Amis', quantite: 2, est_exemple: false });
    expect(resultat.fiche['nom_invite']).toBe(fiche['nom_invite']);
    expect(resultat.message).toContain('« Table 08 — Amis »');
  });

  it.each([
    ['a reader', 'lecteur', 'Table 02', MESSAGES_ESPACE.refusEnregistrement],
    ['an unknown role', 'inconnu', 'Table 02', MESSAGES_ESPACE.refusEnregistrement],
    ['no destination', 'proprietaire', '   ', MESSAGES_PLAN.tableVide],
    ['the same table spelled otherwise', 'proprietaire', "table d'honneur  01", MESSAGES_PLAN.dejaPlace],
  ])('refuses %s', (_cas, role, table, message) => {
    expect(preparerDeplacement(INVITES, fiche, table, permissionsDe(role))).toEqual({ genre: 'refus', message });
  });

  it('refuses to move a guest whose record the form would not save', () => {
    const resultat = preparerDeplacement(INVITES, { ...fiche, telephone: '' }, 'Table 02', permissionsDe('proprietaire'));
    expect(resultat.genre).toBe('refus');
    if (resultat.genre === 'refus') expect(resultat.message).toContain('« Téléphone »');
  });
});
