import { beforeEach, describe, expect, it } from 'vitest';
import { lireStructure, modifierStructure } from '../../documents/identity/enregistrerStructure';
import { STRUCTURE_DEFAUT, type Structure } from '../../documents/identity/Structure';
import { base } from '../../store/base';
import { baseVide } from '../../testing/baseVide';
import { changementsStructure, creerFileStructure } from './creerFileStructure';

const depart: Structure = { ...STRUCTURE_DEFAUT, nomOrganisme: 'Mariage A & B' };

/** A stored identity in memory: each save lays its changes over it, like the settings store. */
function stockage(ecrire: (structure: Structure) => Promise<void> = async () => undefined) {
  let stockee = depart;
  return async (changements: Partial<Structure>) => {
    const suivante = { ...stockee, ...changements };
    await ecrire(suivante);
    stockee = suivante;
    return suivante;
  };
}

describe('identity saves from the settings cards', () => {
  it('keeps an image stored by one card when another card saves from the identity it was shown', async () => {
    const ecrits: Structure[] = [];
    let liberer!: () => void;
    const lente = new Promise<void>((resolve) => (liberer = resolve));
    const file = creerFileStructure(
      stockage(async (structure) => {
        if (ecrits.length === 0) await lente; // the image write is still running
        ecrits.push(structure);
      }),
    );

    const image = file.enregistrer(depart, { ...depart, logoDataUrl: 'data:image/png;base64,AAAA', afficherLogo: true });
    const identite = file.enregistrer(depart, { ...depart, villeSignature: 'Pointe-Noire' });
    liberer();
    const [, finale] = await Promise.all([image, identite]);

    expect(finale).toMatchObject({
      logoDataUrl: 'data:image/png;base64,AAAA',
      afficherLogo: true,
      villeSignature: 'Pointe-Noire',
    });
    expect(ecrits.map((s) => s.villeSignature)).toEqual(['Brazzaville', 'Pointe-Noire']);
  });

  it('goes on after a failed save, from the last identity actually stored', async () => {
    let essais = 0;
    const file = creerFileStructure(
      stockage(async () => {
        if (essais++ === 0) throw new Error('disque plein');
      }),
    );
    await expect(file.enregistrer(depart, { ...depart, nomOrganisme: 'Perdu' })).rejects.toThrow('disque plein');
    const suivante = await file.enregistrer(depart, { ...depart, signataireNom: 'Awa' });
    expect(suivante).toMatchObject({ nomOrganisme: 'Mariage A & B', signataireNom: 'Awa' });
  });

  it('lists a removed image as a change', () => {
    const avecLogo = { ...depart, logoDataUrl: 'data:image/png;base64,AAAA' };
    expect(changementsStructure(avecLogo, { ...avecLogo, logoDataUrl: undefined })).toEqual({ logoDataUrl: undefined });
  });
});

describe('identity saves over the settings store', () => {
  beforeEach(baseVide);

  it('keep what a restore wrote since the screen opened, except the field just changed', async () => {
    const affichee: Structure = { ...depart, villeSignature: 'Dolisie' };
    const file = creerFileStructure((changements) => modifierStructure(changements, 'mireille'));
    await file.enregistrer(depart, affichee);

    // A restore replaces the row behind the screen's back; the screen then shows the restored identity.
    const restauree: Structure = {
      ...STRUCTURE_DEFAUT,
      nomOrganisme: 'Famille Ngoma',
      signataireNom: 'Junior Itoua',
      logoDataUrl: 'data:image/png;base64,BBBB',
      afficherLogo: true,
    };
    await base.parametres.put({ cle: 'structure', valeur: restauree });
    const stockee = await file.enregistrer(restauree, { ...restauree, villeSignature: 'Owando' });

    expect(stockee).toEqual({ ...restauree, villeSignature: 'Owando' });
    expect(await lireStructure()).toEqual({ ...restauree, villeSignature: 'Owando' });
  });
});
