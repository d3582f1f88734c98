// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CATALOGUE } from '../model/catalogue/catalogue';
import { base } from '../store/base';
import { baseVide } from '../testing/baseVide';
import { attendreRendu, cliquer, laisserFinir, monter, type Montage } from '../testing/monter';
import { EcranFormation } from './EcranFormation';
import { enregistrerProgression } from './enregistrerProgression';
import { lireResultats } from './lireProgression';
import { idProgression } from './ProgressionFormation';
import { questionsModule } from './questionsModule';

let montage: Montage | undefined;
beforeEach(baseVide);
afterEach(async () => {
  await montage?.demonter();
  montage = undefined;
  vi.restoreAllMocks();
});

const APPRENANT = 'Awa Mbemba';

async function ecran(): Promise<Montage> {
  montage = await monter(<EcranFormation modules={CATALOGUE} apprenant={APPRENANT} onDemarrerPratique={() => undefined} />);
  await laisserFinir();
  return montage;
}

async function passerTout(m: Montage, moduleId: string) {
  await cliquer(m.par(`evaluer-${moduleId}`));
  const module = CATALOGUE.find((d) => d.id === moduleId)!;
  for (const q of questionsModule(module)) await cliquer(m.par(`reponse-${q.id}-${q.bonneIndex}`));
  await cliquer(m.par('soumettre-quiz-formation'));
  await laisserFinir();
}

describe('the training screen', () => {
  it('shows the diploma card only once every module is passed, with a new reference at each opening', async () => {
    for (const module of CATALOGUE.slice(0, 4)) {
      await enregistrerProgression({
        id: idProgression(APPRENANT, module.id),
        apprenant_id: APPRENANT,
        module_id: module.id,
        etat: 'reussi',
        note: 16,
        date_reussite: '01/03/2027',
        date_delivrance: '01/03/2027',
        reference: `CERT-QZV-${module.id.toUpperCase()}-1234`,
      });
    }
    const m = await ecran();
    // The first count of a fresh database rebuilds the maintained counts: give it the time it takes.
    await vi.waitFor(() => expect(m.par('progression-formation').textContent).toContain('4 module(s) réussi(s) sur 5'));
    expect(m.peutEtre('carte-diplome')).toBeNull();
    expect(m.par('badge-formation-module5').textContent).toBe('À commencer');

    await passerTout(m, 'module5');
    expect(m.par('message-formation').textContent).toContain('20/20 (5/5 bonnes réponses)');
    expect((await lireResultats(APPRENANT))['module5']?.note).toBe(20);
    expect(m.par('carte-diplome').textContent).toContain('Tous les 5 modules ont atteint le seuil de 14/20.');

    const references: string[] = [];
    for (const horloge of [1_000_001_111, 1_000_002_222]) {
      vi.spyOn(Date, 'now').mockReturnValue(horloge);
      await cliquer(m.par('ouvrir-diplome'));
      const feuille = m.par('feuille-titre').textContent ?? '';
      expect(feuille).toContain(`${APPRENANT} a réussi l'intégralité des 5 modules`);
      references.push(/DIPL-QZV-\d{4}/.exec(feuille)?.[0] ?? '');
      await cliquer(m.par('fermer-apercu-titre'));
    }
    expect(references).toEqual(['DIPL-QZV-1111', 'DIPL-QZV-2222']);
  });

  it('marks against the stored progress, not the copy the screen read when it opened', async () => {
    const m = await ecran();
    // Passed in another window after this screen read the progress.
    const meilleure = {
      id: idProgression(APPRENANT, 'module3'),
      apprenant_id: APPRENANT,
      module_id: 'module3',
      etat: 'reussi' as const,
      note: 20,
      date_reussite: '01/03/2027',
      date_delivrance: '02/03/2027',
      reference: 'CERT-QZV-MODULE3-1234',
    };
    await enregistrerProgression(meilleure);

    await cliquer(m.par('evaluer-module3'));
    const questions = questionsModule(CATALOGUE.find((d) => d.id === 'module3')!);
    for (const [i, q] of questions.entries()) {
      const choix = i < 3 ? q.bonneIndex : (q.bonneIndex + 1) % q.options.length;
      await cliquer(m.par(`reponse-${q.id}-${choix}`));
    }
    await cliquer(m.par('soumettre-quiz-formation'));
    await laisserFinir();

    expect(m.par('message-formation').textContent).toContain('Note obtenue : 12/20 (3/5)');
    expect(await base.table('formation').get(meilleure.id)).toEqual(meilleure);
    // The screen shows the stored row once the write's transaction has answered, a moment later on a busy machine.
    await attendreRendu(() => expect(m.par('badge-formation-module3').textContent).toBe('Réussi'));
    expect(m.par('note-formation-module3').textContent).toBe('20/20');
  });

  it('keeps the chosen answers of an incomplete evaluation and forgets them on cancel', async () => {
    const m = await ecran();
    await cliquer(m.par('evaluer-module2'));
    await cliquer(m.par('reponse-q1-0'));
    await cliquer(m.par('soumettre-quiz-formation'));
    await laisserFinir();
    expect(m.par('message-formation').textContent).toContain('Répondez à l');
    expect(m.par<HTMLInputElement>('reponse-q1-0').checked).toBe(true);
    await cliquer(m.par('annuler-quiz-formation'));
    await cliquer(m.par('evaluer-module2'));
    expect(m.par<HTMLInputElement>('reponse-q1-0').checked).toBe(false);
    expect(m.peutEtre('message-formation')).toBeNull();
    expect(await lireResultats(APPRENANT)).toEqual({});
  });
});
