import { beforeEach, describe, expect, it } from 'vitest';
import { octetsBase64, type ResultatEnregistrement } from '../../documents/output/enregistrerFichier';
import { CATALOGUE, INVITES } from '../../model/catalogue/catalogue';
import { evaluerChampsCalcules } from '../../model/evaluerChampsCalcules';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { enregistrerFiche } from '../../store/enregistrerFiche';
import { lireFiches } from '../../store/lireFiches';
import { baseVide } from '../../testing/baseVide';
import { exporterCsv } from './exporterCsv';
import { importerCsv } from './importerCsv';

interface Sauvegarde {
  nomFichier: string;
  typeMime: string;
  octets: Uint8Array<ArrayBuffer>;
}

/** A file saver that keeps what it was given and answers as told. */
function sauveur(resultat: ResultatEnregistrement) {
  const recus: Sauvegarde[] = [];
  const sauver = async (nomFichier: string, typeMime: string, base64: string) => {
    recus.push({ nomFichier, typeMime, octets: octetsBase64(base64) });
    return resultat;
  };
  return { recus, sauver };
}

const ENREGISTRE = { ok: true, chemin: '/docs/f.csv', message: 'Fichier enregistré dans : /docs/f.csv' };

/** The module's own fields of a record, in a form two records can be compared by. */
function champsDe(config: DefinitionModule, fiche: Valeurs): string {
  return JSON.stringify(config.champs.map((champ) => fiche[champ.cle] ?? null));
}

beforeEach(baseVide);

describe('exporterCsv', () => {
  it('does nothing for an empty list', async () => {
    const { recus, sauver } = sauveur(ENREGISTRE);
    expect(await exporterCsv(INVITES, [], sauver)).toBeNull();
    expect(recus).toEqual([]);
  });

  it('hands the saver the file, and reports the lines written or the saver failure alone', async () => {
    const { recus, sauver } = sauveur(ENREGISTRE);
    const fiches = [{ nom_invite: 'Awa' }, { nom_invite: 'Ben' }];
    expect(await exporterCsv(INVITES, fiches, sauver, new Date(2027, 5, 12))).toEqual({
      texte: `2 ligne(s) CSV exportée(s). ${ENREGISTRE.message}`,
      genre: 'succes',
    });
    const [recu] = recus;
    expect(recu).toMatchObject({ nomFichier: 'module2-12-06-2027.csv', typeMime: 'text/csv;charset=utf-8' });
    expect([...(recu?.octets.slice(0, 3) ?? [])]).toEqual([0xef, 0xbb, 0xbf]);

    const echec = sauveur({ ok: false, chemin: '', message: "Échec d'enregistrement Windows : disque plein" });
    expect(await exporterCsv(INVITES, fiches, echec.sauver)).toEqual({
      texte: "Échec d'enregistrement Windows : disque plein",
      genre: 'erreur',
    });
  });

  it.each(CATALOGUE.map((config) => [config.id, config] as const))(
    'export then import into %s doubles the records with new ids and equal field values',
    async (_id, config) => {
      // Stored as the form stores them: with their computed values.
      // Plus one whose long text holds a separator, quotes and a line break.
      const texteLong = config.champs.find((champ) => champ.type === 'textarea' || champ.type === 'texte');
      if (!texteLong) throw new Error(`${config.id} has no text field`);
      const difficile = { ...config.exemples[0], [texteLong.cle]: 'Note ; "à revoir"\r\nsuite' };
      for (const exemple of [...config.exemples, difficile])
        await enregistrerFiche(config.table, evaluerChampsCalcules(config, exemple), 'awa');
      const premiers = await lireFiches(config.table, false);
      const { recus, sauver } = sauveur(ENREGISTRE);
      await exporterCsv(config, premiers, sauver);

      const resultat = await importerCsv(config, new Blob(recus.map((recu) => recu.octets)), {
        peutEcrire: true,
        ecrire: async (fiche) => Boolean(await enregistrerFiche(config.table, fiche, 'awa')),
      });
      expect(resultat.ecrites).toBe(premiers.length);

      const toutes = await lireFiches(config.table, false);
      const idsAvant = new Set(premiers.map((fiche) => fiche['id']));
      const copies = toutes.filter((fiche) => !idsAvant.has(fiche['id']));
      expect(toutes).toHaveLength(2 * premiers.length);
      expect(new Set(copies.map((fiche) => fiche['id'])).size).toBe(premiers.length);
      expect(copies.map((fiche) => champsDe(config, fiche)).sort()).toEqual(
        premiers.map((fiche) => champsDe(config, fiche)).sort(),
      );
    },
  );
});
