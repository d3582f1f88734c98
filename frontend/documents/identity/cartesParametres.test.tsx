// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { GenreMessage } from '../../ui/CarteMessage';
import { CarteIdentite } from './CarteIdentite';
import { CarteOrientation } from './CarteOrientation';
import { CarteVisuels, MESSAGE_RETOUR_MANUSCRIT, MESSAGE_VISUEL_IMPORTE } from './CarteVisuels';
import { choisirFichiers, cliquer, laisserFinir, monter, saisir, type Montage } from '../../testing/monter';
import { MESSAGE_PAS_UNE_IMAGE, TAILLE_MAX_IMAGE } from './importerImage';
import { CLE_ORIENTATION, ORIENTATIONS_RECOMMANDEES } from './lireOrientation';
import { STRUCTURE_DEFAUT, type Structure } from './Structure';
import { MESSAGE_STRUCTURE_ENREGISTREE } from './enregistrerStructure';

let montage: Montage | undefined;
beforeEach(() => localStorage.clear());
afterEach(async () => {
  await montage?.demonter();
  montage = undefined;
});

const PNG_OCTETS = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0x0d];
const PNG = `data:image/png;base64,${Buffer.from(PNG_OCTETS).toString('base64')}`;

const depart: Structure = {
  ...STRUCTURE_DEFAUT,
  niveaux: [],
  nomOrganisme: 'Famille Ngoma',
  mentionsDroite: 'Mentions écrites à la main',
  logoDataUrl: PNG,
  afficherLogo: true,
  signatureDataUrl: PNG,
  apposerSignature: true,
  cachetDataUrl: PNG,
  apposerCachet: true,
};

/** The screen side: the saves it receives, the messages it shows, and whether saving fails. */
function ecran(echec?: Error) {
  const enregistrees: Structure[] = [];
  const messages: [string, GenreMessage | undefined][] = [];
  return {
    enregistrees,
    messages,
    onEnregistre: async (s: Structure) => {
      if (echec) throw echec;
      enregistrees.push(s);
    },
    onMessage: (texte: string, genre?: GenreMessage) => messages.push([texte, genre]),
  };
}

describe('CarteIdentite', () => {
  it('saves the fields as typed, over the current identity, with the default message', async () => {
    const e = ecran();
    montage = await monter(<CarteIdentite structure={depart} onEnregistre={e.onEnregistre} onMessage={e.onMessage} />);
    expect(montage.conteneur.querySelector('#param-identite')).not.toBeNull();
    await saisir(montage.par<HTMLInputElement>('param-nom-org'), '');
    await saisir(montage.par<HTMLInputElement>('param-signataire'), 'Mireille Ngoma');
    await cliquer(montage.par('btn-sauver-structure'));
    await laisserFinir();
    expect(e.enregistrees).toEqual([{ ...depart, nomOrganisme: '', signataireNom: 'Mireille Ngoma' }]);
    expect(e.messages).toEqual([[MESSAGE_STRUCTURE_ENREGISTREE, 'succes']]);
  });

  it('choosing the DRC replaces the hand-written mentions and the currency', async () => {
    const e = ecran();
    montage = await monter(<CarteIdentite structure={depart} onEnregistre={e.onEnregistre} onMessage={e.onMessage} />);
    await saisir(montage.par<HTMLSelectElement>('param-pays'), 'CD');
    expect(montage.par<HTMLTextAreaElement>('param-mentions').value).toBe('République démocratique du Congo\nDevise : CDF (CDF)');
    await cliquer(montage.par('btn-sauver-structure'));
    await laisserFinir();
    expect(e.enregistrees[0]).toMatchObject({ paysCode: 'CD', devise: 'CDF' });
  });

  it('keeps the typing when another card changes a visual, and saves that visual change too', async () => {
    const e = ecran();
    montage = await monter(<CarteIdentite structure={depart} onEnregistre={e.onEnregistre} onMessage={e.onMessage} />);
    await saisir(montage.par<HTMLInputElement>('param-ville'), 'Pointe-Noire');
    const apresVisuels = { ...depart, apposerCachet: false };
    await montage.rendre(<CarteIdentite structure={apresVisuels} onEnregistre={e.onEnregistre} onMessage={e.onMessage} />);
    expect(montage.par<HTMLInputElement>('param-ville').value).toBe('Pointe-Noire');
    await cliquer(montage.par('btn-sauver-structure'));
    await laisserFinir();
    expect(e.enregistrees[0]).toMatchObject({ villeSignature: 'Pointe-Noire', apposerCachet: false });
  });

  it('reports a failed save as an error, never as saved', async () => {
    const e = ecran(new Error('base fermée'));
    montage = await monter(<CarteIdentite structure={depart} onEnregistre={e.onEnregistre} onMessage={e.onMessage} />);
    await cliquer(montage.par('btn-sauver-structure'));
    await laisserFinir();
    expect(e.messages).toHaveLength(1);
    expect(e.messages[0]![1]).toBe('erreur');
    expect(e.messages[0]![0]).toContain('base fermée');
  });
});

