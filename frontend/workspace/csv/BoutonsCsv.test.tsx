// @vitest-environment jsdom
import { File as FichierNode } from 'node:buffer';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { INVITES } from '../../model/catalogue/catalogue';
import { lireFiches } from '../../store/lireFiches';
import { baseVide } from '../../testing/baseVide';
import { choisirFichiers, laisserFinir, monter, type Montage } from '../../testing/monter';
import { BoutonsCsv, type ProprietesBoutonsCsv } from './BoutonsCsv';
import type { MessageCsv } from './exporterCsv';

let montage: Montage | undefined;
afterEach(async () => {
  await montage?.demonter();
  montage = undefined;
});
beforeEach(baseVide);

function proprietes(journal: string[], autres: Partial<ProprietesBoutonsCsv> = {}): ProprietesBoutonsCsv {
  return {
    config: INVITES,
    visibles: [],
    peutEcrire: true,
    utilisateur: 'awa',
    modeFormation: false,
    onMessage: (message: MessageCsv) => journal.push(`${message.genre}: ${message.texte}`),
    onImporte: async () => void journal.push('rechargement'),
    ...autres,
  };
}

describe('BoutonsCsv', () => {
  it('offers the import only to roles that write, and the export only with a visible record', async () => {
    montage = await monter(<BoutonsCsv {...proprietes([], { peutEcrire: false })} />);
    expect(montage.peutEtre('csv-import-module2')).toBeNull();
    expect(montage.par<HTMLButtonElement>('csv-export-module2').disabled).toBe(true);
    await montage.rendre(<BoutonsCsv {...proprietes([], { visibles: [{ nom_invite: 'A' }] })} />);
    expect(montage.par<HTMLButtonElement>('csv-export-module2').disabled).toBe(false);
    expect(montage.par<HTMLInputElement>('csv-fichier-module2').accept).toBe('.csv,text/csv');
  });

  it('imports the chosen file in training mode, reloads, then reports, and takes the same file again', async () => {
    const journal: string[] = [];
    montage = await monter(<BoutonsCsv {...proprietes(journal, { modeFormation: true })} />);
    const champ = montage.par<HTMLInputElement>('csv-fichier-module2');
    // jsdom's File cannot be read; Node's is the one a browser's behaves like.
    const fichier = new FichierNode(['nom_invite;quantite\nAwa;2\nBen;3'], 'invites.csv', {
      type: 'text/csv',
    }) as unknown as File;

    await choisirFichiers(champ, [fichier]);
    await laisserFinir();
    expect(journal).toEqual([
      'info: Import CSV en cours : 0 / 2 ligne(s)…',
      'rechargement',
      'succes: 2 ligne(s) importée(s) depuis le fichier CSV.',
    ]);
    expect(champ.value).toBe('');
    expect(await lireFiches(INVITES.table, false)).toEqual([]);

    await choisirFichiers(champ, [fichier]);
    await laisserFinir();
    const formation = await lireFiches(INVITES.table, true);
    expect(formation.map((fiche) => fiche['nom_invite']).sort()).toEqual(['Awa', 'Awa', 'Ben', 'Ben']);
  });
});
