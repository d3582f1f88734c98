/**
 * The guests statement of 1,000 records in landscape (9 columns, totals row, signature block),
 * built by the statement builder and turned into PDF base64 by the real engine under Node, the
 * engine already loaded. For comparing one change with the next on the same machine.
 */
import { bench, describe } from 'vitest';
import { alignementVide } from '../frontend/documents/identity/alignementCellule';
import { STRUCTURE_DEFAUT } from '../frontend/documents/identity/Structure';
import { construireEtat } from '../frontend/documents/model/construireEtat';
import { chargerMoteurPdf } from '../frontend/documents/pdf/chargerMoteurPdf';
import { fairePdf } from '../frontend/documents/pdf/fairePdf';
import { INVITES } from '../frontend/model/catalogue/catalogue';
import { evaluerChampsCalcules } from '../frontend/model/evaluerChampsCalcules';

const NOMBRE = 1000;
const modele = INVITES.exemples[0] ?? {};
const fiches = Array.from({ length: NOMBRE }, (_, i) =>
  evaluerChampsCalcules(INVITES, {
    ...modele,
    id: `inv-${i + 1}`,
    reference_invite: `INV-${String(i + 1).padStart(4, '0')}`,
    nom_invite: `Invité ${i + 1} et conjoint`,
    plan_table: `Table ${(i % 60) + 1}`,
    quantite: (i % 4) + 1,
  }),
);
const description = construireEtat({
  definition: INVITES,
  fiches,
  titre: 'État — Invités et tables',
  orientation: 'landscape',
  structure: STRUCTURE_DEFAUT,
  devise: 'FCFA',
  alignement: alignementVide(),
});

describe('PDF', () => {
  bench(
    'guests statement, 1,000 rows, landscape, to base64',
    async () => {
      await fairePdf(description);
    },
    {
      iterations: 5,
      warmupIterations: 1,
      setup: async () => {
        // Under Node the engine warns on every render that no local file policy is set.
        console.warn = () => undefined;
        await chargerMoteurPdf();
      },
    },
  );
});
