import { describe, expect, it } from 'vitest';
import { STRUCTURE_DEFAUT } from '../identity/Structure';
import { CEREMONIES } from '../../model/catalogue/catalogue';
import { construireFicheVierge, nomFichierVierge } from './construireFicheVierge';

describe('blank entry sheet', () => {
  it.each([
    ['portrait' as const, ['Code étape', 'Intitulé cérémonie', 'Type cérémonie', 'Lieu / Paroisse / Salle', 'Date prévue'], 12],
    [
      'landscape' as const,
      // The computed "Reste à couvrir" is skipped, so "Statut étape" is the eighth field.
      [
        'Code étape',
        'Intitulé cérémonie',
        'Type cérémonie',
        'Lieu / Paroisse / Salle',
        'Date prévue',
        'Responsable comité',
        'Budget prévu',
        'Déjà financé',
      ],
      10,
    ],
  ])('in %s has the typed fields between the row mark and the tick box, and its empty rows', (orientation, libelles, rangees) => {
    const d = construireFicheVierge({ definition: CEREMONIES, structure: STRUCTURE_DEFAUT, orientation });
    expect(d.entetes).toEqual(['Repère', ...libelles, 'Reporté', 'Réf. app']);
    expect(d.lignes).toHaveLength(rangees);
    expect(d.lignes[rangees - 1]).toEqual([String(rangees), ...libelles.map(() => ''), '[ ]', '']);
    expect(d.alignements).toEqual(d.entetes.map(() => 'left'));
    expect(d).toMatchObject({
      typeDocument: 'vierge',
      signable: false,
      titre: 'Fiche de saisie vierge — Cérémonies et rétroplanning',
    });
    expect(d.ligneTotaux).toBeUndefined();
  });

  it('is saved under a name giving the module and the orientation', () => {
    expect(nomFichierVierge('module2', 'landscape')).toBe('fiche-vierge-module2-landscape.pdf');
  });
});
