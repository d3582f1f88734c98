import { describe, expect, it } from 'vitest';
import { CEREMONIES } from '../../model/catalogue/ceremonies';
import type { Valeurs } from '../../model/types';
import { fichesExemples } from '../../testing/fichesExemples';
import {
  demandeEtat,
  demandeFiche,
  demandeSelection,
  messageSortie,
  nomFichierExport,
  orientationVierge,
  type GenreSortie,
} from './demandeDocument';

const [C1, C2, C3] = fichesExemples(CEREMONIES) as [Valeurs, Valeurs, Valeurs];

describe('document requests', () => {
  it('titles each request and gives it its kind and orientation', () => {
    expect(demandeEtat(CEREMONIES, [C1, C2], 'landscape')).toEqual({
      titre: `État — ${CEREMONIES.nom}`,
      cibles: [C1, C2],
      typeDocument: 'liste',
      orientation: 'landscape',
    });
    expect(demandeFiche(CEREMONIES, C2, 'portrait')).toEqual({
      titre: CEREMONIES.objetCentral,
      cibles: [C2],
      typeDocument: 'fiche',
      orientation: 'portrait',
    });
  });

  it('exports the selected records in list order, leaving out those the filters hide', () => {
    // Selected in another order, and C2 is not visible any more.
    const selection = new Set([String(C3['id']), String(C2['id']), String(C1['id'])]);
    const demande = demandeSelection(CEREMONIES, [C3, C1], selection, 'portrait');
    expect(demande.titre).toBe(`${CEREMONIES.nom} — Sélection`);
    expect(demande.cibles).toEqual([C3, C1]);
    expect(demande.typeDocument).toBe('liste');
  });

  it('names an export after the module, the orientation and the time', () => {
    expect(nomFichierExport('module2', 'landscape', 1_781_000_000_123)).toBe('module2-landscape-1781000000123.pdf');
  });

  it('takes the list orientation for blank sheets only once the user chose it', () => {
    expect(orientationVierge('portrait', true, 'landscape')).toBe('portrait');
    expect(orientationVierge('portrait', false, 'landscape')).toBe('landscape');
  });
});

describe('output messages', () => {
  // [case, output, orientation, outcome, expected text, ok]
  it.each<[string, GenreSortie, 'portrait' | 'landscape', Parameters<typeof messageSortie>[2], string, boolean]>([
    [
      'a saved file reports its path with the orientation',
      'export',
      'landscape',
      { resultat: { ok: true, message: 'Fichier enregistré dans : /d/x.pdf' } },
      'Fichier enregistré dans : /d/x.pdf (Paysage (A4 horizontal))',
      true,
    ],
    [
      'an export without message',
      'export',
      'portrait',
      { resultat: { ok: true } },
      'Export PDF terminé (Portrait (A4 vertical)).',
      true,
    ],
    ['a failed export without message', 'export', 'portrait', { resultat: { ok: false } }, "Échec de l'export PDF.", false],
    [
      'a failed save keeps its own message',
      'export',
      'portrait',
      { resultat: { ok: false, message: "Échec d'enregistrement Windows : disque plein" } },
      "Échec d'enregistrement Windows : disque plein (Portrait (A4 vertical))",
      false,
    ],
    [
      'an export that throws',
      'export',
      'portrait',
      { erreur: new Error('police absente') },
      'Erreur export PDF : police absente',
      false,
    ],
    [
      'a print without message',
      'impression',
      'landscape',
      { resultat: { ok: true } },
      'Impression prête (Paysage (A4 horizontal)).',
      true,
    ],
    ['a failed print', 'impression', 'portrait', { resultat: { ok: false } }, 'Impression impossible.', false],
    [
      'a print that throws a text',
      'impression',
      'portrait',
      { erreur: 'cadre refusé' },
      'Erreur impression : cadre refusé',
      false,
    ],
    [
      'a blank sheet without message',
      'vierge',
      'landscape',
      { resultat: { ok: true } },
      'Fiche vierge PDF générée (Paysage (A4 horizontal)).',
      true,
    ],
    ['a blank sheet not saved', 'vierge', 'portrait', { resultat: { ok: false } }, 'Échec fiche vierge.', false],
    ['a blank sheet that throws', 'vierge', 'portrait', { erreur: new Error('x') }, 'Échec fiche vierge.', false],
  ])('%s', (_cas, genre, orientation, issue, texte, ok) => {
    expect(messageSortie(genre, orientation, issue)).toEqual({ texte, ok });
  });
});
