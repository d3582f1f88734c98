import { describe, expect, it } from 'vitest';
import {
  ERREUR_IDENTIFIANT_VIDE,
  ERREUR_PIN,
  erreurSoumission,
  ETAT_INITIAL_ASSISTANT,
  nettoyerPin,
  structureAssistant,
  type EtatAssistant,
} from './EtatAssistant';

const etat = (modification: Partial<EtatAssistant> = {}): EtatAssistant => ({ ...ETAT_INITIAL_ASSISTANT, ...modification });

describe('nettoyerPin', () => {
  it.each([
    ['123456', '123456'],
    ['12 34 56', '123456'],
    ['12a3-4b56', '123456'],
    ['1234567890', '123456'],
    ['abc', ''],
    ['٣٤٥', ''],
    ['', ''],
  ])('%j keeps %j', (saisie, attendu) => {
    expect(nettoyerPin(saisie)).toBe(attendu);
  });
});

describe('erreurSoumission', () => {
  it.each<[string, Partial<EtatAssistant>, string | null]>([
    ['the initial identifier and a good PIN', { pin: '048213' }, null],
    ['an identifier with spaces around it', { identifiant: '  Mireille  ', pin: '048213' }, null],
    ['an empty identifier', { identifiant: '', pin: '048213' }, ERREUR_IDENTIFIANT_VIDE],
    ['an identifier of spaces', { identifiant: '   ', pin: '048213' }, ERREUR_IDENTIFIANT_VIDE],
    ['both wrong: the identifier is named first', { identifiant: '', pin: '' }, ERREUR_IDENTIFIANT_VIDE],
    ['an empty PIN', { pin: '' }, ERREUR_PIN],
    ['a five-digit PIN', { pin: '12345' }, ERREUR_PIN],
    ['a seven-digit PIN', { pin: '1234567' }, ERREUR_PIN],
    ['a PIN with a letter', { pin: '12345a' }, ERREUR_PIN],
  ])('%s', (_cas, modification, attendu) => {
    expect(erreurSoumission(etat(modification))).toBe(attendu);
  });
});

describe('structureAssistant', () => {
  it('builds the identity from the initial values', () => {
    expect(structureAssistant(etat())).toEqual({
      nomOrganisme: 'Mon Entreprise',
      niveaux: [],
      paysCode: 'CG',
      devise: 'FCFA',
      mentionsDroite: 'République du Congo\nDevise : FCFA (XAF)',
      villeSignature: 'Brazzaville',
      signataireTitre: '',
      signataireNom: '',
      signataireFonction: 'Le Directeur',
      afficherLogo: false,
      apposerSignature: false,
      apposerCachet: false,
    });
  });

  it.each<[string, Partial<EtatAssistant>, Partial<ReturnType<typeof structureAssistant>>]>([
    [
      'the DRC',
      { paysCode: 'CD' },
      { paysCode: 'CD', devise: 'CDF', mentionsDroite: 'République démocratique du Congo\nDevise : CDF (CDF)' },
    ],
    ['Senegal', { paysCode: 'SN' }, { paysCode: 'SN', devise: 'FCFA', mentionsDroite: 'Sénégal\nDevise : FCFA (XOF)' }],
    ['an unknown country code', { paysCode: 'FR' }, { paysCode: 'CG', devise: 'FCFA' }],
    ['an emptied function', { signataireFonction: '  ' }, { signataireFonction: 'Le Responsable' }],
    ['an empty organisation name', { nomOrganisme: ' ' }, { nomOrganisme: 'Mon Entreprise' }],
    ['an emptied city', { villeSignature: '' }, { villeSignature: 'Brazzaville' }],
    [
      'typed values with spaces',
      {
        nomOrganisme: ' Famille Okemba ',
        villeSignature: ' Dolisie ',
        signataireNom: ' Awa Okemba ',
        signataireFonction: ' Présidente ',
      },
      {
        nomOrganisme: 'Famille Okemba',
        villeSignature: 'Dolisie',
        signataireNom: 'Awa Okemba',
        signataireFonction: 'Présidente',
      },
    ],
  ])('with %s', (_cas, modification, attendu) => {
    expect(structureAssistant(etat(modification))).toMatchObject(attendu);
  });
});
