import { describe, expect, it } from 'vitest';
import { STRUCTURE_DEFAUT, type Structure } from '../../documents/identity/Structure';
import { changementsStructure, creerFileStructure } from './creerFileStructure';

const depart: Structure = { ...STRUCTURE_DEFAUT, nomOrganisme: 'Mariage A & B' };

describe('identity saves from the settings cards', () => {
  it('keeps an image stored by one card when another card saves from the identity it was shown', async () => {
    const ecrits: Structure[] = [];
    let liberer!: () => void;
    const lente = new Promise<void>((resolve) => (liberer = resolve));
    const file = creerFileStructure(depart, async (structure) => {
      if (ecrits.length === 0) await lente; // the image write is still running
      ecrits.push(structure);
      return structure;
    });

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
    const file = creerFileStructure(depart, async (structure) => {
      if (essais++ === 0) throw new Error('disque plein');
      return structure;
    });
    await expect(file.enregistrer(depart, { ...depart, nomOrganisme: 'Perdu' })).rejects.toThrow('disque plein');
    const suivante = await file.enregistrer(depart, { ...depart, signataireNom: 'Awa' });
    expect(suivante).toMatchObject({ nomOrganisme: 'Mariage A & B', signataireNom: 'Awa' });
  });

  it('lists a removed image as a change', () => {
    const avecLogo = { ...depart, logoDataUrl: 'data:image/png;base64,AAAA' };
    expect(changementsStructure(avecLogo, { ...avecLogo, logoDataUrl: undefined })).toEqual({ logoDataUrl: undefined });
  });
});
