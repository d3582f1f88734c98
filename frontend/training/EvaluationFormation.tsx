import type { Ref } from 'react';
import type { DefinitionModule } from '../model/types';
import type { Question } from './questionsModule';

/** The evaluation form of one module: five groups of three radio buttons, cancel and submit. */
export function EvaluationFormation({
  ref,
  module,
  questions,
  reponses,
  enCours,
  onRepondre,
  onAnnuler,
  onSoumettre,
}: {
  ref?: Ref<HTMLFormElement>;
  module: DefinitionModule;
  questions: readonly Question[];
  reponses: Readonly<Record<string, number>>;
  enCours: boolean;
  onRepondre: (questionId: string, index: number) => void;
  onAnnuler: () => void;
  onSoumettre: () => void;
}) {
  return (
    <form
      ref={ref}
      className="vontar-carte vontar-quiz"
      data-testid="quiz-formation"
      onSubmit={(evenement) => {
        evenement.preventDefault();
        onSoumettre();
      }}
    >
      <h3>Évaluation vérifiée — {module.nom} (notée sur 20)</h3>
      {questions.map((question, i) => (
        <fieldset key={question.id} className="vontar-quiz-question" data-testid={`question-${question.id}`}>
          <legend>
            Question {i + 1}/5 — {question.enonce}
          </legend>
          {question.options.map((option, index) => (
            <label key={index} className="vontar-quiz-option">
              <input
                type="radio"
                name={`${module.id}-${question.id}`}
                value={index}
                checked={reponses[question.id] === index}
                onChange={() => onRepondre(question.id, index)}
                data-testid={`reponse-${question.id}-${index}`}
              />
              <span>{option}</span>
            </label>
          ))}
        </fieldset>
      ))}
      <div className="vontar-quiz-actions">
        <button type="button" className="vontar-btn" onClick={onAnnuler} data-testid="annuler-quiz-formation">
          Annuler
        </button>
        <button
          type="submit"
          className="vontar-btn vontar-btn-primaire"
          disabled={enCours}
          data-testid="soumettre-quiz-formation"
        >
          Corriger et noter (/20)
        </button>
      </div>
    </form>
  );
}