describe('CarteVisuels', () => {
  const vide: Structure = { ...STRUCTURE_DEFAUT, niveaux: [] };

  it.each([
    ['logo', 'logoDataUrl', 'afficherLogo'],
    ['signature', 'signatureDataUrl', 'apposerSignature'],
    ['cachet', 'cachetDataUrl', 'apposerCachet'],
  ] as const)('imports a %s, switches it on in the same save and empties the file choice', async (nom, champ, interrupteur) => {
    const e = ecran();
    montage = await monter(<CarteVisuels structure={vide} onEnregistre={e.onEnregistre} onMessage={e.onMessage} />);
    const entree = montage.par<HTMLInputElement>(`import-${nom}`);
    await choisirFichiers(entree, [new File([new Uint8Array(PNG_OCTETS)], `${nom}.png`, { type: 'image/png' })]);
    await laisserFinir();
    expect(e.enregistrees).toEqual([{ ...vide, [champ]: PNG, [interrupteur]: true }]);
    expect(e.messages).toEqual([[MESSAGE_VISUEL_IMPORTE, 'succes']]);
    expect(entree.value).toBe('');
  });

  it.each<[string, File, string | RegExp]>([
    ['a PDF', new File(['%PDF-1.7'], 'devis.pdf', { type: 'application/pdf' }), MESSAGE_PAS_UNE_IMAGE],
    ['a text renamed .png', new File(['bonjour'], 'logo.png', { type: 'image/png' }), MESSAGE_PAS_UNE_IMAGE],
    [
      'an image over 1 Mo',
      new File([new Uint8Array(TAILLE_MAX_IMAGE + 1)], 'photo.jpg', { type: 'image/jpeg' }),
      /^Image trop volumineuse/,
    ],
  ])('refuses %s with a message and saves nothing', async (_cas, fichier, message) => {
    const e = ecran();
    montage = await monter(<CarteVisuels structure={vide} onEnregistre={e.onEnregistre} onMessage={e.onMessage} />);
    await choisirFichiers(montage.par<HTMLInputElement>('import-logo'), [fichier]);
    await laisserFinir();
    expect(e.enregistrees).toEqual([]);
    expect(e.messages).toHaveLength(1);
    expect(e.messages[0]![0]).toMatch(message);
    expect(e.messages[0]![1]).toBe('erreur');
  });

  it('a switch saves at once with the default message', async () => {
    const e = ecran();
    montage = await monter(<CarteVisuels structure={depart} onEnregistre={e.onEnregistre} onMessage={e.onMessage} />);
    await cliquer(montage.par('switch-logo'));
    await laisserFinir();
    expect(e.enregistrees).toEqual([{ ...depart, afficherLogo: false }]);
    expect(e.messages).toEqual([[MESSAGE_STRUCTURE_ENREGISTREE, 'succes']]);
  });

  it('"Retour au manuscrit" switches signature and seal off, not the logo', async () => {
    const e = ecran();
    montage = await monter(<CarteVisuels structure={depart} onEnregistre={e.onEnregistre} onMessage={e.onMessage} />);
    await cliquer(montage.par('btn-retour-manuscrit'));
    await laisserFinir();
    expect(e.enregistrees).toEqual([{ ...depart, apposerSignature: false, apposerCachet: false }]);
    expect(e.messages).toEqual([[MESSAGE_RETOUR_MANUSCRIT, 'succes']]);
  });
});

describe('CarteOrientation', () => {
  it.each([
    ['fiche', 'landscape', 'Orientation des fiches individuelles enregistrée : Paysage.'],
    ['liste', 'portrait', 'Orientation des états récapitulatifs enregistrée : Portrait.'],
    ['vierge', 'portrait', 'Orientation des fiches vierges enregistrée : Portrait.'],
  ] as const)('remembers the %s orientation and says so', async (type, orientation, message) => {
    const e = ecran();
    montage = await monter(<CarteOrientation onMessage={e.onMessage} />);
    const bouton = montage.par(`orientation-${type}-${orientation}`);
    await cliquer(bouton);
    expect(bouton.getAttribute('aria-checked')).toBe('true');
    expect(JSON.parse(localStorage.getItem(CLE_ORIENTATION) ?? '{}')).toMatchObject({
      [type]: orientation,
      derniere: orientation,
    });
    expect(e.messages).toEqual([[message, 'succes']]);
  });

  it('reads the stored choices when it opens and resets to the recommendations', async () => {
    localStorage.setItem(CLE_ORIENTATION, JSON.stringify({ ...ORIENTATIONS_RECOMMANDEES, fiche: 'landscape', liste: 'inconnu' }));
    const e = ecran();
    montage = await monter(<CarteOrientation onMessage={e.onMessage} />);
    expect(montage.par('orientation-fiche-landscape').getAttribute('aria-checked')).toBe('true');
    expect(montage.par('orientation-liste-landscape').getAttribute('aria-checked')).toBe('true');
    await cliquer(montage.par('btn-reset-orientation'));
    expect(montage.par('orientation-fiche-portrait').getAttribute('aria-checked')).toBe('true');
    expect(localStorage.getItem(CLE_ORIENTATION)).toBeNull();
    expect(e.messages.at(-1)?.[0]).toBe(
      'Orientations recommandées rétablies (Portrait pour fiches, Paysage pour états et fiches vierges).',
    );
  });
});
