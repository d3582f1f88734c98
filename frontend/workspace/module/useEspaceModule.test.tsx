// @vitest-environment jsdom
import { useEffect } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { CEREMONIES } from '../../model/catalogue/catalogue';
import type { Valeurs } from '../../model/types';
import type { OperationDistante, ResultatEcritureDistante } from '../../sharing/types';
import { base } from '../../store/base';
import { cacheFiches } from '../../store/cacheFiches';
import { enregistrerFiche } from '../../store/enregistrerFiche';
import { baseVide } from '../../testing/baseVide';
import { laisserFinir, monter, type Montage } from '../../testing/monter';
import { useEspaceModule } from './useEspaceModule';

type Espace = ReturnType<typeof useEspaceModule>;
const T = CEREMONIES.table;

interface ProprietesEssai {
  tablesExternes?: Record<string, Valeurs[]>;
  onMutationExterne?: (operation: OperationDistante) => Promise<ResultatEcritureDistante>;
  modeFormation?: boolean;
  surEspace: (espace: Espace) => void;
}

function Essai({ tablesExternes, onMutationExterne, modeFormation = false, surEspace }: ProprietesEssai) {
  const espace = useEspaceModule({
    config: CEREMONIES,
    utilisateur: 'awa',
    role: 'gestionnaire',
    devise: 'XAF',
    modeFormation,
    onDirtyChange: () => {},
    onVueChange: () => {},
    onDonneesModifiees: () => {},
    tablesExternes,
    onMutationExterne,
  });
  useEffect(() => surEspace(espace));
  return null;
}

/** The owner device as the shell hands it over: every operation recorded, each accepted. */
function appareilMaitre(refuser: string[] = []) {
  const recues: OperationDistante[] = [];
  const mutation = async (operation: OperationDistante): Promise<ResultatEcritureDistante> => {
    recues.push(operation);
    return operation.type === 'delete' && refuser.includes(operation.id) ? { ok: false, message: 'Refusé' } : { ok: true };
  };
  return { recues, mutation };
}

let montage: Montage | undefined;
let espace: Espace;
const surEspace = (e: Espace) => {
  espace = e;
};
beforeEach(baseVide);
afterEach(async () => {
  await montage?.demonter();
  montage = undefined;
});

const ids = () => espace.etat.fiches.map((f) => f['id']);

describe('the workspace on the owner device', () => {
  it('shows the records held in memory at its first render, then brings what another tab changed meanwhile', async () => {
    for (const id of ['a', 'b']) await enregistrerFiche(T, { id, intitule_etape: id }, 'awa');
    await cacheFiches.prechauffer([T, ...CEREMONIES.champs.flatMap((champ) => (champ.reference ? [champ.reference] : []))]);
    // Written past the store layer, as another tab's write is seen from here.
    await base.fiches(T).put({ id: 'c', modifie_le: '2099-01-01T00:00:00.000Z' });
    const premiers: unknown[][] = [];
    montage = await monter(
      <Essai
        surEspace={(e) => {
          if (premiers.length === 0) premiers.push(e.etat.fiches.map((f) => f['id']));
          surEspace(e);
        }}
      />,
    );
    expect(premiers[0]?.toSorted()).toEqual(['a', 'b']);
    await laisserFinir();
    expect(ids()[0]).toBe('c');
    expect(ids().toSorted()).toEqual(['a', 'b', 'c']);
  });
});

describe("the workspace on a collaborator's device", () => {
  const partagees = {
    [T]: [
      { id: 'ancien', modifie_le: '2026-01-01T00:00:00.000Z' },
      { id: 'formation', modifie_le: '2026-03-01T00:00:00.000Z', est_formation: true },
      { id: 'recent', modifie_le: '2026-02-01T00:00:00.000Z' },
    ],
  };

  it('lists the shared table newest first without training records, and reloads on each snapshot while the form keeps its values', async () => {
    const { mutation } = appareilMaitre();
    montage = await monter(<Essai tablesExternes={partagees} onMutationExterne={mutation} surEspace={surEspace} />);
    await laisserFinir();
    expect(ids()).toEqual(['recent', 'ancien']);

    await montage.rendre(<Essai tablesExternes={partagees} onMutationExterne={mutation} surEspace={surEspace} />);
    espace.ouvrirFiche(partagees[T]![0]!);
    await laisserFinir();
    espace.nouvelleFiche();
    espace.changer('intitule_etape', 'Dot en cours');
    await laisserFinir();

    const suivant = { [T]: [{ id: 'ancien', modifie_le: '2026-04-01T00:00:00.000Z', intitule_etape: 'Modifié ailleurs' }] };
    await montage.rendre(<Essai tablesExternes={suivant} onMutationExterne={mutation} surEspace={surEspace} />);
    await laisserFinir();
    expect(ids()).toEqual(['ancien']);
    expect(espace.etat.courante?.['intitule_etape']).toBe('Modifié ailleurs');
    expect(espace.etat.valeursForm['intitule_etape']).toBe('Dot en cours');
  });

  it('writes imports and deletions through the owner device, and nothing to the local store', async () => {
    const { recues, mutation } = appareilMaitre(['ancien']);
    montage = await monter(<Essai tablesExternes={partagees} onMutationExterne={mutation} surEspace={surEspace} />);
    await laisserFinir();
    expect(await espace.ecrireImport!({ intitule_etape: 'Importée' })).toBe(true);
    espace.demanderSuppression(['recent', 'ancien'], '2 élément(s) sélectionné(s)');
    await laisserFinir();
    espace.confirmerSuppression();
    await laisserFinir();
    expect(recues.map((op) => [op.type, op.type === 'delete' ? op.id : op.record['intitule_etape']])).toEqual([
      ['upsert', 'Importée'],
      ['delete', 'recent'],
      ['delete', 'ancien'],
    ]);
    expect(espace.etat.message.texte).toBe('Refusé');
    expect(await base.fiches(T).count()).toBe(0);
  });

  it('writes locally in training mode, as the owner does', async () => {
    const { recues, mutation } = appareilMaitre();
    montage = await monter(<Essai tablesExternes={partagees} onMutationExterne={mutation} modeFormation surEspace={surEspace} />);
    await laisserFinir();
    expect(ids()).toEqual([]);
    expect(espace.ecrireImport).toBeUndefined();
    espace.demanderSuppression(['x'], 'x');
    await laisserFinir();
    espace.confirmerSuppression();
    await laisserFinir();
    expect(recues).toEqual([]);
  });
});
