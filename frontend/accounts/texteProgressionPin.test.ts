import { describe, expect, it } from 'vitest';
import type { Compte } from './Compte';
import { comptesActifs, identifiantDeDepart, libelleCompte, nettoyerPin, texteProgressionPin } from './texteProgressionPin';

const compte = (identifiant: string, actif: boolean): Compte => ({
  id: identifiant,
  identifiant,
  nom_affiche: identifiant,
  nom_complet: `Nom ${identifiant}`,
  role: 'operateur',
  sel_hex: '',
  pin_hash_hex: '',
  actif,
  cree_le: '',
});

describe('unlock screen texts', () => {
  it.each([
    ['123456', '123456'],
    ['12 34-56', '123456'],
    ['1234567', '123456'],
    ['٣abc', ''],
    ['', ''],
  ])('keeps %j as %j in the PIN field', (saisie, garde) => {
    expect(nettoyerPin(saisie)).toBe(garde);
  });

  it.each([
    [0, false, 'Saisissez vos 6 chiffres'],
    [1, false, '1 / 6 chiffres saisis'],
    [5, false, '5 / 6 chiffres saisis'],
    [6, false, 'PIN complet — prêt à déverrouiller'],
    [6, true, 'Vérification sécurisée…'],
  ])('with %i digits (checking: %s) shows %j', (n, verification, texte) => {
    expect(texteProgressionPin(n, verification)).toBe(texte);
  });

  it.each([
    [
      'the first active account',
      [compte('paul', false), compte('marie', true), compte('jean', true)],
      'marie',
      ['marie', 'jean'],
    ],
    ['the first account when none is active', [compte('paul', false), compte('luc', false)], 'paul', []],
    ['nothing without accounts', [], '', []],
  ])('starts the account field on %s', (_cas, comptes, depart, actifs) => {
    expect(identifiantDeDepart(comptes)).toBe(depart);
    expect(comptesActifs(comptes).map((c) => c.identifiant)).toEqual(actifs);
  });

  it('names an account by full name and identifiant', () => {
    expect(libelleCompte(compte('marie', true))).toBe('Nom marie (marie)');
  });
});
