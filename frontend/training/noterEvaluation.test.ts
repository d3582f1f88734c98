import { describe, expect, it } from 'vitest';
import { CATALOGUE, CEREMONIES } from '../model/catalogue/catalogue';
import type { DefinitionModule } from '../model/types';
import { MESSAGE_EVALUATION_INCOMPLETE, noterEvaluation, type Notation } from './noterEvaluation';
import type { ResultatModule } from './ProgressionFormation';
import { questionsModule } from './questionsModule';

/** Answers with the first `bonnes` questions right and the others wrong. */
function reponses(module: DefinitionModule, bonnes: number): Record<string, number> {
  return Object.fromEntries(questionsModule(module).map((q, i) => [q.id, i < bonnes ? q.bonneIndex : (q.bonneIndex + 1) % 3]));
}

function noter(bonnes: number, precedent?: ResultatModule, aujourdhui = '10/03/2027', horlogeMs = 1_700_000_004_821) {
  const notation = noterEvaluation({
    module: CEREMONIES,
    apprenant: 'Awa Mbemba',
    reponses: reponses(CEREMONIES, bonnes),
    precedent,
    aujourdhui,
    horlogeMs,
  });
  if (!notation.ok) throw new Error(notation.message);
  return notation;
}

describe('the questions of a module', () => {
  it('for the ceremonies, the right answers come from the module definition', () => {
    const bonnes = questionsModule(CEREMONIES).map((q) => q.options[q.bonneIndex]);
    expect(bonnes).toEqual([
      'Cérémonie mariage',
      'Code étape',
      'Programme officiel et rétroplanning du mariage A4',
      "Dans un espace d'entraînement isolé qui ne modifie jamais les données réelles",
      "Imprimer une Fiche vierge depuis la liste puis reporter sans doublon dans l'application",
    ]);
  });

  it('fall back to the first field and a named document when a module has no required field nor document', () => {
    const nu: DefinitionModule = { ...CEREMONIES, nom: 'Essai', champs: [{ cle: 'a', libelle: 'Libellé A' }], documents: [] };
    const [, q2, q3] = questionsModule(nu);
    expect(q2!.options[q2!.bonneIndex]).toBe('Libellé A');
    expect(q3!.options[q3!.bonneIndex]).toBe('Document Essai A4');
    const vide = questionsModule({ ...nu, champs: [] })[1]!;
    expect(vide.options[vide.bonneIndex]).toBe('Référence');
  });

  it('have three distinct options for every module of the catalogue', () => {
    for (const module of CATALOGUE) {
      for (const q of questionsModule(module)) expect(new Set(q.options).size, `${module.id} ${q.id}`).toBe(3);
    }
  });
});

describe('marking an evaluation', () => {
  it.each([
    [3, 12, 'en_cours', 'Note obtenue : 12/20 (3/5). Le seuil requis est de 14/20 — relisez le guide et réessayez.'],
    [
      4,
      16,
      'reussi',
      'Évaluation réussie pour « Cérémonies et rétroplanning » : 16/20 (4/5 bonnes réponses). Certificat officiel débloqué !',
    ],
    [
      5,
      20,
      'reussi',
      'Évaluation réussie pour « Cérémonies et rétroplanning » : 20/20 (5/5 bonnes réponses). Certificat officiel débloqué !',
    ],
  ])('%i right answers give %i/20 (%s)', (bonnes, note, etat, message) => {
    const n = noter(bonnes);
    expect(n.message).toBe(message);
    expect(n.ligne).toMatchObject({
      id: `Awa Mbemba::${CEREMONIES.id}`,
      apprenant_id: 'Awa Mbemba',
      module_id: CEREMONIES.id,
      note,
      etat,
    });
    expect(n.ligne.date_reussite).toBe(etat === 'reussi' ? '10/03/2027' : undefined);
    expect(n.ligne.date_delivrance).toBe(etat === 'reussi' ? '10/03/2027' : undefined);
  });

  it('keeps the best mark, the pass and its dates after a lower attempt, whose own mark the message tells', () => {
    const premiere = noter(4, undefined, '10/03/2027', 1_700_000_004_821);
    const seconde = noter(2, premiere.resultat, '12/03/2027', 1_700_000_009_999);
    expect(seconde.message).toBe('Note obtenue : 8/20 (2/5). Le seuil requis est de 14/20 — relisez le guide et réessayez.');
    expect(seconde.ligne).toMatchObject({
      note: 16,
      etat: 'reussi',
      date_reussite: '10/03/2027',
      date_delivrance: '10/03/2027',
      reference: 'CERT-QZV-MODULE1-4821',
    });
  });

  it('fixes the reference at the first evaluation, even a failed one, and dates the pass on the day it happens', () => {
    const echec = noter(1, undefined, '01/03/2027', 1_700_000_000_007);
    expect(echec.ligne.reference).toBe('CERT-QZV-MODULE1-0007');
    expect(echec.ligne).not.toHaveProperty('date_reussite');
    const reussite = noter(5, echec.resultat, '05/03/2027', 1_700_000_001_234);
    expect(reussite.ligne).toMatchObject({ reference: 'CERT-QZV-MODULE1-0007', date_reussite: '05/03/2027', note: 20 });
    expect(noter(5, reussite.resultat, '09/03/2027', 1_700_000_005_555).ligne.date_reussite).toBe('05/03/2027');
  });

  it('refuses an incomplete evaluation', () => {
    const partielles = reponses(CEREMONIES, 5);
    delete partielles['q3'];
    const notation: Notation = noterEvaluation({
      module: CEREMONIES,
      apprenant: 'Awa',
      reponses: partielles,
      precedent: undefined,
      aujourdhui: '10/03/2027',
      horlogeMs: 0,
    });
    expect(notation).toEqual({ ok: false, message: MESSAGE_EVALUATION_INCOMPLETE });
  });
});
