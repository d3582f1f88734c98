// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { INVITES } from '../../model/catalogue/catalogue';
import { cliquer, laisserFinir, monter, type Montage } from '../../testing/monter';
import type { Conflit } from '../types';
import { ModaleConflits } from './ModaleConflits';

const conflit = (id: string, source: Conflit['source']): Conflit => ({
  id,
  table: 'invites_tables',
  source,
  local: { id, nom_invite: 'Awa', telephone: '06 11', version_enregistrement: 4 },
  distant: { id, nom_invite: 'Awa N.', telephone: '06 11', version_enregistrement: 6 },
});

let montage: Montage | undefined;
afterEach(async () => {
  await montage?.demonter();
  montage = undefined;
});

describe('ModaleConflits', () => {
  it('shows the first conflict with its count, module, source and the differing fields highlighted', async () => {
    montage = await monter(
      <ModaleConflits
        conflits={[conflit('abcdef0123456789', 'paquet'), conflit('x', 'wifi')]}
        onResoudre={async () => {}}
        onFermer={() => {}}
      />,
    );
    const dialogue = montage.par('modal-conflits-sync');
    expect([dialogue.getAttribute('role'), dialogue.getAttribute('aria-modal'), dialogue.getAttribute('aria-label')]).toEqual([
      'dialog',
      'true',
      'Résolution de conflit de synchronisation',
    ]);
    expect(dialogue.querySelector('h2')?.textContent).toBe('Conflit de synchronisation (2 restants)');
    expect(dialogue.textContent).toContain(`Module : ${INVITES.nom} · Fiche abcdef012345 · Conflit paquet local (.json)`);
    expect([...dialogue.querySelectorAll('th')].map((th) => th.textContent)).toEqual([
      'Champ',
      'Ma version locale (v4)',
      'Version distante / Maître (v6)',
    ]);
    const lignes = [...dialogue.querySelectorAll('tbody tr')] as HTMLTableRowElement[];
    expect(lignes.map((tr) => [tr.cells[1]!.textContent, tr.style.background, tr.style.fontWeight])).toEqual([
      ['Awa', 'rgba(217, 119, 6, 0.12)', 'bold'],
      ['06 11', '', ''],
    ]);
  });

  it('disables both choices while a resolution runs, and hands back the conflict and the choice', async () => {
    const recus: [string, string][] = [];
    let terminer = () => {};
    const onResoudre = (c: Conflit, choix: string) => {
      recus.push([c.id, choix]);
      return new Promise<void>((resolve) => (terminer = resolve));
    };
    montage = await monter(<ModaleConflits conflits={[conflit('g1', 'wifi')]} onResoudre={onResoudre} onFermer={() => {}} />);
    expect(montage.conteneur.textContent).toContain('Conflit Wi-Fi (HTTP 409)');
    await cliquer(montage.par('conflit-garder-local'));
    expect(recus).toEqual([['g1', 'local']]);
    expect(montage.par<HTMLButtonElement>('conflit-prendre-distant').disabled).toBe(true);
    expect(montage.par<HTMLButtonElement>('conflit-garder-local').disabled).toBe(true);
    terminer();
    await laisserFinir();
    expect(montage.par<HTMLButtonElement>('conflit-prendre-distant').disabled).toBe(false);
  });

  it('closes through "Reporter" and shows nothing without conflicts', async () => {
    let ferme = false;
    montage = await monter(
      <ModaleConflits conflits={[conflit('g1', 'wifi')]} onResoudre={async () => {}} onFermer={() => (ferme = true)} />,
    );
    await cliquer(montage.par('conflit-reporter'));
    expect(ferme).toBe(true);
    await montage.rendre(<ModaleConflits conflits={[]} onResoudre={async () => {}} onFermer={() => {}} />);
    expect(montage.peutEtre('modal-conflits-sync')).toBeNull();
  });
});
